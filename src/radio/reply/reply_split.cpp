// Reading the radio's port and cutting its ";"-terminated text into replies, one buffer per reply key.
#include <algorithm>
#include <climits>
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_buffers.h"
#include "radio/reply/tentec_records.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Turns the raw bytes of the radio's port into replies the rest of the program can look up by key.
// oncomm sends a port event to k2receivedata when g_k2 or g_xk2000 is set, and to ReadTenTecPort
// otherwise. k2receivedata puts the unfinished tail of the last read in front of the new bytes and
// calls k2parse, which cuts out each complete reply, files it through FileReply and hands back the
// new tail. ProcessReplyBuffers then acts on the filled buffers. XK2000 family records skip the
// buffers and are acted on while being parsed. Each tail is a buffer plus a count, and the two
// must change together.
int g_dropcarry = 0;
// Holds 1 from the start of oncomm to its end, so other code can tell that a port read is in
// progress.
int g_incomm = 0;
// The last IF reply of a K3 group radio, at most 40 characters and a closing zero; a longer reply
// is cut.
char g_lastk3ifreport[41] = {};

namespace {

// Room for a carried tail. k2parse copies at most 100 bytes into it, so the size leaves a wide
// margin on that path.
constexpr int kCarryBytes = 512;
// The most bytes wanted in the work buffer from one primary read, carried tail included: with 40
// bytes carried, the port is asked for 260.
constexpr int kReadBytes = 300;
char g_primarycarry[kCarryBytes];
int g_primarycount = 0;
// A second tail for the time the program serves a remote partner. Each mode resets the other's
// count, so half a reply from one mode is not joined to bytes read in the other.
char g_servercarry[kCarryBytes];
int g_servercount = 0;
constexpr int kTenTecReadBytes = 500;
char g_tenteccarry[kCarryBytes];
int g_tentecount = 0;

// Overwrites what the key held, so when one read brings two replies with the same key the later
// one wins. The length is clamped to the buffer's capacity, and a cut reply loses its ";".
void Store(CatReplyBuffers& out, ReplyKey key, const char* src, int n) {
    ReplyBuffer& b = out[key];
    const int cap = key == ifbuf ? kIfBufferBytes : ReplyBuffer::kCapacity;
    if (n > cap) n = cap;
    // A negative count would turn into a huge size_t in the memcpy below.
    if (n < 0) n = 0;
    std::memcpy(b.text, src, static_cast<size_t>(n));
    // The zero goes at index n, which can equal the cap, so the text array needs one byte more
    // than the capacity. The reply itself may contain zero bytes, so its length must be taken from
    // len and not from the first zero.
    b.text[n] = 0;
    b.len = n;
}

// Does nothing while g_k3pass is off. Callers still count the reply as taken, so a forwarded reply
// is consumed whether or not it went out.
void Forward(const char* src, int n) {
    if (g_k3pass) SendToK3Passthru(src, n);
}

// Has no length check. The ten zero bytes that k2receivedata puts behind the data let a very short
// last reply be compared without reading unset memory.
bool Two(const char* p, const char* key) { return p[0] == key[0] && p[1] == key[1]; }

// The ZZ replies told apart by their third and fourth characters.
void StoreZz(CatReplyBuffers& out, const char* p, int n) {
    struct Row {
        const char* key;
        ReplyKey buf;
    };
    // These rows store without conditions. A key that needs a condition or a side effect has its
    // own branch ahead of the loop, and a key found in neither place is dropped.
    static const Row rows[] = {
        {"FH", zzfhbuf}, {"FL", zzflbuf}, {"NR", zznrbuf}, {"AR", zzarbuf}, {"AS", zzasbuf}, {"NA", zznabuf},
        {"NB", zznbbuf}, {"NL", zznlbuf}, {"NM", zznmbuf}, {"MD", zzmdbuf}, {"PA", zzpabuf}, {"FM", zzfmbuf},
        {"FI", zzfibuf}, {"CL", zzclbuf}, {"CT", zzctbuf}, {"CP", zzcpbuf}, {"VG", zzvgbuf}, {"VE", zzvebuf},
        {"TH", zzthbuf}, {"TL", zztlbuf}, {"IF", zzifbuf}, {"TX", zztxbuf}, {"TS", zztsbuf}, {"RV", zzrvbuf},
        {"SO", zzsobuf}, {"SQ", zzsqbuf}, {"KY", zzkybuf},
    };
    const char* k = p + 2;
    if (Two(k, "FH")) return Store(out, zzfhbuf, p, n);
    // With two receivers active on a Hermes radio, this reply is rewritten as an FB reply:
    // "ZZTV00014074000;" is stored as "FB00014074000;". Under other conditions it is discarded,
    // and fbbuf keeps what it had.
    if (Two(k, "TV")) {
        WriteTrace("zztv received");
        if (g_dual && rx2status && g_hermes && n > 5) {
            WriteTrace("zztv to FB");
            char fb[ReplyBuffer::kCapacity + 1];
            int m = 0;
            fb[m++] = 'F';
            fb[m++] = 'B';
            for (int i = 4; i < n && m < ReplyBuffer::kCapacity; ++i) fb[m++] = p[i];
            Store(out, fbbuf, fb, m);
        }
        return;
    }
    // Without g_hermes these two are consumed but not stored.
    if (Two(k, "MU") || Two(k, "RS")) {
        if (g_hermes) Store(out, Two(k, "MU") ? zzmubuf : zzrsbuf, p, n);
        return;
    }
    if (Two(k, "NS")) {
        Store(out, zznsbuf, p, n);
        // A ZZNS reply is taken as proof of the other Hermes type. The switch happens once,
        // because g_hermes no longer equals kFlex afterwards.
        if (g_hermes == hermes::kFlex) {
            g_hermes = hermes::kAnan;
            WriteTrace("ZZNS Hermes detected");
        }
        return;
    }
    // The fifth character selects the receiver: "ZZSM1..." goes to zzsm1buf, everything else to
    // zzsmbuf.
    if (Two(k, "SM")) return Store(out, n > 4 && p[4] == '1' ? zzsm1buf : zzsmbuf, p, n);
    for (const Row& r : rows) {
        if (Two(k, r.key)) {
            if (r.buf == zzmdbuf) WriteTrace("copy zzmdbuf");
            return Store(out, r.buf, p, n);
        }
    }
}

// The S-meter reply: four characters (and a zero) from a position that depends on the radio.
void StoreSMeter(CatReplyBuffers& out, const char* p, int n) {
    // Copies four characters starting at from, with zeros for positions past the reply's end, and
    // stores what comes before the first zero. "SM0015;" from 2 and "SM00015;" from 3 both give
    // "0015".
    auto four = [&](ReplyKey key, int from) {
        char tmp[4] = {};
        for (int i = 0; i < 4; ++i) tmp[i] = from + i < n ? p[from + i] : 0;
        int m = 0;
        while (m < 4 && tmp[m]) ++m;
        Store(out, key, tmp, m);
    };
    // Radios before the TS-480 group have no receiver character in front of the reading, so it
    // starts right after the key.
    if (!model::IsTs480GroupOrLater(g_k2)) return four(smbuf, 2);
    const char c = n > 2 ? p[2] : 0;
    // The order of these tests decides what a third character means. "SM$0015;" skips the "$" and
    // goes to the sub receiver, while the Yaesu case starts at 2 and so keeps its receiver digit
    // in the stored text. A third character that no test accepts leaves both meter buffers
    // unchanged.
    if (c == '$' && g_k2 == model::kK3DualOrK4) return four(subsbuf, 3);
    if (c == '1' && yaesu::IsFt2000OrLater(g_yaesu)) return four(subsbuf, 2);
    if (c == '1' && g_kenwood70 == kenwood70::kTs990S) return four(subsbuf, 3);
    if (g_kenwood70 == kenwood70::kTs890S) return four(smbuf, 2);
    if (c == '0' || c == '2') return four(smbuf, 3);
}

void StoreAntenna(CatReplyBuffers& out, const char* p, int n) {
    // Yaesu radios give the receiver in the third character and the TS-990S in the fourth, so the
    // two tests can't be merged.
    if (g_yaesu) return Store(out, n > 2 && p[2] == '1' ? subanbuf : anbuf, p, n);
    if (g_kenwood70 == kenwood70::kTs990S) return Store(out, n > 3 && p[3] == '1' ? subanbuf : anbuf, p, n);
    Store(out, anbuf, p, n);
    if (g_k4) return;
    // Marks the stored copy with its receiver: the sixth character becomes 'S' when the reply ends
    // in "$;" and 'M' otherwise. The reply in the read buffer stays as received. The length test
    // keeps the mark inside the stored text.
    ReplyBuffer& b = out[anbuf];
    if (b.len > 5) b.text[5] = (n >= 2 && p[n - 2] == '$') ? 'S' : 'M';
}

// The radios whose mode reply is "OM": the TS-990S, and the TS-890S, which is asked "OM;" at wake-up and
// reports its mode changes in that form too.
bool ModeInOm() { return g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S; }

// The OM row that keeps the reply (the OM radios and the logging ports' OM); the K3's OM is forwarded first.
bool OmStored(char a, char b) {
    return a == 'O' && b == 'M' && !IsK3Group() && (ModeInOm() || g_k2 == model::kLoggingPortParse);
}

// The ML and OM rows trace their reply before its length is known, so a reply still incomplete is traced
// too.
void TraceBeforeLength(const char* p, int left) {
    if (left < 2) return;
    if (p[0] == 'M' && p[1] == 'L') WriteTrace("mlbuf copied");
    if (OmStored(p[0], p[1])) WriteTrace("Received ombuf nosize");
}

// A reply's first four characters (0 past its end); its key is the first two.
struct ReplyHead {
    char a, b, c, d;
    // The match is case-sensitive, which is why rows such as "RU" and "ru" are tested separately.
    // A one-byte reply has 0 as its second character and so matches no two-letter key.
    bool is(const char* key) const { return a == key[0] && b == key[1]; }
};

// Stores the reply and reports it filed.
bool Filed(CatReplyBuffers& out, ReplyKey key, const char* p, int n) {
    Store(out, key, p, n);
    return true;
}

// The filing steps below each take one stretch of the key table, in its order; each returns true when one of
// its rows took the reply (stored, forwarded or consumed), which ends the search.

// The S-meter, the IF status, and the replies passed through to the K3 port.
bool FileMeterStatusAndPassThrough(CatReplyBuffers& out, const char* p, int n, int flag, const ReplyHead& h) {
    if (h.is("SM")) {
        StoreSMeter(out, p, n);
        return true;
    }
    if (h.is("IF")) {
        // A 38-byte IF reply is stored without its last two bytes, the ";" among them; other
        // lengths go in whole, up to the IF buffer's own cap. K3 group code that needs the
        // complete text must read fullifbuf.
        Store(out, ifbuf, p, n == 38 ? 36 : n);
        if (IsK3Group()) {
            Store(out, fullifbuf, p, n);
            // The radio's own report outlives this read: a logging program asks for it later, on its port.
            if (flag) {
                const int m = std::min(n, static_cast<int>(sizeof g_lastk3ifreport) - 1);
                std::memcpy(g_lastk3ifreport, p, static_cast<size_t>(m));
                g_lastk3ifreport[m] = 0;
            }
        }
        return true;
    }
    // Must come before the ER test and the general 'E' rule only in reading order: it ends the
    // search at once, without forwarding.
    if (h.is("E*")) return true;
    if (h.is("TB") || h.is("ER")) {
        Forward(p, n);
        return true;
    }
    // The K3 group's OM has to be caught here, because ConsumeUnstoredReplies would otherwise
    // swallow it before it was forwarded.
    if (h.is("OM") && IsK3Group()) {
        WriteTrace("om for K3");
        Forward(p, n);
        return true;
    }
    return false;
}

// The frequency, VFO and identity replies, and the MCU version handled at once.
bool FileFrequencyAndIdentityReplies(CatReplyBuffers& out, const char* p, int n, const ReplyHead& h) {
    // The fourth character picks the buffer by arithmetic: "CO02;" has '2' there and lands in
    // co0buf + 2. This needs the four CO keys to stay consecutive in ReplyKey. Without a digit
    // from 0 to 3 the reply matches no later row and is dropped.
    if (h.is("CO") && h.d >= '0' && h.d <= '3')
        return Filed(out, static_cast<ReplyKey>(co0buf + (h.d - '0')), p, n);
    // Three bytes mean "FA;" with no digits. It gets its own buffer so that it can't overwrite a
    // real frequency received in the same read.
    if (h.is("FA")) return Filed(out, n == 3 ? faechobuf : fabuf, p, n);
    if (h.is("SB")) return Filed(out, sbbuf, p, n);
    if (h.is("SW")) {
        WriteTrace("copied SW");
        return Filed(out, swbuf, p, n);
    }
    if (h.is("FI")) return Filed(out, fibuf, p, n);
    if (h.is("CW")) return Filed(out, cwbuf, p, n);
    if (h.is("DT")) return Filed(out, dtbuf, p, n);
    if (h.is("RV")) {
        Forward(p, n);
        // Parsed from a copy because the reply is not zero-terminated in place: the next reply may
        // follow directly after its ";".
        char tmp[ReplyBuffer::kCapacity + 1];
        const int m = n < ReplyBuffer::kCapacity ? n : ReplyBuffer::kCapacity;
        std::memcpy(tmp, p, static_cast<size_t>(m));
        tmp[m] = 0;
        ParseMcuVersion(tmp);
        return true;
    }
    if (h.is("FC")) return Filed(out, fcbuf, p, n);
    if (h.is("FB")) {
        if (n == 3) return Filed(out, fbechobuf, p, n);
        // Consumed without storing, so an overlong FB leaves the frequency already in fbbuf
        // untouched.
        if (n >= 16) return true;
        return Filed(out, fbbuf, p, n);
    }
    if (h.is("FR")) return Filed(out, frbuf, p, n);
    if (h.is("FT")) return Filed(out, ftbuf, p, n);
    if (h.is("ST")) return Filed(out, stbuf, p, n);
    if (h.is("AI")) return Filed(out, aibuf, p, n);
    if (h.is("K3")) return Filed(out, k3buf, p, n);
    if (h.is("ID")) return Filed(out, idbuf, p, n);
    return false;
}

// Antenna, lock, keyer text, the display text (processed at once when the flag asks), DB, filter and VOX.
bool FileAntennaKeyerAndDisplayReplies(CatReplyBuffers& out, const char* p, int n, int flag,
                                       const ReplyHead& h) {
    if (h.is("AN")) {
        StoreAntenna(out, p, n);
        return true;
    }
    if (h.is("LK")) return Filed(out, lkbuf, p, n);
    if (h.is("KY")) {
        Forward(p, n);
        return Filed(out, kybuf, p, n);
    }
    if (h.is("DS")) {
        Store(out, dsbuf, p, n);
        // With the flag set, the text is processed straight from its buffer and then emptied.
        // Several DS replies in one read are therefore each processed, and ProcessReplyBuffers
        // finds nothing left here. With the flag at 0 the last one stays stored.
        if (flag) {
            ProcessDisplayDS(out[dsbuf].text, out[dsbuf].len);
            out[dsbuf].len = 0;
            out[dsbuf].text[0] = 0;
        }
        return true;
    }
    if (h.is("DB")) return Filed(out, dbbuf, p, n);
    if (h.is("FL")) return Filed(out, flbuf, p, n);
    if (h.is("VX")) return Filed(out, vxbuf, p, n);
    return false;
}

// Gains, the receiver settings and the PowerSDR family's ZZ replies.
bool FileGainAndReceiverReplies(CatReplyBuffers& out, const char* p, int n, const ReplyHead& h) {
    // "$" marks the sub receiver, while '1' does so on the TS-990S alone: "AG$045;" goes to
    // subagbuf, but "AG1045;" goes to agbuf on other radios. PA and RA follow the same rule
    // further down.
    if (h.is("AG"))
        return Filed(
            out, (h.c == '$' || (h.c == '1' && g_kenwood70 == kenwood70::kTs990S)) ? subagbuf : agbuf, p, n);
    if (h.is("MG")) return Filed(out, mgbuf, p, n);
    // On the TS-990S this row is skipped, and the later MO row stores the reply only if its third
    // character is '0'.
    if (h.is("MO") && g_kenwood70 != kenwood70::kTs990S) return Filed(out, mobuf, p, n);
    if (h.is("RG"))
        return Filed(
            out,
            (h.c == '$' || (h.c == '1' && (g_yaesu || g_kenwood70 == kenwood70::kTs990S))) ? subrgbuf : rgbuf,
            p, n);
    if (h.is("BC")) return Filed(out, bcbuf, p, n);
    if (h.is("KP")) return Filed(out, kpbuf, p, n);
    if (h.is("CS")) return Filed(out, csbuf, p, n);
    if (h.is("NR")) return Filed(out, nrbuf, p, n);
    if (h.is("NT")) return Filed(out, ntbuf, p, n);
    if (h.is("BP")) return Filed(out, bpbuf, p, n);
    // On a K4 a '1' here does not mean the sub receiver, so its reply stays in nabuf.
    if (h.is("NA")) return Filed(out, (h.c == '1' && g_k4 == 0) ? subnabuf : nabuf, p, n);
    if (h.is("VG")) return Filed(out, vgbuf, p, n);
    // On other radios VT passes on, matches nothing later and is dropped.
    if (h.is("VT") && g_ftdx101) return Filed(out, vtbuf, p, n);
    if (h.is("ZZ")) {
        StoreZz(out, p, n);
        return true;
    }
    if (h.is("SH"))
        return Filed(out, (yaesu::IsFt5000OrLater(g_yaesu) && h.c == '1') ? subshbuf : shbuf, p, n);
    return false;
}

// The plain settings rows, menus, transmit state, auto notch, meter and RIT steps.
bool FileSettingsAndMeterReplies(CatReplyBuffers& out, const char* p, int n, const ReplyHead& h) {
    struct Row {
        const char* key;
        ReplyKey buf;
    };
    // Keys stored whole with no condition. EX must stay in this table, ahead of
    // ConsumeUnstoredReplies, which swallows whatever else starts with 'E'.
    static const Row plain[] = {{"SL", slbuf}, {"IS", isbuf}, {"IC", icbuf}, {"AC", acbuf}, {"AT", atbuf},
                                {"AP", apbuf}, {"PL", plbuf}, {"PR", prbuf}, {"MX", mxbuf}, {"PT", ptbuf},
                                {"EX", exbuf}, {"VD", vdbuf}, {"SD", sdbuf}, {"BI", bibuf}};
    for (const Row& r : plain)
        if (h.is(r.key)) return Filed(out, r.buf, p, n);
    if (h.is("ML")) return Filed(out, mlbuf, p, n);
    if (h.is("MO") && h.c == '0') return Filed(out, mobuf, p, n);
    if (h.is("TX")) return Filed(out, txbuf, p, n);
    if (h.is("TM")) return Filed(out, tmbuf, p, n);
    if (h.is("AR")) return Filed(out, h.c == '$' ? subarbuf : arbuf, p, n);
    if (h.is("RX")) return Filed(out, rxbuf, p, n);
    // An RM reply with '0' in third place falls through to the end and is discarded.
    if (h.is("RM") && h.c != '0') return Filed(out, rmbuf, p, n);
    if (h.is("RU") || h.is("ru")) return Filed(out, rubuf, p, n);
    if (h.is("RD") || h.is("rd")) return Filed(out, rdbuf, p, n);
    return false;
}

// Replies consumed without being stored.
bool ConsumeUnstoredReplies(const ReplyHead& h) {
    if (h.is("RO") || h.is("ro") || h.is("BY") || h.a == 'E') return true;
    // Swallows replies starting with 'O' unless the radio reports its mode in OM or the text comes
    // from a logging port; those must get through to the OM row in the next step.
    if (h.a == 'O' && !ModeInOm() && g_k2 != model::kLoggingPortParse) return true;
    if (h.is("RT") || h.is("XT")) return true;
    return false;
}

// Preamp, power, attenuator, mode, the TS-990S's OM, memories and keyer speed.
bool FilePowerModeAndMemoryReplies(CatReplyBuffers& out, const char* p, int n, const ReplyHead& h) {
    if (h.is("PA"))
        return Filed(
            out, (h.c == '$' || (h.c == '1' && g_kenwood70 == kenwood70::kTs990S)) ? subpabuf : pabuf, p, n);
    // Cut to seven bytes, so a longer PC reply is stored without its ";".
    if (h.is("PC")) return Filed(out, pcbuf, p, n < 7 ? n : 7);
    if (h.is("RA"))
        return Filed(
            out, (h.c == '$' || (h.c == '1' && g_kenwood70 == kenwood70::kTs990S)) ? subrabuf : rabuf, p, n);
    if (h.is("CP")) return Filed(out, cpbuf, p, n);
    // '1' selects the sub receiver on Yaesu radios only; elsewhere it is part of the mode. The
    // TS-990S is left out because its mode arrives as OM.
    if (h.is("MD") && g_kenwood70 != kenwood70::kTs990S)
        return Filed(out, (h.c == '$' || (h.c == '1' && g_yaesu)) ? submdbuf : mdbuf, p, n);
    if (OmStored(h.a, h.b)) {
        WriteTrace("Received ombuf");
        return Filed(out, h.c == '1' ? subombuf : ombuf, p, n);
    }
    if (h.is("MR")) return Filed(out, mrbuf, p, n);
    if (h.is("PB")) return Filed(out, pbbuf, p, n);
    if (h.is("LM")) return Filed(out, lmbuf, p, n);
    if (h.is("BG")) return Filed(out, bgbuf, p, n);
    if (h.is("K2")) return true;
    // Six bytes hold a whole "KS020;"; a longer reply loses its end.
    if (h.is("KS")) return Filed(out, ksbuf, p, n < 6 ? n : 6);
    return false;
}

// AGC, squelch, blanker, filter width, the transmit query and the K2's error reply.
bool FileAgcSquelchAndFilterReplies(CatReplyBuffers& out, const char* p, int n, const ReplyHead& h) {
    if (h.is("GT")) {
        WriteTrace("received gtbuf");
        // The K4 answers "GT" and its one-digit AGC (0 off, 1 slow, 2 fast): every digit is its main AGC.
        const bool k4main = g_k4 && h.c >= '0' && h.c <= '9';
        // On radios other than the K4 the reply counts only with a leading zero: "GT002;" is
        // stored, while "GT2;" needs g_k4. The TS-990S and TS-890S report AGC through GC, so their
        // GT is consumed unstored.
        if ((h.c == '0' || k4main) && g_kenwood70 != kenwood70::kTs990S && g_kenwood70 != kenwood70::kTs890S)
            Store(out, gtbuf, p, n);
        return true;
    }
    if (h.is("GC")) {
        WriteTrace("received gcbuf");
        return Filed(out, h.c == '1' ? subgcbuf : gcbuf, p, n);
    }
    if (h.is("SQ")) {
        // The sub receiver's squelch has no buffer here; it is consumed so that it can't overwrite
        // the main value.
        if (h.c != '$') Store(out, sqbuf, p, n);
        return true;
    }
    if (h.is("NB")) return Filed(out, nbbuf, p, n);
    if (h.is("NL")) return Filed(out, h.c == '$' ? subnlbuf : nlbuf, p, n);
    if (h.is("FW")) return Filed(out, h.c == '$' ? subfwbuf : fwbuf, p, n);
    if (h.is("BW")) return Filed(out, bwbuf, p, n);
    if (h.is("TQ")) {
        Forward(p, n);
        return Filed(out, tqbuf, p, n);
    }
    // Reached for the K2 alone, since k2parse skips "?" replies from the other models.
    if (h.a == '?') return Filed(out, errbuf, p, n < 2 ? n : 2);
    return false;
}

// Files one complete reply of n bytes (its ";" included). Any reply no row takes is consumed.
void FileReply(CatReplyBuffers& out, const char* p, int n, int flag) {
    // Positions past the reply's end read as 0, so the third and fourth characters can't come from
    // the reply that follows.
    const ReplyHead h{p[0], n > 1 ? p[1] : '\0', n > 2 ? p[2] : '\0', n > 3 ? p[3] : '\0'};
    // The first step to return true wins, so the order is part of the rules: EX must be filed
    // before the general 'E' rule, and the K3's OM forwarded before the general 'O' rule. A new
    // key belongs ahead of any row that would take it.
    if (FileMeterStatusAndPassThrough(out, p, n, flag, h)) return;
    if (FileFrequencyAndIdentityReplies(out, p, n, h)) return;
    if (FileAntennaKeyerAndDisplayReplies(out, p, n, flag, h)) return;
    if (FileGainAndReceiverReplies(out, p, n, h)) return;
    if (FileSettingsAndMeterReplies(out, p, n, h)) return;
    if (ConsumeUnstoredReplies(h)) return;
    if (FilePowerModeAndMemoryReplies(out, p, n, h)) return;
    FileAgcSquelchAndFilterReplies(out, p, n, h);
}

// ---- XK2000 family records ----

// The decimal number at a record position (0 when the position lies outside the record).
int XkNumber(const char* rec, int n, int pos) {
    if (pos < 0 || pos >= n) return 0;
    int v = 0;
    bool neg = false;
    int i = pos;
    if (rec[i] == '-' || rec[i] == '+') neg = rec[i++] == '-';
    for (; i < n && rec[i] >= '0' && rec[i] <= '9' && v < 100000000; ++i) v = v * 10 + (rec[i] - '0');
    return neg ? -v : v;
}

// Position of c at or after from inside the record; -1 when absent.
int XkFind(const char* rec, int n, int from, char c) {
    for (int i = from < 0 ? 0 : from; i < n; ++i)
        if (rec[i] == c) return i;
    return -1;
}

// A polled frequency, mode character (0: unknown code, keep the mode) and width in Hz.
void XkApplyPoll(long long hz, char mode, int width) {
    // A frequency of 0 means none could be read and leaves the current one alone; mode and filter
    // are still applied.
    if (hz > 0) {
        const double f = static_cast<double>(hz) / 1e6;
        if (doublecompare(f, radio_freq)) {
            radio_freq = f;
            g_lasttxfreq = f;
            if (g_swlpanel) {
                g_swlpanel->SetVfoAValue(f);
                g_swlpanel->UpdatePanel(f, 0, 0, 0);
            }
            FindStationAtFrequency(f);
        }
    }
    // An unknown mode code falls back to the current mode, so the comparison below finds no change
    // and the panel is left alone.
    const char m = mode ? mode : g_mode;
    WriteTrace(strprintf("newmode %d", m));
    if (m != g_mode) {
        g_mode = m;
        g_radiomode[0] = m;
        if (g_swlpanel) {
            g_swlpanel->SetModeAValue(m);
            const char* name = m == MODE_CW    ? "CW"
                               : m == MODE_LSB ? "LSB"
                               : m == MODE_USB ? "USB"
                               : m == MODE_AM  ? "AM"
                                               : "FM";
            g_swlpanel->ShowModeALabel(name);
            g_swlpanel->ShowModeButtons();
        }
    }
    WriteTrace(strprintf("filter %d", width));
    if (width > 0) {
        // Takes the first row whose width does not exceed the reported one. With rows of 2400,
        // 1800 and 500 Hz, a report of 600 selects the third. This gives the nearest match only
        // while the table runs from wide to narrow. If every row is wider than the report, the
        // filter stays as it is.
        for (int row = 1; row <= g_filtercount && row < kFilterTableRows; ++row) {
            if (g_filtertable[row].width <= width) {
                if (row != g_rxfilter) {
                    g_rxfilter = row;
                    if (g_swlpanel) {
                        g_swlpanel->SetFilterIndex(row);
                        g_swlpanel->HighlightFilterPreset(row);
                    }
                }
                break;
            }
        }
    }
}

// A status message of the receiver, read from the serial poll: a notice, so the poll and every other
// timer go on while it is up.
void XkStatusBox(const std::string& text, const char* title) { platform::ShowNotice(g_mainwin, text, title); }

// EK070 status poll: "F" frequency in 10 Hz, "I" mode, "W" width code, "L" S-meter.
void Ek070Poll(const char* rec, int n) {
    // While tuning or a sweep is running the whole poll is discarded, so it can't pull the
    // frequency, mode or filter back.
    if (g_tuning || sweepactive) {
        WriteTrace("ek070 poll received with tuning on");
        return;
    }
    WriteTrace("ek070 poll received");
    const int f = XkFind(rec, n, 0, 'F');
    if (f < 0) return;
    int e = f + 1;
    std::string digits;
    while (e < n && rec[e] != ' ' && digits.size() < 12) digits += rec[e++];
    // The appended zero turns units of 10 Hz into Hz: "F1407400 " becomes "14074000", which is
    // 14.074 MHz.
    digits += '0';
    WriteTrace("fbuf " + digits);
    const int i = XkFind(rec, n, e, 'I');
    const char code = (i >= 0 && i + 1 < n) ? rec[i + 1] : 0;
    WriteTrace(strprintf("modechar %d", code));
    // Each search starts after the field found before it, so the letters are expected in the order
    // F, I, W, L. When a field is missing, the next search starts from the end of the frequency
    // instead.
    const int w = XkFind(rec, n, i < 0 ? e : i + 1, 'W');
    const char wcode = (w >= 0 && w + 1 < n) ? rec[w + 1] : 0;
    WriteTrace(std::string("width ") + (wcode ? std::string(1, wcode) : std::string()));
    const int l = XkFind(rec, n, w < 0 ? e : w + 1, 'L');
    if (l >= 1 && !g_transmitting) {
        // Takes one character before the "L" and up to three after it. That puts the "L" at index
        // 1, where ProcessXkSMeter also gets it from a separate level record in XkRecord.
        const int from = l - 1;
        const int to = l + 3 < n ? l + 3 : n - 1;
        std::string sm(rec + from, static_cast<size_t>(to - from + 1));
        ProcessXkSMeter(sm.c_str());
    }
    long long hz = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9' && hz < 100000000000LL) hz = hz * 10 + (c - '0');
    WriteTrace(strprintf("hertz %lld", hz));
    char mode = 0;
    // These codes differ from the ones in XkRecord: here '3' is USB and '4' is LSB, there '2' is
    // USB and '3' is LSB. The two tables must not be merged.
    switch (code) {
        case '1':
            mode = MODE_CW;
            break;
        case '4':
            mode = MODE_LSB;
            break;
        case '3':
            mode = MODE_USB;
            break;
        case '2':
            mode = MODE_AM;
            break;
        default:
            break;
    }
    // An unknown width code leaves 0, which XkApplyPoll takes as no change of filter.
    int width = 0;
    switch (wcode) {
        case '3':
            width = 150;
            break;
        case '4':
            width = 300;
            break;
        case '5':
            width = 600;
            break;
        case '6':
            width = 1000;
            break;
        case '7':
            width = 1500;
            break;
        case '8':
            width = 3000;
            break;
        case '9':
            width = 12000;
            break;
        default:
            break;
    }
    XkApplyPoll(hz, mode, width);
}

// One CR-terminated record (without its CR); its type is the character at position 1.
void XkRecord(const char* rec, int n) {
    if (n < 2) return;
    if (g_ek070) {
        // The EK070 is served by its "*" poll record alone; its other records are dropped.
        if (rec[1] == '*') Ek070Poll(rec, n);
        return;
    }
    const char t = rec[1];
    if (t == 'X') {
        if (n > 2 && rec[2] == '1')
            transmit_adj();
        else
            ShowReceiveState();
    } else if (t == 'L') {
        if (!g_transmitting) {
            // The record is followed by a CR and perhaps more records, so a zero-terminated copy
            // is made for the handler.
            const std::string r(rec, static_cast<size_t>(n));
            ProcessXkSMeter(r.c_str());
        }
    } else if (t == 'P' && n > 2 && rec[2] == 'V') {
        if (n > 4 && g_transmitting) {
            const std::string r(rec, static_cast<size_t>(n));
            ShowPowerReport(r.c_str());
        }
    } else if (t == 'F') {
        if (g_tuning || sweepactive) {
            WriteTrace("XK2000 poll received with tuning on");
            return;
        }
        WriteTrace("XK2000 poll received");
        // The frequency is the text between the type and the "I", already in Hz. "14074000I2W24R"
        // after the type gives 14074000 Hz, USB and a width of 2400 Hz. Without an "I" the record
        // is ignored.
        const int i = XkFind(rec, n, 2, 'I');
        if (i < 0) return;
        const std::string digits(rec + 2, static_cast<size_t>(i - 2 > 12 ? 12 : i - 2));
        WriteTrace("fbuf " + digits);
        long long hz = 0;
        for (char c : digits)
            if (c >= '0' && c <= '9') hz = hz * 10 + (c - '0');
        const char code = i + 1 < n ? rec[i + 1] : 0;
        WriteTrace(strprintf("modechar %d", code));
        char mode = 0;
        switch (code) {
            case '5':
                mode = MODE_CW;
                break;
            case '3':
                mode = MODE_LSB;
                break;
            case '2':
                mode = MODE_USB;
                break;
            case '1':
                mode = MODE_AM;
                break;
            case '9':
                mode = MODE_FM;
                break;
            default:
                break;
        }
        int width = 0;
        const int w = XkFind(rec, n, i + 1, 'W');
        if (w >= 0) {
            const int r = XkFind(rec, n, w + 1, 'R');
            // The width runs from after the "W" to the "R", or to the record's end when there is
            // no "R".
            const std::string wd(rec + w + 1, static_cast<size_t>((r < 0 ? n : r) - (w + 1)));
            WriteTrace("width " + wd);
            // Up to nine digits of 100 Hz: kept within an int (wider than any filter all the same).
            const long long hz100 = XkNumber(wd.c_str(), static_cast<int>(wd.size()), 0) * 100LL;
            width = hz100 > INT_MAX ? INT_MAX : hz100 < INT_MIN ? INT_MIN : static_cast<int>(hz100);
        }
        XkApplyPoll(hz, mode, width);
    } else if (t == 'C') {
        // The number starts one position earlier on the EK890.
        const int v = XkNumber(rec, n, g_xk2000 == xk2000::kEk890 ? 2 : 3);
        XkStatusBox(
            v == 0 ? std::string("There is no CM error message") : strprintf("CM error message %d", v),
            "CM Status");
    } else if (t == 'B' && n > 2 && rec[2] == 'I') {
        const int v = XkNumber(rec, n, 3);
        std::string text;
        // The same number reads differently by model: 0 means finished without error on the EK890
        // but still running on the others, where 1 is the clean result.
        if (g_xk2000 == xk2000::kEk890)
            text = v == 0 ? "BIT complete with no error" : strprintf("BIT error message %d", v);
        else if (v == 0)
            text = "BIT is still in progress";
        else if (v == 1)
            text = "BIT complete with no error";
        else if (v == 2)
            text = "BIT complete with no error, ATU not connected";
        else
            text = strprintf("BIT error message %d", v);
        XkStatusBox(text, "BIT Status");
    }
}

}  // namespace

