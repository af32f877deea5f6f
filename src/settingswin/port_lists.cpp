// The settings window's port lists: the serial ports the system has, found without opening any.
#include "core/oper_settings.h"
#include "platform/serial_ports.h"
#include "platform/strprintf.h"
#include "settingswin/settings_window.h"

void CTransOps::EnumerateComPorts(int /*unused*/) {
    // The fifteen lists in their fixed order; a list of a page this radio does not have is skipped.
    std::vector<CListBox*> lists;
    for (int k = 0; k < kPortListCount; ++k)
        if (CListBox* list = PortList(k)) lists.push_back(list);
    for (CListBox* list : lists) list->AddString(list == m_primaryPort ? "COM0" : "NONE");
    // Only ports the system has are listed, found without opening any (so a busy port is listed too).
    const platform::SerialPortList ports = platform::ListSerialPorts();
    std::vector<std::string> names;
    for (int n : ports.comNumbers)
        if (n != g_skipcomport) names.push_back(strprintf("COM%d", n));
    names.insert(names.end(), ports.devices.begin(), ports.devices.end());
    for (const auto& name : names)
        for (CListBox* list : lists) list->AddString(name.c_str());
}
