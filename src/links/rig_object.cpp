// The rig object for logging programs: four calls on the session bus that read the radio state and act on
// the front panel exactly as the operator's buttons do, so every change follows the panel-to-radio path.
#include <string>

#include "core/freq_check.h"
#include "core/trace_log.h"
#include "links/outside_links.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/rig_bus.h"
#include "platform/strprintf.h"
#include "radio/reply/second_rx.h"
#include "shared/radio_state.h"

namespace {

// Every reported frequency carries this fixed 400 Hz; programs that use the object rely on it.
constexpr double kReportOffsetMhz = 0.0004;

// Each bus call goes straight on to the CWLInterface. The pointer is borrowed, so the owner must
// outlive this handler.
class RigHandler : public platform::RigBusHandler {
  public:
    explicit RigHandler(CWLInterface* owner) : m_owner(owner) {}
    short GetRigStatus(short* modeA, short* modeB, double* freqA, double* freqB, short* split) override {
        return m_owner->GetRigStatus(modeA, modeB, freqA, freqB, split);
    }
    short SetRigStatus(short modeA, short modeB, double freqA, double freqB, short split) override {
        return m_owner->SetRigStatus(modeA, modeB, freqA, freqB, split);
    }
    short SetPTTState(short on) override { return m_owner->SetPTTState(on); }
    short SetRITState(short on) override { return m_owner->SetRITState(on); }

  private:
    CWLInterface* m_owner;
};

// One handler serves both registrations, the main name and the instance name. The first Offer
// creates it and the destructor of CWLInterface deletes it.
RigHandler* g_righandler = nullptr;
int g_rigbusreported = 0;

// Returns the registration's cookie. Callers read 0 as "not registered", and the reason from the
// bus is traced for the first failure alone.
unsigned long Offer(CWLInterface* owner, const std::string& name) {
    if (g_righandler == nullptr) g_righandler = new RigHandler(owner);
    std::string why;
    const unsigned long cookie = platform::RegisterRigObject(name, g_righandler, &why);
    if (cookie == 0 && !g_rigbusreported) {
        // Said once: a desktop without a session bus simply has no rig object.
        g_rigbusreported = 1;
        WriteTrace("rig object not available: " + why);
    }
    return cookie;
}

// Zero and negative values fail before the range check is asked, and a result of 0 from that check
// means accepted.
bool ValidFrequency(double mhz) { return mhz > 0 && CheckFreqRange(mhz) == 0; }

}  // namespace

// Modes without a case, MODE_CWR and MODE_SAM among them, give -1, and GetRigStatus then fails the
// whole call.
short MapModeToRigCode(char mode) {
    switch (mode) {
        case MODE_AM:
            return 5;
        case MODE_USB:
            return 2;
        case MODE_LSB:
            return 1;
        case MODE_CW:
            return 3;
        case MODE_FM:
            return 4;
        case MODE_RTTY:
        case MODE_RTTYR:
        case MODE_RTTY2:
        case MODE_RTTY2R:
            return 6;
        default:
            return -1;
    }
}

// Takes codes 1 to 5 back to panel buttons. Code 6, which MapModeToRigCode gives for the RTTY
// modes, has no button here and returns -1.
int SetPanelModeByCode(CSwlPanel* panel, short code) {
    if (panel == nullptr) return -1;
    switch (code) {
        case 1:
            panel->SetModeLSB();
            return 0;
        case 2:
            panel->SetModeUSB();
            return 0;
        case 3:
            panel->SetModeCW();
            return 0;
        case 4:
            panel->OnFm();
            return 0;
        case 5:
            panel->SetModeAM();
            return 0;
        default:
            return -1;
    }
}

CWLInterface::CWLInterface() {
    m_cookie = Offer(this, platform::kRigBusName);
    if (m_cookie) WriteTrace(strprintf("rig object offered as %s", platform::kRigBusName));
}

CWLInterface::~CWLInterface() {
    // The names are withdrawn before the handler is deleted, because both registrations use the
    // same one.
    platform::RevokeRigObject(m_cookie);
    if (m_cookie2) platform::RevokeRigObject(m_cookie2);
    delete g_righandler;
    g_righandler = nullptr;
}

void CWLInterface::RegisterMultiple(int instance) {
    // The earlier instance name goes first, so a number outside 1 to 15, such as 0, just leaves no
    // instance name registered.
    if (m_cookie2) {
        platform::RevokeRigObject(m_cookie2);
        m_cookie2 = 0;
        m_instance = 0;
    }
    if (instance < 1 || instance > 15) return;
    m_cookie2 = Offer(this, InstanceNameFor(instance));
    if (m_cookie2) m_instance = instance;
}

