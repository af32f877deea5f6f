/*
 * Plays a CAT radio on a pseudo-terminal's master. Pump, called by a test or by ThreadMain,
 * buffers incoming bytes, cuts them into commands at each ";" and hands them to Handle, which
 * changes the radio's state or calls Reply. Reply then sends the text through WriteOut, holds it
 * until Release, or drops it. Pump keeps m_mutex locked throughout, so whatever it calls must not
 * lock it again. The ZZ values, the display and the unknown commands have m_statemutex, which may
 * be taken inside m_mutex, never the other way round.
 */
#include "peers/pty_radio.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "peers/pty_line.h"

namespace peers {

// Each failed step leaves m_master at -1 and returns early, so ok() is false and Pump and WriteOut
// do nothing. The default ID answer is chosen only once the terminal exists.
PtyRadio::PtyRadio(Family family) : m_family(family) {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0) return;
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    char name[128] = {};
    if (::ptsname_r(m_master, name, sizeof name) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_path = name;
    LineOpened(m_master, m_path);
    // Raw on the radio's side too, so that nothing is echoed or translated.
    const int slave = ::open(name, O_RDWR | O_NOCTTY);
    if (slave >= 0) {
        termios t{};
        ::tcgetattr(slave, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave, TCSANOW, &t);
        ::close(slave);
    }
    switch (family) {
        case Family::Kenwood:
            m_idreply = "ID021;";
            break;
        case Family::Elecraft:
            m_idreply = "ID017;";
            break;
        case Family::Yaesu:
            m_idreply = "ID0670;";
            break;
        case Family::PowerSdr:
            m_idreply = "ID019;";
            break;
    }
}

PtyRadio::~PtyRadio() {
    // The thread polls and reads m_master, so it is joined before the descriptor is unregistered
    // and closed.
    Stop();
    LineClosed(m_master);
    if (m_master >= 0) ::close(m_master);
    if (m_reserve >= 0) ::close(m_reserve);
}

void PtyRadio::Start() {
    // The exchange turns a second Start into a no-op; assigning over a std::thread that is still
    // joinable would end the program.
    if (m_run.exchange(true)) return;
    m_thread = std::thread([this] { ThreadMain(); });
}

void PtyRadio::Stop() {
    // Only the call that flips the flag joins. The thread notices after its current turn, a poll
    // of at most 5 ms and one Pump; since Pump needs m_mutex, Stop must not be called with it
    // held.
    if (!m_run.exchange(false)) return;
    if (m_thread.joinable()) m_thread.join();
}

void PtyRadio::ThreadMain() {
    while (m_run.load()) {
        int fd;
        {
            // The descriptor is copied under the lock but polled without it, so other threads are
            // not held up during the wait. Pump locks again and checks m_master itself, in case
            // Unplug came in between.
            std::lock_guard<std::mutex> lock(m_mutex);
            fd = m_master;
        }
        // After Unplug there is nothing to poll, and the sleep keeps the loop from spinning until
        // Stop.
        if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        pollfd pfd{fd, POLLIN, 0};
        ::poll(&pfd, 1, 5);
        Pump();
    }
}

// The far end is opened by its path, which works only while the master exists, so that step comes
// before the close. A second call opens and closes nothing, as m_master is -1 by then.
void PtyRadio::Unplug() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A far-end descriptor kept to the end holds the terminal's number: a program still retrying the old
    // path must not find another test's new terminal under it.
    if (m_master >= 0 && m_reserve < 0) m_reserve = ::open(m_path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    LineClosed(m_master);
    if (m_master >= 0) ::close(m_master);
    m_master = -1;
}

int PtyRadio::Pump(int waitMs) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_master < 0) return 0;
    char buf[512];
    if (waitMs > 0) {
        pollfd pfd{m_master, POLLIN, 0};
        ::poll(&pfd, 1, waitMs);
    }
    for (;;) {
        ssize_t n = ::read(m_master, buf, sizeof buf);
        // With a wait allowed, an empty read is tried once more after a poll of up to 1 ms, to
        // catch the rest of a write handed over in pieces. Without one, the first empty read ends
        // the loop.
        if (n <= 0 && waitMs > 0) {
            pollfd pfd{m_master, POLLIN, 0};
            if (::poll(&pfd, 1, 1) > 0) n = ::read(m_master, buf, sizeof buf);
        }
        if (n <= 0) break;
        LineRead(m_master, static_cast<size_t>(n));
        // Stamps the next command to be recorded unless it already has a time: when "FA" and ";"
        // come in two reads, the command keeps the time of the first. A stamp can therefore exist
        // before its command is complete.
        if (m_inbuf.empty() || m_arrivals.size() == m_received.size())
            m_arrivals.push_back(std::chrono::steady_clock::now());
        m_inbuf.append(buf, static_cast<size_t>(n));
        m_raw.append(buf, static_cast<size_t>(n));
    }
    int handled = 0;
    size_t semi;
    // Paced mode stops after one command and leaves the others buffered, so "FA;FB;" takes two
    // calls, the second needing no new bytes. Text without a ";" waits in m_inbuf as well.
    while ((!m_paced || handled == 0) && (semi = m_inbuf.find(';')) != std::string::npos) {
        const std::string cmd = m_inbuf.substr(0, semi + 1);
        m_inbuf.erase(0, semi + 1);
        m_received.push_back(cmd);
        // When one read brings several commands, only the first was stamped above; the others get
        // the time they are taken. This keeps index i in m_arrivals and m_received on the same
        // command.
        if (m_arrivals.size() < m_received.size()) m_arrivals.push_back(std::chrono::steady_clock::now());
        Handle(cmd);
        ++handled;
    }
    return handled;
}

