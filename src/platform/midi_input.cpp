/*
 * Lists MIDI sources through the ALSA sequencer, loaded at run time, and reads one of them on a
 * thread of its own. The thread turns sequencer events back into bytes, assembles them into packed
 * short messages and puts these in a bounded queue. A window message is posted when the queue
 * stops being empty, and the receiver then collects the batch with Drain. Injected bytes and event
 * records take the same path with a separate decoder state. Open must come before Start for the
 * thread to run, and the thread must end before the sequencer closes.
 */
#include "platform/midi_input.h"

#include <alsa/asoundlib.h>
#include <poll.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/shared_library.h"
#include "platform/wnd.h"

namespace platform {

namespace {
// Silences ALSA's own error printing (a missing sequencer is an ordinary answer here).
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// The sequencer's functions, from libasound once a MIDI controller is first looked for or opened.
#define RIGDESK_ALSA_FUNCTIONS(X)       \
    X(snd_lib_error_set_handler)        \
    X(snd_seq_open)                     \
    X(snd_seq_close)                    \
    X(snd_seq_client_info_sizeof)       \
    X(snd_seq_port_info_sizeof)         \
    X(snd_seq_client_info_set_client)   \
    X(snd_seq_query_next_client)        \
    X(snd_seq_client_info_get_client)   \
    X(snd_seq_port_info_set_client)     \
    X(snd_seq_port_info_set_port)       \
    X(snd_seq_query_next_port)          \
    X(snd_seq_port_info_get_capability) \
    X(snd_seq_port_info_get_port)       \
    X(snd_seq_client_info_get_name)     \
    X(snd_seq_port_info_get_name)       \
    X(snd_midi_event_decode)            \
    X(snd_seq_poll_descriptors_count)   \
    X(snd_seq_poll_descriptors)         \
    X(snd_midi_event_new)               \
    X(snd_midi_event_free)              \
    X(snd_seq_event_input)              \
    X(snd_seq_set_client_name)          \
    X(snd_seq_create_simple_port)       \
    X(snd_seq_connect_from)

// Holds one pointer for each listed function, typed from ALSA's own declaration. decltype does not
// evaluate its operand, so the header is needed but the library is not linked; a new function
// needs just a line in the list.
struct AlsaFunctions {
#define RIGDESK_ALSA_FIELD(f) decltype(&::f) f = nullptr;
    RIGDESK_ALSA_FUNCTIONS(RIGDESK_ALSA_FIELD)
#undef RIGDESK_ALSA_FIELD
};

// Nullptr when the library or one of its functions is missing: no sequencer, so no MIDI device.
const AlsaFunctions* Alsa() {
    return BoundOnce<AlsaFunctions>("libasound.so.2", [](const auto& lib, AlsaFunctions& table) {
        bool ok = true;
// The && stops binding at the first function that is missing, and the table then counts as
// unavailable.
#define RIGDESK_ALSA_BIND(f) ok = ok && lib.Bind(table.f, #f);
        RIGDESK_ALSA_FUNCTIONS(RIGDESK_ALSA_BIND)
#undef RIGDESK_ALSA_BIND
        return ok;
    });
}

// Records of max_align_t that hold n bytes.
std::size_t Records(std::size_t n) { return (n + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t); }
}  // namespace

// Opens a short-lived sequencer client to walk the clients and their ports. A missing library or
// sequencer gives an empty list, not an error.
std::vector<MidiInputDevice> MidiInputDevices() {
    std::vector<MidiInputDevice> out;
    const AlsaFunctions* alsa = Alsa();
    if (!alsa) return out;
    alsa->snd_lib_error_set_handler(QuietAlsa);
    snd_seq_t* seq = nullptr;
    if (alsa->snd_seq_open(&seq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) return out;
    // Zeroed records of the library's own size (what its alloca macros give).
    std::vector<std::max_align_t> cbuf(Records(alsa->snd_seq_client_info_sizeof()));
    // Elements of max_align_t give the record suitable alignment, and the size is rounded up: if
    // an element has 32 bytes, 40 bytes take (40 + 31) / 32 = 2 elements.
    std::vector<std::max_align_t> pbuf(Records(alsa->snd_seq_port_info_sizeof()));
    auto* cinfo = reinterpret_cast<snd_seq_client_info_t*>(cbuf.data());
    auto* pinfo = reinterpret_cast<snd_seq_port_info_t*>(pbuf.data());
    // Starting at -1 makes the first query return the lowest client; a negative result ends the
    // walk.
    alsa->snd_seq_client_info_set_client(cinfo, -1);
    while (alsa->snd_seq_query_next_client(seq, cinfo) >= 0) {
        const int client = alsa->snd_seq_client_info_get_client(cinfo);
        if (client == SND_SEQ_CLIENT_SYSTEM) continue;
        alsa->snd_seq_port_info_set_client(pinfo, client);
        // The port record is reused, so it must go back to -1 for each client or the search would
        // go on from the previous client's last port.
        alsa->snd_seq_port_info_set_port(pinfo, -1);
        while (alsa->snd_seq_query_next_port(seq, pinfo) >= 0) {
            const unsigned caps = alsa->snd_seq_port_info_get_capability(pinfo);
            // Both bits are needed: the port must be readable and must accept the subscription
            // that Open makes.
            const unsigned want = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
            if ((caps & want) != want) continue;
            MidiInputDevice d;
            d.client = client;
            d.port = alsa->snd_seq_port_info_get_port(pinfo);
            d.name = std::string(alsa->snd_seq_client_info_get_name(cinfo)) + ":" +
                     alsa->snd_seq_port_info_get_name(pinfo);
            out.push_back(d);
        }
    }
    alsa->snd_seq_close(seq);
    return out;
}

// The mutex guards queue and dropped, which the reader thread shares with the callers. run is
// atomic because Stop clears it from another thread. A non-null seq means open.
struct MidiInput::Impl {
    snd_seq_t* seq = nullptr;
    int myport = -1;
    std::thread reader;
    std::atomic<bool> run{false};
    std::mutex mutex;
    std::deque<DWORD> queue;
    int dropped = 0;
    CWnd* target = nullptr;
    UINT msg = 0;
    // Running status of the raw-byte decoding: one for the reader thread, one for injected bytes.
    struct Decoder {
        // Zero means no running status; a real status byte has its high bit set, so the two cannot
        // be confused.
        int status = 0;
        int data[2] = {0, 0};
        int have = 0;
    } readerState, injectState;

    // A full queue drops the new message and keeps the older ones. The window is woken just on the
    // step from empty to non-empty, so three messages before a Drain cost one post; this relies on
    // Drain taking the whole queue.
    void Push(DWORD message) {
        bool wake = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (static_cast<int>(queue.size()) >= kQueueCapacity) {
                ++dropped;
                return;
            }
            wake = queue.empty();
            queue.push_back(message);
        }
        // Posted after the lock is released, so the queue is not held during the window call.
        if (wake && target) target->PostMessage(msg, 0, 0);
    }

    // Assembles messages byte by byte. The status outlives a finished message, so 90 3C 40 3E 40
    // gives two messages, both with status 90: 3C 40 and then 3E 40.
    void Feed(Decoder& d, unsigned char b) {
        int& status = d.status;
        int& have = d.have;
        int* data = d.data;
        if (b >= 0xF8) return;  // real-time bytes interleave without touching the running status
        if (b >= 0xF0) {
            status = 0;  // system messages are not for the controllers' maps
            return;
        }
        if (b & 0x80) {
            status = b;
            have = 0;
            return;
        }
        // Data without a status is skipped, which also discards the body of a system message, as
        // its first byte cleared the status.
        if (!status) return;
        data[have++] = b;
        // Program change (Cn) and channel pressure (Dn) carry one data byte, the other channel
        // messages two. Resetting have at that count keeps the index inside data.
        const int need = ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) ? 1 : 2;
        if (have < need) return;
        Push(PackMidiShort(status, data[0], need == 2 ? data[1] : 0));
        have = 0;
    }

