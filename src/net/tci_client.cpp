// The TCI client side: the datagram link to sockhub (started here when it runs on this computer), the
// command builders of a TCI radio and the parser of the server's messages, which turns frequency, mode
// and filter reports into the CAT replies of a ";"-protocol radio.
#include "net/tci_client.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/data_files.h"
#include "core/main_win.h"
#include "core/programs.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "net/flex.h"
#include "net/flex_meter.h"
#include "net/net_radios.h"
#include "net/net_window.h"
#include "net/partner_feed.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/radio_state.h"

// The write socket is a fallback for sending: SendToSockhub prefers the read socket whenever that
// one is open. INVALID_SOCKET means closed for both, and the code tests for it before each use.
SOCKET g_udpwritesock = INVALID_SOCKET;
SOCKET g_udpreadsock = INVALID_SOCKET;
// Set from the server's "rx_enable:1,..." report. It decides where VFO B lives: receiver 1 channel
// 0 when set, receiver 0 channel 1 when clear.
int g_tcirx2 = 0;
// Raised by the first MarkConnected and left set by CloseSockhubLink, so a reconnect does not send
// the start-up settings again. SetTCIDrive and SetTCIFilterBand send nothing until it is set.
int g_tciready = 0;
int g_tciconnected = 0;
// Set when the bridge reports a close; SendTCIPoll reopens the link while it is set, and
// OpenSockhubLink clears it.
int g_tciclosed = 0;
int g_tcithetis = 0;
// Nonzero while a filter or pan command awaits confirmation. The parser then compares reports with
// what was last sent and re-sends on a difference, instead of taking the server's values over.
// ResendTCICommand ends the wait.
int tuningtci = 0;
// The last VFO B frequency as a ready "FB...;" reply, one for each place VFO B can live. They are
// kept even while dual is off, so the rx_enable branch of the parser can feed the right one when
// receiver 1 is switched.
std::string g_tcifbdual;
std::string g_tcifbnondual;
// Process number of the bridge started here; -1 when there is none. The restart in SendTCIPoll
// needs a value above 0, so a bridge that was not started here is not restarted by it.
long g_sockhubpid = -1;

