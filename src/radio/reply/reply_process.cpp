// The processing of one read's reply buffers into the radio state and the panel, in a fixed section
// order. Every section reads its buffer only within the buffer's stored length.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_read.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/memory_transfer.h"
#include "radio/command/radio_command.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/keyer_audio_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/receiver_sections.h"
#include "radio/reply/reply_buffers.h"
#include "radio/reply/reply_number.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int g_rxvfoa = 1;
int g_radiosplit = 0;
int g_frswaphold = 1;
int g_followradio = 0;
int g_vfobreceived = 0;
int g_vfobaccept = 0;
int g_tunerrecall = 0;
int noround = 0;
int g_modeseen = 0;
int g_memmode = 0;
int g_cwsendstate = 0;
signed char chcount[8] = {};

namespace {

constexpr int IDC_SPLIT = 122;  // the panel's "SPLIT" button

// A working copy of one reply, zero-terminated and padded, so that fixed offsets never read past it.
struct Reply {
    char t[ReplyBuffer::kCapacity + 16] = {};
    int len = 0;
    explicit Reply(const ReplyBuffer& b) {
        len = b.len;
        std::memcpy(t, b.text, static_cast<size_t>(b.len));
    }
    char At(int i) const { return i >= 0 && i < len ? t[i] : 0; }
    // Whole decimal number at an offset, up to `digits` characters (0: to the first non-digit).
    long long Number(int from, int digits = 0) const { return ReplyNumber(t, len, from, digits); }
};

// Frequency text at offset 2 of a reply, 11 digits, in whole hertz.
long long HzAt(const Reply& r, int from, int digits) { return r.Number(from, digits); }

double Mhz(long long hz) { return static_cast<double>(hz) / 1000000.0; }

void ShowVfoA(double f) {
    radio_freq = f;
    WriteTrace("SwlSetFrequency");
    if (g_swlpanel) {
        g_swlpanel->SetVfoAValue(f);
        // The dial follows the readout, so that its centre line stands for what the radio is on.
        g_swlpanel->SetFrequencyAndScale(f);
    }
    ApplyBandAmpDrive(radio_freq, 0);
    FindStationAtFrequency(radio_freq);
}

void ShowVfoB(double f) {
    OPP_radio_freq = f;
    if (g_swlpanel) {
        g_swlpanel->SetVfoBValue(f);
        g_swlpanel->SetFrequency2(f);
    }
}

void ArmTunerRecall() {
    if (g_internaltuner == 4 && g_tunerrecall == 0) {
        g_tunerrecall = 1;
        if (g_mainwin) g_mainwin->SetTimer(TIMER_TUNER_RECALL, 100);
    }
}

// Rounds a frequency (MHz) to the nearest multiple of the tuning step.
double RoundToStep(double f) {
    long long s = static_cast<long long>(g_step);
    if (s > 100100) s = 100000;
    if (s <= 0) return f;
    const long long hz = std::llround(f * 1e6);
    const long long r = ((hz + s / 2) / s) * s;
    return static_cast<double>(r) / 1e6;
}

// The radio's RIT/XIT offset (one value for both) and their on flags, as the status word reports them.
void ApplyRadioRitXit(int offset, int rit, int xit, bool takeRit, bool takeXit) {
    if (takeRit && offset != g_ritfreq) {
        g_ritfreq = offset;
        g_lastrit = offset;
        if (g_swlpanel) {
            g_swlpanel->SetRitValue(offset);
            g_swlpanel->ShowRitXit();
        }
    }
    g_radiorit = rit;
    if (g_radiorit != g_ritstatus) {
        g_ritstatus = g_radiorit;
        if (g_swlpanel) g_swlpanel->ToggleRit();
    }
    if (takeXit && offset != g_xitfreq) {
        g_xitfreq = offset;
        g_lastxit = offset;
        if (g_swlpanel) {
            g_swlpanel->SetXitValue(offset);
            g_swlpanel->ShowRitXit();
        }
    }
    g_radioxit = xit;
    if (g_radioxit != g_xitstatus) {
        g_xitstatus = g_radioxit;
        if (g_swlpanel) g_swlpanel->ToggleXit();
    }
}

void ApplyRadioSplit(int split, const char* trace, bool vfobchange) {
    g_radiosplit = split;
    if (g_radiosplit == g_split) return;
    g_split = g_radiosplit;
    // The panel's split state and its button follow the radio.
    if (g_swlpanel) {
        g_swlpanel->SetSplitValue(g_split);
        g_swlpanel->ShowButtonState(IDC_SPLIT, g_split ? 1 : 0);
    }
    if (vfobchange && g_hermes && rx2status) VFOBChange(g_split ? 1 : 0);
    // The logging programs that poll or follow both VFOs are told both frequencies again.
    if (g_thppoll || g_perseuspan) ThpRadioSplitChanged();
    WriteTrace(trace);
}

// The status word's mode becomes the program's and the panel's alike, so that the panel's next pass does
// not send the radio back a mode it never had. The keyer and voice panels step aside for a mode they do
// not serve and come back for one they do.
void ApplyStatusWordMode(char m) {
    const bool cw = m == MODE_CW || m == MODE_CWR;
    const bool ssb = m == MODE_USB || m == MODE_LSB;
    if (!cw && g_keyerstate) {
        WriteTrace("turn off CW Window IFBUF");
        g_keyerforcedoff = 1;
        if (g_mainwin) g_mainwin->ShowModePanels();
    }
    if (!ssb && g_ssbvisible) {
        WriteTrace("turn off SSB Window IFBUF");
        g_ssbforcedoff = 1;
        if (g_mainwin) g_mainwin->ShowModePanels();
    }
    g_mode = m;
    if (g_swlpanel) {
        g_swlpanel->SetModeAValue(m);
        g_swlpanel->ShowModeALabel();
        g_swlpanel->ShowModeButtons();
    }
    ProcessK2Bandwidth(g_k2filter, 0);
    if (cw && !g_keyerstate && g_keyerforcedoff) {
        WriteTrace("turn on CW Window IFBUF");
        g_keyerforcedoff = 0;
        if (g_mainwin) g_mainwin->ShowModePanels();
    }
    if (ssb && !g_ssbvisible && g_ssbforcedoff) {
        WriteTrace("turn on SSB Window IFBUF");
        g_ssbforcedoff = 0;
        if (g_mainwin) g_mainwin->ShowModePanels();
    }
}

// A frequency the radio reports during the tuning lock is not taken, since it may be the echo of an older
// command; when it differs from the panel it may as well be the operator's own knob, so the end of the
// lock asks the radio once where it is, and the readout never keeps a frequency the radio has left.
void HoldBackReport(double mhz) {
    if (!doublecompare(radio_freq, mhz + g_xvcorr)) return;
    g_ifrefresh = 1;
    WriteTrace("frequency report held back, read again at the end of the lock");
}

void SectionIF(const ReplyBuffer& b) {
    Reply r(b);
    // The Kenwood form, read by every ';' radio outside the Yaesu models (Kenwood, Elecraft, the TS-480HX).
    if (g_yaesu == yaesu::kNone) {
        if (g_tuning == 0 || r.At(33) == '1' || (chcount[3] != 0 && IsK3Group())) {
            const long long hz = HzAt(r, 2, 11);
            const double f = Mhz(hz);
            if (!sweepactive && doublecompare(g_lastsentfreq, f)) {
                if (g_tuning == 0) {
                    g_lastsentfreq = f;
                    ShowVfoA(f + g_xvcorr);
                } else {
                    WriteTrace("IFBUF with g_tuning on");
                    if (IsK3Group()) {
                        g_lastsentfreq = 40.0;
                        setradiof();
                        SetMode(g_mode, g_mode);
                    } else {
                        HoldBackReport(f);
                    }
                }
            }
            ApplyRadioRitXit(static_cast<int>(g_k2 == model::kTs2000 ? r.Number(17, 6) : r.Number(18, 5)),
                             r.At(23) == '1' ? 1 : 0, r.At(24) == '1' ? 1 : 0, true, true);
            g_modeseen = 1;
            const char m = k2convmode(r.At(29));
            if (m != 0 && m != g_mode && g_tuning == 0 && !IsPowerSdrGroup()) ApplyStatusWordMode(m);
            ApplyRadioSplit(r.At(32) - '0', "Split 2 from radio", true);
        }
        g_radioanswered = 1;
        return;
    }
    g_radioanswered = 1;
    if (g_cwsendstate != 0 || sweepactive || g_tuning != 0) return;
    long long hz;
    char mode;
    if (g_yaesu20 == yaesu20::kFt991Group || g_ftdx101) {
        if (g_chan60mem) {
            g_memmode = r.At(22) - '0';
            if (r.At(22) != '0') return;
        }
        hz = r.Number(5, 9);
        mode = r.At(21);
        ApplyRadioRitXit(static_cast<int>(r.Number(14, 5)), r.At(19) == '1' ? 1 : 0, r.At(20) == '1' ? 1 : 0,
                         r.At(19) == '1', r.At(20) == '1');
    } else {
        hz = r.Number(5, 8);
        mode = r.At(20);
        ApplyRadioRitXit(static_cast<int>(r.Number(13, 5)), r.At(18) == '1' ? 1 : 0, r.At(19) == '1' ? 1 : 0,
                         r.At(18) == '1', r.At(19) == '1');
    }
    const double f = Mhz(hz);
    g_lastsentfreq = f;
    if (doublecompare(f + g_xvcorr, radio_freq) && !sweepactive) ShowVfoA(f + g_xvcorr);
    const char m = k2convmode(mode);
    if (m != 0 && m != g_mode) ApplyReportedMode(m, false);
}

void SectionFR(const ReplyBuffer& b) {
    Reply r(b);
    if (g_yaesu != yaesu::kNone) return;
    const int hold = g_frswaphold;
    g_frswaphold = 0;
    if (r.At(2) != '0') return;
    const int was = g_rxvfoa;
    g_rxvfoa = 1;
    if (was == 1 || hold) return;
    const double a = radio_freq, bfreq = OPP_radio_freq;
    g_lastsentfreq = bfreq;
    ShowVfoA(bfreq);
    g_lastfreqbsent = a;
    ShowVfoB(a);
}

void SectionST(const ReplyBuffer& b) {
    if (g_tuning != 0) return;
    Reply r(b);
    WriteTrace("stbuf");
    if (r.At(2) == '1') WriteTrace("split on");
    ApplyRadioSplit(r.At(2) == '1' ? 1 : 0, "Split 9 from radio", false);
}

void SectionFT(const ReplyBuffer& b) {
    Reply r(b);
    const char c = r.At(2);
    if (g_tuning == 0) {
        WriteTrace("ftbuf");
        int split = 0;
        if (g_yaesu20 == yaesu20::kFt991Group || g_ftdx101) {
            WriteTrace("ft991");
            split = c == '1';
        } else if (yaesu::IsFt950GroupOrLater(g_yaesu)) {
            split = ((c == '0' || c == '2') && g_rxvfoa == 0) || ((c == '1' || c == '3') && g_rxvfoa == 1);
        } else if (c == '0') {
            split = g_rxvfoa == 0;
            if (split) WriteTrace("split on, vfo a 0");
        } else {
            split = g_rxvfoa == 1;
            if (split) WriteTrace("split on, vfo a 1");
        }
        ApplyRadioSplit(split, "Split 3 from radio", true);
        return;
    }
    const int radio = (c == '0' && g_rxvfoa == 0) || (c != '0' && g_rxvfoa == 1);
    if (radio == g_split) return;
    const char* cmd;
    if (yaesu::IsFt950GroupOrLater(g_yaesu))
        cmd = g_split ? (g_ft891 ? "ST1;" : "FT3;") : (g_ft891 ? "ST0;" : "FT2;");
    else
        cmd = g_split ? "FT1;" : "FT0;";
    SendToRadio(cmd, 4);
}

void SectionFA(const ReplyBuffer& b) {
    Reply r(b);
    if (g_tuning != 0 && g_followradio == 0) {
        WriteTrace("FABUF with g_tuning on");
        if (IsK3Group()) {
            const double f = Mhz(HzAt(r, 2, 11));
            const double d = std::fabs(f - g_lastsentfreq);
            WriteTrace(strprintf("diff %08f", d));
            if (d > 0.000009) {
                g_lastsentfreq = 40.0;
                setradiof();
                SetMode(g_mode, g_mode);
            }
        } else {
            HoldBackReport(Mhz(HzAt(r, 2, 11)));
        }
        return;
    }
    if (g_txtune) return;
    WriteTrace("FABUF with g_tuning off");
    double f = Mhz(HzAt(r, 2, 11));
    if (g_rxvfoa == 0) return;
    g_lastsentfreq = f;
    f += g_xvcorr;
    WriteTrace(strprintf("noround %d, stepx2 %d", noround, static_cast<int>(g_step)));
    int changed = 0;
    if (noround == 0 && g_roundoff != 0) {
        const double rounded = RoundToStep(f);
        changed = doublecompare(rounded, f);
        if (changed) f = rounded;
    }
    const int rc = doublecompare(radio_freq, f);
    if (changed || rc) {
        g_tuning4 = 1;
        if (g_mainwin) g_mainwin->SetTimer(TIMER_TUNING4_OFF, 1800);
        WriteTrace("Timer tuning4 1800 on");
    }
    if (IsPowerSdrGroup() && g_split && !slicemode::IsNetwork(g_slicemode) && rc) {
        g_lastfreqbsent = f;
        ShowVfoB(f);
        g_lastsentfreq = 0;
        g_lastsubfreqsent = 0;
        g_lastfreqbsent = 0;
        SetVFOB();
        setradiof();
        SetTuningLock(800);
        return;
    }
    if (rc && !sweepactive) {
        const int band = g_current_band;
        const int newband = BandOfFrequency(f);
        WriteTrace(strprintf("band %d, newband %d", band, newband));
        // While the radio's own state is being taken over (with "Get Radio at Start", from its wake-up or
        // a port taken again until its identity answers) the radio's band is shown as it stands: recalling
        // the band's stored mode and settings would put the panel at odds with the mode the radio reported,
        // and send that stored mode at the operator's next touch.
        const bool takingOver = g_followradio || (g_flexstart && g_radioinit != 1);
        if (band == newband || newband == 32 || g_flexupdateband == 0 || g_expert || takingOver) {
            ShowVfoA(f);
        } else {
            WriteTrace("Band change from radio");
            if (newband >= 0 && newband < NUM_BANDS) g_bandstack[newband].vfoa = f;
            if (g_swlpanel) g_swlpanel->onselecthamband(newband);
        }
        ArmTunerRecall();
    }
    if (changed || rc) {
        if (IsPowerSdrGroup()) {
            setradiof();
            SetTuningLock(800);
        }
        WriteTrace("tuning2 on");
        g_tuning2 = 1;
        if (g_mainwin) {
            g_mainwin->KillTimer(TIMER_TUNING2_OFF);
            g_mainwin->SetTimer(TIMER_TUNING2_OFF, 500);
        }
    }
    if (g_dual && g_diversity && g_k2 != model::kK3DualOrK4) {
        ShowVfoB(radio_freq);
        SetVFOB();
    }
}

void SectionFC(const ReplyBuffer& b) {
    if (g_tuning != 0) return;
    Reply r(b);
    const double f = Mhz(HzAt(r, 2, 11));
    if (!g_dual) return;
    g_lastsubfreqsent = f;
    const double shown = g_swlpanel ? g_swlpanel->VfoB() : OPP_radio_freq;
    if (doublecompare(f, shown)) ShowVfoB(f);
}

void SectionFB(const ReplyBuffer& b) {
    if (g_sweepb) return;
    Reply r(b);
    WriteTrace("Process FB");
    double f = Mhz(HzAt(r, 2, 11));
    const int rc = doublecompare(f, OPP_radio_freq);
    const int panelsplit = g_swlpanel ? g_swlpanel->Split() : g_split;
    if (g_tuning != 0 && (g_radioinit == 1 || g_flexstart == 0)) {
        if ((g_dual || panelsplit) && rc && g_yaesu == yaesu::kNone) {
            WriteTrace("Fix VFO B");
            g_lastfreqbsent = g_lastsubfreqsent = 40.0;
            SetVFOB();
        }
    } else if (g_rxvfoa == 0) {
        g_lastsentfreq = f;
        f += g_xvcorr;
        if (doublecompare(f, radio_freq) && !sweepactive) {
            ShowVfoA(f);
            ArmTunerRecall();
        }
    } else {
        const double rounded = noround == 0 ? RoundToStep(f) : f;
        WriteTrace("VFOB Received");
        g_vfobreceived = 1;
        const int changed = doublecompare(f, rounded);
        f = rounded;
        g_lastfreqbsent = rounded;
        if (rc) {
            f = rounded + g_xvcorr;
            ShowVfoB(f);
            g_vfobhold = 1;
            if (g_mainwin) {
                g_mainwin->KillTimer(TIMER_VFOB_HOLD);
                g_mainwin->SetTimer(TIMER_VFOB_HOLD, 1400);
            }
            if ((g_yaesu == yaesu::kNone && changed) || g_rx2type != rx2type::kNone)
                SetVFOB();
            else if (g_dual && !g_rx320transferfile.empty())
                rx320transfer();
        }
    }
    if (g_vfobaccept != 0 && (g_dual || panelsplit) && g_tuning == 0) {
        --g_vfobaccept;
        g_lastfreqbsent = f;
        if (rc) ShowVfoB(f);
    }
}

void SectionID(const ReplyBuffer&) {
    WriteTrace("IDBUF");
    g_radioinit = 1;
    g_followradio = 0;
    g_tuning = 0;
    WriteTrace("Set g_tuning = 0 idbuf");
    SectionIDExtra();
}

}  // namespace

