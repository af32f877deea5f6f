// The radio chosen in the settings window's two model lists against the radio this run drives. The model
// code is derived at start, so another radio chosen later takes effect at the next start.
#pragma once

#include <string>

class CTransOps;

// Notes the lists' entries as the radio this run drives (when the window is filled from the settings).
void NoteRunningRadio(const CTransOps& w);
// True while the model lists name another radio than the one this run drives.
bool RadioChoiceDiffers(const CTransOps& w);
// The text of the entry that names the chosen radio (the Ten-Tec list's, unless it is not used).
std::string ChosenRadioName(const CTransOps& w);
// True when the operator was not yet asked about the lists' present choice; marks it asked.
bool FirstAskAboutRadioChoice(const CTransOps& w);
// The lists name the running radio again: a later choice of another one is asked about anew.
void RadioChoiceBack();
// Tells the operator that the radio chosen takes effect at the next start (its port opened then, when
// portHeld) and offers the restart now; once per choice, or again when the port has just come to wait.
void OfferRestartForRadioChoice(const CTransOps& w, bool portHeld, bool portNewlyHeld);
// After a model list's selection changed: the offer when the lists name another radio.
void RadioChoiceChanged(const CTransOps& w);
// After the operator picked a rate in the radio baud-rate list: for the radio chosen, when it is another.
void RadioRateChosen(const CTransOps& w);
// True while the lists name another radio than this run drives and the operator picked no rate for it: the
// next start gives that radio its own default rate, as it does for a radio named by the settings file.
bool ChosenRadioTakesItsOwnRate(const CTransOps& w);