std::vector<std::string> PtyRadio::Received() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

size_t PtyRadio::ReceivedCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received.size();
}

std::vector<std::string> PtyRadio::ReceivedFrom(size_t index) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An index at or past the end gives an empty list, so a watcher can pass the count it has
    // already seen.
    if (index >= m_received.size()) return {};
    return std::vector<std::string>(m_received.begin() + static_cast<std::ptrdiff_t>(index),
                                    m_received.end());
}

std::string PtyRadio::RawReceived() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_raw;
}

// The three records are cleared together so that their indexes stay matched. An unfinished command
// in m_inbuf is kept and is still handled once its ";" arrives.
void PtyRadio::ClearReceived() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.clear();
    m_arrivals.clear();
    m_raw.clear();
}

std::chrono::steady_clock::time_point PtyRadio::ArrivalOf(size_t index) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An index without a stamp gives the default time point, the clock's epoch, which a caller can
    // test for.
    return index < m_arrivals.size() ? m_arrivals[index] : std::chrono::steady_clock::time_point{};
}

// Hertz, padded with zeros to the family's width: 14200000 becomes "14200000" on a Yaesu,
// "014200000" there with nine digits, and "00014200000" on the others. The width is a minimum, so
// a longer number is not cut.
std::string PtyRadio::FreqText(std::int64_t hz) const {
    char buf[32];
    if (m_family == Family::Yaesu)
        std::snprintf(buf, sizeof buf, m_nine ? "%09lld" : "%08lld", static_cast<long long>(hz));
    else
        std::snprintf(buf, sizeof buf, "%011lld", static_cast<long long>(hz));
    return buf;
}

// Kenwood/Elecraft "IF": frequency at 2-12, RIT offset 18-22, RIT 23, XIT 24, mode 29, split 32; 38 bytes.
std::string PtyRadio::IfReply() const {
    char rit[8];
    // The sign counts in the width of five: 100 gives "+0100" and -50 gives "-0050". An offset
    // beyond 9999 either way would take a sixth character and shift every later field.
    std::snprintf(rit, sizeof rit, "%+05d", m_rit.load());
    // Positions count from 0: 2 letters, 11 digits and 5 zeros put the RIT sign at 18, its five
    // characters and the two switches end at 24, and 4 more zeros put the mode at 29.
    std::string s = "IF" + FreqText(m_fa.load()) + "00000" + rit + (m_riton ? "10" : "00") + "0000" +
                    static_cast<char>('0' + m_mode) + "00" +
                    static_cast<char>(m_rxvfo != m_txvfo ? '1' : '0') + "0000;";
    return s;
}

// Takes no lock, because Pump, Release, Inject and the front-panel methods already hold m_mutex
// when they get here.
void PtyRadio::WriteOut(const std::string& bytes) {
    if (m_master < 0 || bytes.empty()) return;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        LineWrote(m_master, static_cast<size_t>(n));
        done += static_cast<size_t>(n);
    }
}

