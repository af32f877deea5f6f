// One remote-base message on the link between server and client: the three-byte header (length low,
// length high, type; the length counts the type byte) and the payload.
#include <cerrno>

#include "core/trace_log.h"
#include "net/net_radios.h"
#include "platform/strprintf.h"
#include "platform/winsock.h"
#include "shared/radio_state.h"

SOCKET g_remotesock = INVALID_SOCKET;

void sendtopartner(const char* payload, int len, int type) {
    if (len < 0 || (len > 0 && payload == nullptr)) return;
    // A message longer than the reader on the other side takes is refused here rather than cut.
    if (len + 1 > kRemoteMaxLength) {
        WriteTrace(strprintf("sendtopartner length %d, type %d too long, not sent", len, type));
        return;
    }
    if (g_trace_level > 1) {
        WriteTrace(strprintf("sendtopartner length %d, type %d", len, type));
        std::string dump =
            std::string(g_radioserver ? "to client " : "to server ") + strprintf("length %d ", len);
        for (int i = 0; i < len && i < 128; ++i)
            dump += strprintf("%02X", static_cast<unsigned>(static_cast<unsigned char>(payload[i])));
        WriteTrace(dump);
    }
    if (g_remotesock == INVALID_SOCKET) return;
    const unsigned char header[3] = {static_cast<unsigned char>((len + 1) & 0xFF),
                                     static_cast<unsigned char>(((len + 1) >> 8) & 0xFF),
                                     static_cast<unsigned char>(type & 0xFF)};
    const ssize_t rc = ::send(g_remotesock, header, sizeof header, MSG_NOSIGNAL);
    if (rc != static_cast<ssize_t>(sizeof header)) {
        const int error = errno;
        WriteTrace(
            strprintf("bad length send rc %04x, lasterror %d", static_cast<unsigned>(rc) & 0xFFFF, error));
        if (error == ECONNABORTED || error == ECONNRESET || error == EPIPE) CloseRemoteLink(-3);
        return;
    }
    if (len == 0) return;
    const ssize_t sent = ::send(g_remotesock, payload, static_cast<size_t>(len), MSG_NOSIGNAL);
    if (sent != len)
        WriteTrace(strprintf("bad send rc %04x, lasterror %d", static_cast<unsigned>(sent) & 0xFFFF, errno));
}
