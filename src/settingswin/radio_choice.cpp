#include "settingswin/radio_choice.h"

#include "settingswin/settings_window.h"

namespace {

struct Choice {
    int tentec = -1, kenwood = -1;
    bool operator==(const Choice&) const = default;
};

Choice g_running;  // the entries of the radio this run drives; -1 before the window was filled
Choice g_asked;    // the choice the operator was last asked about

Choice Present(const CTransOps& w) {
    Choice c;
    if (CComboBox* t = w.TenTecModelList()) c.tentec = t->GetCurSel();
    if (CComboBox* k = w.KenwoodModelList()) c.kenwood = k->GetCurSel();
    return c;
}

}  // namespace

void NoteRunningRadio(const CTransOps& w) {
    g_running = Present(w);
    g_asked = g_running;
}

bool RadioChoiceDiffers(const CTransOps& w) {
    // Before the window was filled from the settings there is no radio to compare with.
    if (g_running.tentec < 0 || !w.TenTecModelList() || !w.KenwoodModelList()) return false;
    return !(Present(w) == g_running);
}

std::string ChosenRadioName(const CTransOps& w) {
    std::string name;
    CComboBox* tentec = w.TenTecModelList();
    CComboBox* kenwood = w.KenwoodModelList();
    if (!tentec || !kenwood) return name;
    if (tentec->GetCurSel() > 0)
        tentec->GetLBText(tentec->GetCurSel(), name);
    else if (kenwood->GetCurSel() >= 0)
        kenwood->GetLBText(kenwood->GetCurSel(), name);
    return name;
}

bool FirstAskAboutRadioChoice(const CTransOps& w) {
    const Choice now = Present(w);
    if (now == g_asked) return false;
    g_asked = now;
    return true;
}

void RadioChoiceBack() { g_asked = g_running; }
