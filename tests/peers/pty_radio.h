// A simulated ";"-protocol radio on a pseudo-terminal, written from the public command and reply forms of
// the Kenwood, Elecraft, Yaesu and PowerSDR CAT sets. The program opens path() as its radio port.
//
// The radio answers queries (ID, FA, FB, IF, MD, FR, FT, AI, SM, ...), takes set commands, records every
// command it receives, and can turn its own knob (with auto-information on it reports the new frequency
// unasked). Replies can be delivered whole, cut at a byte (the rest follows on release) or glued together.
//
// It runs either pumped by the test (Pump(): deterministic, for the manual clock) or on a thread of its own
// (Start(): for the real event loop and clock).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace peers {

class PtyRadio {
  public:
    enum class Family { Kenwood, Elecraft, Yaesu, PowerSdr };

    explicit PtyRadio(Family family = Family::Kenwood);
    ~PtyRadio();
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    bool ok() const { return m_master >= 0; }
    // The device path of the radio's end the program opens.
    const std::string& path() const { return m_path; }

    // Reads what the program sent and answers it. Returns the number of commands handled. With waitMs,
    // first waits that long at most for bytes to arrive, and then for the stragglers of a write: the
    // terminal layer hands bytes over a moment after they were written.
    int Pump(int waitMs = 0);
    // Answers on a thread of its own until Stop() or destruction.
    void Start();
    void Stop();

    // Every complete command received, in order, with its ";".
    std::vector<std::string> Received() const;
    // How many there are, and those from `index` on: a watcher polling for the next one copies no more.
    size_t ReceivedCount() const;
    std::vector<std::string> ReceivedFrom(size_t index) const;
    // The concatenated raw bytes received.
    std::string RawReceived() const;
    void ClearReceived();
    // Steady-clock time at which the first byte of the first command after `since` commands arrived.
    std::chrono::steady_clock::time_point ArrivalOf(size_t index) const;

    // The knob: moves VFO A; with auto-information on (AI1/AI2) the radio reports "FA...;" at once.
    void TurnKnob(std::int64_t hz);
    void SetFrequencyA(std::int64_t hz);
    // VFO B as set at the radio's own front panel: reported when the program asks for it ("FB;").
    void SetFrequencyB(std::int64_t hz) { m_fb = hz; }
    std::int64_t FrequencyA() const { return m_fa; }
    std::int64_t FrequencyB() const { return m_fb; }
    int AutoInfo() const { return m_ai; }

    // Delivery of replies: 0 whole; n > 0 writes only the first n bytes of the next reply and holds the rest
    // until Release(). Glue(true) holds every reply until Release(), which writes them as one block.
    void SplitNextReplyAt(int n) { m_splitat = n; }
    void Glue(bool on) { m_glue = on; }
    // Paced: at most one command answered per Pump(), as a radio at a real line speed answers each in turn,
    // so that its replies reach the program in reads of their own.
    void Paced(bool on) { m_paced = on; }
    void Release();
    // Writes bytes to the program as they are.
    void Inject(const std::string& bytes);

    // The "ID" answer ("ID021;" for a TS-590, "ID017;" for a K3 ...).
    void SetId(const std::string& reply) { m_idreply = reply; }
    // Yaesu: 9-digit frequencies (FT-991 group, FTdx-101) instead of 8.
    void SetNineDigits(bool on) { m_nine = on; }
    // The line settings the program gave the port (the terminal's, read from the radio's end).
    struct Line {
        int baud = 0, dataBits = 0, stopBits = 0;
        bool evenParity = false, hardwareFlow = false;
    };
    Line LineSettings() const;
    // Closes the radio's end, as if the adapter were pulled.
    void Unplug();
    // A silent radio still takes every command but answers nothing (as one switched off with its
    // interface still powered).
    void SetSilent(bool on) { m_silent = on; }
    // The S-meter reading ("SM") as a function of VFO A in Hz; it takes the place of SetSMeter's value.
    void SetSMeterByFrequency(std::function<int(std::int64_t)> reading) { m_smeterat = std::move(reading); }
    // The CW text given through "KY" commands, each character after the command's third byte (K3 and
    // Kenwood: "KY", a blank, the text; K4: "KYW" and the text).
    std::string CwText() const { return m_cwtext; }