    // One sequencer event back into the device's bytes, through the reader's decoding.
    void Decode(snd_midi_event_t* coder, const snd_seq_event_t* ev, Decoder& state) {
        const AlsaFunctions* alsa = Alsa();  // there is a coder, so the library is there
        unsigned char bytes[32];
        // An event that has no MIDI form gives a negative length and feeds nothing. The coder may
        // leave out a repeated status byte, so state must be kept from one event to the next.
        const long len = alsa->snd_midi_event_decode(coder, bytes, sizeof bytes, ev);
        for (long i = 0; i < len && i < static_cast<long>(sizeof bytes); ++i) Feed(state, bytes[i]);
    }

    void Loop() {
        const AlsaFunctions* alsa = Alsa();  // the sequencer is open, so the library is there
        const int n = alsa->snd_seq_poll_descriptors_count(seq, POLLIN);
        std::vector<pollfd> fds(static_cast<size_t>(n > 0 ? n : 1));
        alsa->snd_seq_poll_descriptors(seq, fds.data(), static_cast<unsigned>(fds.size()), POLLIN);
        // Events are turned back into the bytes the device sent and go through the same decoding as
        // every other source of MIDI bytes.
        snd_midi_event_t* coder = nullptr;
        if (alsa->snd_midi_event_new(32, &coder) < 0) return;
        while (run.load()) {
            // The timeout of 100 ms bounds how long an idle reader takes to notice that Stop has
            // cleared run.
            if (poll(fds.data(), fds.size(), 100) <= 0) continue;
            snd_seq_event_t* ev = nullptr;
            // The sequencer is non-blocking, so a negative result ends the batch once no event is
            // waiting. Testing run here too lets Stop succeed during a steady stream.
            while (run.load() && alsa->snd_seq_event_input(seq, &ev) >= 0 && ev) {
                Decode(coder, ev, readerState);
                ev = nullptr;
            }
        }
        alsa->snd_midi_event_free(coder);
    }
};

