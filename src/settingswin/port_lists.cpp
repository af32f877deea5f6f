// The settings window's port lists: the serial ports the system has, found without opening any, and any
// device path the operator types (a virtual-port program's pseudo-terminal, a device under another name).
#include <algorithm>
#include <cctype>
#include <vector>

#include "core/settings/settings_read.h"
#include "core/settings/settings_values.h"
#include "hardware/surfaces.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "platform/serial_ports.h"
#include "platform/strprintf.h"
#include "settingswin/settings_window.h"

namespace {

constexpr int kDevicePathEdit = CTransOps::kDevicePathEdit;
constexpr int kDevicePathPrompt = kDevicePathEdit + 1;

// Asks for a device path; empty when the operator cancels.
class CDevicePathDlg : public CDialog {
  public:
    explicit CDevicePathDlg(const std::string& current, CWnd* parent)
        : CDialog(Template(), parent), m_path(current) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetDlgItemText(kDevicePathEdit, m_path.c_str());
        // The operator types the device's name at once, after the offered folder.
        if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(kDevicePathEdit))) {
            edit->SetFocus();
            const int end = static_cast<int>(m_path.size());
            edit->SetSel(end, end);
            return FALSE;
        }
        return TRUE;
    }
    void OnOK() override {
        if (CWnd* edit = GetDlgItem(kDevicePathEdit)) edit->GetWindowText(m_path);
        CDialog::OnOK();
    }
    const std::string& Path() const { return m_path; }

  private:
    static DialogTemplate Template() {
        DialogTemplate t;
        t.caption = "Serial Port";
        t.cx = 220;
        t.cy = 62;
        t.items = {
            {"STATIC", "Device path (for example /dev/ttyUSB0 or /dev/pts/3):", kDevicePathPrompt, 7, 7, 206,
             10, SS_LEFT, 0},
            {"EDIT", "", kDevicePathEdit, 7, 20, 206, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0},
            {"BUTTON", "OK", IDOK, 55, 40, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
            {"BUTTON", "Cancel", IDCANCEL, 115, 40, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
        };
        return t;
    }
    std::string m_path;
};

// What a path that cannot be a serial port names, for the operator; null when it can be one (or names
// nothing now).
const char* NoPortKind(platform::PortPathKind kind) {
    switch (kind) {
        case platform::PortPathKind::File:
            return "a file";
        case platform::PortPathKind::Fifo:
            return "a named pipe";
        case platform::PortPathKind::Socket:
            return "a socket";
        case platform::PortPathKind::BlockDevice:
            return "a disk device";
        case platform::PortPathKind::NotTerminal:
            return "a device that takes no serial line settings";
        case platform::PortPathKind::Folder:
            return "a folder";
        default:
            return nullptr;
    }
}

std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

}  // namespace

bool CTransOps::IsPortName(const std::string& name) {
    if (name.empty() || name.size() >= kPortNameBuffer) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;  // the settings file keeps one value per line
    if (name == "NONE" || name == "COM0") return true;
    if (name[0] == '/') return name.size() > 1;
    return !SerialDevicePath(name).empty();  // COMn
}

void CTransOps::EnumerateComPorts(int /*unused*/) { RefreshPortLists(); }

std::string CTransOps::PortShownText(const std::string& name) {
    if (name == "COM0") return "COM0 (no port)";
    if (name.size() > 3 && name.compare(0, 3, "COM") == 0) {
        const std::string path = SerialDevicePath(name);
        return path.empty() ? name : name + " (" + path + ")";
    }
    const std::string byId = g_serialdevroot + "/serial/by-id/";
    if (name.size() > byId.size() && name.compare(0, byId.size(), byId) == 0) return name.substr(byId.size());
    return name;
}

namespace {

std::vector<std::string> Entries(const CListBox* list) {
    std::vector<std::string> out(static_cast<size_t>(std::max(list->GetCount(), 0)));
    for (size_t i = 0; i < out.size(); ++i) list->GetText(static_cast<int>(i), out[i]);
    return out;
}

int AddPortEntry(CListBox* list, int at, const std::string& name) {
    at = list->InsertString(at, name.c_str());
    // A path too long for the list shows its end (a stable name's serial number); other rows their start.
    if (at >= 0)
        list->SetItemShownText(at, CTransOps::PortShownText(name).c_str(),
                               !name.empty() && name[0] == '/' ? DT_PATH_ELLIPSIS : DT_END_ELLIPSIS);
    return at;
}

}  // namespace