void SwlSetFrequency(double freq) {
    WriteTrace("SwlSetFrequency");
    if (g_swlpanel) g_swlpanel->SetFrequency(freq);
}

void ParseMcuVersion(const char* reply) {
    char t[16] = {};
    for (int i = 0; i < 8 && reply[i]; ++i) t[i] = reply[i];
    g_radioversion = strprintf("MCU VERSION %s", t + 3);
    g_dspversion = TruncToInt(std::atof(t + 3) * 100.0);  // "nan" or "1e99" from the radio saturates
}

void CMainWin::ProcessReplyBuffers(const CatReplyBuffers& b) { ProcessCatReplies(b); }

void ProcessCatReplies(const CatReplyBuffers& b) {
    // The sections in their fixed order; those of replies not handled here yet are skipped.
    auto run = [&](ReplyKey k, void (*section)(const ReplyBuffer&)) {
        if (!b[k].empty()) section(b[k]);
    };
    run(fibuf, SectionFI);
    run(subanbuf, SectionANSub);
    // An antenna answer to the K2's transmit probe means it receives: the S-meter reads as one step.
    const bool k2probe = !b[anbuf].empty() && SectionAN(b[anbuf]);
    run(errbuf, SectionErr);
    run(arbuf, SectionAR);
    run(subarbuf, SectionARSub);
    run(tmbuf, SectionTM);
    run(txbuf, SectionTX);
    run(rmbuf, SectionRM);
    run(rxbuf, SectionRX);
    if (k2probe) {
        ReplyBuffer probe;
        probe.len = 4;
        std::memcpy(probe.text, "0001", 5);
        SectionSM(probe);
    } else {
        run(smbuf, SectionSM);
    }
    run(subsbuf, SectionSMSub);
    run(ifbuf, SectionIF);
    run(pbbuf, SectionPB);
    run(lmbuf, SectionLM);
    for (int n = 0; n < 4; ++n)
        if (!b[static_cast<ReplyKey>(co0buf + n)].empty()) SectionCO(n, b[static_cast<ReplyKey>(co0buf + n)]);
    run(mrbuf, SectionMR);
    run(mdbuf, SectionMD);
    run(ombuf, SectionOM);
    run(subombuf, SectionOMSub);
    run(submdbuf, SectionMDSub);
    if (!b[mdbuf].empty()) SectionMDCuts();
    run(pcbuf, SectionPC);
    run(ksbuf, SectionKS);
    run(frbuf, SectionFR);
    run(bgbuf, SectionBG);
    run(stbuf, SectionST);
    run(ftbuf, SectionFT);
    if (IsPowerSdrGroup()) ProcessPowerSdrReceiver2(b);
    run(fabuf, SectionFA);
    run(fcbuf, SectionFC);
    run(fbbuf, SectionFB);
    run(gtbuf, SectionGT);
    run(gcbuf, SectionGC);
    run(subgcbuf, SectionGCSub);
    run(nbbuf, SectionNB);
    run(subnlbuf, SectionNLSub);
    run(nlbuf, SectionNL);
    run(tqbuf, SectionTQ);
    run(fwbuf, SectionFW);
    run(subfwbuf, SectionFWSub);
    run(flbuf, SectionFL);
    if (IsPowerSdrGroup()) ProcessPowerSdrSquelch(b);
    run(sqbuf, SectionSQ);
    run(pabuf, SectionPA);
    run(vtbuf, SectionVT);
    run(subpabuf, SectionPASub);
    run(subrabuf, SectionRASub);
    run(rabuf, SectionRA);
    run(vxbuf, SectionVX);
    run(mobuf, SectionMO);
    run(mgbuf, SectionMG);
    run(vdbuf, SectionVD);
    run(bibuf, SectionBI);
    run(sdbuf, SectionSD);
    run(mobuf, SectionMO990);
    run(mlbuf, SectionML);
    run(vgbuf, SectionVG);
    run(exbuf, SectionEX);
    run(agbuf, SectionAG);
    run(subagbuf, SectionAGSub);
    run(rgbuf, SectionRG);
    run(subrgbuf, SectionRGSub);
    run(csbuf, SectionCS);
    run(bcbuf, SectionBC);
    run(nrbuf, SectionNR);
    if (IsPowerSdrGroup()) ProcessPowerSdrNoiseReduction(b);
    run(kpbuf, SectionKP);
    run(cwbuf, SectionCW);
    run(nabuf, SectionNA);
    run(subnabuf, SectionNASub);
    run(bpbuf, SectionBP);
    run(ntbuf, SectionNT);
    if (IsPowerSdrGroup()) ProcessPowerSdrConsole(b);
    if (!b[zzkybuf].empty()) ProcessCwBufferReport(b[zzkybuf].text, b[zzkybuf].len);
    if (IsPowerSdrGroup()) ProcessPowerSdrTransmit(b);
    run(cpbuf, SectionCP);
    run(plbuf, SectionPL);
    if (IsPowerSdrGroup()) ProcessPowerSdrModes(b);
    run(subshbuf, SectionSHSub);
    run(shbuf, SectionSH);
    run(slbuf, SectionSL);
    run(icbuf, SectionIC);
    run(isbuf, SectionIS);
    run(atbuf, SectionAT);
    run(apbuf, SectionAP);
    run(acbuf, SectionAC);
    run(prbuf, SectionPR);
    run(mxbuf, SectionMX);
    run(idbuf, SectionID);
}