// Returns the length of the unfinished tail it copied to carry; the caller must keep that count
// and put the tail in front of the next read. carry needs room for 100 bytes. GetReplyLength is
// given no length, so text must be followed by zero bytes, as k2receivedata arranges.
int k2parse(const char* text, int len, char* carry, int flag, CatReplyBuffers& out) {
    // Comes before the early return, so a call without text still leaves no old replies in the
    // buffers.
    out.Clear();
    WriteTrace("k2parse");
    if (IsPowerSdrGroup() || IsK3Group() || (g_k2 && g_flexstart == 0) || g_xk2000) {
        if (!g_radioanswered) WriteTrace("reset heard_from");
        g_radioanswered = 1;
    }
    if (text == nullptr || len <= 0) return 0;
    int result = 0;
    if (g_xk2000) {
        // Status records of the XK2000 family are CR-terminated; an incomplete one is carried.
        int p = 0;
        while (p < len) {
            const void* cr = std::memchr(text + p, '\r', static_cast<size_t>(len - p));
            if (!cr) {
                result = len - p;
                // A tail of more than 100 bytes is not copied, and the return at the end then
                // reports 0, so it is dropped as a whole.
                if (result <= 100) std::memcpy(carry, text + p, static_cast<size_t>(result));
                break;
            }
            const int end = static_cast<int>(static_cast<const char*>(cr) - text);
            XkRecord(text + p, end - p);
            p = end + 1;
        }
    } else {
        WriteTrace("kenwood path");
        int p = 0;
        while (p < len) {
            const char* at = text + p;
            // A ";" with no reply in front of it is passed on and skipped, so the next reply
            // starts at its key.
            if (at[0] == ';') {
                Forward(at, 1);
                ++p;
                continue;
            }
            TraceBeforeLength(at, len - p);
            int n = GetReplyLength(at);
            if (n == 0) {
                // A reply may carry zero bytes (the Elecraft display's flag bytes): it still ends at its ";".
                const void* semi = std::memchr(at, ';', static_cast<size_t>(len - p));
                if (semi) n = static_cast<int>(static_cast<const char*>(semi) - at) + 1;
            }
            if (n == 0) {
                // Neither test found an end, so the rest waits for more bytes: of
                // "FA00014074000;FB000" the FA is filed and "FB000" is carried.
                result = len - p;
                if (result <= 100) std::memcpy(carry, at, static_cast<size_t>(result));
                break;
            }
            // An unfiled "?" is still stepped over by the line below, so parsing goes on behind
            // it.
            if (!(at[0] == '?' && g_k2 != model::kK2)) FileReply(out, at, n, flag);
            p += n;
            // The TS-950 answers every command: each answer lets the next queued command go at once.
            if (g_k2 == model::kTs950) SendQueuedCommand();
        }
    }
    // Replies still showing the state from before an operator change must not undo it.
    if (IsPowerSdrGroup() && g_75init && !slicemode::IsNetwork(g_slicemode)) {
        static const ReplyKey rx[] = {zzflbuf, zzfhbuf, zzmdbuf, gtbuf,   ntbuf,   zznrbuf,
                                      zzarbuf, zzasbuf, zznlbuf, zznmbuf, zznbbuf, zznabuf,
                                      zznsbuf, zzpabuf, zzsobuf, zzsqbuf, mobuf};
        static const ReplyKey tx[] = {zzclbuf, zzctbuf, zzcpbuf, zzvgbuf, zzvebuf, zzthbuf, zztlbuf, mgbuf};
        // Done after parsing, so it also covers replies that arrived in this same read. The listed
        // buffers end up with length 0; keys outside the two lists, such as the frequencies, pass
        // unaffected.
        if (g_rxhold)
            for (ReplyKey k : rx) out[k] = ReplyBuffer{};
        if (g_txhold)
            for (ReplyKey k : tx) out[k] = ReplyBuffer{};
    }
    // Must use the same limit as the copies above; a larger count would make the next read join
    // bytes that were not saved.
    return result <= 100 ? result : 0;
}