    // Settings the radio holds and reports: the filter width ("FW", the digits as last set), the power
    // ("PC"), the AF gain ("AG") and the S-meter reading ("SM").
    std::string Width() const;
    std::string Power() const;
    std::string Volume() const;
    // The sub receiver's AF gain: the K3 Dual's "AG$", the TS-990S's and the Yaesu's "AG1".
    std::string VolumeB() const;
    int Mode() const { return m_mode; }
    // The mode as set at the radio's own front panel: the "MD" digit (LSB 1, USB 2, CW 3 ...), also the hex
    // digit of the TS-990S/TS-890S "OM0" form.
    void SetMode(int mode) { m_mode = mode; }
    // The Elecraft sub receiver's mode digit, as "MD$;" answers it.
    void SetSubMode(int mode) { m_submode = mode; }
    // RIT as set at the radio's own front panel: its offset in hertz and whether it is on, both reported in
    // the Kenwood status word ("IF"); XIT stays off.
    void SetRit(int hz, bool on) { m_rit = hz, m_riton = on; }
    void SetWidth(const std::string& digits);
    // The power as set at the radio (the digits its "PC" answer carries); an empty text makes it a radio
    // that answers no power query.
    void SetPower(const std::string& digits);
    // VOX: its state for voice (and the K3's for CW); switched at the radio's front panel.
    bool Vox() const { return m_voicevox; }
    bool CwVox() const { return m_cwvox; }
    void SetVoxAtRadio(bool on);
    void SetSMeter(int value) { m_smeter = value; }

    // Elecraft front-panel display: the 8 display bytes (bit 7 lights the decimal point), the annunciator
    // and the flash byte, answered to "DS;" (nothing is answered until a display is set).
    void SetDisplay(const std::string& chars, unsigned char annunciator, unsigned char flash);
    // PowerSDR "ZZ" settings: each four-letter command keeps the value last set ("ZZAG050;" sets "ZZAG" to
    // "050") and answers its query with it; SetZz sets a value as if changed at the console.
    void SetZz(const std::string& command, const std::string& value);
    // A command the radio does not know (an older console without "ZZNS", say): no answer to it.
    void Unknown(const std::string& command);
    std::string Zz(const std::string& command) const;
    // Yaesu memory channels: "MW" stores a channel (the whole command as sent, with its ";"), "MRnnn;"
    // answers with the same fields under "MR"; an empty channel gives no answer. An empty text clears it.
    void SetMemory(int channel, const std::string& mwCommand);
    std::map<int, std::string> Memories() const;
    // Receiver settings the radio keeps and reports in the plain two-letter forms: antenna ("AN"), receive
    // antenna ("AR"), AGC ("GT"), blanker ("NB") and its levels ("NL"), noise reduction ("NR"), preamplifier
    // ("PA"), attenuator ("RA"), squelch ("SQ") and RF gain ("RG"), and the transmit-audio levels: VOX gain
    // ("VG"), VOX delay ("VD"), break-in delay ("SD") and microphone gain ("MG"). A set command stores the
    // text behind the letters; a query answers it. Setting(key) is the stored text ("" when never set).
    // The TS-990S's RF gain carries its receiver digit ("RG0;", "RG1nnn;") and is kept as "RG0" and "RG1".
    std::string Setting(const std::string& key) const;
    // A change at the radio's own front panel: stored, and reported at once with auto-information on.
    void FrontPanel(const std::string& command);
    // Noise reduction taps ("SWT34;") seen so far: the K3 switches it by a tap of its NR switch.
    int NrTaps() const { return m_nrtaps; }

  private:
    void Handle(const std::string& cmd);
    bool HandleTransmitSetting(const std::string& body);
    void Reply(const std::string& text);
    void WriteOut(const std::string& bytes);
    std::string FreqText(std::int64_t hz) const;
    std::string IfReply() const;
    void ThreadMain();

    Family m_family;
    int m_master = -1;
    int m_reserve = -1;  // far end held open after Unplug()
    std::string m_path;
    std::string m_inbuf;
    std::string m_held;
    std::string m_glued;
    int m_splitat = 0;
    bool m_glue = false;
    bool m_paced = false;
    bool m_nine = false;
    std::atomic<bool> m_silent{false};
    std::atomic<std::int64_t> m_fa{14200000};
    std::atomic<std::int64_t> m_fb{14250000};
    int m_mode = 2;
    int m_submode = 2;
    std::atomic<int> m_rit{0};
    std::atomic<bool> m_riton{false};
    int m_ai = 0;
    int m_rxvfo = 0;
    int m_txvfo = 0;
    std::string m_idreply;
    std::string m_fw = "0240";
    std::string m_pc = "050";
    std::string m_ag = "030";
    std::string m_agsub = "030";
    bool m_k3ext = false;
    std::atomic<int> m_smeter{5};
    std::function<int(std::int64_t)> m_smeterat;
    std::string m_cwtext;
    std::atomic<bool> m_voicevox{false};
    std::atomic<bool> m_cwvox{false};
    std::string m_display;
    std::map<std::string, std::string> m_zz;
    std::set<std::string> m_unknown;
    mutable std::mutex m_statemutex;
    std::map<int, std::string> m_memories;
    std::map<std::string, std::string> m_settings;
    int m_nrtaps = 0;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_received;
    std::vector<std::chrono::steady_clock::time_point> m_arrivals;
    std::string m_raw;
    std::thread m_thread;
    std::atomic<bool> m_run{false};
};

}  // namespace peers