void PtyRadio::Reply(const std::string& text) {
    // Silence is tested first, so a silent radio queues nothing for later. Glue comes next, so a
    // cut that was asked for stays pending while replies are being glued.
    if (m_silent) return;
    if (m_glue) {
        m_glued += text;
        return;
    }
    // A cut at 4 sends "ID02" of "ID021;" and holds "1;". The cut is then used up, whereas a reply
    // no longer than the cut goes out whole and leaves it set for the next one.
    if (m_splitat > 0 && m_splitat < static_cast<int>(text.size())) {
        WriteOut(text.substr(0, static_cast<size_t>(m_splitat)));
        m_held += text.substr(static_cast<size_t>(m_splitat));
        m_splitat = 0;
        return;
    }
    WriteOut(text);
}

void PtyRadio::Release() {
    std::lock_guard<std::mutex> lock(m_mutex);
    WriteOut(m_held + m_glued);
    m_held.clear();
    m_glued.clear();
    // Gluing ends with the release, so another block needs Glue(true) again.
    m_glue = false;
}

void PtyRadio::Inject(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    WriteOut(bytes);
}

void PtyRadio::SetFrequencyA(std::int64_t hz) { m_fa = hz; }

std::string PtyRadio::Width() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fw;
}
std::string PtyRadio::Power() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pc;
}
std::string PtyRadio::Volume() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ag;
}
std::string PtyRadio::VolumeB() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_agsub;
}
void PtyRadio::SetPower(const std::string& digits) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pc = digits;
}
void PtyRadio::SetWidth(const std::string& digits) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fw = digits;
}

void PtyRadio::TurnKnob(std::int64_t hz) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The argument is a step, not the new frequency: 100 on top of 14200000 is reported as
    // "FA00014200100;" by a radio with eleven-digit frequencies. SetFrequencyA, in contrast, sets
    // the value outright and reports nothing.
    m_fa = m_fa.load() + hz;
    if (m_ai > 0) Reply("FA" + FreqText(m_fa.load()) + ";");
}

void PtyRadio::SetDisplay(const std::string& chars, unsigned char annunciator, unsigned char flash) {
    std::string d = chars.substr(0, 8);
    // Short text is padded with blanks and longer text was cut above, so the annunciator and flash
    // bytes are always at positions 8 and 9.
    d.resize(8, ' ');
    d += static_cast<char>(annunciator);
    d += static_cast<char>(flash);
    std::lock_guard<std::mutex> lock(m_statemutex);
    m_display = d;
}

void PtyRadio::SetZz(const std::string& command, const std::string& value) {
    // The console has one VOX switch, whichever form ("VX" or "ZZVE") reads or sets it.
    if (command == "ZZVE") m_voicevox = value == "1";
    std::lock_guard<std::mutex> lock(m_statemutex);
    m_zz[command] = value;
}

std::string PtyRadio::Zz(const std::string& command) const {
    // VOX is read from the switch itself, since a "VX" command changes that and not the stored ZZ
    // values.
    if (command == "ZZVE") return m_voicevox ? "1" : "0";
    std::lock_guard<std::mutex> lock(m_statemutex);
    auto it = m_zz.find(command);
    return it == m_zz.end() ? std::string() : it->second;
}

// The text must be a whole "MW" command with its ";", because the "MR" answer replaces its first
// two letters and sends the rest as stored.
void PtyRadio::SetMemory(int channel, const std::string& mwCommand) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (mwCommand.empty())
        m_memories.erase(channel);
    else
        m_memories[channel] = mwCommand;
}

std::map<int, std::string> PtyRadio::Memories() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_memories;
}

namespace {
// The commands Handle keeps as plain text in m_settings. A key added here can be set and queried
// without further code, provided no earlier branch of Handle takes it.
bool IsSetting(const std::string& key) {
    for (const char* k : {"AN", "AR", "GT", "NB", "NL", "NR", "PA", "RA", "SQ", "RG", "VG", "VD", "SD", "MG"})
        if (key == k) return true;
    return false;
}
}  // namespace

std::string PtyRadio::Setting(const std::string& key) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_settings.find(key);
    return it == m_settings.end() ? std::string() : it->second;
}

