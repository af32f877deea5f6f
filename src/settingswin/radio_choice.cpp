#include "settingswin/radio_choice.h"

#include "core/program_restart.h"
#include "core/settings/settings_load.h"
#include "core/trace_log.h"
#include "platform/dialog.h"
#include "radio/command/radio_port_state.h"
#include "settingswin/settings_window.h"

namespace {

struct Choice {
    int tentec = -1, kenwood = -1;
    bool operator==(const Choice&) const = default;
};

Choice g_running;              // the entries of the radio this run drives; -1 before the window was filled
Choice g_asked;                // the choice the operator was last asked about
bool g_rateForChoice = false;  // the operator picked the baud rate after choosing another radio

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

void OfferRestartForRadioChoice(const CTransOps& w, bool portHeld, bool portNewlyHeld) {
    if (!FirstAskAboutRadioChoice(w) && !portNewlyHeld) return;
    std::string text =
        "The radio chosen, " + ChosenRadioName(w) + ", takes effect at the next start of the program";
    text += portHeld ? "; its port " + g_portname[PORT_RADIO] + " is opened then.\r\n"
                     : ". Until then the program goes on with the radio it started with.\r\n";
    text += "Restart now? The settings are saved first.";
    WriteTrace("radio change asks for a restart");
    // No is the default: a stray Enter does not end the session.
    if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    // A restart that could not save the settings is offered again at the next apply, once the operator
    // has had the chance to make the file writable.
    if (!RestartProgram()) RadioChoiceBack();
}

void RadioChoiceChanged(const CTransOps& w) {
    // The rate in the list was the running radio's: another radio starts with its own.
    g_rateForChoice = false;
    if (RadioChoiceDiffers(w))
        OfferRestartForRadioChoice(w, g_radioportheld != 0, false);
    else
        RadioChoiceBack();
}

void RadioRateChosen(const CTransOps& w) { g_rateForChoice = RadioChoiceDiffers(w); }

bool ChosenRadioTakesItsOwnRate(const CTransOps& w) { return RadioChoiceDiffers(w) && !g_rateForChoice; }