// Created on first need; the methods that do not call this treat a null m_impl as closed and
// empty.
MidiInput::Impl& MidiInput::impl() {
    if (!m_impl) m_impl = new Impl;
    return *m_impl;
}

MidiInput::~MidiInput() {
    Stop();
    Close();
    delete m_impl;
}

// Returns true at once when already open and stays connected to the earlier device; Close must
// come first to change it. On failure error, if given, receives a negative code.
bool MidiInput::Open(const MidiInputDevice& device, int* error) {
    Impl& d = impl();
    if (d.seq) return true;
    const AlsaFunctions* alsa = Alsa();
    if (!alsa) {
        if (error) *error = -ENOENT;  // no sequencer library: as no sequencer
        return false;
    }
    alsa->snd_lib_error_set_handler(QuietAlsa);
    int rc = alsa->snd_seq_open(&d.seq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK);
    if (rc < 0) {
        d.seq = nullptr;
        if (error) *error = rc;
        return false;
    }
    alsa->snd_seq_set_client_name(d.seq, "rigdesk");
    // The port is writable from outside because the device sends into it.
    d.myport = alsa->snd_seq_create_simple_port(d.seq, "rigdesk in",
                                                SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                                SND_SEQ_PORT_TYPE_APPLICATION);
    // A failed port creation passes its code on, so both failures share the cleanup below, which
    // leaves seq null and lets Open be tried again.
    rc = d.myport < 0 ? d.myport : alsa->snd_seq_connect_from(d.seq, d.myport, device.client, device.port);
    if (rc < 0) {
        if (error) *error = rc;
        alsa->snd_seq_close(d.seq);
        d.seq = nullptr;
        return false;
    }
    return true;
}

// Target and message are stored even with no device open, so injected bytes can still notify a
// window.
void MidiInput::Start(CWnd* target, UINT msg) {
    Impl& d = impl();
    d.target = target;
    d.msg = msg;
    if (!d.seq || d.run.load()) return;
    // Set before the thread exists, since Loop ends as soon as it reads false.
    d.run = true;
    d.reader = std::thread([&d] { d.Loop(); });
}

// Waits for the reader to finish, so it must not be called on that thread. After the join the
// thread object can take a new thread in Start, and a second Stop does nothing.
void MidiInput::Stop() {
    if (!m_impl) return;
    m_impl->run = false;
    if (m_impl->reader.joinable()) m_impl->reader.join();
}

void MidiInput::Close() {
    if (!m_impl) return;
    // The reader uses seq, so it has to be gone before the sequencer is closed.
    Stop();
    if (m_impl->seq) Alsa()->snd_seq_close(m_impl->seq);
    m_impl->seq = nullptr;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->queue.clear();
}

bool MidiInput::IsOpen() const { return m_impl && m_impl->seq; }

// Takes the messages in arrival order and empties the queue under one lock, so the next Push sees
// it empty and wakes the window again.
std::vector<DWORD> MidiInput::Drain() {
    std::vector<DWORD> out;
    if (!m_impl) return out;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    out.assign(m_impl->queue.begin(), m_impl->queue.end());
    m_impl->queue.clear();
    return out;
}

// A running total: neither Drain nor Close resets it.
int MidiInput::Dropped() const {
    if (!m_impl) return 0;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->dropped;
}

// Needs neither a device nor the library. A message may be split over two calls, because the
// decoder state is kept between them.
void MidiInput::Inject(const unsigned char* bytes, int len) {
    Impl& d = impl();
    for (int i = 0; i < len; ++i) d.Feed(d.injectState, bytes[i]);
}

// Takes raw snd_seq_event_t images laid end to end and ignores an incomplete one at the end.
// Without the library it does nothing.
void MidiInput::InjectEvents(const unsigned char* records, int len) {
    Impl& d = impl();
    const AlsaFunctions* alsa = Alsa();
    if (!alsa) return;
    snd_midi_event_t* coder = nullptr;
    if (alsa->snd_midi_event_new(32, &coder) < 0) return;
    const int size = static_cast<int>(sizeof(snd_seq_event_t));
    for (int at = 0; len - at >= size; at += size) {
        snd_seq_event_t ev;
        // Copied out because the byte buffer need not be aligned for the event type.
        std::memcpy(&ev, records + at, sizeof ev);
        // The sequencer hands out variable-length data through a pointer of its own; a record here carries
        // its fixed part only.
        ev.flags =
            static_cast<unsigned char>((ev.flags & ~SND_SEQ_EVENT_LENGTH_MASK) | SND_SEQ_EVENT_LENGTH_FIXED);
        d.Decode(coder, &ev, d.injectState);
    }
    alsa->snd_midi_event_free(coder);
}

}  // namespace platform
