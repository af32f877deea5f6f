// The network radio's TCP link and the Flex 6000 API client: the link state, the command line format with
// its sequence counter, the slice table, discovery and the reply and status parser.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/wintypes.h"

// ---- Link ----

// Target of the next connect: IPv4 address in host byte order (0: none known) and TCP port.
extern int g_netradio_ip;
extern int g_netradio_port;
extern int g_flexconnected;    // Flex API client set up on the current connection
extern int g_netcatconnected;  // K4 or Thetis connection made
extern int g_noreconnect;      // while 1 ConnectNetworkRadio does nothing
// Set while a network parser hands CAT text to FromServer, so that it goes through the CAT reply path.
extern int g_flexfeed;
// Ports of the Flex API and its discovery; tests move them off the well-known numbers.
extern int g_flexapiport;
extern int g_discoveryport;

// The link's state, shared by the K4, Thetis and the Flex.
enum class NetLinkState { Off, Connecting, Connected };
NetLinkState NetLinkCurrentState();

LRESULT OnSockFlexConnect(WPARAM wParam, LPARAM lParam);  // WM_SOCK_FLEX_CONNECT
LRESULT OnSockFlexRead(WPARAM wParam, LPARAM lParam);     // WM_SOCK_FLEX_READ

// Assembles the Flex API's line-feed-terminated lines across reads. NUL bytes are dropped, carriage returns
// kept. A line longer than the buffer is dropped whole (with a trace) up to its line feed.
class FlexLineAssembler {
  public:
    static constexpr int kCapacity = 4096;
    // Calls line(text, length + 1) for each complete line; text is NUL-terminated.
    void Feed(const char* data, int n, const std::function<void(const char*, int)>& line);
    int pending() const { return m_len; }
    // Index in the last fed read of the line feed that ended the line being handed on.
    int at() const { return m_at; }

  private:
    char m_buf[kCapacity + 1] = {};
    int m_len = 0;
    int m_at = 0;
    bool m_overflow = false;
};

// ---- Command framing and set-up ----

extern int g_flexseq;
extern int g_bindseq;
extern int g_bound;
extern int g_bindsent;
extern int g_f6kinit2done;
extern int g_f6kfreqrcvd;
extern int g_f6kmodercvd;
extern std::string myclient_handle;

// "C" + "%03d" of seq + "|" + text + line feed into out (room for cap bytes); the line's length, or -1
// when it does not fit or the text holds a line end or NUL.
int FormatFlexCmd(int seq, const std::string& text, char* out, int cap);
// Advances g_flexseq (1..999) and sends one command line; false when the text was refused.
bool SendFlexCommand(const std::string& text);

void SubScribeF6000();
void SubScribeMeterNumF6000(int number);
void SubscribeAllTX();
void SubScribeClient();
void SetF6000KeepAlive();
void SetF6000UDPPort(int port);
void SetF6000ClientBind(const std::string& clientId);
void F6000Init1();
// A new connection is a new API session: the radio lists its GUI clients again and the program binds,
// subscribes and pushes its settings again, and waits for the slices' reports before tuning them.
void ForgetFlexSession();

// The GUI clients the radio reported (firmware 3.0 and later).
struct FlexGuiClient {
    std::string client_id, program, station, handle;
};
inline constexpr int kMaxGuiClients = 4;
extern FlexGuiClient g_guiclients[kMaxGuiClients];
extern int g_clientindex;
// Radio-supplied text made fit for the settings file: line ends and brackets removed, cut to 127.
std::string CleanSettingText(const std::string& text);

// ---- Slices ----

struct F6KSlice {
    int vexaassign = -1;  // no VFO until the radio or the set-up assigns one
    double RF_frequency = 0;
    char mode[8] = {};
    int filter_lo = 0, filter_hi = 0;
    char panid[20] = {};
    int meter = 0;
    int in_use = 0;
    int agc_mode = 0;
    int nb = 0, nb_level = 0;
    int wnb = 0, wnb_level = 0;
    int nr = 0, nr_level = 0;
    int anf = 0, anf_level = 0;
    int apf = 0, apf_level = 0;
    int mute = 0;
    int agc_level = 0;
    int rit_on = 0, xit_on = 0;
    int rit_freq = 0, xit_freq = 0;
    double pan_low = 0, pan_high = 0;
    char client_handle[12] = {};
    int index_letter = -1;
    // The frequency (MHz) the radio last reported for the slice, as long as the program has not tuned the
    // slice elsewhere since; -1 when unknown. A tune to it is already done and is not sent again.
    double reported_freq = -1;
};
inline constexpr int kSliceCount = 8;
extern F6KSlice slicetbl[kSliceCount];

