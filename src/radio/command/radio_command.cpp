/*
 * Holds the starting values of the state that the command path's files share, and builds the
 * opening bytes of a CI-V frame.
 */
#include "radio/command/radio_command.h"

#include "shared/model_codes.h"

int g_maxwatts = 200;
int g_pwrscale255 = 0;

int g_radioawake = 0;
int g_wakeupcount = 0;
int g_quietinit = 0;
int g_vfobecho = 1;
int g_rx340omni = 0;
BYTE g_micsource = 0;
char g_sentmode = 0;
int g_txtune = 0;
int g_omni7fpinit = 0;
int g_k2switchpending = 0;

int g_radioswapped = 0;
int g_newjup2 = 0;
int g_savedk2 = model::kNone;
int g_savedrx2type = rx2type::kNone;
int g_savedrx2rx340 = 0;
int g_savedomni7 = 0;

CommandRing CommandQueue;

// Starting as invalid rather than zero matters: the open and close functions compare with this
// value before closing an old handle.
HANDLE RadioidCommDev = INVALID_HANDLE_VALUE, SecondRxidCommDev = INVALID_HANDLE_VALUE,
       PTTidCommDev = INVALID_HANDLE_VALUE;
int g_changeapplying = 0;

FilterRow g_filtertable[kFilterTableRows] = {};
int g_filtercount = 0;

// Writes no terminator: the command, its data and the closing FD must still follow from the fifth
// byte. A null buffer is ignored.
void SetCivHeader(BYTE* buf) {
    if (buf == nullptr) return;
    buf[0] = 0xFE;
    buf[1] = 0xFE;
    buf[2] = 0xE1;
    buf[3] = 0xE0;
}
