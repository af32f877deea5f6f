// Program-wide state owned by the front panel, and the fonts of the radio window.
#include <algorithm>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"

// Defines the shared flags, scales, captions and starting values that the panel code reads and
// changes, and creates the radio window's fonts on request. The values are in place from program
// start, but the panel pointer stays null until code elsewhere sets it. MakePanelFonts must run
// after the scale factors and stored heights are set, because a font that already exists is left
// alone.
CSwlPanel* g_swlpanel = nullptr;
int g_dual = 0;
int g_isbside = 0;

int g_blockswl = 0;
int g_swltuning = 0;
int g_txmeter = 3;

int g_vfoacolor = 0;
int g_vfobcolor = 0;
int g_wheelcontrol = 0;
int g_keying = 0;
int g_vexascstate = 0;

int g_kachinaready = 0;
int g_freqlock = 0;
int g_tooltips = 1;

std::string g_usernames[10] = {"User 1", "User 2", "User 3", "User 4", "User 5",
                               "User 6", "User 7", "User 8", "User 9", "Usr 10"};
std::string g_cwtags[5] = {"M1", "M2", "M3", "M4", "M5"};
std::string g_usermtonly[3] = {"User 1", "User 2", "User 3"};
// Step given to the PBT drag control when OnAnf hands it back from the notch.
int g_pbtscale = 8;
int g_ritscale = 8;
int g_volumeb = 0;

int g_nbmax = 7;
int g_pbtlimit = 1100;
int g_panlinkrx2 = 0;
int g_manualmode = 0;

int g_keyentrya = 0;
int g_keyentryb = 0;
// 1 while the PBT drag control adjusts the notch frequency, 0 once OnAnf returns it to PBT.
int g_notchmode = 0;
int g_nbview = 0;
int g_kwmeter = 0;

int g_bandchanged = 0;
int g_knobhold = 0;
int g_antchanged = 0;
int g_powerchanged = 0;
int g_smainchanged = 0;
int g_keycode = 0;
int g_skipreadback = 0;
int g_lastmodeb = 0;
int g_lastfilterb = 0;
int g_tunerstate = 0;

int g_noupdate = 0;
int g_bandchanging = 0;
int g_bandpowerbusy = 0;
int g_chan60dir = 0;
int g_chan60chan = 4;
int g_chan60num = 0;
// A second name for the same integer, not a copy, so a write through either name shows in both.
int& m_PreAmpState = g_preampstate;

int g_pendingpbt = 5000;
int g_panelfilter = 0;

int g_tempmode = 0;
int g_isb = 0;
int g_exactdatamode = 0;
int g_c4fm = 0;
int g_voxhold = 0;
int g_pbtreset = 0;

int g_oppvf = 1;
int g_swaplockhold = 0;
int g_revheld = 0;
int g_diversity = 0;
int g_newslicesaved = 0;
int g_entrykhz = 0;
int g_entrybanner = 0;
double g_enteredfreq = 0;
int g_knobfn = 1;  // the knob tunes VFO A until an action chooses another function
int g_knobsteps = 1;
int g_knobmulti = 0;
int g_knobdiv = 1;
int g_knobtimer = 0;
int g_knobabs = 0;
int g_knobabspos = 64;
int g_flexlock = 0;

// The fonts themselves are the main window's (defined with the other program fonts).

namespace {
// A font that already has a handle is kept, so a new size takes effect only after the old font
// object has been deleted.
void MakeArial(CFont& font, int height, int weight) {
    if (font.GetSafeHandle()) return;
    font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
}
}  // namespace

void MakePanelFonts() {
    const float scale = std::min(g_scalex, g_scaley);
    // A positive stored height wins; zero or less falls back to the scaled default, cut to a whole
    // number. With scales 1.5 and 1.2 the smaller is used, and 36 units give 43.
    auto scaled = [scale](int stored, float units) {
        return stored > 0 ? stored : static_cast<int>(scale * units);
    };
    MakeArial(g_smallfont, g_smallfontheight, FW_NORMAL);
    MakeArial(g_microfont, g_microfontheight, FW_BOLD);
    MakeArial(g_vfofont, scaled(g_vfofontheight, 36.0f), FW_DONTCARE);
    MakeArial(g_subvfofont, scaled(g_subvfofontheight, 23.0f), FW_DONTCARE);
    MakeArial(g_labelfont, scaled(g_labelfontheight, 17.0f), FW_NORMAL);
    MakeArial(g_callfont, g_callsize, FW_DONTCARE);
    MakeArial(g_dfbfont, g_dfbsize, FW_DONTCARE);
}