// The slice table message between remote-base server and client.
inline constexpr int kSliceTableBytes = 256;
inline constexpr int kRmtSliceTable = 80;
void EncodeSliceTable(unsigned char out[kSliceTableBytes]);
// Sent only as remote-base server or client with the link up.
void SendSliceTable();
void MaybeSendSliceTable();
// A message of any other length is refused with a trace.
void ReceiveSliceTable(const unsigned char* payload, int len);

// First slice whose vexaassign is vfo (0 A, 1 B); -1 when none.
int GetSliceForVfo(int vfo);
// 1 when a data-mode character is its lower-sideband form, 0 the upper, -1 not a data mode.
int IsTCIDigitalLower(char mode);
// 1 when VFO A's data mode is labelled FT8 or FT4.
int IsFT8Mode();
// The receive equaliser the radio reported ("eq rxsc" line) into its eight values.
void processrqeq(const std::string& line);
// Band in metres of a frequency (MHz) for the pan and partner code; 0 outside the listed bands.
int FreqToBand(double mhz);
// Flex mode name of a mode character into out (unchanged for an unknown character).
void GetF6000Mode(char rxmode, std::string& out);
// The digital-mode sideband marker of the last GetF6000Mode: 2 lower, 3 upper, 0 not a data mode.
extern int g_f6kdigmarker;
void FeedFWReply(int filterHi, int filterLo);
void SetF6000Mode(int vfo, const std::string& mode);
extern int g_lastsplit;   // split state last handled; 100 before the first
extern int waitingslice;  // a new slice for VFO B was asked for
void SetF6000TX(int vfo);
void SetF6000CreateSlice(const std::string& panid, const std::string& freq, const std::string& mode);
void SetF6000RemoveSlice(int slice);
void SetF6000CreateVFOBSlice();
void SetF6000RemoveVFOBSlice();
// Loads the receiver settings of newSlice (and the RF gain of oldSlice as VFO B's) into the panel.
void NewVFOA(int oldSlice, int newSlice);

// ---- Panadapters ----

struct F6KPan {
    char panid[20] = {};
    int band = 100;  // FreqToBand number; 100 not known yet
    double low = 0, high = 0;
    int rxant = 0;  // receive antenna last sent for the pan
};
inline constexpr int kPanCount = 8;
extern F6KPan f6kpantbl[kPanCount];
// Ids "0x40000000" to "0x40000007", band not known, no segment or antenna.
void ResetPanTable();
extern int g_firstpancheck;      // the first PanCheck arms the monitor-pan set-up
extern int g_wrtcmyband;         // band of this station in a two-station set-up
extern int g_monbandsaved[3];    // monitor band positions (0-4 for 80..10 m) last set
extern int g_partnerbandnumber;  // band in metres the partner station reports
extern int g_monpanantseq[3];    // sequence numbers of the monitor-pan antenna commands of pans 0-2
void SetF6000DisplayCenter(double mhz, const char* panid);
void SetF6000DisplayWidth(double mhz, const char* panid);
// The sequence number of the command sent; 0 when nothing was sent.
int SetF6000PanAnt(const char* panid, int ant);
void SetF6000Preamp(const char* panid, int step);
void SetF6000Average(const char* panid, int value);
void SetF6000FPS(const char* panid, int value);
void SetF6000Gain(const char* panid, int value);
void SetF6000Rate(const char* panid, int value);
void BandZoom();
void SegmentZoom();

// ---- Receive settings of a slice ----

extern int radioritrec;     // the radio has reported its RIT state
extern int g_tciprotocol3;  // the TCI server speaks the protocol version with AGC commands
int SyncF6000AGCMode(char reported);
void SetF6000AudioVolume(int vfo, int gain);
// The panel volume (0-63) as the radio's audio gain (0-100).
int FlexAudioGain();
void SetF6000AudioPan(int vfo, int balance);
void SetF6000NB(int level, int vfo);
void SetF6000WNB(int level, int vfo);
void SetF6000NR(int level, int vfo);
void SetF6000ANF(int level, int vfo);
void SetF6000APF(int level, int vfo);
void SetF6000RIT(int vfo, int offset);
void SetF6000RITOn(int vfo, int on);
void SetF6000XIT(int vfo, int offset);
void SetF6000XITOn(int vfo, int on);
void sendrxeq(int value, int band);
void SendF6000RXEQ();
void SetF6000Dax(int vfo);
void F6KPlay();
void F6KRecord();

