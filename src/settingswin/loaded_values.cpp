// The settings window shows what the settings load read: the values the load itself puts into the window
// (UTC correction, network fields, steps, keyer options, licence class ...), filled once the load chain has
// run. The pass code and the remote-base password are shown masked.
#include "core/freq_check.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "platform/strprintf.h"
#include "settingswin/control_fill.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

using fill::Names;

namespace {

// An edit that holds a secret shows bullets in place of its characters.
void Mask(const Names& names, int id) {
    if (auto* edit = dynamic_cast<CEdit*>(fill::Find(names, id))) edit->SetPasswordChar('*');
}

void FillNetworkFields() {
    // The address and port of the remote link: the Omni VII over Ethernet keeps its own pair.
    const bool omniNet = g_omni7 == omni7::kEthernet;
    fill::Text({"Radio IP", "Server IP", "RADIO IP", "TCP RADIO IP"}, omniNet ? g_radioip : g_tcpradioip,
               2593);
    const long port = g_hermes == hermes::kThetis ? g_thetisport : omniNet ? g_port : g_tcpport;
    fill::Text({"Port", "Thetis Port", "PORT", "TCP PORT", "THETIS PORT"}, strprintf("%ld", port), 2593);
    Mask({"Pass Code", "PASS CODE"}, 2593);
    fill::Text({"Pass Code", "PASS CODE"}, strprintf("%ld", g_passcode), 2593);
    Mask({"IRB Password", "MULTI PASSWORD"}, 2593);
    fill::Text({"IRB Password", "MULTI PASSWORD"}, g_multipassword, 2593);
    fill::Text({"Radio IP", "F6K RADIO IP", "THETIS RADIO IP"},
               g_hermes == hermes::kThetis ? g_thetisradioip : g_f6kradioip, 2599);
    fill::Text({"Radio Serial #", "F6K RADIO SERIAL"}, g_f6kradioserial, 2706);
    fill::Text({"IP Address", "B26 IP"}, g_b26ip, 1556);
}

}  // namespace

void CTransOps::ShowLoadedSettings() {
    ExistingControlsOnly quiet(this);
    fill::Text({"Local/UTC Correction:", "UTC_HOUR_CORRECTION"}, strprintf("%+d", g_utchourcorrection));
    fill::Text({"HamCall Drive Letter or Path", "HAM CALL"}, g_hamcall);
    fill::Check({"Local time in 24 hour Format", "LOCAL 24 HOUR"}, g_local24hour);
    fill::Check({"Automatic DST", "AUTO DST"}, g_autodst);
    fill::Select({"License Class", "LICENSE CLASS"}, g_licenseclass);
    FillNetworkFields();
    FillStepFields();
    if (g_k2 == model::kNone)
        fill::Slider({"CW\r\nQsk", "CW QSK DELAY"}, g_cwqskdelay, strprintf("%d", g_cwqskdelay), 2394);
    if (g_keyer > 1)
        fill::Check({"Enable Keyer B"}, 1);
    else
        fill::Check({"Enable Keyer A", "Enable Keyer"}, g_keyer);
    fill::Check({"Reverse Paddle", "REVERSE PADDLE"}, g_reversepaddle);
    fill::Check({"QSK Fast RX-331", "QSK Fast RX-340", "QSK Fast RX-400", "RX331 SEMIBREAKIN"},
                g_rx331semibreakin, 1509);
    fill::Check({g_swlbandset ? "FT8 Values" : "SWL Values"}, 1);
    fill::Check({"Expert Amp Drive by Band", "AMP DRIVE BY BAND"}, g_ampdrivebyband, 1544);
    fill::Int({"Expert Amp Drive Factor", "AMP DRIVE FACTOR"}, g_ampdrivefactor, 1543);
    SetKeyerWeightSlider();
    SetKeyerDitWeightSlider();
    SetKeyerSpaceWeightSlider();
}

void FillStepFields() {
    const int buttons[6] = {g_step1, g_step2, g_step3, g_step4, g_step5, g_step6};
    for (int n = 1; n <= 6; ++n)
        fill::Int({strprintf("Step Button %d", n), strprintf("STEP%d", n)}, buttons[n - 1]);
    const struct {
        const char* caption;
        const char* key;
        int value;
    } modes[] = {{"AM Step", "AMSTEP", g_amstep},      {"SAM Step", "SAMSTEP", g_samstep},
                 {"SSB Step", "SSBSTEP", g_ssbstep},   {"CW Step", "CWSTEP", g_cwstep},
                 {"FM Step", "FMSTEP", g_fmstep},      {"MW Step", "MWSTEP", g_mwstep},
                 {"RTTY Step", "RTTYSTEP", g_rttystep}};
    for (const auto& m : modes) fill::Int({m.caption, m.key}, m.value);
}