std::string InstanceNameFor(int instance) {
    return std::string(platform::kRigBusName) + ".Instance" + std::to_string(instance);
}

std::string CWLInterface::MainName() const { return m_cookie ? platform::kRigBusName : ""; }

std::string CWLInterface::InstanceName() const { return m_cookie2 ? InstanceNameFor(m_instance) : ""; }

short CWLInterface::GetRigStatus(short* modeA, short* modeB, double* freqA, double* freqB, short* split) {
    if (g_k2secerror) {
        // The second K2 carries the transmission: VFO B is reported on both sides.
        const short b = MapModeToRigCode(g_modeb);
        if (b < 0) return -1;
        *modeA = *modeB = b;
        *freqA = *freqB = OPP_radio_freq + kReportOffsetMhz;
        *split = 0;
        return 0;
    }
    const short a = MapModeToRigCode(g_mode);
    if (a < 0) return -1;
    *modeA = a;
    // Without split, side B repeats side A: at 14.074 MHz both frequencies read 14.0744.
    if (g_split) {
        const short b = MapModeToRigCode(g_modeb);
        // modeA is already written here while the frequencies and split are not, so a caller must
        // ignore the outputs after -1.
        if (b < 0) return -1;
        *modeB = b;
        *freqB = OPP_radio_freq + kReportOffsetMhz;
    } else {
        *modeB = a;
        *freqB = radio_freq + kReportOffsetMhz;
    }
    *freqA = radio_freq + kReportOffsetMhz;
    *split = g_split ? 1 : 0;
    return 0;
}

// Returns 0 without a panel, 1 when everything was accepted and -1 when a mode or frequency was
// refused. A refusal undoes nothing: the valid parts of the call are still applied.
short CWLInterface::SetRigStatus(short modeA, short modeB, double freqA, double freqB, short split) {
    if (m_panel == nullptr) return 0;
    WriteTrace(
        strprintf("rig object set modes %d %d, freq %f %f, split %d", modeA, modeB, freqA, freqB, split));
    bool refused = false;
    if (split != 0) {
        if (ValidFrequency(freqB)) {
            // The same calls enter the values for either VFO, so the VFOs are swapped, B's
            // frequency and mode entered, and the VFOs swapped back. The second swap must run even
            // when the mode is refused, or A and B would stay exchanged.
            m_panel->swapab();
            m_panel->SetVfoAValue(freqB);
            m_panel->SetFrequency(freqB);
            if (SetPanelModeByCode(m_panel, modeB) < 0) refused = true;
            m_panel->swapab();
        } else {
            refused = true;
        }
    }
    // A freqA of 0 leaves VFO A's frequency alone and is no refusal, whereas a freqB of 0 with
    // split on is refused.
    if (freqA != 0) {
        if (ValidFrequency(freqA)) {
            m_panel->SetVfoAValue(freqA);
            m_panel->SetFrequency(freqA);
        } else
            refused = true;
    }
    // The button is pressed only when the panel differs from the state asked for, so repeating a
    // call does not flip split. Any nonzero value counts as on.
    if ((split == 0 && m_panel->Split()) || (split != 0 && !m_panel->Split())) m_panel->OnSplitButton();
    // This runs whatever happened to freqA, so a call needs a modeA of 1 to 5 to return 1.
    if (SetPanelModeByCode(m_panel, modeA) < 0) refused = true;
    // The readouts alone move nothing: the change notice sends what differs to the radio.
    m_panel->NotifyPanelChanged();
    if (refused) {
        WriteTrace("rig object refused a mode or frequency");
        return -1;
    }
    return 1;
}

short CWLInterface::SetPTTState(short on) {
    if (m_panel == nullptr) return 0;
    // As with split, the command is sent only on a difference, so a second "on" does not unkey the
    // radio.
    if ((on == 0 && m_panel->Ptt()) || (on != 0 && !m_panel->Ptt())) m_panel->OnPanelCommand(IDC_PTT);
    return 1;
}

short CWLInterface::SetRITState(short on) {
    if (m_panel == nullptr) return 0;
    if ((on == 0 && m_panel->RitOn()) || (on != 0 && !m_panel->RitOn())) m_panel->OnRit();
    return 1;
}