// ---- Transmit, antennas and CW ----

inline constexpr int kPowerSlots = 6;
extern int g_f6kpowerseq[kPowerSlots];  // sequence numbers of the last power commands
extern int g_f6kpowerindex;
extern int g_rxantseq;    // sequence number of the last receive-antenna command
extern int g_lasttxhigh;  // transmit filter high edge last sent
// Antenna names the radio takes; nullptr for a number outside the table.
const char* FlexTxAntName(int ant);
const char* FlexRxAntName(int ant);
const char* FlexRxAntDisplayName(int ant);
void SetF6000Xmit(int on);
void SetF6000Tune(int on);
void SetF6000Power(int power);
void SetF6000TxBW(int lo, int hi);
void SetF6000TxFilterForMode();
void SetF6000VOX(int on);
void SetF6000VoxDelay(int delay);
void SetHFBTxOut(int on);
void SetF6000TxDelay(int delay);
void SetF6000TxAnt(int ant);
void SetF6000CWWPM(int wpm);
void SetF6000CWXWPM(int wpm);
void SetF6000CWPitch(int pitch);
void SetF6000Delay(int delay);
void SetF6000CWST(int level);
void SetF6000CWXMSG();
void SetF6000CWCHAR(char c);
void SetF6000CWXCLEAR();

// ---- Discovery ----

struct DiscoveryResult {
    bool accepted = false;
    uint32_t ip = 0;  // host byte order
    int port = 0;
    int model = 0;
    int version = -1;    // -1: the datagram gave none
    std::string reason;  // why it was refused
};
// Reads a Flex discovery datagram received from sender (host byte order). With chooser set, only the radio
// whose "serial=" equals serial is accepted.
DiscoveryResult ParseFlexDiscovery(const unsigned char* d, int n, uint32_t sender, bool chooser,
                                   const std::string& serial);
// A PGXL amplifier's announcement received from sender (host byte order), at least kPgxlDiscoveryMin
// bytes: true with the address text in *ip when the "ip=" it names is the sender's.
inline constexpr int kPgxlDiscoveryMin = 71;
bool ParsePgxlDiscovery(const unsigned char* d, int n, uint32_t sender, std::string* ip);
// "a.b.c[.d]" as a*1000 + b*100 + c; -1 (no version) when that number does not fit an int.
int ParseFlexVersion(const char* text);
LRESULT OnSockDiscovery(WPARAM wParam, LPARAM lParam);  // WM_SOCK_DISCOVERY
// Number of discovery sockets open now.
int OpenDiscoverySockets();

// ---- Receive filter ----

extern int g_f6kfiltrcvd;  // the radio reported VFO A's filter
extern int g_f6kcwl;       // the radio's CW lower-sideband flag ("cwl_enabled=")
extern int g_f6kdataflag;  // the mode builder chose a lower data mode
struct FlexFilterInput {
    char mode = '1';      // mode character of the VFO
    int width = 0;        // filter width, Hz
    int ssbLowCut = 150;  // "SSB LOW CUT FLEX"
    int pitch = 600;      // CW pitch, Hz
    int cwl = 0;
    int samSideband = 0;  // 2 upper only, 1 lower only
    int dataMarker = 0;   // of VFO A's mode: 2 lower, 3 upper data
    bool ft8 = false;     // VFO A's data mode is labelled FT8 or FT4
    char vfoAMode = '1';
    bool tci = false;
    int shift = 0;  // pass-band tuning, Hz
};
struct FlexEdges {
    int lo, hi;
};
FlexEdges FlexFilterEdges(const FlexFilterInput& in);
void SetF6000Filter(int vfo, int lo, int hi);

// ---- Spots ----

struct FlexSpot {
    std::string call;
    int seq = 0;
    int index = 0;  // the radio's spot index, 0 until its reply
};
inline constexpr int kSpotSlots = 100;
inline constexpr size_t kSpotCallMax = 20;
inline constexpr double kSpotMaxMhz = 1000.0;
extern FlexSpot g_f6kspots[kSpotSlots];
bool ValidSpotCall(const std::string& call);
bool ValidSpotFreq(const std::string& freq);
// A successful reply to a "spot add" carried the radio's index for it.
void NoteSpotIndex(int seq, int index);

// ---- Remote-base entry used as the CAT feed ----
void FromServer(const char* payload, int len, int type);
