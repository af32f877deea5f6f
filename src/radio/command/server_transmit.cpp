// The remote-base link has closed: a server stops what its client had started and takes back its own
// polls; a client forgets what it knew of the far radio so that the next reports are taken as new.
#include <cstring>

#include "core/main_win.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "net/remote_base.h"
#include "radio/command/radio_command.h"
#include "radio/reply/keyer_audio_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

void EndServerTransmit() {
    if (g_radioserver) {
        // No bearing is taken as known any more: the rotor's next one counts as a change, whatever it reads.
        g_lastbearing[0] = 'Z';
        g_rx2clientheading = 0;
        if (g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) {
            const int saved = g_allowdirect;
            g_allowdirect = 1;
            SendToRadio("RX;", 3);
            g_allowdirect = saved;
        }
        if (g_mainwin)
            g_mainwin->SetTimer(TIMER_METER, static_cast<UINT>(g_metercycle > 0 ? g_metercycle : 50));
    } else if (g_operatorclient) {
        g_radiosplit = 100;
        g_idreceived = 0;
    }
    g_remotecarryreset = 1;
}
