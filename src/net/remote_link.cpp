// The remote-base link between a radio server and its operator clients: listen and accept, connect, the
// hello and log-in exchange, keep-alive and time-outs, the multi-client time limits, the call log and the
// client's local switch socket.
//
// The server keys a transmitter for whoever logs in, so it trusts nothing before a log-in: until a client
// is accepted only log-in, log-off and keep-alive are read (anything else closes the link) and nothing of
// the station goes out. Every message is held to its type's length rule. Failed log-ins pause further
// checks for a growing time. The multi-client time limits are kept by the server itself, per call sign;
// the client's own limits only tell its operator in advance.
//
// A connection holds the radio only once it has logged in. Until then it waits among the other
// newcomers, each with its own short allowance, so that a stranger who connects and sits there (or
// reconnects whenever dropped) never keeps the operator out; nor does it count as another station
// waiting for the radio. No refusal pauses the program.
//
// Wrong passwords are paid for per source address and call sign and per call sign alone, so that guessing
// from many addresses gets no more checks of a call sign than guessing from one. An address that has
// logged in with a call sign is remembered and is held back only by its own failures: a crowd of
// strangers cannot keep the operator out from where he logged in before. An address new to the call
// sign (no failure with it, and first connected after the last failed check of such an address) waits
// in line: one such check per few seconds after a failure, the address that showed up last first. Any
// other address waits out its own pause and the call sign's, which every failure but a known address's
// lengthens. So a crowd that has been at it for a while gets the checks of one address, while the
// operator at a new address who comes after it is checked within seconds. A log-in that is not checked
// is not answered: the connection is closed and the client tries again, as after a lost connection.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "net/flex.h"
#include "net/host_lookup.h"
#include "net/net_radios.h"
#include "net/net_window.h"
#include "net/remote_base.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/file_io.h"
#include "platform/strprintf.h"
#include "platform/winsock.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "shared/secrets.h"

