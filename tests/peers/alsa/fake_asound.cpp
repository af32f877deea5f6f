// A stand-in for the ALSA library's sequencer part, for tests on machines without a sequencer: the
// readable ports it lists come from the environment variable RIGDESK_TEST_MIDI_PORTS, as
// "client:client name:port name" entries separated by ";" (each client has the one port 0). A program's
// subscription to a port is written as "client:port" lines to the file named by RIGDESK_TEST_MIDI_LOG.
// No event ever arrives.
#include <alsa/asoundlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

struct _snd_seq {
    // The write end stays open for as long as the handle does: closing it earlier would make poll
    // on the read end return at once with a hang-up.
    int fds[2] = {-1, -1};  // a pipe nobody writes to: the reader's poll only ever times out
};

// Plain data on purpose: ALSA callers reserve these info blocks by the size the sizeof functions
// report and no constructor runs, so a std::string member would be used unconstructed.
struct _snd_seq_client_info {
    int client;
    char name[64];
};

struct _snd_seq_port_info {
    int client;
    int port;
    char name[64];
};

struct snd_midi_event {
    int unused;
};

namespace {

struct Port {
    int client;
    std::string clientName;
    std::string portName;
};

// Parses the variable anew on each call, so a changed list shows at the next query. Unset or empty
// gives no ports.
std::vector<Port> Ports() {
    std::vector<Port> out;
    const char* env = std::getenv("RIGDESK_TEST_MIDI_PORTS");
    std::string all = env ? env : "";
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find(';', at);
        if (end == std::string::npos) end = all.size();
        const std::string entry = all.substr(at, end - at);
        const size_t c1 = entry.find(':');
        // The first two colons split the entry, so a port name may hold more of them:
        // "20:Synth:Port A" has c1 = 2 and c2 = 8, giving client 20, "Synth" and "Port A".
        const size_t c2 = c1 == std::string::npos ? c1 : entry.find(':', c1 + 1);
        // An entry with fewer than two colons is skipped, as is the empty one between two
        // semicolons.
        if (c2 != std::string::npos)
            out.push_back({std::atoi(entry.substr(0, c1).c_str()), entry.substr(c1 + 1, c2 - c1 - 1),
                           entry.substr(c2 + 1)});
        at = end + 1;
    }
    return out;
}

// Cuts names to 63 characters plus the terminator; the array reference keeps sizeof at 64 rather
// than a pointer's size.
void Copy(char (&to)[64], const std::string& from) {
    std::snprintf(to, sizeof to, "%s", from.c_str());
}

}  // namespace

extern "C" {

int snd_lib_error_set_handler(snd_lib_error_handler_t) { return 0; }

int snd_seq_open(snd_seq_t** handle, const char*, int, int) {
    auto* seq = new _snd_seq;
    if (::pipe(seq->fds) != 0) {
        delete seq;
        return -errno;
    }
    *handle = seq;
    return 0;
}

int snd_seq_close(snd_seq_t* handle) {
    if (!handle) return 0;
    ::close(handle->fds[0]);
    ::close(handle->fds[1]);
    delete handle;
    return 0;
}

size_t snd_seq_client_info_sizeof(void) { return sizeof(_snd_seq_client_info); }
size_t snd_seq_port_info_sizeof(void) { return sizeof(_snd_seq_port_info); }
void snd_seq_client_info_set_client(snd_seq_client_info_t* info, int client) { info->client = client; }
int snd_seq_client_info_get_client(const snd_seq_client_info_t* info) { return info->client; }
const char* snd_seq_client_info_get_name(snd_seq_client_info_t* info) { return info->name; }

// The listed client with the lowest number above the one in info.
int snd_seq_query_next_client(snd_seq_t*, snd_seq_client_info_t* info) {
    const Port* next = nullptr;
    // Kept in a local because next points into it until the name is copied. With clients 20 and 14
    // listed, a walk from -1 gives 14, then 20, then -ENOENT.
    const auto ports = Ports();
    for (const Port& p : ports)
        if (p.client > info->client && (!next || p.client < next->client)) next = &p;
    if (!next) return -ENOENT;
    info->client = next->client;
    Copy(info->name, next->clientName);
    return 0;
}

void snd_seq_port_info_set_client(snd_seq_port_info_t* info, int client) { info->client = client; }
void snd_seq_port_info_set_port(snd_seq_port_info_t* info, int port) { info->port = port; }
int snd_seq_port_info_get_port(const snd_seq_port_info_t* info) { return info->port; }
const char* snd_seq_port_info_get_name(const snd_seq_port_info_t* info) { return info->name; }
unsigned int snd_seq_port_info_get_capability(const snd_seq_port_info_t*) {
    return SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
}

int snd_seq_query_next_port(snd_seq_t*, snd_seq_port_info_t* info) {
    // A walk starts at port -1; a port of 0 or above means the client's single port was already
    // given.
    if (info->port >= 0) return -ENOENT;
    for (const Port& p : Ports())
        if (p.client == info->client) {
            info->port = 0;
            Copy(info->name, p.portName);
            return 0;
        }
    return -ENOENT;
}

int snd_seq_set_client_name(snd_seq_t*, const char*) { return 0; }
// The result is the new port's number, so 0 is a valid port as well as success.
int snd_seq_create_simple_port(snd_seq_t*, const char*, unsigned int, unsigned int) { return 0; }

int snd_seq_connect_from(snd_seq_t*, int, int src_client, int src_port) {
    if (const char* log = std::getenv("RIGDESK_TEST_MIDI_LOG"))
        if (FILE* f = std::fopen(log, "a")) {
            // Opened for appending and closed per subscription, so earlier lines stay and each new
            // one can be read while the program still runs.
            std::fprintf(f, "%d:%d\n", src_client, src_port);
            std::fclose(f);
        }
    return 0;
}

int snd_seq_poll_descriptors_count(snd_seq_t*, short) { return 1; }

int snd_seq_poll_descriptors(snd_seq_t* handle, struct pollfd* pfds, unsigned int space, short events) {
    if (space < 1) return 0;
    pfds[0].fd = handle->fds[0];
    pfds[0].events = events;
    pfds[0].revents = 0;
    return 1;
}

int snd_seq_event_input(snd_seq_t*, snd_seq_event_t** ev) {
    *ev = nullptr;
    // The answer of a non-blocking read with nothing queued, so callers go back to polling.
    return -EAGAIN;
}

int snd_midi_event_new(size_t, snd_midi_event_t** rdev) {
    *rdev = new snd_midi_event{0};
    return 0;
}

void snd_midi_event_free(snd_midi_event_t* dev) { delete dev; }

long snd_midi_event_decode(snd_midi_event_t*, unsigned char*, long, const snd_seq_event_t*) { return 0; }

}  // extern "C"