void CTransOps::RefreshPortLists() {
    // Only ports the system has are listed, found without opening any (so a busy port is listed too).
    const platform::SerialPortList ports = platform::ListSerialPorts(g_serialdevroot);
    std::vector<std::string> found;
    for (int n : ports.comNumbers)
        if (n != g_skipcomport) found.push_back(strprintf("COM%d", n));
    found.insert(found.end(), ports.devices.begin(), ports.devices.end());

    // The fifteen lists in their fixed order; a list of a page this radio does not have is skipped.
    for (int k = 0; k < kPortListCount; ++k) {
        CListBox* list = PortList(k);
        if (!list) continue;
        std::vector<std::string> want;
        want.push_back(list == m_primaryPort ? "COM0" : "NONE");
        want.insert(want.end(), found.begin(), found.end());
        want.push_back(kOtherPortEntry);
        std::string chosen;
        const int sel = list->GetCurSel();
        if (sel >= 0) list->GetText(sel, chosen);
        // The chosen port stays listed, before the entry for typing a path, when the system lists it no more.
        if (!chosen.empty() && std::find(want.begin(), want.end(), chosen) == want.end())
            want.insert(want.end() - 1, chosen);
        if (Entries(list) == want) continue;
        const int top = list->GetTopIndex();
        list->ResetContent();
        for (const auto& name : want) AddPortEntry(list, -1, name);
        if (!chosen.empty()) list->SetCurSel(list->FindStringExact(-1, chosen.c_str()));
        if (top > 0) list->SetTopIndex(std::min(top, list->GetCount() - 1));
    }
}

int CTransOps::ShowPortInList(CListBox* box, const std::string& name) {
    int at = box->FindStringExact(-1, name.c_str());
    if (at >= 0) return at;
    // A port the system does not list (a typed path, a device that is unplugged now) still shows as the
    // one chosen: before the list's last entry when that is the entry for typing a path.
    const int last = box->GetCount() - 1;
    std::string lastText;
    if (last >= 0) box->GetText(last, lastText);
    return AddPortEntry(box, lastText == kOtherPortEntry ? last : -1, name);
}

bool CTransOps::AskOtherPort(int list) {
    CListBox* box = PortList(list);
    if (!box) return false;
    const std::string before = m_PortNames[list];
    auto restore = [&] {
        const int at = before.empty() ? -1 : box->FindStringExact(-1, before.c_str());
        box->SetCurSel(at);
    };
    // While the operator types, the list shows the port in use, not the entry for typing a path (an
    // apply step running meanwhile must not take that entry for a port).
    restore();
    const bool typedPath = !before.empty() && before[0] == '/';
    CDevicePathDlg dlg(typedPath ? before : std::string("/dev/"), this);
    if (dlg.DoModal() != IDOK) {
        restore();
        return false;
    }
    const std::string path = Trimmed(dlg.Path());
    // The box is offered with "/dev/": OK before the device's name is typed names the folder, which would
    // be stored as the port and fail at every open.
    if (!path.empty() && path[0] == '/' && (path.back() == '/' || platform::IsFolderPath(path))) {
        AfxMessageBox("\"" + path +
                      "\" is a folder, not a serial port: type the whole path of the device (such as "
                      "/dev/ttyUSB0). The port in use stays.");
        restore();
        return false;
    }
    if (!IsPortName(path)) {
        AfxMessageBox("\"" + path +
                      "\" is not a serial port: type a device path beginning with \"/\" (such as "
                      "/dev/ttyUSB0) or a name such as COM1.");
        restore();
        return false;
    }
    // Only a device that takes terminal settings can be a serial port: anything else would be stored
    // and fail at every start. A path that names nothing is kept, since an unplugged adaptor may come back.
    if (path[0] == '/') {
        if (const char* what = NoPortKind(platform::KindOfPortPath(path))) {
            AfxMessageBox("\"" + path + "\" is " + what +
                          ", not a serial port: type the path of the serial device (such as /dev/ttyUSB0). "
                          "The port in use stays.");
            restore();
            return false;
        }
    }
    box->SetCurSel(ShowPortInList(box, path));
    return true;
}