void PtyRadio::FrontPanel(const std::string& command) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The minimum length makes command[2] readable, and the final ";" is what the lengths below
    // subtract.
    if (command.size() < 3 || command.back() != ';') return;
    // The AF gain of either receiver: "AG0nnn;" or "AG1nnn;" (Kenwood, Yaesu), "AGnnn;" or "AG$nnn;"
    // (Elecraft).
    if (command.rfind("AG", 0) == 0 && m_family != Family::PowerSdr) {
        const bool digit = m_family != Family::Elecraft;
        const bool sub = command[2] == (digit ? '1' : '$');
        // Finds where the level starts: in the Kenwood "AG1050;" it is at 3, and 7 - 3 - 1 leaves
        // the three characters "050". The Elecraft main form "AG050;" has no receiver mark, so its
        // level starts at 2.
        const size_t from = (digit || sub) ? 3 : 2;
        (sub ? m_agsub : m_ag) = command.substr(from, command.size() - from - 1);
        if (m_ai > 0) Reply(command);
        return;
    }
    // The TS-990S's RF gain names its receiver: "RG1050;" is kept as "RG1".
    const bool receiverDigit =
        m_family == Family::Kenwood && command.rfind("RG", 0) == 0 && command.size() == 7;
    // "RG1050;" on a Kenwood gives the key "RG1" and the text "050", the same key Handle looks up
    // for "RG1;". Other commands split after two letters, so "NB1;" stores "1" under "NB".
    const size_t keyLength = receiverDigit ? 3 : 2;
    m_settings[command.substr(0, keyLength)] = command.substr(keyLength, command.size() - keyLength - 1);
    if (m_ai > 0) Reply(command);
}

void PtyRadio::Unknown(const std::string& command) {
    std::lock_guard<std::mutex> lock(m_statemutex);
    m_unknown.insert(command);
}