// The primary port's ";"-protocol text: read, join with the carried tail, split and process.
void CMainWin::k2receivedata() {
    const bool serving = g_radioserver && g_remotestate == 3;
    // The old tail is discarded while serving, or once on request: g_dropcarry is cleared right
    // after, so the next read carries normally again.
    if (serving || g_dropcarry) g_primarycount = 0;
    g_dropcarry = 0;
    // The extra 16 bytes leave room for the ten zeros set behind the data, even with a full carry
    // and a full read.
    char work[kCarryBytes + kReadBytes + 16];
    char fresh[kReadBytes];
    const int n = SerialRead(RadioidCommDev, fresh, kReadBytes - g_primarycount);
    // A failed read reports the port as lost and returns before the carried tail is touched.
    if (n < 0) {
        NoteRadioPortLost();
        return;
    }
    if (n == 0) {
        WriteTrace("end k2receivedata");
        return;
    }
    // Bytes of any kind count as an answer, even when no reply is complete yet.
    if (g_trap) g_unanswered = 0;
    if (serving) {
        WriteTrace(strprintf("received message size %d", n));
        // The partner gets the new bytes exactly as read, without the local tail, since it has
        // already been sent those. Parsing here as well is needed only with g_multiclient.
        sendtopartner(fresh, n, 1);
        if (!g_multiclient) return;
        std::memcpy(work, g_servercarry, static_cast<size_t>(g_servercount));
        std::memcpy(work + g_servercount, fresh, static_cast<size_t>(n));
        const int total = g_servercount + n;
        std::memset(work + total, 0, 10);
        CatReplyBuffers bufs;
        g_servercount = k2parse(work, total, g_servercarry, 1, bufs);
        // With g_k2 at 0 this is an XK2000 radio, whose records were already acted on inside
        // k2parse.
        if (g_k2) ProcessReplyBuffers(bufs);
        return;
    }
    // Back in local use, a tail left from serving would no longer fit the stream, so it is
    // forgotten.
    g_servercount = 0;
    if (g_primarycount) WriteTrace(strprintf(g_xk2000 ? "XK2000 ST is %d" : "K2 ST is %d", g_primarycount));
    std::memcpy(work, g_primarycarry, static_cast<size_t>(g_primarycount));
    std::memcpy(work + g_primarycount, fresh, static_cast<size_t>(n));
    const int total = g_primarycount + n;
    g_primarycount = 0;
    std::memset(work + total, 0, 10);
    if (g_trace_level > 1)
        WriteTrace(strprintf(g_xk2000 ? "before XK2000 count %d " : "before K2 count %d ", total) +
                   std::string(work, static_cast<size_t>(total)));
    CatReplyBuffers bufs;
    g_primarycount = k2parse(work, total, g_primarycarry, 1, bufs);
    if (g_trace_level > 0)
        WriteTrace(strprintf(g_xk2000 ? "From XK2000 count %d " : "From K2 count %d ", total) +
                   std::string(work, static_cast<size_t>(total)));
    if (g_k2) ProcessReplyBuffers(bufs);
    WriteTrace("end k2receivedata");
}