namespace {

// Kept exactly as sent, because ParseFilter compares the server's answer with it character by
// character.
std::string g_lastfilter;  // last filter command and its receiver
int g_lastfilterrx = 0;
int g_filterresends = 0;
std::string g_lastmodulation;
// Last percentage sent, or -1 before the first; ParseDrive restores it while tuningtci is 1.
int g_lastdrive = -1;
// 0 means the next CW text opens a new message in the long form; 1 means later text extends the
// message under way. The end of transmission on receiver 0 sets it back to 0.
int g_cwstate = 0;
// The text added since the long-form message, without that message's own text. Each extension
// sends all of it again, not just the new characters.
std::string g_cwtext;
int g_pollcount = 0;
int g_sensorsenabled = 0;
std::string g_tcicarry;      // a server message whose ";" has not arrived yet
bool g_tcioverflow = false;  // the message being carried grew too long: dropped up to its end
DWORD g_closedat = 0;        // tick count when the server went away

void ShowStatus(const char* text) {
    if (CWnd* item = g_dialogbar.GetDlgItem(1244)) item->SetWindowText(text);
}

// Hands a CAT reply built here to the general reply parser, as if a radio had sent it. g_flexfeed
// is raised just for the length of the call, so code reached from FromServer can tell such a reply
// apart.
void Feed(const std::string& text) {
    g_flexfeed = 1;
    FromServer(text.c_str(), static_cast<int>(text.size()), 1);
    g_flexfeed = 0;
}

bool VfoBOnRx1() { return g_tcirx2 != 0; }

// "0,0," for VFO A; VFO B on receiver 1 channel 0 or receiver 0 channel 1.
const char* RxChannel(int vfo) {
    if (vfo == 0) return "0,0,";
    return VfoBOnRx1() ? "1,0," : "0,1,";
}

// Changes A-Z only, byte for byte, so the length stays the same. ParseFilter relies on this: it
// uses an offset found in the lowered copy to cut the original text.
std::string Lower(const std::string& s) {
    std::string t = s;
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return t;
}

// The comma-separated arguments after key up to the ";" (or the end).
std::vector<std::string> Args(const std::string& lower, size_t keyAt, size_t keyLen) {
    // With "vfo:0,0,7100000;" and a key length of 4 the result is "0", "0", "7100000". Empty
    // fields are kept, and an empty body still gives one empty string, so a[0] exists for each
    // caller; further fields need a size check.
    std::vector<std::string> out;
    size_t p = keyAt + keyLen;
    const size_t end = lower.find(';', p);
    const std::string body = lower.substr(p, end == std::string::npos ? std::string::npos : end - p);
    size_t start = 0;
    for (;;) {
        const size_t comma = body.find(',', start);
        out.push_back(body.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// A decimal integer field; false when it is not one or out of range.
bool ToInt(const std::string& s, long long& v, long long lo = -4000000000LL, long long hi = 4000000000LL) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a value left from an
    // earlier call would reject a good number.
    errno = 0;
    const long long x = std::strtoll(s.c_str(), &end, 10);
    if (end == s.c_str() || errno != 0) return false;
    while (*end == ' ') ++end;
    // A fraction is accepted and cut off: "-73.5" gives -73. Spaces after the number are accepted
    // too, while any other trailing character makes the field invalid. On failure v keeps its old
    // value.
    if (*end != '\0' && *end != '.') return false;
    if (x < lo || x > hi) return false;
    v = x;
    return true;
}

// Every loopback address (and "::1") is this computer, as sockhub itself counts it.
bool SockhubIsLocal() { return IsThisComputer(g_sockhubaddr); }

bool SockhubRunning() { return platform::ProcessAlive(g_sockhubpid); }

void StartLocalSockhub() {
    // A bridge that is still alive is kept, so opening the link again does not start a second one.
    if (SockhubRunning()) return;
    // The bridge takes the server's port from its own settings file in the working folder.
    const std::string ini = platform::CurrentDir() + "/sockhub.ini";
    WritePrivateProfileStringA("OPERATING STATUS", "TCI PORT", strprintf("%ld", g_tciport).c_str(),
                               ini.c_str());
    g_sockhubpid = StartSockhub();
    WriteTrace(strprintf("start sockhub pid %ld", g_sockhubpid));
}

// Shows VFO A's level. The value and peak are stored even while transmitting, but the panel meter
// is then left alone, since the tx_sensors branch draws power or SWR on it.
void ShowSignal(int s) {
    g_smeter = s;
    HoldSMeterPeak(s);
    ShowSMeterPeakText();
    if (g_swlpanel && !g_transmitting) {
        g_swlpanel->ShowMeterValue(s, 4, 0);
        g_swlpanel->ShowMeterPeak(g_smeterpeak, 4);
    }
}

// The S-meter of a TCI level in dBm.
int TciSignal(long long dbm) {
    // Counts up from -140 dBm. With no calibration, -73 dBm gives 67 * 32 = 2144, and -140 dBm
    // gives 1 * 32, which the floor below raises to 256.
    long long c = dbm + 140;
    if (c == 0) c = 1;
    // The calibration comes from the settings file: kept to a sane range before it is used.
    const double comp = g_smetercomp > 1000 ? 1000 : g_smetercomp < -1000 ? -1000 : g_smetercomp;
    // The calibration acts in whole steps of 6, each worth 8 counts before scaling: 6 adds 8 * 32
    // = 256, while 5 adds nothing because the quotient is cut to a whole number.
    long long s = (c + 8 * static_cast<long long>(comp / 6)) * 32;
    if (s < 256) s = 256;
    if (s > 1000000) s = 1000000;
    return static_cast<int>(s);
}

// Serves two message shapes: rx_smeter carries receiver, channel, level, and rx_sensors carries
// receiver, level. Without a channel ch stays 0, so receiver 0 is VFO A in both. A missing or
// out-of-range field leaves the meters unchanged.
void SignalReport(const std::vector<std::string>& a, bool withChannel) {
    long long rx = 0, ch = 0, dbm = 0;
    if (a.empty() || !ToInt(a[0], rx, 0, 7)) return;
    size_t levelAt = 1;
    if (withChannel) {
        if (a.size() < 3 || !ToInt(a[1], ch, 0, 7)) return;
        levelAt = 2;
    }
    if (a.size() <= levelAt || !ToInt(a[levelAt], dbm, -1000, 1000)) return;
    const int s = TciSignal(dbm);
    if (rx == 0 && ch == 0) {
        WriteTrace(strprintf("level %d, sigmeterval %d", static_cast<int>(dbm), s));
        ShowSignal(s);
    } else if (!withChannel ? rx == 1
                            : (rx == 1 && ch == 0 && g_tcirx2) || (rx == 0 && ch == 1 && !g_tcirx2)) {
        // The sensors report per receiver: receiver 1 is VFO B's whether or not the server uses it.
        g_smeterb = s;
    }
}

// Runs once per connection, and not while the link is marked closed, so a late message cannot show
// it as connected again. With full false only the volume is sent; with full true the drive, the
// keyer speed and the macro delay follow.
void MarkConnected(bool full) {
    if (g_tciconnected || g_tciclosed) return;
    ShowStatus("Connected");
    g_tciconnected = 1;
    if (g_tciready) return;
    // Must be set before the calls below: SetTCIDrive returns without sending while it is 0.
    g_tciready = 1;
    SetTCIVolume(0, g_volume);
    if (!full) return;
    // g_power runs from 0 to 255 and the server takes percent: 255 becomes 100 and 128 becomes 50.
    SetTCIDrive(g_power * 100 / 255);
    // The keyer step counts from the "KEYER CW" base plus 10 words per minute.
    SetTCICWWPN(g_keyerspeed + g_keyercw + 10);
    SendToSockhub("cw_macros_delay:10;");
}

// The server's state report: a server older than protocol 3 has no AGC gain, so its controls go; a newer
// one is asked for its sensor reports once.
void ServerState() {
    MarkConnected(true);
    if (!g_tciprotocol3) {
        if (g_swlpanel) g_swlpanel->HideAgcGainControls();
    } else if (!g_sensorsenabled) {
        g_sensorsenabled = 1;
        Enable_Sensors();
    }
}

void ParseVfo(const std::string& lower, size_t at) {
    // SetTCIFreq raises this flag after sending a frequency, so the server's echo does not move
    // the dial back while the operator is tuning.
    if (tuningk3) return;
    const auto a = Args(lower, at, 4);
    long long rx = 0, ch = 0, hz = 0;
    if (a.size() < 3 || !ToInt(a[0], rx, 0, 7) || !ToInt(a[1], ch, 0, 7) ||
        !ToInt(a[2], hz, 0, 99999999999LL))
        return;
    // While a command is being confirmed, the server's frequency is not taken over: receiver 0
    // channel 0 is held to radio_freq, and reports for the other channels are ignored.
    if (tuningtci == 1) {
        if (rx != 0 || ch != 0) return;
        // To the nearest hertz: a plain cut of the MHz value lands one below for many frequencies, and the
        // radio would be tuned there.
        const long long ours = std::llround(radio_freq * 1e6);
        WriteTrace(strprintf("returned freq %lld, last freq sent %lld", hz, ours));
        if (hz != ours) {
            const std::string again = strprintf("vfo:0,0,%lld;", ours);
            SendToSockhub(again);
            UiPause(200);
            // Sent a second time behind the pause: UiPause does not block here, and SendToSockhub
            // queues the text while steps are holding.
            SendToSockhub(again);
        }
        return;
    }
    int vfo = -1;
    if (rx == 0 && ch == 0) vfo = 0;
    // A VFO B report counts as VFO B only in dual mode and only from the place g_tcirx2 names. The
    // others fall through to the buffers at the end.
    if (g_dual && ((g_tcirx2 && rx == 1 && ch == 0) || (!g_tcirx2 && rx == 0 && ch == 1))) vfo = 1;
    if (vfo >= 0) {
        // Eleven digits in hertz, padded with zeros: 7100000 on VFO A becomes "FA00007100000;".
        const std::string text = strprintf("F%c%011lld;", vfo == 0 ? 'A' : 'B', hz);
        if (vfo == 1) (g_tcirx2 ? g_tcifbdual : g_tcifbnondual) = text;
        // While g_tuning is nonzero VFO A reports are not fed, so they do not fight the tuning in
        // progress; VFO B is not held back.
        if (g_tuning == 0 || vfo == 1) Feed(text);
        return;
    }
    const std::string text = strprintf("FB%011lld;", hz);
    if (rx == 0 && ch == 1) {
        g_tcifbnondual = text;
        WriteTrace("fbbuf non dual " + text);
    } else if (rx == 1 && ch == 0) {
        g_tcifbdual = text;
        WriteTrace("fbbuf dual " + text);
    }
}

void ParseModulation(const std::string& lower, size_t at) {
    const auto a = Args(lower, at, 11);
    long long rx = 0;
    if (a.size() < 2 || !ToInt(a[0], rx, 0, 7)) return;
    // On a server older than protocol 3 a mode report during the confirmation wait is answered by
    // setting our own mode again, rather than by adopting the server's.
    if (tuningtci && !g_tciprotocol3) {
        if (rx == 0)
            SetMode(g_mode, g_mode);
        else
            SetModeVFOB(g_modeb, g_modeb);
        return;
    }
    if (rx != 0) return;
    const std::string& m = a[1];
    WriteTrace("mode " + m);
    // Maps the server's mode word to the ZZMD digit, so "digu" is fed as "ZZMD7;". The digit stays
    // 0 for a word not listed, and the report is then ignored.
    char digit = 0;
    if (m == "lsb") digit = '0';
    if (m == "usb") digit = '1';
    if (m == "sam") digit = '2';
    if (m == "cw") digit = '3';
    if (m == "nfm" || m == "fm" || m == "wfm") digit = '5';
    if (m == "am") digit = '6';
    if (m == "digu") digit = '7';
    if (m == "digl") digit = '9';
    if (digit == 0) return;
    WriteTrace("zzmdbuf fromserver f6000");
    Feed(std::string("ZZMD") + digit + ";");
}

// Returns false while a filter confirmation is still awaited (nothing else of the message acts then).
bool ParseFilter(const std::string& text, const std::string& lower, size_t at) {
    if (tuningtci) {
        const std::string msg = text.substr(at);
        // A different answer means the filter did not take effect. Five times the mode, the filter
        // and a query are sent again; the sixth mismatch gives up, clears tuningtci and goes on to
        // accept the filter the server reports.
        if (!g_lastfilter.empty() && !msg.empty() && msg != g_lastfilter) {
            if (++g_filterresends > 5) {
                g_filterresends = 0;
                tuningtci = 0;
            } else {
                // The mode goes before the filter, and the pauses keep the three commands apart.
                // The calls after the first pause are queued behind it by SendToSockhub.
                SendToSockhub(g_lastmodulation);
                UiPause(20);
                SendToSockhub(g_lastfilter);
                UiPause(20);
                SendToSockhub(strprintf("rx_filter_band:%d;", g_lastfilterrx));
            }
        }
        // A matching answer also ends here, because tuningtci stays set until ResendTCICommand
        // clears it.
        if (tuningtci) return false;
    }
    const auto a = Args(lower, at, 15);
    long long rx = 0, lo = 0, hi = 0;
    if (a.size() < 3 || !ToInt(a[0], rx, 0, 7) || rx != 0 || !ToInt(a[1], lo, -100000, 100000) ||
        !ToInt(a[2], hi, -100000, 100000))
        return true;
    WriteTrace("lostring " + a[1] + ", histring " + a[2]);
    // The high edge goes first, the reverse of the order in the message.
    FeedFWReply(static_cast<int>(hi), static_cast<int>(lo));
    return true;
}

void ParseDrive(const std::string& lower, size_t at) {
    const auto a = Args(lower, at, 6);
    long long v = 0;
    // Protocol 3 sends "drive:0,50;" with the receiver in front, older servers "drive:50;". A
    // protocol 3 message with a single field is read the old way.
    const std::string& field = g_tciprotocol3 && a.size() >= 2 ? a[1] : a[0];
    if (a.empty() || !ToInt(field, v, 0, 100)) return;
    if (tuningtci == 1) {
        // Another level reported during the wait is answered with our last one. Before any drive
        // was sent g_lastdrive is -1 and there is nothing to restore.
        if (v != g_lastdrive && g_lastdrive >= 0) SetTCIDrive(g_lastdrive);
        return;
    }
    // Percent back to the 0-255 scale, rounded down: 100 gives 255 and 50 gives 127.
    g_power = static_cast<int>(v) * 255 / 100;
    if (g_swlpanel) g_swlpanel->ShowTxPower();
    // The power is also remembered for the current band; the range check protects the array when
    // no valid band is set.
    if (g_current_band >= 0 && g_current_band < NUM_BANDS)
        g_bandpower[g_current_band] = static_cast<int16_t>(g_power);
}

void SplitToPanel(int on) {
    g_split = on;
    if (g_swlpanel) {
        g_swlpanel->SetSplitValue(on);
        g_swlpanel->ShowButtonState(IDC_SPLIT, on);
    }
}

void ParseSplit(const std::string& lower, size_t at) {
    const auto a = Args(lower, at, 13);
    long long rx = 0;
    if (a.size() < 2 || !ToInt(a[0], rx, 0, 7) || rx != 0) return;
    const int on = a[1] == "true";
    WriteTrace(strprintf("Split_enable recv %d, status %d", static_cast<int>(rx), on));
    WriteTrace(strprintf("Split on main recv %d", on));
    if (on && !g_tciconnected) {
        // A split the server keeps from before this session is switched off.
        WriteTrace("Don't allow split yet");
        g_tciconnected = 1;
        // On and then off, so the server ends with split off whatever it held before. The
        // connected flag is raised for these two calls only and then put back, so the real
        // connection still runs MarkConnected in full.
        SetTCISplit(1);
        SetTCISplit(0);
        g_tciconnected = 0;
        return;
    }
    SplitToPanel(on);
    FreqChangedFanout();
}
}  // namespace

// ---- the datagram link ----

void CreateSockhubWriteSocket() {
    // An open socket is kept, so repeated opens do not leak one.
    if (g_udpwritesock != INVALID_SOCKET) return;
    g_udpwritesock = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (g_udpwritesock == INVALID_SOCKET) {
        WriteTrace("socket sockhubwrite failed");
        return;
    }
    // Nonblocking, so a send cannot stall the window's thread.
    unsigned long on = 1;
    WriteTrace(strprintf("ioctlsocket sockhubwrite rc %d", ioctlsocket(g_udpwritesock, FIONBIO, &on)));
}

void CreateSockhubReadSocket() {
    if (g_udpreadsock != INVALID_SOCKET) closesocket(g_udpreadsock);
    // Half a message from the previous link must not be joined to the first text of the new one;
    // the same holds for a drop still in progress.
    g_tcicarry.clear();
    g_tcioverflow = false;
    g_udpreadsock = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (g_udpreadsock == INVALID_SOCKET) {
        WriteTrace("socket sockhubread failed");
        return;
    }
    // Bound to an address of this computer: loopback when sockhub runs here, so nobody else can reach it;
    // every interface when it runs elsewhere. Senders other than sockhub are dropped on receipt.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = SockhubIsLocal() ? htonl(INADDR_LOOPBACK) : htonl(INADDR_ANY);
    local.sin_port = htons(static_cast<uint16_t>(g_sockhubreceiveport));
    if (::bind(g_udpreadsock, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        WriteTrace(strprintf(" bind sockhub read failed %d", WSAGetLastError()));
        closesocket(g_udpreadsock);
        // With the read socket marked closed, SendToSockhub falls back to the write socket and the
        // receive loop does not run.
        g_udpreadsock = INVALID_SOCKET;
        return;
    }
    unsigned long on = 1;
    WriteTrace(strprintf("ioctlsocket sockhub read rc %d", ioctlsocket(g_udpreadsock, FIONBIO, &on)));
    // Arriving datagrams are announced to the net window as WM_SOCK_SOCKHUB, so nothing has to
    // wait on the socket. It must be nonblocking, because OnSockSockhubRead reads until nothing is
    // left.
    WriteTrace(strprintf("WSAAsyncSelect sockhub read rc %d",
                         WSAAsyncSelect(g_udpreadsock, NetWindow(), WM_SOCK_SOCKHUB, FD_READ)));
}

// Sends one text as one datagram of fixed size, the rest filled with zeros. True means the whole
// datagram was handed to the network, or that the text was queued behind a pause; it does not say
// that the bridge received it. Texts over kSockhubMaxText are refused whole rather than cut.
bool SendToSockhub(const std::string& text) {
    if (UiStepsHolding()) {
        // Behind a pause of the link (or of the radio): sent in the order it was given.
        UiThen([text] { SendToSockhub(text); });
        return true;
    }
    if (text.size() > static_cast<size_t>(kSockhubMaxText)) {
        WriteTrace(
            strprintf("text of %d bytes too long for sockhub, not sent", static_cast<int>(text.size())));
        return false;
    }
    char buf[kSockhubDatagramBytes] = {};
    std::memcpy(buf, text.data(), text.size());
    WriteTrace(strprintf("sendto sockhub port %d", g_sockhubsendport));
    bool ok = false;
    // Sent from the port sockhub answers to ("SOCKHUB RECEIVE PORT"): sockhub takes texts from that one
    // address and port only. The write socket serves only while that port is not bound.
    const SOCKET s = g_udpreadsock != INVALID_SOCKET ? g_udpreadsock : g_udpwritesock;
    if (s != INVALID_SOCKET) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = PeerAddress(g_sockhubaddr);
        to.sin_port = htons(static_cast<uint16_t>(g_sockhubsendport));
        const ssize_t rc = ::sendto(s, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        ok = rc == static_cast<ssize_t>(sizeof buf);
        if (ok)
            WriteTrace(
                strprintf("good sockhub dgram send %s, length %d", text.c_str(), kSockhubDatagramBytes));
        else
            WriteTrace(strprintf("bad sockhub dgram send rc %d, length %d", static_cast<int>(rc),
                                 kSockhubDatagramBytes));
    } else {
        WriteTrace(strprintf("bad sockhub dgram send rc %d, length %d", -1, kSockhubDatagramBytes));
    }
    WriteTrace("Send to SOCKHUB " + text);
    return ok;
}

// Opening and closing keep their pauses as steps: the window goes on, and an open or close asked for
// meanwhile follows the one under way instead of crossing it.
void OpenSockhubLink() {
    if (UiStepsHolding()) {
        // On its way: the poll's reopen watch must not ask again meanwhile.
        g_tciclosed = 0;
        UiThen(OpenSockhubLink);
        return;
    }
    WriteTrace("Open HTTP");
    ShowStatus("Trying to Connect");
    g_tciclosed = 0;
    g_tciconnected = 0;
    // Both sockets are made before the local bridge is started, so the receiving port is already
    // bound when it sends its first text. Each later stage is a step, because the pauses return at
    // once.
    CreateSockhubWriteSocket();
    UiPause(100);
    UiThen(CreateSockhubReadSocket);
    UiPause(100);
    UiThen([] {
        if (SockhubIsLocal()) {
            StartLocalSockhub();
            UiPause(100);
        }
    });
}

void CloseSockhubLink() {
    if (UiStepsHolding()) {
        UiThen(CloseSockhubLink);
        return;
    }
    WriteTrace("Close received from sockhub");
    ShowStatus("Disconnected");
    g_tciconnected = 0;
    UiPause(200);
    // The goodbye needs an open socket, so the sockets are closed in a later step, after another
    // pause.
    UiThen([] { SendToSockhub("#close"); });
    UiPause(200);
    UiThen([] {
        if (g_udpwritesock != INVALID_SOCKET) closesocket(g_udpwritesock);
        if (g_udpreadsock != INVALID_SOCKET) closesocket(g_udpreadsock);
        g_udpwritesock = g_udpreadsock = INVALID_SOCKET;
        // Cleared again because a message read during the two pauses may have marked the link
        // connected.
        g_tciconnected = 0;
        g_tcicarry.clear();
        // Taken when the closing is finished; SendTCIPoll counts kTciReopenMs from here before it
        // opens the link again.
        g_closedat = GetTickCount();
    });
}

LRESULT OnSockSockhubRead(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    WriteTrace("OnSockSOCKHUBRead called");
    // Reads every waiting datagram until recvfrom returns nothing or an error. The socket is
    // tested on each pass because the text just handled may have closed or replaced it.
    while (g_udpreadsock != INVALID_SOCKET) {
        // One byte longer than the largest read and filled with zeros, so the text is terminated
        // even when a datagram fills the buffer.
        char buf[kSockhubDatagramBytes + 1] = {};
        sockaddr_in from{};
        socklen_t fromlen = sizeof from;
        const ssize_t n = ::recvfrom(g_udpreadsock, buf, kSockhubDatagramBytes, 0,
                                     reinterpret_cast<sockaddr*>(&from), &fromlen);
        if (n <= 0) break;
        const int len = static_cast<int>(n);
        const int textlen = static_cast<int>(strnlen(buf, static_cast<size_t>(len)));
        if (g_trace_level >= 1) {
            WriteTrace(strprintf("sock sockhub read recv length %d, strlen %d", len, textlen));
            WriteTrace(strprintf("sock rc %d, string length %d", len, textlen));
        }
        // Only sockhub, from the port it listens on, may speak for the radio.
        if (from.sin_family != AF_INET || from.sin_addr.s_addr != PeerAddress(g_sockhubaddr) ||
            ntohs(from.sin_port) != g_sockhubsendport) {
            WriteTrace(strprintf("datagram from %08x port %d dropped: not sockhub",
                                 static_cast<unsigned>(ntohl(from.sin_addr.s_addr)), ntohs(from.sin_port)));
            continue;
        }
        TciDatagramText(buf, textlen);
        if (g_udpreadsock == INVALID_SOCKET) break;  // the text closed the link
    }
    WriteTrace("OnSockSOCKHUBread exited");
    return 0;
}

void TciDatagramText(const char* data, int len) {
    if (data == nullptr || len <= 0) return;
    if (len > kSockhubDatagramBytes) len = kSockhubDatagramBytes;
    std::string text(data, strnlen(data, static_cast<size_t>(len)));
    if (text.empty()) return;
    // A text beginning with "#" is a word of the bridge itself and has no ";". It counts as one
    // only between messages; in the middle of a carried or dropped message it belongs to that
    // message.
    if (text[0] == '#' && g_tcicarry.empty() && !g_tcioverflow) {
        TCIMessageParse(text);
        return;
    }
    // Cuts the stream into messages ending in ";", as one may be split over datagrams.
    // "vfo:0,0,71" followed by "00000;" is carried, joined and parsed as "vfo:0,0,7100000;".
    // Several messages in one datagram are parsed in order.
    size_t start = 0;
    for (;;) {
        const size_t semi = text.find(';', start);
        if (semi == std::string::npos) break;
        const std::string piece = text.substr(start, semi + 1 - start);
        if (g_tcioverflow) {
            g_tcioverflow = false;  // the end of the dropped message
        } else {
            const std::string whole = g_tcicarry + piece;
            // Emptied before parsing, so the finished message cannot be put in front of the next
            // piece.
            g_tcicarry.clear();
            TCIMessageParse(whole);
        }
        start = semi + 1;
    }
    if (start < text.size() && !g_tcioverflow) {
        g_tcicarry += text.substr(start);
        if (g_tcicarry.size() > static_cast<size_t>(kTciMessageMax)) {
            WriteTrace(strprintf("TCI message over %d bytes dropped", kTciMessageMax));
            g_tcicarry.clear();
            // The rest of the oversized message is skipped up to its ";", so its tail is not
            // parsed as a message of its own.
            g_tcioverflow = true;
        }
    }
}

void ResendTCICommand() {
    // Filter and pan commands are confirmed and re-sent by the parser; this step only ends the wait.
    WriteTrace("from TimerTCI");
    tuningtci = 0;
}

// ---- command builders ----

void SetTCIFreq(int vfo, const char* cmd, int len) {
    WriteTrace(strprintf("SetTCIFreq slice %d, rx2 %d, dual %d", vfo, g_tcirx2, g_dual));
    if (cmd == nullptr || len < 6) return;
    // "FA"/"FB" + digits + ";" or "ZZFA"/"ZZFB" + digits + ";": the digits from the fifth character.
    std::string c(cmd, strnlen(cmd, static_cast<size_t>(len)));
    if (c.size() < 6 || c.back() != ';') return;
    std::string digits = c.substr(4, c.size() - 5);
    // Without the "ZZ" prefix the digits start at the third character: "FA00007100000;" gives
    // "00007100000", which becomes "7100000" once the zeros are removed. All zeros become "0".
    if (c.rfind("ZZ", 0) != 0) digits = c.substr(2, c.size() - 3);
    // The CAT digits carry leading zeros the server does not want.
    size_t nz = digits.find_first_not_of('0');
    digits = nz == std::string::npos ? "0" : digits.substr(nz);
    for (char d : digits)
        if (d < '0' || d > '9') return;
    WriteTrace(strprintf("freq %s, length %d", digits.c_str(), len));
    // VFO B goes to receiver 1 only when dual is on and the server has that receiver enabled;
    // otherwise it is channel 1 of receiver 0.
    const bool rx1 = vfo == 1 && g_dual && g_tcirx2;
    const std::string text = std::string("vfo:") + (vfo == 0 ? "0,0," : rx1 ? "1,0," : "0,1,") + digits + ";";
    SendToSockhub(text);
    if (g_tciready) {
        // Makes ParseVfo ignore the echo of this command; the timer started below bounds the wait.
        tuningk3 = 1;
        if (g_mainwin) g_mainwin->SetTimer(TIMER_FREQ_ECHO, 300);
        WriteTrace("Timer K3 on for TCI");
    }
    // ParseVfo skips the echo, so the VFO B buffer is brought up to date here. Otherwise a later
    // receiver switch would feed the old frequency.
    if (vfo == 1) {
        const std::string fb = strprintf("FB%011lld;", std::atoll(digits.c_str()));
        if (rx1) {
            g_tcifbdual = fb;
            WriteTrace("fbbuf dual " + fb);
        } else {
            g_tcifbnondual = fb;
            WriteTrace("fbbuf non dual " + fb);
        }
    }
}

void SetTCIModulation(int vfo, const std::string& mode) {
    std::string m = Lower(mode);
    // VFO B has a mode of its own only on receiver 1; as channel 1 of receiver 0 it shares that
    // receiver's mode, so nothing is sent.
    if (vfo == 1 && !(g_dual && g_tcirx2)) return;
    const std::string text = std::string("modulation:") + (vfo == 1 ? "1," : "0,") + m + ";";
    // Remembered because ParseFilter sends it again ahead of an unconfirmed filter.
    g_lastmodulation = text;
    SendToSockhub(text);
}

// Sends the filter, asks for it back after a pause and then starts the confirmation wait, which
// ParseFilter works through. The edges come in as positive audio frequencies, low before high.
void SetTCIFilterBand(int vfo, int low, int high) {
    if (!g_tciready) return;
    if (vfo == 1 && !(g_dual && g_tcirx2)) return;
    const char mode = vfo == 1 ? g_modeb : g_mode;
    // AM, CW and SAM keep their edges as given; the other modes get a low edge of at least 10 and
    // a high edge of at least 300.
    if (mode != MODE_AM && mode != MODE_CW && mode != MODE_SAM) {
        if (low < 10) low = 10;
        if (high < 300) high = 300;
    }
    // Lower-sideband filters lie below the carrier, so the edges are mirrored and swapped: 100 to
    // 2800 becomes -2800 to -100, and low stays the smaller number.
    if (mode == MODE_LSB || IsTCIDigitalLower(mode) == 1) {
        const int l = low;
        low = -high;
        high = -l;
    }
    const int rx = vfo == 1 ? 1 : 0;
    const std::string text = strprintf("rx_filter_band:%d,%d,%d;", rx, low, high);
    g_lastfilter = text;
    g_lastfilterrx = rx;
    // A new filter gets its full number of resends.
    g_filterresends = 0;
    SendToSockhub(text);
    UiPause(100);
    UiThen([rx] {
        SendToSockhub(strprintf("rx_filter_band:%d;", rx));
        WriteTrace("start TimerTCI 1");
        tuningtci = 1;
        if (g_mainwin) g_mainwin->SetTimer(TIMER_TCI_RESEND, 300);
    });
}

void SetTCIAgcMode(int vfo, char mode) {
    // The server knows no slow AGC: the nearest it has is its normal one.
    const char* word = mode == '3' ? "fast" : mode == '0' ? "off" : "normal";
    SendToSockhub(std::string("agc_mode:") + (vfo == 1 && g_tcirx2 ? "1," : "0,") + word + ";");
}

void SetTCIAgcGain(int vfo, int value) {
    if (value < 0) value = 0;
    if (value > 100) value = 100;
    // Maps 0-100 to -20 to 120: 0 gives -20 and 50 gives 50. The agc_gain branch of the parser
    // applies the reverse.
    SendToSockhub(strprintf("agc_gain:%s%d;", vfo == 1 && g_tcirx2 ? "1," : "0,", value * 140 / 100 - 20));
}

void SetTCIRxChannelEnable(int vfo, int mute) {
    SendToSockhub(std::string("rx_channel_enable:") + RxChannel(vfo) + (mute ? "false;" : "true;"));
}

void SetTCIRxBalance(int vfo, int balance) {
    if (balance < 0) balance = 0;
    if (balance > 100) balance = 100;
    // Maps 0-100 to -40 to 40, with 50 as the centre at 0.
    SendToSockhub(strprintf("rx_balance:%s%d;", RxChannel(vfo), balance * 4 / 5 - 40));
}

void SetTCIVolume(int vfo, int gain) {
    WriteTrace(strprintf("SetTCIVolume slice %d, vol %d", vfo, gain));
    if (gain < 0) gain = 0;
    // Maps 0-100 to -60 to 0: 50 gives 30 - 60 = -30, and values above 100 stay at 0.
    int g = gain * 60 / 100;
    if (g > 60) g = 60;
    g -= 60;
    if (vfo == 0)
        SendToSockhub(strprintf("volume:%d;", g));
    else
        SendToSockhub(strprintf("rx_volume:%s%d;", g_tcirx2 ? "1,0," : "0,1,", g));
}

void SetTCIDrive(int percent) {
    if (!g_tciready) return;
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    // Stored after the limits are applied, so ParseDrive compares with the value really sent.
    g_lastdrive = percent;
    SendToSockhub(g_tciprotocol3 ? strprintf("drive:0,%d;", percent) : strprintf("drive:%d;", percent));
}

void SetTCITrx(int vfo, int on) {
    SendToSockhub(strprintf("trx:%d,%s;", vfo == 1 ? 1 : 0, on ? "true" : "false"));
}

void SetTCIRIT(int vfo, int offset) {
    WriteTrace(strprintf("SetTCIRIT slice %d, rit %d", vfo, offset));
    if (vfo != 0 && vfo != 1) return;
    SendToSockhub(strprintf("rit_offset:%d,%d;", vfo, offset));
}

void SetTCIXIT(int vfo, int offset) {
    WriteTrace(strprintf("SetTCIXIT slice %d, rit %d", vfo, offset));
    if (vfo != 0 && vfo != 1) return;
    SendToSockhub(strprintf("xit_offset:%d,%d;", vfo, offset));
}

void SetTCIRITOn(int vfo, int on) {
    WriteTrace(strprintf("SetTCIRIT slice %d, on %d", vfo, on));
    if (vfo != 0 && vfo != 1) return;
    SendToSockhub(strprintf("rit_enable:%d,%s;", vfo, on ? "true" : "false"));
}

void SetTCIXITOn(int vfo, int on) {
    WriteTrace(strprintf("SetTCIXIT slice %d, on %d", vfo, on));
    if (vfo != 0 && vfo != 1) return;
    SendToSockhub(strprintf("xit_enable:%d,%s;", vfo, on ? "true" : "false"));
}

void SetTCISplit(int on) {
    // With VFO B on its own receiver, split means transmitting on receiver 1, so the transmitter
    // is moved with tx_enable. The old receiver is disabled before the new one is enabled.
    // Otherwise split is a switch of receiver 0.
    if (g_dual && g_tcirx2) {
        if (on) {
            SendToSockhub("tx_enable:0,false;");
            SendToSockhub("tx_enable:1,true;");
        } else {
            // Transmit goes back to receiver 0.
            SendToSockhub("tx_enable:1,false;");
            SendToSockhub("tx_enable:0,true;");
        }
    } else {
        SendToSockhub(std::string("split_enable:0,") + (on ? "true;" : "false;"));
    }
    FreqChangedFanout();
}

void ClearTCISpots() { SendToSockhub("spot_clear;"); }

void AddTCISpot(const std::string& call, const std::string& freqMhz) {
    // The fields are separated by "," and the message ends at ";": neither may come from the spot.
    if (call.find_first_of(",;:") != std::string::npos || freqMhz.find_first_of(",;:") != std::string::npos) {
        WriteTrace("TCI spot refused: separator in callsign or frequency");
        return;
    }
    std::string mode;
    GetF6000Mode(g_modeb, mode);
    std::string digits;
    for (char c : freqMhz)
        if (c != '.') digits += c;
    SendToSockhub("spot:" + call + "," + mode + "," + digits + ",65280,test;");
}

void StopTCICWMacros() {
    WriteTrace("StopTCICWMacros");
    SendToSockhub("cw_macros_stop;");
}

void SetTCICWWPN(int wpm) {
    WriteTrace(strprintf("SetTCICWWPN wpm %d", wpm));
    SendToSockhub(strprintf("cw_macros_speed:%d;", wpm));
}

// The first text opens a message in the long form and later texts extend it. "CQ", "A" and "B" in
// turn send "cw_msg:0,CQ,_,_;", "cw_msg:A;" and "cw_msg:AB;".
void SetTCICWCHAR(const std::string& text) {
    WriteTrace("SetTCICWCHAR " + text);
    // Commas and semicolons would end the server's fields: they are not sent.
    std::string clean;
    for (char c : text)
        if (c != ',' && c != ';' && static_cast<unsigned char>(c) >= 0x20) clean += c;
    // A text that does not fit one datagram goes as several messages, each within 99 bytes.
    const size_t firstRoom = kSockhubMaxText - std::strlen("cw_msg:0,,_,_;");
    const size_t laterRoom = kSockhubMaxText - std::strlen("cw_msg:;");
    size_t at = 0;
    while (at < clean.size()) {
        // A full extension starts a new long-form message. This also keeps the loop moving: the
        // branch below is reached only with room for at least one character.
        if (g_cwstate == 0 || g_cwtext.size() >= laterRoom) {
            const std::string piece = clean.substr(at, firstRoom);
            at += piece.size();
            g_cwstate = 1;
            g_cwtext.clear();
            SendToSockhub("cw_msg:0," + piece + ",_,_;");
            continue;
        }
        const std::string piece = clean.substr(at, laterRoom - g_cwtext.size());
        at += piece.size();
        g_cwtext += piece;
        SendToSockhub("cw_msg:" + g_cwtext + ";");
    }
}

void PanCenter() {
    WriteTrace(strprintf("PanCenter entries %d", g_panpresetcount));
    const int n = g_panpresetcount < 0               ? 0
                  : g_panpresetcount > kPanPresetMax ? kPanPresetMax
                                                     : g_panpresetcount;
    // Takes the first range that holds the frequency, both edges excluded, and sends its middle in
    // hertz: 14.0 to 14.5 gives 14250000. A frequency outside each range sends nothing.
    for (int i = 0; i < n; ++i) {
        const FreqRange& r = g_panpresets[i];
        if (!(r.low < radio_freq && radio_freq < r.high)) continue;
        const double centre = (r.low + r.high) / 2;
        WriteTrace(strprintf("Center %9f", centre));
        const long long hz = static_cast<long long>(centre * 1e6);
        if (hz < 101) return;
        SendToSockhub(strprintf("dds:0,%lld;", hz));
        WriteTrace("start TimerTCI 3");
        // During the wait ParseVfo compares receiver 0 with radio_freq and sends it again if
        // moving the centre has shifted it.
        tuningtci = 1;
        if (g_mainwin) g_mainwin->SetTimer(TIMER_TCI_RESEND, 300);
        return;
    }
}

void Enable_Sensors() {
    WriteTrace("Enable_Sensors");
    SendToSockhub("RX_SENSORS_ENABLE:true,200;");
    SendToSockhub("TX_SENSORS_ENABLE:true,200;");
}

void SendTCIPoll(int vfo) {
    // The bridge is kept alive, and brought back when it has gone.
    if (g_tciclosed && g_sunsdr && GetTickCount() - g_closedat >= kTciReopenMs) {
        WriteTrace("reopen TCI link");
        OpenSockhubLink();
    } else if (!g_tciclosed && g_udpwritesock != INVALID_SOCKET && SockhubIsLocal() && g_sockhubpid > 0 &&
               !SockhubRunning()) {
        WriteTrace("sockhub has ended: started again");
        g_sockhubpid = -1;
        StartLocalSockhub();
    }
    ++g_pollcount;
    if (g_tciprotocol3) {
        // Protocol 3 servers report levels by themselves once Enable_Sensors has asked for them,
        // so the poll sends just a sign of life on every sixth call. Older servers are asked for
        // the meter each time.
        if (g_pollcount >= 6) {
            g_pollcount = 0;
            SendToSockhub("#tvnalive");
        }
        return;
    }
    SendToSockhub(vfo == 0 ? "rx_smeter:0,0;" : g_tcirx2 ? "rx_smeter:1,0;" : "rx_smeter:0,1;");
}

// ---- the parser ----

void TCIMessageParse(const std::string& text) {
    WriteTrace(strprintf("TCIMessageParse %s, tuningk3 %d, tuningtci %d, g_tuning %d", text.c_str(), tuningk3,
                         tuningtci, g_tuning));
    if (!text.empty() && text[0] == '#') {
        if (text.find("close") != std::string::npos) {
            g_tciclosed = 1;
            CloseSockhubLink();
        }
        return;
    }
    // ParseVfo feeds VFO A only when this is exactly 0, so a negative count would block its
    // reports.
    if (g_tuning < 0) g_tuning = 0;
    // TCI names are not case sensitive.
    const std::string lower = Lower(text);
    size_t at = 0;
    if ((at = lower.find("device:")) != std::string::npos) {
        const int type = lower.find("sunsdr") != std::string::npos ? 1
                         : lower.find("mb1") != std::string::npos  ? 2
                                                                   : 0;
        WriteTrace(strprintf("Expert type %d", type));
    }
    if (lower.find("expertsdr3") != std::string::npos) {
        g_tciprotocol3 = 1;
        WriteTrace("protocol3");
    }
    if (lower.find("thetis") != std::string::npos) {
        g_tciprotocol3 = 1;
        g_tcithetis = 1;
        WriteTrace("protocol3, thetis");
    }
    if ((at = lower.find("vfo:")) != std::string::npos) ParseVfo(lower, at);
    if ((at = lower.find("agc_gain:")) != std::string::npos) {
        const auto a = Args(lower, at, 9);
        long long rx = 0, v = 0;
        if (a.size() >= 2 && ToInt(a[0], rx, 0, 7) && rx == 0 && ToInt(a[1], v, -1000, 1000)) {
            // Reverses SetTCIAgcGain and then turns the scale round for g_rfgain: a report of 50
            // gives level 50, g = 63 and g_rfgain = 64.
            const long long level = (v + 20) * 100 / 140;
            long long g = level * 127 / 100;
            if (g > 127) g = 127;
            if (g < 0) g = 0;
            g_rfgain = 127 - static_cast<int>(g);
            if (g_swlpanel) g_swlpanel->ShowAgcLevel(0, static_cast<int>(level), g_rfgain);
        }
    }
    if ((at = lower.find("agc_mode:")) != std::string::npos) {
        const auto a = Args(lower, at, 9);
        long long rx = 0;
        if (a.size() >= 2 && ToInt(a[0], rx, 0, 7) && rx == 0) {
            const char code = a[1] == "fast" ? '3' : a[1] == "normal" ? '2' : a[1] == "off" ? '0' : 0;
            // The panel button is worked only for a real change, so a report of the mode already
            // set does nothing. An unknown word leaves code at 0 and is ignored.
            if (code && code != g_agcmode && g_swlpanel)
                g_swlpanel->OnAgcButton(code == '3' ? 40034 : code == '2' ? 40035 : 40037);
        }
    }
    if ((at = lower.find("modulation:")) != std::string::npos) ParseModulation(lower, at);
    if ((at = lower.find("rx_filter_band:")) != std::string::npos) {
        if (!ParseFilter(text, lower, at)) return;
    }
    if ((at = lower.find("rx_smeter:")) != std::string::npos) SignalReport(Args(lower, at, 10), true);
    if ((at = lower.find("tx_sensors:")) != std::string::npos) {
        const auto a = Args(lower, at, 11);
        long long rx = 0;
        if (a.size() >= 5 && ToInt(a[0], rx, 0, 7) && rx == 0) {
            double power = std::atof(a[2].c_str());
            // Written as a negated range check so that a value that is not a number also becomes
            // 0.
            if (!(power >= 0 && power < 100000)) power = 0;
            const double swrx = std::atof(a[4].c_str());
            // The SWR is kept in hundredths, so 1.5 becomes 150. Without power it is 0, which
            // leaves the last g_swr in place.
            const int swr = power != 0 && swrx >= 0 && swrx < 1000 ? static_cast<int>(swrx * 100) : 0;
            if (swr) g_swr = swr;
            WriteTrace(strprintf("power %d, swrx %f, swr %d", static_cast<int>(power), swrx, swr));
            if (g_swlpanel) {
                if (g_kwmetersetting == 1 && swr) g_swlpanel->ShowMeterValue(swr, 3, 0);
                if (g_kwmetersetting == 2) g_swlpanel->ShowMeterValue(static_cast<int>(power), 1, 0);
            }
        }
    }
    if ((at = lower.find("rx_sensors:")) != std::string::npos) SignalReport(Args(lower, at, 11), false);
    if ((at = lower.find("rx_enable:")) != std::string::npos) {
        const auto a = Args(lower, at, 10);
        long long rx = 0;
        if (a.size() >= 2 && ToInt(a[0], rx, 0, 7) && rx == 1 && !a[1].empty()) {
            if (a[1][0] == 't') g_tcirx2 = 1;
            if (a[1][0] == 'f') g_tcirx2 = 0;
            WriteTrace(strprintf("RX2 enabled %d", g_tcirx2));
            if (g_dual) {
                WriteTrace("set dual fbbuf 2");
                // Switching receiver 1 moves VFO B to its other place, so the frequency last known
                // there is fed at once instead of waiting for a new report.
                const std::string& fb = g_tcirx2 ? g_tcifbdual : g_tcifbnondual;
                if (!fb.empty()) Feed(fb);
            }
            FreqChangedFanout();
        }
    }
    if ((at = lower.find("drive:")) != std::string::npos) ParseDrive(lower, at);
    if ((at = lower.find("split_enable:")) != std::string::npos) ParseSplit(lower, at);
    // Only for Thetis, whose name must have come in this message or an earlier one. Other servers
    // are marked connected by their sql_enable report.
    if (lower.find("ready;") != std::string::npos && g_tcithetis) MarkConnected(false);
    if (lower.find("sql_enable:") != std::string::npos) ServerState();
    if ((at = lower.find("trx:")) != std::string::npos) {
        const auto a = Args(lower, at, 4);
        long long rx = 0;
        if (a.size() >= 2 && ToInt(a[0], rx, 0, 7) && rx == 0) {
            // The flag check keeps a repeated report from switching to transmit again.
            if (a[1] == "true" && !g_transmitting) transmit_adj();
            if (a[1] == "false") {
                if (g_transmitting) ShowReceiveState();
                // The message ended with the transmission, so the next CW text must open a new
                // one.
                g_cwstate = 0;
                g_cwtext.clear();
            }
        }
    }
    if ((at = lower.find("tx_enable:")) != std::string::npos) {
        const auto a = Args(lower, at, 10);
        if (a.size() >= 2 && a[0] == "1" && a[1] == "false" && g_dual && g_split)
            WriteTrace("Enable xmit on RX2");
    }
}