// Called by Pump with m_mutex held. The first matching branch wins, so the forms that name a
// receiver ("MD$", "AG$", "AG1") must stand before the general form of the same letters. Set
// commands get no answer here, even with auto-information on; unasked reports come from the
// front-panel methods.
void PtyRadio::Handle(const std::string& cmd) {
    const std::string body = cmd.substr(0, cmd.size() - 1);  // without ";"
    if (body.empty()) return;
    auto digits = [&](size_t from) -> std::int64_t { return std::strtoll(body.c_str() + from, nullptr, 10); };
    // Two letters alone, or "ZZ" and two more, count as a query. Forms with a receiver mark, such
    // as "MD0" or "AG$", do not, so their branches tell asking from setting by length.
    const bool query = body.size() == 2 || (body.size() == 4 && body.rfind("ZZ", 0) == 0);
    const std::string key = body.substr(0, body.size() >= 2 ? 2 : body.size());
    {
        std::lock_guard<std::mutex> lock(m_statemutex);
        // The match is by prefix, so "ZZNS" covers both the query and the set form. Pump has
        // already recorded the command, but it changes and answers nothing.
        for (const std::string& u : m_unknown)
            if (body.rfind(u, 0) == 0) return;
    }
    if (HandleTransmitSetting(body)) return;

    if (body.rfind("ZZ", 0) == 0 && body.size() >= 4) {
        const std::string zz = body.substr(0, 4);
        // These work on the same VFO values as "FA" and "FB", and for every family, since the
        // family is tested only further down.
        if (zz == "ZZFA" || zz == "ZZFB") {
            std::atomic<std::int64_t>& f = zz == "ZZFA" ? m_fa : m_fb;
            if (body.size() > 4)
                f = digits(4);
            else
                Reply(zz + FreqText(f.load()) + ";");
        } else if (zz == "ZZNS" && query) {
            Reply("ZZNS0;");
        } else if (m_family == Family::PowerSdr && zz == "ZZSM" && body.size() == 5) {
            // "ZZSM0;"/"ZZSM1;": the receiver's S-meter, three digits
            std::string v;
            {
                std::lock_guard<std::mutex> lock(m_statemutex);
                auto it = m_zz.find("ZZSM");
                // Until a value is stored, "ZZSM0;" is answered "ZZSM0100;". The receiver digit is
                // echoed, but both receivers share the one value.
                v = it == m_zz.end() ? "100" : it->second;
            }
            Reply(zz + body[4] + v + ";");
        } else if (m_family == Family::PowerSdr) {
            std::string known;
            {
                std::lock_guard<std::mutex> lock(m_statemutex);
                if (!query) {
                    m_zz[zz] = body.substr(4);
                    return;
                }
                auto it = m_zz.find(zz);
                // A command that was never given a value stays unanswered, so a test has to store
                // one before it can expect a reply.
                if (it == m_zz.end()) return;
                known = it->second;
            }
            Reply(zz + known + ";");
        }
        // No "ZZ" command goes past this point; those a family does not take are dropped without
        // an answer.
        return;
    }
    if (key == "DS" && query && m_family == Family::Elecraft) {
        std::string shown;
        {
            std::lock_guard<std::mutex> lock(m_statemutex);
            shown = m_display;
        }
        if (!shown.empty()) Reply("DS" + shown + ";");
        return;
    }
    if (key == "ID" && query) {
        Reply(m_idreply);
    } else if (key == "FA" || key == "FB") {
        std::atomic<std::int64_t>& f = key == "FA" ? m_fa : m_fb;
        if (query)
            Reply(key + FreqText(f.load()) + ";");
        else
            f = digits(2);
    } else if (key == "IF" && query) {
        // The Yaesu form takes only VFO A and the mode from the state. The rest is fixed, so
        // neither RIT nor split shows in it.
        if (m_family == Family::Yaesu)
            Reply("IF001" + FreqText(m_fa.load()) + "+000000" + static_cast<char>('0' + m_mode) + "0000;");
        else
            Reply(IfReply());
    } else if (key == "OM" && m_family == Family::Kenwood) {
        // TS-990S and TS-890S: "OM0;" and "OM1;" (the TS-890S "OM;") ask the main or sub receiver's mode,
        // "OM0n;" sets it, n a hex digit.
        static const char kHex[] = "0123456789ABCDEF";
        if (body.size() <= 3) {
            const char rx = body.size() == 3 ? body[2] : '0';
            Reply(std::string("OM") + rx + kHex[(rx == '1' ? m_submode : m_mode) & 15] + ";");
        } else {
            // strchr also finds the string's closing zero byte, so testing *at leaves the mode
            // alone if body[3] is one. "OM0A" finds 'A' at index 10 and sets mode 10.
            const char* at = std::strchr(kHex, body[3]);
            if (at && *at) (body[2] == '1' ? m_submode : m_mode) = static_cast<int>(at - kHex);
        }
    } else if (key == "MD" && body.size() >= 3 && body[2] == '$') {
        // Elecraft sub receiver: "MD$;" asks, "MD$n;" sets.
        if (body.size() == 3)
            Reply("MD$" + std::string(1, static_cast<char>('0' + m_submode)) + ";");
        else
            m_submode = body.back() - '0';
    } else if (key == "MD") {
        // Yaesu names the receiver: "MD0;" asks, "MD0n;" sets.
        const size_t ask = m_family == Family::Yaesu ? 3 : 2;
        // On a Yaesu "MD0" asks and "MD02" sets mode 2; on the others "MD" asks and "MD2" sets.
        // The mode is the last character either way.
        if (body.size() <= ask)
            Reply("MD" + std::string(m_family == Family::Yaesu ? "0" : "") + static_cast<char>('0' + m_mode) +
                  ";");
        else
            m_mode = body.back() - '0';
    } else if (key == "AI") {
        if (query)
            Reply("AI" + std::to_string(m_ai) + ";");
        else
            m_ai = body[2] - '0';
    } else if (key == "ai" && body.size() >= 3) {
        // The lower-case form only sets, and shares its level with "AI". Any level above 0 makes
        // the front-panel methods report changes unasked.
        m_ai = body[2] - '0';
    } else if (key == "FR") {
        if (query)
            Reply("FR" + std::to_string(m_rxvfo) + ";");
        else
            m_rxvfo = body[2] - '0';
    } else if (key == "FT") {
        // The two VFO choices are independent: "FR0" and then "FT1" leave them unequal, which
        // IfReply reports as split.
        if (query)
            Reply("FT" + std::to_string(m_txvfo) + ";");
        else
            m_txvfo = body[2] - '0';
    } else if (key == "SM") {
        char sm[16];
        // The function, when set, is called with m_mutex held, so it must not call methods of this
        // radio that lock it. A reading of 5 is sent as "SM0005;" by a Yaesu and "SM00005;" by the
        // others.
        const int reading = m_smeterat ? m_smeterat(m_fa.load()) : m_smeter.load();
        std::snprintf(sm, sizeof sm, m_family == Family::Yaesu ? "SM0%03d;" : "SM0%04d;", reading);
        Reply(sm);
    } else if (key == "FW" && (body.size() == 2 || body[2] != '$')) {
        if (query)
            Reply("FW" + m_fw + ";");
        else
            m_fw = body.substr(2);
    } else if (key == "PC") {
        // An Elecraft radio switched to its extended replies ("K31;") adds the range digit: 1 for watts.
        if (query && !m_pc.empty())
            Reply("PC" + m_pc.substr(0, 3) + (m_family == Family::Elecraft && m_k3ext ? "1" : "") + ";");
        else
            m_pc = body.substr(2);
    } else if (key == "K3" && body.size() >= 3) {
        // Only "K31" switches the extended replies on; another digit switches them off. A power of
        // "050" is then answered "PC0501;" rather than "PC050;".
        m_k3ext = body[2] == '1';
    } else if (key == "AG" && m_family == Family::Elecraft && body.size() >= 3 && body[2] == '$') {
        // The K3 Dual's sub receiver: "AG$;" asks, "AG$nnn;" sets.
        if (body.size() == 3)
            Reply("AG$" + m_agsub + ";");
        else
            m_agsub = body.substr(3);
    } else if (key == "AG" && m_family != Family::PowerSdr && body.size() >= 3 && body[2] == '1' &&
               (body.size() == 3 || body.size() == 6) && m_family != Family::Elecraft) {
        // The TS-990S's and the Yaesu's sub receiver: "AG1;" asks, "AG1nnn;" sets.
        if (body.size() == 3)
            Reply("AG1" + m_agsub + ";");
        else
            m_agsub = body.substr(3);
    } else if (key == "AG" && m_family == Family::Yaesu && body.size() >= 3 && body[2] == '0') {
        // The Yaesu's main receiver: "AG0;" asks, "AG0nnn;" sets.
        if (body.size() == 3)
            Reply("AG0" + m_ag + ";");
        else
            m_ag = body.substr(3);
    } else if (key == "AG" && m_family != Family::Yaesu && (body.size() < 3 || body[2] != '$')) {
        // The Kenwood form carries a receiver digit before the level: "AG0;" asks, "AG0nnn;" sets.
        const bool kenwood = m_family == Family::Kenwood;
        // A Kenwood is asked with three characters and the remaining families with two. A bare
        // "AG" on a Kenwood meets neither test, so it changes and answers nothing.
        if (body.size() == (kenwood ? 3u : 2u))
            Reply("AG" + std::string(kenwood ? "0" : "") + m_ag + ";");
        else if (body.size() > (kenwood ? 3u : 2u))
            m_ag = body.substr(kenwood ? 3 : 2);
    } else if (key == "MR" && body.size() == 5) {
        // "MR005" looks up channel 5; an empty channel gives no answer.
        auto it = m_memories.find(static_cast<int>(digits(2)));
        if (it != m_memories.end()) Reply("MR" + it->second.substr(2));
    } else if (key == "MW" && body.size() >= 26) {
        m_memories[static_cast<int>(std::strtol(body.substr(2, 3).c_str(), nullptr, 10))] = cmd;
    } else if (key == "RG" && m_family == Family::Kenwood && (body.size() == 3 || body.size() == 6)) {
        // TS-990S: the receiver digit before the level, "RG1;" asks the sub receiver, "RG1nnn;" sets it;
        // kept as "RG0" and "RG1".
        const std::string rx = "RG" + body.substr(2, 1);
        // "RG1" asks and the six characters of "RG1050" set. Other lengths go on to the plain
        // settings below, where the key is just "RG".
        if (body.size() == 3) {
            const auto it = m_settings.find(rx);
            if (it != m_settings.end()) Reply(rx + it->second + ";");
        } else {
            m_settings[rx] = body.substr(3);
        }
    } else if (IsSetting(key) && (body.size() < 3 || body[2] != '$')) {
        if (query) {
            const auto it = m_settings.find(key);
            if (it != m_settings.end()) Reply(key + it->second + ";");
        } else {
            m_settings[key] = body.substr(2);
        }
    } else if (body == "SWT34") {
        ++m_nrtaps;
    } else if (key == "KY") {
        // The text starts after the third character, so "KY TEST" adds "TEST", and the texts of
        // successive commands run together.
        if (query)
            Reply("KY0;");  // room in the CW buffer
        else if (body.size() >= 4)
            m_cwtext += body.substr(3);
    }
    // Every other command is taken silently, as a radio takes a setting it knows.
}