// The Ten-Tec, Kachina and receiver radios: the port's bytes (or the record the network link left) go to
// the record reader behind the carried tail.
void CMainWin::ReadTenTecPort(HANDLE port) {
    if (g_dropcarry) g_tentecount = 0;
    char work[kCarryBytes + kTenTecReadBytes + 16];
    int n = 0;
    // When a network record is waiting, the port is not read: n stays 0 and the record reader is
    // still called below.
    if (g_netrecordlen == 0) {
        if (g_tentecount) WriteTrace(strprintf("ST is %d", g_tentecount));
        std::memcpy(work, g_tenteccarry, static_cast<size_t>(g_tentecount));
        n = SerialRead(port, work + g_tentecount, kTenTecReadBytes);
        if (n < 0) {
            // Only the primary port is reported lost, and only while it still counts as open.
            // Setting n to 0 afterwards lets the code go on as after an empty read.
            if (port == RadioidCommDev && SerialIsOpen(port)) NoteRadioPortLost();
            n = 0;
        }
        if (n == 0) WriteTrace("no data from readfile");
    }
    // With the radios swapped, the primary port's input is unwanted: up to another 500 bytes are
    // read and thrown away, together with the first read and the tail.
    if (port == RadioidCommDev && g_radioswapped && !rx331dir) {
        char drop[kTenTecReadBytes];
        SerialRead(RadioidCommDev, drop, kTenTecReadBytes);
        g_tentecount = 0;
        n = 0;
    }
    if (n > 0 && g_trap) g_unanswered = 0;
    if (g_radioserver && g_remotestate == 3 && g_k2 == model::kNone) {
        if (n == 0) return;
        WriteTrace(strprintf("received message size %d", n));
        char fresh[kTenTecReadBytes];
        const int before = g_tentecount;
        // Copied before the record reader gets the work buffer, and from behind the tail, so the
        // partner receives just the new bytes.
        std::memcpy(fresh, work + before, static_cast<size_t>(n));
        // While serving, only these radios are also processed locally; for the rest the bytes are
        // simply passed on and the tail count stays as it was.
        if (g_omni7 || g_omni7fp || g_kachina)
            g_tentecount = ProcessPrimaryRadioData(work, n, before, g_tenteccarry);
        sendtopartner(fresh, n, 1);
        return;
    }
    // The reader gets the new byte count and the tail count separately, and its result becomes the
    // tail count for the next call.
    g_tentecount = ProcessPrimaryRadioData(work, n, g_tentecount, g_tenteccarry);
}

void CMainWin::oncomm(HANDLE port) {
    g_incomm = 1;
    WriteTrace("calling readfile");
    if (g_k2 || g_xk2000) {
        // Events from another port are ignored for these radios, while ReadTenTecPort reads
        // whichever port it is given.
        if (port == RadioidCommDev) k2receivedata();
    } else {
        ReadTenTecPort(port);
    }
    WriteTrace("end oncomm");
    g_incomm = 0;
}
