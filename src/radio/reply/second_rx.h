// The second-port readers' state and their parsing steps, which take bytes already read (the readers and
// the fuzz targets feed them).
#pragma once

#include <string>

// The second receiver's S value (1/256 S units), -1 while none came in this cycle.
extern int g_smeter2;
// Second K2: its antenna character ('1', '2', 0 unknown), the antenna probe is out, and the probe was
// refused in dual receive (the logging side then takes VFO B as the transmit data).
extern int g_k2secant;
extern int g_k2secprobe;
extern int g_k2secerror;
// The second K2 reported VFO B; a second Talvane with the newer firmware.
extern int g_vfobreported;
extern int g_newjupsecond;
// RX-331 family: the reading shown last (the fall limit), an RX-340 status report was seen, the notch
// offset of its last status (Hz), and the last built-in test report shown.
extern int g_rx331prevshown;
extern int g_rx340statusseen;
extern int g_notchoffset;
extern std::string g_bitetext;

// The squelch slider of the panel.
inline constexpr int kSquelchSlider = 2387;

// text holds total bytes and ten zero bytes behind them.
void ProcessSecondK2Text(char* text, int total);
// A read of the RX-320 family's port (n bytes, 0 or less when nothing came), behind the carried record.
void ProcessRx320Read(const char* fresh, int n);
void ProcessRx320Bytes(const char* bytes, int len);
void FinishRx320Read();
void ProcessRx331Bytes(const char* bytes, int len);
// An RX-340 status report ("F..." up to its CR) into the radio state and the panel.
void ProcessRx340Status(const char* text, int len);