// VOX and the K3's status bytes. Kenwood and PowerSDR: "VX;" asks, "VXn;" sets (with auto-information on
// a change at the radio is reported unasked); PowerSDR also "ZZVE;"/"ZZVEn;". K3: the VOX is a switch of
// its own per CW and voice, tapped by "SWH09;"; "IC;" answers five flag bytes, each with bit 7 set, the CW
// VOX in bit 4 of the third and the voice VOX in bit 6 of the fourth.
bool PtyRadio::HandleTransmitSetting(const std::string& body) {
    // Modes 3 and 7 count as CW and choose which of the two Elecraft VOX switches a tap flips. The
    // other families use the voice switch in every mode.
    const bool cw = m_mode == 3 || m_mode == 7;
    if (m_family == Family::Elecraft) {
        if (body == "SWH09") {
            (cw ? m_cwvox : m_voicevox) = !(cw ? m_cwvox : m_voicevox);
            return true;
        }
        if (body == "IC") {
            std::string ic = "IC";
            ic += static_cast<char>(0x80);
            ic += static_cast<char>(0x80);
            // With only the CW VOX on, the five bytes are 80 80 90 80 80 in hex; with only the
            // voice VOX on, 80 80 80 C0 80. As bit 7 is set in each, none can be mistaken for the
            // closing ";".
            ic += static_cast<char>(0x80 | (m_cwvox ? 0x10 : 0));
            ic += static_cast<char>(0x80 | (m_voicevox ? 0x40 : 0));
            ic += static_cast<char>(0x80);
            Reply(ic + ";");
            return true;
        }
        // False hands the command back to Handle, where an Elecraft's "VX" matches no branch and
        // so stays unanswered.
        return false;
    }
    if (body.rfind("ZZVE", 0) == 0 && m_family == Family::PowerSdr) {
        if (body.size() == 4)
            Reply(std::string("ZZVE") + (m_voicevox ? "1" : "0") + ";");
        else
            m_voicevox = body[4] == '1';
        return true;
    }
    if (body.rfind("VX", 0) == 0 && m_family != Family::Elecraft) {
        if (body.size() == 2)
            Reply(std::string("VX") + (m_voicevox ? "1" : "0") + ";");
        else
            m_voicevox = body[2] == '1';
        return true;
    }
    return false;
}

