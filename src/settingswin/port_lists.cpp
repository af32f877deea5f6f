// The settings window's port lists: the serial ports the system has, found without opening any.
#include "core/oper_settings.h"
#include "platform/serial_ports.h"
#include "platform/strprintf.h"
#include "settingswin/settings_window.h"

void CTransOps::EnumerateComPorts(int /*unused*/) {
    const platform::SerialPortList ports = platform::ListSerialPorts();
    for (std::size_t i = 0; i < m_portLists.size(); ++i)
        if (m_portLists[i]) m_portLists[i]->AddString(i == 0 ? "COM0" : "NONE");
    std::vector<std::string> names;
    for (int n : ports.comNumbers)
        if (n != g_skipcomport) names.push_back(strprintf("COM%d", n));
    names.insert(names.end(), ports.devices.begin(), ports.devices.end());
    for (const auto& name : names)
        for (CListBox* list : m_portLists)
            if (list) list->AddString(name.c_str());
}