namespace {

constexpr int kReadChunk = 4096;
// An unauthenticated connection gets this long to log in, whatever the keep-alive interval.
constexpr DWORD kLoginDeadlineMs = 10000;
constexpr int kSessionSeconds = 3600;
constexpr int kWarnFromSeconds = 3541;
constexpr int kDaySeconds = 86400;
constexpr int kDayLimitSeconds = 10800;
constexpr int kLockSeconds = 1800;
constexpr int kResumeSeconds = 120;
constexpr int kIdleSeconds = 61;
constexpr int kMaxLoginPause = 300;
// Connections waiting to log in: many at once, but few from any one address, so that a stranger holding
// connections from many addresses pushes out its own and not the operator's. A further one takes the
// place of one of them.
constexpr size_t kMaxPending = 256;
constexpr size_t kMaxPendingPerAddress = 8;
// A refused newcomer is given this long to read its answer before its socket is closed.
constexpr std::int64_t kRefusalLingerMs = 100;
// Source addresses remembered, with their failures per call sign: this many at most, the one heard from
// longest ago forgotten first. Failures are forgotten an hour after the last.
constexpr size_t kMaxSources = 4096;
constexpr std::int64_t kForgetFailuresMs = 3600 * 1000;
// Addresses new to a call sign share one check of it per this long after one of them failed.
constexpr std::int64_t kNewSourceSpacingMs = 5000;
// Addresses remembered per call sign as having logged in with it; the one of the oldest log-in goes first.
constexpr size_t kKnownPerCall = 16;
// Radio commands of the logged-in client waiting behind a pause of the radio: a client sending faster
// than the radio takes them has at most this many waiting, and the rest are dropped. Those of a client
// that has gone are dropped when their turn comes, so the radio hears no backlog after it left.
constexpr int kMaxWaitingCommands = 256;
// What one notice of the link reads at most: a client sending without pause cannot hold the window.
constexpr int kReadChunksPerNotice = 16;
// Connections taken from the listening socket's queue at most per notice.
constexpr int kAcceptsPerNotice = 512;

SOCKET s_listen = INVALID_SOCKET;
SOCKET s_link = INVALID_SOCKET;
HostLookup s_serverlookup;
SOCKET s_local = INVALID_SOCKET;
RemoteFrameReader s_reader;
bool s_inited = false;
bool s_reading = false;
DWORD s_keepalivems = 20000;

// ---- client ----
bool s_giveup = false;  // a refused log-in or a version mismatch: no more connecting this run
bool s_inusebox = false;
std::string s_retrytext;
bool s_lockbox = false, s_daybox = false, s_warned = false;
std::int64_t s_logonstart = 0, s_window = 0, s_accum = 0, s_logofftime = 0, s_lockuntil = 0;
int s_idle = 0;
bool s_idlecheck = false;
bool s_wasinuse = false;

// ---- server ----
std::string s_presentuser;
std::int64_t s_userstart = 0;
int s_clientclass = 0;   // licence class the present user gave
int s_loginclass = 0;    // that of the log-in being checked
int s_lastfailures = 0;  // failed log-ins in a row of the address and call sign last checked
// Wrong passwords, in a row, of one address (or of all addresses but the known ones) with one call sign.
// Times on the program clock (ms).
struct Failures {
    int count = 0;
    std::int64_t last = 0;       // the last one
    std::int64_t nextCheck = 0;  // no password checked before this
};
// A source address: when it first and last connected, and its failures per call sign (every call sign
// not in "passwords.csv" counted as one, so that made-up names cannot grow the table).
struct Source {
    std::int64_t firstSeen = 0;
    std::int64_t lastSeen = 0;
    std::map<std::string, Failures> calls;
};
std::unordered_map<std::uint32_t, Source> s_sources;
// Per call sign of "passwords.csv" (and one entry for all others): the failures of the addresses that
// have not logged in with it, when an address new to it is checked next, and when the last such check
// failed (an address that first connected before that is no longer new to it).
struct Account {
    Failures failures;
    std::int64_t nextNew = 0;
    bool newFailed = false;
    std::int64_t lastNewFailure = 0;
};
std::map<std::string, Account> s_accounts;
// Per call sign: the addresses that logged in with it and when they last did. Only a right password adds
// one, so strangers cannot push the operator's out.
struct KnownAddress {
    std::uint32_t addr = 0;
    std::int64_t lastLogin = 0;
};
std::map<std::string, std::vector<KnownAddress>> s_known;
// A connection that has not logged in: it may send only its log-in, keep-alives or a log-off.
struct Pending {
    SOCKET s = INVALID_SOCKET;
    std::uint32_t addr = 0;     // source IPv4 address, network order
    std::int64_t deadline = 0;  // program clock (ms): dropped when it passes
    bool closing = false;       // answered and shut down: waits for the far end to read and close
    RemoteFrameReader reader;
    // Its log-in, waiting for its call sign's turn.
    bool waiting = false;
    int loginClass = 0;
    std::string call, password, account;
    std::int64_t seen = 0;  // when its address first connected: the latest goes first
};
std::list<Pending> s_pending;  // in order of arrival
struct CallTime {
    std::int64_t sessionStart = 0;
    std::int64_t lastLogoff = 0;
    std::int64_t windowStart = 0;
    std::int64_t accum = 0;
    std::int64_t lockUntil = 0;
};
std::map<std::string, CallTime> s_calls;
bool s_someonewaiting = false;
int s_serveridle = 0;
// Each link the server takes gets a number of its own; a waiting command of another link is not sent.
std::uint64_t s_linknumber = 0;
int s_waitingcommands = 0;  // of the present link
bool s_linkending = false;  // its close has been asked for
int s_droppedcommands = 0;  // dropped since the last report in the trace

// ---- call log ----
std::string s_lastlogcall;
int s_lastlogevent = -1;
int s_lasttxlogged = -1;

std::int64_t Now() { return WallTimeSeconds(); }

void ShowStatus(const std::string& text) {
    if (CWnd* item = g_dialogbar.GetDlgItem(1244)) item->SetWindowText(text);
}

void ArmTimeout(DWORD ms) {
    if (g_mainwin) g_mainwin->SetTimer(TIMER_SOCK_TIMEOUT, ms);
}

void CloseSocket(SOCKET& s) {
    if (s != INVALID_SOCKET) {
        WSAAsyncSelect(s, nullptr, 0, 0);
        closesocket(s);
    }
    s = INVALID_SOCKET;
}

bool IsSecretType(int type) { return type == RMT_LOGIN; }

// Types that may travel before a log-in has been accepted.
bool PreLoginType(int type, bool toServer) {
    if (toServer) return type == RMT_LOGIN || type == RMT_LOGOFF || type == RMT_KEEPALIVE;
    return type == RMT_KEEPALIVE || type == RMT_LOGOFF || type == RMT_HELLO || type == RMT_IN_USE ||
           type == RMT_BAD_PASSWORD || type == RMT_ACCEPTED;
}

void TraceDump(const char* who, const char* data, int len) {
    std::string t = strprintf("%slength %d ", who, len);
    for (int i = 0; i < len && i < 128; ++i)
        t += strprintf("%02x", static_cast<unsigned>(static_cast<unsigned char>(data[i])));
    WriteTrace(t);
}

bool SendAll(SOCKET s, const char* data, int len) {
    int done = 0;
    while (done < len) {
        const ssize_t n = ::send(s, data + done, static_cast<size_t>(len - done), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<int>(n);
    }
    return true;
}

// Sends one message on a socket other than the link (the "in use" answer to an extra connection).
void SendOn(SOCKET s, int type, const char* payload, int len) {
    unsigned char head[3];
    RemoteHeader(type, len, head);
    SendAll(s, reinterpret_cast<const char*>(head), 3);
    if (len > 0) SendAll(s, payload, len);
}

std::string InUsePayload(int* minutesOut) {
    const std::int64_t secs = s_userstart ? Now() - s_userstart : 0;
    int minutes = static_cast<int>((secs + 30) / 60);
    if (minutes < 1) minutes = 1;
    if (minutes > 255) minutes = 255;
    *minutesOut = minutes;
    std::string p = s_presentuser.empty() ? std::string("?") : s_presentuser;
    p += '\0';
    p += static_cast<char>(minutes);
    return p;
}

std::string UtcText() {
    SYSTEMTIME st;
    GetSystemTime(&st);
    return strprintf("%02d:%02d:%02d %02d/%02d/%04d", st.wHour, st.wMinute, st.wSecond, st.wMonth, st.wDay,
                     st.wYear);
}

bool AppendCallLog(const std::string& line) { return platform::AppendPrivateFile("calllog.txt", line); }

std::string ClassName(int cls) {
    if (cls >= 0 && cls < 8 && !g_licenseclassnames[cls].empty()) return g_licenseclassnames[cls];
    return "Unknown";
}

void RaisePasswordsWarning() {
    static bool told = false;
    if (told || !platform::IsOpenToOthers("passwords.csv")) return;
    told = true;
    WriteTrace("passwords.csv can be read by other users: make it mode 0600");
    WriteEventLog("passwords.csv can be read by other users: make it mode 0600");
}

// Whether "passwords.csv" holds a line with the call sign and password (the file's letters taken in
// upper case, the client's as sent).
bool PasswordMatches(const std::string& call, const std::string& password) {
    std::string text;
    if (platform::ReadWholeFile("passwords.csv", &text) != platform::FileError::None) {
        WriteTrace("checkpw bad open");
        return false;
    }
    WriteTrace("checkpw good open");
    RaisePasswordsWarning();
    return PasswordsTextMatches(text, call, password);
}

// ---- server: per-call time limits (multi-client) ----

// Refreshes a call's 24-hour window.
void RollWindow(CallTime& t, std::int64_t now) {
    if (t.windowStart && now - t.windowStart > kDaySeconds) {
        t.windowStart = 0;
        t.accum = 0;
    }
    if (!t.windowStart) t.windowStart = now;
}

// Time on the air of the present session of a call.
std::int64_t SessionSeconds(const CallTime& t, std::int64_t now) {
    return t.sessionStart ? now - t.sessionStart : 0;
}

void EndServerSession(std::int64_t now) {
    if (s_presentuser.empty()) return;
    CallTime& t = s_calls[s_presentuser];
    if (t.sessionStart) {
        t.accum += now - t.sessionStart;
        t.lastLogoff = now;
    }
}

// ---- server: failed log-ins ----

std::int64_t ClockMs() { return platform::ClockNowMs(); }

// The call sign's entry in the failure tables: itself when "passwords.csv" lists it, else the one entry
// of all others (empty: no log-in carries an empty call sign).
std::string AccountOf(const std::string& call) {
    std::string text;
    if (platform::ReadWholeFile("passwords.csv", &text) != platform::FileError::None) return std::string();
    return PasswordsTextListsCall(text, call) ? call : std::string();
}

void ForgetOldFailures(Failures& f, std::int64_t now) {
    if (f.count > 0 && now - f.last > kForgetFailuresMs) f = Failures{};
}

void AddFailure(Failures& f, std::int64_t now) {
    ++f.count;
    f.last = now;
    f.nextCheck = now + static_cast<std::int64_t>(RemoteLoginPause(f.count)) * 1000;
}

// Notes that an address connected; a new one takes the place of the one heard from longest ago when the
// table is full.
Source& SeeSource(std::uint32_t addr, std::int64_t now) {
    auto it = s_sources.find(addr);
    if (it == s_sources.end()) {
        if (s_sources.size() >= kMaxSources) {
            auto oldest = s_sources.begin();
            for (auto o = s_sources.begin(); o != s_sources.end(); ++o)
                if (o->second.lastSeen < oldest->second.lastSeen) oldest = o;
            s_sources.erase(oldest);
        }
        it = s_sources.emplace(addr, Source{}).first;
        it->second.firstSeen = now;
    }
    it->second.lastSeen = now;
    return it->second;
}

// The address's failures with the call sign's entry; nullptr when it has none (or they are forgotten).
Failures* SourceFailures(std::uint32_t addr, const std::string& account, std::int64_t now) {
    const auto it = s_sources.find(addr);
    if (it == s_sources.end()) return nullptr;
    const auto f = it->second.calls.find(account);
    if (f == it->second.calls.end()) return nullptr;
    ForgetOldFailures(f->second, now);
    if (f->second.count == 0) {
        it->second.calls.erase(f);
        return nullptr;
    }
    return &f->second;
}

Account& AccountFor(const std::string& account, std::int64_t now) {
    Account& a = s_accounts[account];
    ForgetOldFailures(a.failures, now);
    if (a.failures.count == 0) a = Account{};
    return a;
}

bool IsKnown(const std::string& call, std::uint32_t addr) {
    const auto it = s_known.find(call);
    if (it == s_known.end()) return false;
    for (const KnownAddress& k : it->second)
        if (k.addr == addr) return true;
    return false;
}

// Known for some call sign: such an address is the last a newcomer pushes out.
bool IsKnownForAny(std::uint32_t addr) {
    for (const auto& [call, list] : s_known)
        for (const KnownAddress& k : list)
            if (k.addr == addr) return true;
    return false;
}

void RememberKnown(const std::string& call, std::uint32_t addr, std::int64_t now) {
    std::vector<KnownAddress>& list = s_known[call];
    for (KnownAddress& k : list)
        if (k.addr == addr) {
            k.lastLogin = now;
            return;
        }
    if (list.size() >= kKnownPerCall) {
        auto oldest = list.begin();
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->lastLogin < oldest->lastLogin) oldest = it;
        list.erase(oldest);
    }
    list.push_back({addr, now});
}

// How a log-in is let through: from an address known for the call sign, from one new to it (in line),
// or from any other (after the call sign's pause).
enum class Lane { Known, Repeat, New };

// A wrong password: the address's failures with the call sign grow and, unless the address is known
// for it, so do the call sign's; a failure of a new address makes the others wait their turn. Returns
// the address's failures in a row.
int RecordFailure(std::uint32_t addr, const std::string& account, Lane lane, std::int64_t now) {
    Failures& mine = SeeSource(addr, now).calls[account];
    ForgetOldFailures(mine, now);
    AddFailure(mine, now);
    if (lane != Lane::Known) {
        Account& a = AccountFor(account, now);
        AddFailure(a.failures, now);
        if (lane == Lane::New) {
            a.nextNew = now + kNewSourceSpacingMs;
            a.newFailed = true;
            a.lastNewFailure = now;
        }
    }
    return mine.count;
}

// ---- server: connections waiting to log in ----

Pending* FindPending(SOCKET s) {
    for (Pending& p : s_pending)
        if (p.s == s) return &p;
    return nullptr;
}

void ArmPendingTimer() {
    static bool armed = false;
    if (s_pending.empty()) {
        if (armed) NetWindow()->KillTimer(kRemotePendingTimer);
        armed = false;
        return;
    }
    std::int64_t first = s_pending.front().deadline;
    for (const Pending& p : s_pending) {
        first = p.deadline < first ? p.deadline : first;
        // A log-in waiting for its call sign's turn is taken up when the turn comes.
        if (p.waiting && !p.closing) {
            const auto a = s_accounts.find(p.account);
            if (a != s_accounts.end() && a->second.nextNew < first) first = a->second.nextNew;
        }
    }
    const std::int64_t wait = first - platform::ClockNowMs();
    NetWindow()->SetTimer(kRemotePendingTimer, static_cast<UINT>(wait < 1 ? 1 : wait));
    armed = true;
}

void DropPending(SOCKET s) {
    for (auto it = s_pending.begin(); it != s_pending.end(); ++it) {
        if (it->s != s) continue;
        CloseSocket(it->s);
        s_pending.erase(it);
        break;
    }
    ArmPendingTimer();
}

void DropAllPending() {
    for (Pending& p : s_pending) CloseSocket(p.s);
    s_pending.clear();
    ArmPendingTimer();
}

// The answer to a newcomer that is not let in: sent, the sending side shut, and the socket closed once
// the far end has closed or a moment has passed. Nothing else waits for it.
void RefusePending(SOCKET s, int type, const char* payload, int len) {
    Pending* p = FindPending(s);
    if (p == nullptr) return;
    SendOn(p->s, type, payload, len);
    ::shutdown(p->s, SHUT_WR);
    p->closing = true;
    p->deadline = platform::ClockNowMs() + kRefusalLingerMs;
    ArmPendingTimer();
}

void AcceptClient() {
    const int secs = g_socktimeout / 1000;
    const char interval = static_cast<char>(secs < 1 ? 1 : secs > 255 ? 255 : secs);
    g_remoteaccepted = 1;
    g_remoteclientconnected = 1;
    s_serveridle = 0;
    s_someonewaiting = false;
    RemoteRecordsForget();
    sendtopartner(&interval, 1, RMT_ACCEPTED);
    DrainPort();
    ArmTimeout(static_cast<DWORD>(g_socktimeout > 0 ? g_socktimeout : 20000));
    MaybeSendSliceTable();
}

// A newcomer that logged in takes the radio: its socket becomes the link. Without "MULTI CLIENT" the
// other newcomers go and no further connection is taken until the link ends.
void PromotePending(SOCKET s) {
    s_reader.Reset();
    for (auto it = s_pending.begin(); it != s_pending.end(); ++it) {
        if (it->s != s) continue;
        s_reader = it->reader;  // what it has sent of its next message
        s_pending.erase(it);
        break;
    }
    s_link = s;
    ++s_linknumber;
    s_waitingcommands = 0;
    s_droppedcommands = 0;
    s_linkending = false;
    if (!g_multiclient) {
        CloseSocket(s_listen);
        DropAllPending();
    }
    ArmPendingTimer();
    g_remotestate = 3;
    if (g_swlpanel) g_swlpanel->ShowWindow(SW_HIDE);
    AcceptClient();
}

enum class PendingAfter { Stays, Gone, Promoted };

// A log-in that is not checked: closed unanswered, so that the client tries again rather than give up on a
// password nobody looked at.
PendingAfter RefuseUnchecked(SOCKET s, const std::string& why) {
    WriteTrace(why);
    DropPending(s);
    return PendingAfter::Gone;
}

// Checks a newcomer's password and answers it.
PendingAfter CheckLogin(SOCKET s, int cls, const std::string& call, const std::string& password,
                        const std::string& account, Lane lane) {
    Pending* p = FindPending(s);
    if (p == nullptr) return PendingAfter::Gone;
    const std::uint32_t addr = p->addr;
    // While an operator holds the radio, a newcomer's password is only compared: a right one is told the
    // radio is in use and counts as a station waiting for it.
    const bool taken = g_remotestate == 3 && g_remoteaccepted;
    int answer = 0;
    if (taken) {
        answer = PasswordMatches(call, password) ? 2 : 0;
    } else {
        s_loginclass = cls;  // for the call log only; privileges follow this station's own settings
        answer = checkpw(call, password);
    }
    const std::int64_t now = ClockMs();
    if (answer != 0) {
        // The right password: the address is the operator's, its failures with the call sign go.
        RememberKnown(call, addr, now);
        const auto src = s_sources.find(addr);
        if (src != s_sources.end()) src->second.calls.erase(account);
        s_lastfailures = 0;
    }
    if (answer == 1) {
        PromotePending(s);
        return PendingAfter::Promoted;
    }
    if (answer == 2) {
        int minutes = 1;
        const std::string payload = InUsePayload(&minutes);
        RefusePending(s, RMT_IN_USE, payload.data(), static_cast<int>(payload.size()));
        WriteTrace(strprintf("send in use length %d, connect %d", static_cast<int>(payload.size()), minutes));
        // The operator gets a minute from the first arrival: idleness alone on the radio does not count.
        if (taken && !s_someonewaiting) {
            s_someonewaiting = true;
            s_serveridle = 0;
            WriteTrace(strprintf("%s waits for the radio", call.c_str()));
        }
        return PendingAfter::Stays;
    }
    if (answer == 0) {
        s_lastfailures = RecordFailure(addr, account, lane, now);
        WriteTrace(strprintf("failed log-in %d in a row; next check in %d s", s_lastfailures,
                             RemoteLoginPause(s_lastfailures)));
    }
    RefusePending(s, RMT_BAD_PASSWORD, nullptr, 0);
    return PendingAfter::Stays;
}

// Checks the waiting log-ins of the call sign's entry while its turn for new addresses is there: the one
// from the address that first connected last goes first. Returns what became of s.
PendingAfter ServeWaiting(const std::string& account, SOCKET s) {
    PendingAfter mine = FindPending(s) ? PendingAfter::Stays : PendingAfter::Gone;
    for (;;) {
        const std::int64_t now = ClockMs();
        if (now < AccountFor(account, now).nextNew) break;
        Pending* best = nullptr;
        for (Pending& q : s_pending)
            if (q.waiting && !q.closing && q.account == account && (best == nullptr || q.seen > best->seen))
                best = &q;
        if (best == nullptr) break;
        const SOCKET b = best->s;
        best->waiting = false;
        const int cls = best->loginClass;
        const std::string call = best->call;
        std::string password;
        password.swap(best->password);
        PendingAfter after;
        // Another connection of its address may have failed with the call sign meanwhile.
        if (const Failures* f = SourceFailures(best->addr, account, now))
            after = RefuseUnchecked(b, strprintf("log-in of %s refused unchecked: %d failed log-ins", call.c_str(),
                                                 f->count));
        else
            after = CheckLogin(b, cls, call, password, account, Lane::New);
        if (b == s) mine = after;
        if (after == PendingAfter::Promoted && b != s && FindPending(s) == nullptr) mine = PendingAfter::Gone;
    }
    return mine;
}

PendingAfter PendingLogin(SOCKET s, const RemoteMessage& m) {
    Pending* p = FindPending(s);
    if (p == nullptr) return PendingAfter::Gone;
    if (p->waiting) {
        WriteTrace("a further log-in while one waits ignored");
        return PendingAfter::Stays;
    }
    int cls = 0;
    std::string call, password;
    if (!ParseRemoteLogin(m.payload, m.len, &cls, &call, &password)) {
        WriteTrace("malformed log-in, link closed");
        DropPending(s);
        return PendingAfter::Gone;
    }
    const std::uint32_t addr = p->addr;
    const std::int64_t now = ClockMs();
    const std::string account = AccountOf(call);
    const Failures* mine = SourceFailures(addr, account, now);
    s_lastfailures = mine ? mine->count : 0;
    if (mine && now < mine->nextCheck)
        return RefuseUnchecked(
            s, strprintf("log-in of %s refused unchecked: %d failed log-ins", call.c_str(), mine->count));
    if (IsKnown(call, addr)) return CheckLogin(s, cls, call, password, account, Lane::Known);
    const Account& a = AccountFor(account, now);
    const auto src = s_sources.find(addr);
    const std::int64_t seen = src != s_sources.end() ? src->second.firstSeen : now;
    // New to the call sign: no failure with it, and first connected after the last failed check of an
    // address new to it. A crowd that connected before that check is not new any more, whatever it has
    // tried since.
    const bool isNew = mine == nullptr && (!a.newFailed || seen > a.lastNewFailure);
    if (!isNew) {
        if (now < a.failures.nextCheck)
            return RefuseUnchecked(s, strprintf("log-in of %s refused unchecked: %d failed log-ins of the call sign",
                                                call.c_str(), a.failures.count));
        return CheckLogin(s, cls, call, password, account, Lane::Repeat);
    }
    // In line with the other new addresses.
    p->waiting = true;
    p->loginClass = cls;
    p->call = call;
    p->password = password;
    p->account = account;
    p->seen = seen;
    const PendingAfter after = ServeWaiting(account, s);
    if (after == PendingAfter::Stays) {
        if (const Pending* still = FindPending(s); still && still->waiting) {
            WriteTrace(strprintf("log-in of %s waits for the call sign's turn", call.c_str()));
            ArmPendingTimer();
        }
    }
    return after;
}

PendingAfter PendingMessage(SOCKET s, const RemoteMessage& m) {
    WriteTrace(strprintf("from partner msgtype %d", m.type));
    if (!RemotePayloadLengthOk(m.type, RemoteDirection::ToServer, m.len)) {
        WriteTrace(strprintf("message type %d of %d bytes refused, link closed", m.type, m.len));
        DropPending(s);
        return PendingAfter::Gone;
    }
    if (!PreLoginType(m.type, true)) {
        WriteTrace(strprintf("message type %d before log-in, link closed", m.type));
        DropPending(s);
        return PendingAfter::Gone;
    }
    switch (m.type) {
        case RMT_LOGIN:
            return PendingLogin(s, m);
        case RMT_LOGOFF:
            DropPending(s);
            return PendingAfter::Gone;
        default:  // a keep-alive: the allowance runs on
            return PendingAfter::Stays;
    }
}

void ReportDroppedCommands() {
    if (s_droppedcommands == 0) return;
    WriteTrace(strprintf("%d client radio commands dropped: the radio takes them slower than they come",
                         s_droppedcommands));
    s_droppedcommands = 0;
}

// Screens a client command for the radio and hands it on. Behind a pause of the radio it waits as a step
// of its own, counted, so that it can be dropped when the client has gone meanwhile.
void ServerRadioData(const RemoteMessage& m) {
    if (s_linkending) return;  // read after the client's log-off or loss
    if (!RemoteCommandAllowed(m.payload, m.len)) return;
    // Not counted as activity: a client's polls of the radio run whether or not anyone operates it.
    WriteTrace(strprintf("client radio command of %d bytes", m.len));
    // A radio a client keyed this way is released when the program ends.
    if (RemoteCommandTransmits(m.payload, m.len)) g_keyedbycommand = 1;
    if (!UiStepsHolding()) {
        ReportDroppedCommands();
        SendToRadioActual(m.payload, m.len);
        return;
    }
    if (s_waitingcommands >= kMaxWaitingCommands) {
        if (s_droppedcommands++ == 0)
            WriteTrace(
                strprintf("client radio command dropped: %d waiting for the radio", s_waitingcommands));
        return;
    }
    ++s_waitingcommands;
    const std::uint64_t link = s_linknumber;
    std::string command(m.payload, static_cast<size_t>(m.len));
    UiThen([command = std::move(command), link] {
        if (link != s_linknumber) return;  // its client has gone
        --s_waitingcommands;
        ReportDroppedCommands();
        SendToRadioActual(command.data(), static_cast<int>(command.size()));
    });
}

// The link has ended (or the server has shut its client out): what the client left waiting for the radio
// is not sent, nor anything it sends from now.
void ForgetWaitingCommands() {
    if (s_waitingcommands > 0)
        WriteTrace(strprintf("%d client radio commands not sent: the link has ended", s_waitingcommands));
    ReportDroppedCommands();
    ++s_linknumber;
    s_waitingcommands = 0;
    s_linkending = true;
}

void ServerKeys(const RemoteMessage& m) {
    g_mode = MODE_CW;
    if (g_mainwin && !g_k1elkeyer) g_mainwin->ShowModePanels();
    if (!RemoteTransmitAllowed()) {
        WriteTrace("remote CW refused: no transmit privilege here");
        return;
    }
    NoteRemoteActivity();
    for (int i = 0; i < m.len; ++i)
        if (g_mainwin) g_mainwin->OnChar(static_cast<unsigned char>(m.payload[i]), 1, 0);
}

void ServerMessage(const RemoteMessage& m) {
    if (!RemotePayloadLengthOk(m.type, RemoteDirection::ToServer, m.len)) {
        WriteTrace(strprintf("message type %d of %d bytes refused, link closed", m.type, m.len));
        CloseRemoteLink(-1);
        return;
    }
    if (!g_remoteaccepted && !PreLoginType(m.type, true)) {
        WriteTrace(strprintf("message type %d before log-in, link closed", m.type));
        CloseRemoteLink(-1);
        return;
    }
    switch (m.type) {
        case RMT_RADIO_DATA:
            ServerRadioData(m);
            break;
        case RMT_KEYS:
            ServerKeys(m);
            break;
        case RMT_KEEPALIVE:
            break;
        case RMT_LOGOFF:
            CloseRemoteLink(-1);
            break;
        case RMT_LOGIN:
            // Only newcomers log in; the link is the logged-in operator's.
            WriteTrace("log-in on an accepted link ignored");
            break;
        default:
            FromClient(m.payload, m.len, m.type);
            break;
    }
}

// ---- client ----

void ClientNotice(bool* once, const std::string& text) {
    if (once) {
        if (*once) return;
        *once = true;
    }
    // The one-second check shows some of these: a notice keeps the timers going while it is up.
    platform::ShowNotice(nullptr, text, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void ClientAccepted(const RemoteMessage& m) {
    const int secs = static_cast<unsigned char>(m.payload[0]);
    s_keepalivems = secs >= 5 && secs <= 200 ? static_cast<DWORD>(secs) * 1000 : 20000;
    MessageBeep(MB_ICONEXCLAMATION);
    ArmTimeout(s_keepalivems);
    g_remoteaccepted = 1;
    ShowStatus("Connected");
    const std::int64_t now = Now();
    if (!(s_logofftime && now - s_logofftime < kResumeSeconds)) s_logonstart = now;
    if (!s_window) s_window = now;
    if (s_wasinuse) s_idlecheck = true;
    s_wasinuse = false;
    s_idle = 0;
    g_clientretry = 0;
    s_retrytext.clear();
    s_inusebox = false;
    KeyOffReceive();
    InitializeRadio();
    OnSwlChange();
}

void ClientMessage(const RemoteMessage& m) {
    WriteTrace("from server");
    if (!RemotePayloadLengthOk(m.type, RemoteDirection::ToClient, m.len)) {
        WriteTrace(strprintf("message type %d of %d bytes refused, link closed", m.type, m.len));
        CloseRemoteLink(-1);
        return;
    }
    if (!g_remoteaccepted && !PreLoginType(m.type, false)) {
        WriteTrace(strprintf("message type %d before log-in ignored", m.type));
        return;
    }
    switch (m.type) {
        case RMT_KEEPALIVE:
            break;
        case RMT_LOGOFF:
            CloseRemoteLink(-1);
            break;
        case RMT_HELLO: {
            const int version = static_cast<unsigned char>(m.payload[0]);
            if (version > kRemoteProtocolVersion) {
                g_remotelogon = 0;
                s_giveup = !g_multiclient;
                CloseRemoteLink(-1);
                ClientNotice(nullptr, strprintf("The radio server speaks version %d of the remote link; this "
                                                "program knows only version %d.\nThis program is older than "
                                                "the server and must be upgraded.\n",
                                                version, kRemoteProtocolVersion));
                return;
            }
            SendLogin();
            break;
        }
        case RMT_IN_USE: {
            std::string call;
            int minutes = 0;
            if (!ParseRemoteInUse(m.payload, m.len, &call, &minutes)) {
                WriteTrace("malformed in-use message, link closed");
                CloseRemoteLink(-1);
                return;
            }
            WriteTrace(strprintf("in use by %s for %d minutes", call.c_str(), minutes));
            s_retrytext =
                strprintf("Retrying once a minute, in use by %s for %d minutes\n", call.c_str(), minutes);
            g_clientretry = 60;
            s_wasinuse = true;
            CloseRemoteLink(-1);
            ClientNotice(&s_inusebox, strprintf("Radio is already in use by %s for %d minutes\nProgram will "
                                                "keep trying to connect once a minute.\n",
                                                call.c_str(), minutes));
            break;
        }
        case RMT_BAD_PASSWORD: {
            const bool wasAccepted = g_remoteaccepted != 0;
            WriteTrace(wasAccepted ? "server being shut down" : "password refused by the server");
            g_remotelogon = 0;
            s_giveup = !g_multiclient;
            CloseRemoteLink(-1);
            ClientNotice(nullptr, wasAccepted ? "Server being shutdown.\n" : "Password is not valid.\n");
            break;
        }
        case RMT_ACCEPTED:
            ClientAccepted(m);
            break;
        default:
            FromServer(m.payload, m.len, m.type);
            break;
    }
}

// The operator's own doings on a client (a retune, a mode, a key, CW) end its idle count; its polls of the
// radio do not.
std::string s_laststate;
void NoteClientActivity(int type, const char* payload, int len) {
    if (type == RMT_KEYS || (type == RMT_PTT && len == 1 && payload[0] == 1)) s_idle = 0;
    if (type == RMT_FREQ_MODE && len >= 27) {
        const std::string state(payload, 27);  // frequencies, modes and split; not the keyer bytes
        if (state != s_laststate) s_idle = 0;
        s_laststate = state;
    }
}

void HandleMessage(const RemoteMessage& m) {
    WriteTrace(strprintf("from partner msgtype %d", m.type));
    if (g_radioserver)
        ServerMessage(m);
    else
        ClientMessage(m);
}

// Bytes of the link as they arrive, joined into messages and handled until the link closes.
void TakeLinkBytes(const char* data, int len) {
    const SOCKET link = s_link;
    while (len > 0 && s_link == link) {
        RemoteMessage m;
        const auto step = s_reader.Next(&data, &len, &m);
        if (step == RemoteFrameReader::Step::BadLength) {
            WriteTrace(strprintf("Bad length %d", s_reader.badLength()));
            CloseRemoteLink(-1);
            break;
        }
        if (step == RemoteFrameReader::Step::Message) HandleMessage(m);
    }
}

// Reads what the link holds and handles each whole message, until the socket is drained, the link
// closed by a message or a notice's share read: what is left brings the next notice, after the window's
// other work.
void ReadRemoteMessage() {
    if (s_reading) return;  // a message box of a handler runs the loop; its notices wait for this one
    s_reading = true;
    char buf[kReadChunk];
    for (int chunks = 0; s_link != INVALID_SOCKET && chunks < kReadChunksPerNotice; ++chunks) {
        const ssize_t n = ::recv(s_link, buf, sizeof buf, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                WriteTrace(strprintf("lasterror %d", errno));
                CloseRemoteLink(-1);
            }
            break;
        }
        WriteTrace(
            strprintf("cs recv length %d, lenbuf %d, offset %d", static_cast<int>(n), s_reader.wanted(), 0));
        if (n == 0) {
            CloseRemoteLink(-1);
            break;
        }
        // Before a log-in the server's allowance runs on; afterwards every block restarts the time-out.
        if (g_remoteaccepted || !g_radioserver)
            ArmTimeout(g_radioserver ? static_cast<DWORD>(g_socktimeout) : s_keepalivems);
        TakeLinkBytes(buf, static_cast<int>(n));
    }
    s_reading = false;
}

// Reads what a newcomer sent: its log-in, keep-alives or a log-off. Once it has logged in, the rest is
// the link's.
void ReadPending(SOCKET s) {
    char buf[kReadChunk];
    for (;;) {
        Pending* p = FindPending(s);
        if (p == nullptr) return;
        const ssize_t n = ::recv(s, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n <= 0) {
            DropPending(s);
            return;
        }
        if (p->closing) continue;  // answered: what it sends now is not read
        const char* data = buf;
        int left = static_cast<int>(n);
        while (left > 0) {
            p = FindPending(s);
            if (p == nullptr || p->closing) break;
            RemoteMessage m;
            const auto step = p->reader.Next(&data, &left, &m);
            if (step == RemoteFrameReader::Step::BadLength) {
                WriteTrace(strprintf("Bad length %d", p->reader.badLength()));
                DropPending(s);
                return;
            }
            if (step != RemoteFrameReader::Step::Message) continue;
            const PendingAfter after = PendingMessage(s, m);
            if (after == PendingAfter::Gone) return;
            if (after == PendingAfter::Promoted) {
                TakeLinkBytes(data, left);
                ReadRemoteMessage();
                return;
            }
        }
    }
}

void ServerListen() {
    RemoteInit();
    s_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s_listen == INVALID_SOCKET) {
        WriteTrace("socket failed");
        return;
    }
    const int one = 1;
    ::setsockopt(s_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(static_cast<uint16_t>(g_tcpport));
    if (::bind(s_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        WriteTrace(strprintf("bind failed, lasterror %d", errno));
        CloseSocket(s_listen);
        return;
    }
    WSAAsyncSelect(s_listen, NetWindow()->GetSafeHwnd(), WM_SOCK_REMOTE, FD_ACCEPT);
    // As deep a queue as the system allows: connections arriving in a crowd wait there for their turn
    // instead of being turned away and tried again seconds later.
    const int rc = ::listen(s_listen, SOMAXCONN);
    WriteTrace(strprintf("Listen completed rc %d", rc));
    g_remotestate = 2;
    ShowStatus("Waiting for Connection");
}

size_t PendingFrom(std::uint32_t addr) {
    size_t n = 0;
    for (const Pending& p : s_pending) n += p.addr == addr;
    return n;
}

bool NeedsRoom(std::uint32_t addr) {
    return s_pending.size() >= kMaxPending || PendingFrom(addr) >= kMaxPendingPerAddress;
}

// The largest number of waiting connections from one address. Run for every connection of a crowd: it
// works in a buffer kept from call to call.
size_t MostFromOneAddress() {
    static std::vector<std::uint32_t> addrs;
    addrs.clear();
    for (const Pending& p : s_pending) addrs.push_back(p.addr);
    std::sort(addrs.begin(), addrs.end());
    size_t most = 0;
    for (size_t i = 0; i < addrs.size();) {
        size_t j = i;
        while (j < addrs.size() && addrs[j] == addrs[i]) ++j;
        most = std::max(most, j - i);
        i = j;
    }
    return most;
}

// Whether connection a gives up its place before b: one from an address known for a call sign goes last;
// else the one whose address first connected earlier (a crowd that has been at it for a while goes before
// an address that came after it); else the older connection.
bool GoesBefore(const Pending& a, const Pending& b) {
    const bool ka = IsKnownForAny(a.addr), kb = IsKnownForAny(b.addr);
    if (ka != kb) return kb;
    const auto sa = s_sources.find(a.addr), sb = s_sources.find(b.addr);
    const std::int64_t fa = sa != s_sources.end() ? sa->second.firstSeen : 0;
    const std::int64_t fb = sb != s_sources.end() ? sb->second.firstSeen : 0;
    return fa < fb;
}

// The waiting connection that gives up its place to a newcomer from addr: an answered one first; else
// one from the same address when that address has its share (a stranger reconnecting pushes out only its
// own); else one from an address with the most waiting. Among those, as GoesBefore says.
std::list<Pending>::iterator ChooseVictim(std::uint32_t addr) {
    for (auto it = s_pending.begin(); it != s_pending.end(); ++it)
        if (it->closing) return it;
    static std::unordered_map<std::uint32_t, size_t> counts;  // kept from call to call: run for a crowd
    counts.clear();
    size_t most = 0;
    for (const Pending& p : s_pending) most = std::max(most, ++counts[p.addr]);
    const bool ownShare = counts[addr] >= kMaxPendingPerAddress;
    auto victim = s_pending.end();
    for (auto it = s_pending.begin(); it != s_pending.end(); ++it) {
        if (ownShare ? it->addr != addr : counts[it->addr] != most) continue;
        if (victim == s_pending.end() || GoesBefore(*it, *victim)) victim = it;
    }
    return victim;
}

// Before a newcomer from addr joins a full set (or one full for its address), one of the waiting gives up
// its place. What that one has sent is read first, so that a log-in that has arrived is answered or
// takes its place in line before the choice is made again. False when a log-in read here took the radio
// and no further connection is to be taken.
bool MakeRoomForNewcomer(std::uint32_t addr) {
    while (NeedsRoom(addr)) {
        const auto victim = ChooseVictim(addr);
        if (victim == s_pending.end()) return true;
        const SOCKET v = victim->s;
        if (!victim->closing && !victim->waiting) {
            ReadPending(v);
            if (s_listen == INVALID_SOCKET) return false;
            const Pending* still = FindPending(v);
            if (still == nullptr || still->closing || still->waiting) continue;  // chosen again
        }
        WriteTrace("newcomer dropped for a later one");
        for (auto it = s_pending.begin(); it != s_pending.end(); ++it) {
            if (it->s != v) continue;
            CloseSocket(it->s);
            s_pending.erase(it);
            break;
        }
    }
    return true;
}

// Whether a newcomer from addr is closed at once, unanswered: all places are taken, none by an answered
// connection, and its address already has as many waiting as any other (so it would only push out one
// of the same standing). A crowd from many addresses is so turned away at the cost of an accept, and
// the queue of the listening socket drains fast; a newcomer from an address with fewer waiting still
// takes a place, and one from an address at its own limit takes the place of its own oldest.
bool WaitsItsTurn(std::uint32_t addr) {
    if (s_pending.size() < kMaxPending) return false;
    const size_t mine = PendingFrom(addr);
    if (mine >= kMaxPendingPerAddress) return false;
    for (const Pending& p : s_pending)
        if (p.closing) return false;
    return mine >= MostFromOneAddress();
}

// Takes one connection from the listening socket's queue; false when the queue is empty or no further
// connection is to be taken.
bool AcceptOne() {
    sockaddr_in peer{};
    socklen_t plen = sizeof peer;
    const SOCKET s = ::accept4(s_listen, reinterpret_cast<sockaddr*>(&peer), &plen, SOCK_CLOEXEC);
    if (s == INVALID_SOCKET) {
        const int err = errno;
        if (err == EAGAIN || err == EWOULDBLOCK) return false;
        WriteTrace(strprintf("accept skt %d, lasterror %d", s, err));
        return err == EINTR || err == ECONNABORTED;  // the next one may be there
    }
    // Every arrival counts: a crowd is seen before an operator who comes after it, whether or not it is
    // let wait.
    SeeSource(peer.sin_addr.s_addr, ClockMs());
    if (WaitsItsTurn(peer.sin_addr.s_addr)) {
        ::close(s);
        WriteTrace("newcomer closed: as many wait from its address as from any other");
        return true;
    }
    const int one = 1;
    const int rc = ::setsockopt(s, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
    if (g_remotestate == 3 && g_remoteaccepted)
        WriteTrace(strprintf("setsockopt3 rc %d, extra connection", rc));
    else
        WriteTrace(strprintf("setsockopt1 rc %d, we are connected", rc));
    if (!MakeRoomForNewcomer(peer.sin_addr.s_addr)) {
        // A newcomer logged in meanwhile and took the radio with nobody else let in.
        ::close(s);
        return false;
    }
    s_pending.emplace_back();
    Pending& p = s_pending.back();
    p.s = s;
    p.addr = peer.sin_addr.s_addr;
    // However long "SOCK TIMEOUT", a newcomer gets at most the log-in deadline.
    const std::int64_t allowance = g_socktimeout > 0 && g_socktimeout < static_cast<int>(kLoginDeadlineMs)
                                       ? g_socktimeout
                                       : static_cast<std::int64_t>(kLoginDeadlineMs);
    p.deadline = platform::ClockNowMs() + allowance;
    WSAAsyncSelect(s, NetWindow()->GetSafeHwnd(), WM_SOCK_REMOTE, FD_READ | FD_CLOSE);
    const char version = kRemoteProtocolVersion;
    SendOn(s, RMT_HELLO, &version, 1);
    return s_listen != INVALID_SOCKET;
}

// Takes what the listening socket's queue holds, up to a share per notice: connections arriving in a
// crowd are taken in few turns of the window, not one turn each, so that one arriving behind them is
// soon answered.
void ServerAccept() {
    for (int n = 0; n < kAcceptsPerNotice && s_listen != INVALID_SOCKET; ++n)
        if (!AcceptOne()) break;
    ArmPendingTimer();
}

// The server's one-second check of the present user's time limits (multi-client).
void ServerTimeLimits() {
    if (!g_multiclient || !g_remoteaccepted || s_presentuser.empty()) return;
    const std::int64_t now = Now();
    CallTime& t = s_calls[s_presentuser];
    RollWindow(t, now);
    const std::int64_t session = SessionSeconds(t, now);
    ++s_serveridle;
    const char* why = nullptr;
    if (session > kSessionSeconds)
        why = "an hour";
    else if (t.accum + session > kDayLimitSeconds)
        why = "three hours in a day";
    else if (s_someonewaiting && s_serveridle >= kIdleSeconds)
        why = "idle while another station waits";
    if (!why) return;
    WriteTrace(strprintf("%s logged off by the server: %s", s_presentuser.c_str(), why));
    if (session > kSessionSeconds || t.accum + session > kDayLimitSeconds) t.lockUntil = now + kLockSeconds;
    sendtopartner(nullptr, 0, RMT_LOGOFF);
    const SOCKET link = s_link;
    UiPause(100);
    UiThen([link] {
        if (s_link == link) CloseRemoteLink(-1);
    });
}

// The client's log-on limits of multi-client operation, checked before it connects.
bool ClientMayConnect() {
    const std::int64_t now = Now();
    if (s_lockuntil > now && !g_remoteaccepted) {
        ClientNotice(&s_lockbox,
                     "You have not been logged off for at least 30 minutes.\nLog in not allowed.\nExit the "
                     "program and try again later.");
        return false;
    }
    if (s_window && now - s_window > kDaySeconds) {
        s_window = 0;
        s_accum = 0;
    }
    if (s_accum > kDayLimitSeconds) {
        ClientNotice(&s_daybox,
                     "You have been logged on for more than 3 hours during the last 24 hours.\nLog in not "
                     "allowed.\nExit the program and try again later.");
        return false;
    }
    return true;
}

void ClientConnect() {
    // No server address is assumed: the link stays off until one is configured.
    static bool s_toldnoaddress = false;
    if (g_tcpradioip.empty()) {
        if (!s_toldnoaddress) {
            WriteTrace("no server address (\"TCP RADIO IP\"): the remote link stays off");
            ShowStatus("No Server Address");
            s_toldnoaddress = true;
        }
        return;
    }
    RemoteInit();
    if (g_remoteswitch && s_local == INVALID_SOCKET) CreateLocalUdpSocket();
    std::uint32_t addr = 0;
    // A name still being looked up is connected to by the poll after its answer.
    if (!s_serverlookup.Ready(g_tcpradioip, NetWindow()->GetSafeHwnd(), WM_REMOTE_HOST_FOUND, "server",
                              &addr))
        return;
    s_link = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s_link == INVALID_SOCKET) {
        WriteTrace("socket failed");
        return;
    }
    WriteTrace(strprintf("radio ip %08lx", static_cast<unsigned long>(ntohl(addr))));
    s_reader.Reset();
    WSAAsyncSelect(s_link, NetWindow()->GetSafeHwnd(), WM_SOCK_REMOTE_CONNECT, FD_CONNECT);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = addr;
    a.sin_port = htons(static_cast<uint16_t>(g_tcpport));
    WriteTrace("starting connect");
    const int rc = ::connect(s_link, reinterpret_cast<sockaddr*>(&a), sizeof a);
    const int err = errno;
    WriteTrace("back from connect");
    ShowStatus("Trying to Connect");
    g_remotestate = 2;
    if (rc != 0 && err != EINPROGRESS) {
        WriteTrace(strprintf("client connect failed rc %d, lasterror %d", rc, err));
        CloseSocket(s_link);
        g_remotestate = 1;
    }
}

// The client's one-second check of its multi-client session.
void ClientSessionLimits() {
    const std::int64_t now = Now();
    if (!g_remoteaccepted) {
        if (!s_logofftime || now - s_logofftime > kResumeSeconds) {
            s_logonstart = 0;
            if (s_logofftime && now - s_logofftime > kResumeSeconds) s_logofftime = 0;
        }
        return;
    }
    if (!s_logonstart) return;
    const std::int64_t on = now - s_logonstart;
    if (on > kSessionSeconds) {
        g_remotelogon = 0;
        g_remotesessionover = 1;
        s_lockuntil = now + kLockSeconds;
        CloseRemoteLink(-1);
        ClientNotice(nullptr, "You have been logged on for an hour now.\nYou are now being logged off.\n");
        return;
    }
    if (on >= kWarnFromSeconds && on <= 3599 && !s_warned) {
        s_lockuntil = now + kLockSeconds;
        ClientNotice(
            &s_warned,
            "You have been logged on for almost an hour now.\nYou will be logged off in one minute.\n");
        return;
    }
    if (s_idlecheck && ++s_idle >= kIdleSeconds) {
        g_remotelogon = 0;
        CloseRemoteLink(-1);
        ClientNotice(nullptr, "No activity for the past 60 seconds.\nYou are now being logged off.\n");
    }
}

}  // namespace

// ---- shared entry points ----

void RemoteInit() {
    if (s_inited) return;
    WSADATA d;
    WSAStartup(MAKEWORD(1, 1), &d);
    s_inited = true;
    if (g_remotestate == 0) g_remotestate = 1;
    WriteTrace("socket init worked");
}

int RemoteLoginFailures() { return s_lastfailures; }

int RemoteLoginPause(int failures) {
    if (failures <= 0) return 0;
    const int shift = failures - 1 > 9 ? 9 : failures - 1;
    const int secs = 1 << shift;
    return secs > kMaxLoginPause ? kMaxLoginPause : secs;
}

const std::string& RemotePresentUser() { return s_presentuser; }

void NoteRemoteActivity() {
    s_serveridle = 0;
    s_idle = 0;
}

void sendtopartner(const char* payload, int len, int type) {
    // The server shuts its client out (it is closing): what that client left waiting for the radio goes no
    // further, whatever waits ahead of this message.
    if (g_radioserver && type == RMT_BAD_PASSWORD && g_remoteaccepted && s_link != INVALID_SOCKET)
        ForgetWaitingCommands();
    if (UiStepsHolding() && len >= 0 && len < kRemoteMaxLength && (len == 0 || payload != nullptr)) {
        // Behind a pause of the link (or of the radio): sent in the order it was given.
        std::string later = len > 0 ? std::string(payload, static_cast<size_t>(len)) : std::string();
        UiThen([later, type] {
            sendtopartner(later.empty() ? nullptr : later.data(), static_cast<int>(later.size()), type);
        });
        return;
    }
    if (s_link == INVALID_SOCKET || g_remotestate != 3) return;
    if (len < 0 || len > kRemoteMaxLength - 1 || (len > 0 && payload == nullptr)) {
        WriteTrace(strprintf("message of %d bytes not sent", len));
        return;
    }
    // Nothing of the station goes to a client that has not logged in, and a client sends nothing but its
    // log-in until it is accepted.
    if (!g_remoteaccepted && !PreLoginType(type, !g_radioserver)) return;
    if (g_trace_level > 1) {
        WriteTrace(strprintf("sendtopartner length %d, type %d", len, type));
        if (IsSecretType(type))
            WriteTrace(
                strprintf("%slength %d %s", g_radioserver ? "to client " : "to server ", len, kSecretMask));
        else
            TraceDump(g_radioserver ? "to client " : "to server ", payload, len);
    }
    if (!g_radioserver) NoteClientActivity(type, payload, len);
    unsigned char head[3];
    RemoteHeader(type, len, head);
    if (!SendAll(s_link, reinterpret_cast<const char*>(head), 3)) {
        const int err = errno;
        WriteTrace(strprintf("bad length send rc %04x, lasterror %d", 0xFFFF, err));
        if (err == ECONNABORTED || err == EPIPE || err == ECONNRESET) CloseRemoteLink(-3);
        return;
    }
    if (len > 0 && !SendAll(s_link, payload, len))
        WriteTrace(strprintf("bad send rc %04x, lasterror %d", 0xFFFF, errno));
}

void SendKeepAlive() { sendtopartner(nullptr, 0, RMT_KEEPALIVE); }

void SendLogin() {
    std::string p(1, static_cast<char>(g_licenseclass));
    std::string call = g_callsign;
    for (char& c : call)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    p += call;
    p += '\0';
    p += g_multipassword;
    p += '\0';
    sendtopartner(p.data(), static_cast<int>(p.size()), RMT_LOGIN);
}

LRESULT OnSockRemote(WPARAM wParam, LPARAM lParam) {
    const SOCKET s = static_cast<SOCKET>(wParam);
    const WORD event = WSAGETSELECTEVENT(lParam);
    if (g_radioserver) {
        if (s == s_listen && (event & FD_ACCEPT)) {
            ServerAccept();
            return 1;
        }
    }
    if (s == s_link && s_link != INVALID_SOCKET)
        ReadRemoteMessage();
    else if (g_radioserver && FindPending(s) != nullptr)
        ReadPending(s);
    return 1;
}

void RemoteHandleMessage(const RemoteMessage& m) { HandleMessage(m); }

void RemotePendingTimer() {
    // Log-ins whose call sign's turn has come are checked before any time to log in runs out.
    std::vector<std::string> turns;
    for (const Pending& p : s_pending)
        if (p.waiting && !p.closing && std::find(turns.begin(), turns.end(), p.account) == turns.end())
            turns.push_back(p.account);
    for (const std::string& account : turns) ServeWaiting(account, INVALID_SOCKET);
    const std::int64_t now = platform::ClockNowMs();
    for (auto it = s_pending.begin(); it != s_pending.end();) {
        if (it->deadline > now) {
            ++it;
            continue;
        }
        if (!it->closing) WriteTrace("sock timeout");  // its time to log in is over
        CloseSocket(it->s);
        it = s_pending.erase(it);
    }
    ArmPendingTimer();
}

void OnRemoteHostFound(WPARAM wParam, LPARAM lParam) {
    if (!s_serverlookup.Answer(wParam, lParam)) WriteTrace("stale host name answer dropped");
}

void OnSockRemoteConnect(WPARAM wParam, LPARAM lParam) {
    const SOCKET s = static_cast<SOCKET>(wParam);
    const WORD event = WSAGETSELECTEVENT(lParam);
    const WORD error = WSAGETSELECTERROR(lParam);
    WriteTrace(strprintf("Connect complete nID %d, direction %d", s, event));
    if (s != s_link || !(event & FD_CONNECT)) return;
    if (error != 0) {
        WriteTrace(strprintf("connect rc %d, lasterror %d", -1, error));
        CloseSocket(s_link);
        g_remotestate = 1;
        ShowStatus(s_retrytext.empty() ? "Lost Connection" : s_retrytext);
        return;
    }
    g_remotestate = 3;
    g_remoteaccepted = 0;
    ShowStatus(g_multiclient ? "Negotiating" : "Connected");
    ArmTimeout(static_cast<DWORD>(g_socktimeout > 0 ? g_socktimeout : 20000));
    s_keepalivems = static_cast<DWORD>(g_socktimeout > 0 ? g_socktimeout : 20000);
    const int one = 1;
    ::setsockopt(s_link, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
    WSAAsyncSelect(s_link, NetWindow()->GetSafeHwnd(), WM_SOCK_REMOTE, FD_READ | FD_CLOSE);
}

void RemoteServerPoll() {
    if (g_remotestate == 0 || g_remotestate == 1) {
        ServerListen();
        return;
    }
    if (g_remotestate == 3) ServerTimeLimits();
}

void RemoteClientPoll() {
    if (g_multipassword.empty()) {
        WriteTrace("No password, leaving sock");
        return;
    }
    if (s_giveup) return;
    if (g_remotestate == 3) {
        if (g_multiclient) ClientSessionLimits();
        if (s_link != INVALID_SOCKET) ReadRemoteMessage();
        return;
    }
    if (g_remotestate == 2) return;  // a connect is under way; its completion arrives as a notice
    if (g_clientretry > 0) {
        --g_clientretry;
        return;
    }
    if (g_multiclient && !ClientMayConnect()) return;
    ClientConnect();
}

void RemoteRecv() {
    if (s_link != INVALID_SOCKET) ReadRemoteMessage();
}

void RemoteLinkTimeout() {
    WriteTrace("sock timeout");
    CloseRemoteLink(-1);
}

static void CloseRemoteLinkNow();

void CloseRemoteLink(int reason) {
    if (reason >= 0) return;
    const SOCKET link = s_link;
    // Whenever the close itself comes, the client is gone from now: nothing more of it reaches the radio.
    if (g_radioserver && link != INVALID_SOCKET) ForgetWaitingCommands();
    if (UiStepsHolding()) {
        // A pause is under way (a log-off being read by the far end): this close follows it, and is
        // dropped when the link it meant has gone and another came meanwhile.
        UiThen([reason, link] {
            if (s_link == link) CloseRemoteLink(reason);
        });
        return;
    }
    if (g_operatorclient && !g_radioserver && g_multiclient && !g_remotelogon && reason != -3 &&
        s_link != INVALID_SOCKET && g_remotestate == 3) {
        // The server is given time to read the log-off before the link goes.
        sendtopartner(nullptr, 0, RMT_LOGOFF);
        UiPause(100);
        UiThen([link] {
            if (s_link == link) CloseRemoteLinkNow();
        });
        return;
    }
    CloseRemoteLinkNow();
}

static void CloseRemoteLinkNow() {
    const bool wasAccepted = g_remoteaccepted != 0;
    g_remoteaccepted = 0;
    if (g_radioserver) ForgetWaitingCommands();
    CloseSocket(s_link);
    s_reader.Reset();
    if (g_mainwin) g_mainwin->KillTimer(TIMER_SOCK_TIMEOUT);
    const std::int64_t now = Now();
    if (g_radioserver) {
        if (wasAccepted) {
            EndServerSession(now);
            WriteCallLog(0);
        }
        g_remoteclientconnected = 0;
        s_someonewaiting = false;
        if (g_multiclient && s_listen != INVALID_SOCKET) {
            g_remotestate = 2;
        } else {
            CloseSocket(s_listen);
            g_remotestate = 1;
        }
        KeyOffReceive();
        if (g_swlpanel) g_swlpanel->ShowWindow(SW_SHOW);
        ShowStatus(g_remotestate == 2 ? "Waiting for Connection" : "Lost Connection");
    } else {
        g_remotestate = 1;
        if (g_multiclient && wasAccepted) {
            if (s_logonstart) s_accum += now - s_logonstart;
            s_logofftime = now;
            if (s_window && now - s_window > kDaySeconds) {
                s_window = 0;
                s_accum = 0;
            }
        }
        if (!s_retrytext.empty())
            ShowStatus(s_retrytext);
        else
            ShowStatus(g_multiclient && !g_remotelogon ? "Logged Off" : "Lost Connection");
    }
    EndServerTransmit();
    WriteTrace(strprintf("send rc %04x", 0));
}

void RemoteLogOff() {
    if (g_remotestate == 3) {
        sendtopartner(nullptr, 0, RMT_LOGOFF);
        if (g_radioserver && g_remoteaccepted) {
            EndServerSession(Now());
            WriteCallLog(0);
        }
        if (!g_radioserver && g_remoteaccepted && s_logonstart) s_accum += Now() - s_logonstart;
    }
    g_remoteaccepted = 0;
    g_remotestate = 0;
    if (g_radioserver) ForgetWaitingCommands();
    ShowStatus("Logged Off");
    CloseSocket(s_link);
    CloseSocket(s_listen);
    CloseSocket(s_local);
    DropAllPending();
    if (g_mainwin) g_mainwin->KillTimer(TIMER_SOCK_TIMEOUT);
    if (s_inited) WSACleanup();
    s_inited = false;
}

void CallSaveTimeout() {
    WriteTrace("callsave timeout");
    if (!g_remoteaccepted) s_presentuser.clear();
}

int checkpw(const std::string& call, const std::string& password) {
    WriteTrace(strprintf("call %s, pw %s", call.c_str(), kSecretMask));
    if (!PasswordMatches(call, password)) return 0;
    if (!s_presentuser.empty() && s_presentuser != call) return 2;
    const std::int64_t now = Now();
    if (g_multiclient) {
        CallTime& t = s_calls[call];
        RollWindow(t, now);
        if (t.lockUntil > now) {
            WriteTrace(strprintf("log-in of %s refused: locked for %d more seconds", call.c_str(),
                                 static_cast<int>(t.lockUntil - now)));
            return 3;
        }
        if (t.accum >= kDayLimitSeconds) {
            WriteTrace(strprintf("log-in of %s refused: three hours used in the last day", call.c_str()));
            return 3;
        }
        // A log-in soon after a log-off continues the session it ended.
        if (t.lastLogoff && now - t.lastLogoff < kResumeSeconds && t.sessionStart) {
            // The session goes on from its start: what its log-off added to the day is taken back.
            t.accum -= t.lastLogoff - t.sessionStart;
            if (t.accum < 0) t.accum = 0;
        } else {
            t.sessionStart = now;
        }
    }
    if (s_presentuser.empty()) s_userstart = now;
    if (g_mainwin) g_mainwin->KillTimer(TIMER_CALLSAVE);
    s_presentuser = call;
    s_clientclass = s_loginclass;
    ShowStatus(strprintf("Connected to %s", call.c_str()));
    WriteCallLog(1);
    return 1;
}

void WriteCallLog(int on) {
    if (s_presentuser.empty()) return;
    const int event = on ? 1 : 0;
    if (s_lastlogcall == s_presentuser && s_lastlogevent == event) return;
    s_lastlogcall = s_presentuser;
    s_lastlogevent = event;
    AppendCallLog(s_presentuser + " license class " + ClassName(s_clientclass) +
                  (on ? ", logged on at " : ", logged off at ") + UtcText() + "\n");
    if (!on && g_mainwin) g_mainwin->SetTimer(TIMER_CALLSAVE, 30000);
}

void LogTransmitToCallLog(int on) {
    const int state = on ? 1 : 0;
    if (state == s_lasttxlogged) return;
    s_lasttxlogged = state;
    const bool split = g_swlpanel ? g_swlpanel->Split() != 0 : g_split != 0;
    const double f = split ? OPP_radio_freq : radio_freq;
    const int watts = (g_amp_type && g_a87oper) ? 1500 : g_watts;
    AppendCallLog(
        strprintf("Freq %6.3f, Mode %s, Power %d,", f, ModeNameOf(split ? g_modeb : g_mode), watts) +
        (on ? " transmit start " : " transmit stop ") + UtcText() + "\n");
}

void CreateLocalUdpSocket() {
    s_local = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s_local == INVALID_SOCKET) {
        WriteTrace("socket 6 failed");
        return;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(g_switchport));
    if (::bind(s_local, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        WriteTrace("bind 6 failed");
        CloseSocket(s_local);
        return;
    }
    unsigned long on = 1;
    WriteTrace(strprintf("ioctlsocket 6 rc %d", ioctlsocket(s_local, FIONBIO, &on)));
    WSAAsyncSelect(s_local, NetWindow()->GetSafeHwnd(), WM_SOCK_LOCAL_UDP, FD_READ);
}

LRESULT OnSock6(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    WriteTrace("OnSock6 called");
    char buf[512];
    while (s_local != INVALID_SOCKET) {
        const ssize_t n = ::recv(s_local, buf, sizeof buf, 0);
        if (n < 0) break;
        WriteTrace(strprintf("sock 6 recv length %d", static_cast<int>(n)));
        if (n >= 3) sendtopartner(buf, 3, RMT_LOCAL_UDP);
    }
    WriteTrace("OnSock6 exited");
    return 1;
}