void PtyRadio::SetVoxAtRadio(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool cw = m_mode == 3 || m_mode == 7;
    (m_family == Family::Elecraft && cw ? m_cwvox : m_voicevox) = on;
    // An Elecraft reports nothing unasked here, so a program sees the change only when it next
    // sends "IC;".
    if (m_ai > 0 && m_family != Family::Elecraft) Reply(std::string("VX") + (on ? "1" : "0") + ";");
}

PtyRadio::Line PtyRadio::LineSettings() const {
    Line line;
    termios t{};
    // Without a terminal the zeros of a fresh Line are returned.
    if (m_master < 0 || ::tcgetattr(m_master, &t) != 0) return line;
    // The terminal's speed is a code rather than a number of baud, hence the table. A speed that
    // is not in it leaves baud at 0 while the other fields are still filled in.
    const speed_t speed = ::cfgetospeed(&t);
    const std::pair<speed_t, int> speeds[] = {{B1200, 1200},   {B2400, 2400},    {B4800, 4800},
                                              {B9600, 9600},   {B19200, 19200},  {B38400, 38400},
                                              {B57600, 57600}, {B115200, 115200}};
    for (const auto& [code, baud] : speeds)
        if (code == speed) line.baud = baud;
    // The character size is a field of several bits, so it is masked and compared rather than
    // tested as a flag; sizes other than CS7 are given as 8.
    line.dataBits = (t.c_cflag & CSIZE) == CS7 ? 7 : 8;
    line.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    // PARODD matters only when parity is enabled, so no parity and odd parity both give false.
    line.evenParity = (t.c_cflag & PARENB) && !(t.c_cflag & PARODD);
    line.hardwareFlow = (t.c_cflag & CRTSCTS) != 0;
    return line;
}

}  // namespace peers
