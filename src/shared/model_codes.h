// Names for the values of the radio-model variables (shared/radio_state.h) and the groups of radios that
// are handled alike. The numbers are what the settings file stores and are never changed; code compares
// the variables with these names, never with bare numbers.
#pragma once

#include "shared/radio_state.h"

// g_k2: the model code of the ';' radios.
namespace model {
// No ';' radio: the Ten-Tec radios, Kachina, XK2000, the receivers.
inline constexpr int kNone = 0;
inline constexpr int kK2 = 1;
// Set only for a moment while the logging ports' commands are built (2) or read (10): the program then
// speaks the ';' forms those programs expect.
inline constexpr int kLoggingPortEcho = 2;
inline constexpr int kLoggingPortParse = 10;
inline constexpr int kTs850 = 20;
inline constexpr int kTs950 = 30;
inline constexpr int kTs570D = 40;
inline constexpr int kTs870S = 50;
inline constexpr int kTs570S = 60;
// TS-480SAT, TS-590S, TS-990S, TS-890S (g_kenwood70), Expert SDR (g_expert).
inline constexpr int kTs480Group = 70;
// PowerSDR, ANAN, Thetis, Flex 6000, SunSDR (g_slicemode, g_hermes, g_sunsdr).
inline constexpr int kPowerSdrGroup = 75;
// The Yaesu radios (g_yaesu) and the TS-480HX.
inline constexpr int kYaesuGroup = 80;
// TS-2000, or SDR Console (g_sdrconsole).
inline constexpr int kTs2000 = 90;
// K3, KX3, KX2 (g_kx); "model codes 100 and above" is the whole K3 group, see IsK3Group.
inline constexpr int kK3 = 100;
// K3 with its sub receiver, or the K4 (g_k4).
inline constexpr int kK3DualOrK4 = 110;

// The groups of the ';' radios by their place in the model list, whose codes grow with it; each holds the
// radios from the named one to the end of the list.
constexpr bool IsSemicolon(int c) { return c >= kK2; }          // every ';' radio
constexpr bool IsSemicolonButK2(int c) { return c > kK2; }      // every ';' radio but the K2
constexpr bool IsTs850OrLater(int c) { return c >= kTs850; }    // from the TS-850 on
constexpr bool IsTs570DOrLater(int c) { return c >= kTs570D; }  // from the TS-570D on
constexpr bool IsTs870SOrLater(int c) { return c >= kTs870S; }  // from the TS-870S on
constexpr bool IsTs570SOrLater(int c) { return c >= kTs570S; }  // from the TS-570S on
constexpr bool IsTs480GroupOrLater(int c) {
    return c >= kTs480Group;
}  // TS-480 group, PowerSDR, Yaesu, TS-2000, K3
constexpr bool IsK3Class(int c) { return c >= kK3; }  // K3, KX3, KX2, K3 dual, K4
constexpr bool IsK3DualOrK4(int c) { return c >= kK3DualOrK4; }
constexpr bool IsAboveTheList(int c) { return c > kK3DualOrK4; }  // no radio of the list
// The code of the model list's positions 1 to 10, as the settings file's "KENWOOD" number gives it.
constexpr int CodeOfListPosition(int n) { return 10 * n + 10; }
}  // namespace model

// g_kenwood70: which radio of the TS-480 group.
namespace kenwood70 {
inline constexpr int kTs480Sat = 0;  // or an Expert SDR when g_expert is set
inline constexpr int kTs590S = 1;
inline constexpr int kTs990S = 2;
inline constexpr int kTs890S = 3;

constexpr bool IsTs590SOrLater(int c) { return c >= kTs590S && c <= kTs890S; }  // TS-590S, TS-990S, TS-890S
}  // namespace kenwood70

// g_yaesu: which Yaesu radio of the Yaesu group.
namespace yaesu {
// No Yaesu model: every radio outside the Yaesu group, and the Kenwood TS-480HX, which its list position
// puts on the Yaesu group's code.
inline constexpr int kNone = 0;
inline constexpr int kFt450 = 10;
inline constexpr int kFt950Group = 20;  // FT-950, FT-3000, FT-1200, FT-991 family (g_yaesu20)
inline constexpr int kFt2000 = 30;
inline constexpr int kFt2000D = 40;
inline constexpr int kFt5000 = 50;
inline constexpr int kFt9000 = 60;  // FT-9000, FTdx-101 (g_ftdx101)
inline constexpr int kFt9000Mp = 70;

// The Yaesu models by their place in the list, from the named one on.
constexpr bool IsFt950GroupOrLater(int c) { return c >= kFt950Group; }
constexpr bool IsFt2000OrLater(int c) { return c >= kFt2000; }
constexpr bool IsFt5000OrLater(int c) { return c >= kFt5000; }
constexpr bool IsFt9000OrLater(int c) { return c >= kFt9000; }  // FT-9000, FTdx-101, FT-9000MP
}  // namespace yaesu

// g_yaesu20: which radio of the FT-950 group.
namespace yaesu20 {
inline constexpr int kFt950 = 0;
inline constexpr int kFt3000 = 1;
inline constexpr int kFt1200 = 2;
inline constexpr int kFt991Group = 3;  // FT-991, FT-891 (g_ft891), FTdx-10 (g_ftdx10), FT-710 (g_ft710)
}  // namespace yaesu20

// g_ftdx101: the FTdx-101 kind of yaesu::kFt9000.
namespace ftdx101 {
inline constexpr int kNone = 0;
inline constexpr int kD = 1;
inline constexpr int kMp = 2;
}  // namespace ftdx101

// g_kx: which radio of the K3 code.
namespace kx {
inline constexpr int kK3 = 0;
inline constexpr int kKx3 = 1;
inline constexpr int kKx2 = 2;
}  // namespace kx

// g_slicemode: how a radio of the PowerSDR group is reached.
namespace slicemode {
inline constexpr int kConsole = 0;     // PowerSDR or ANAN console over its serial commands
inline constexpr int kConsoleRx2 = 1;  // the same with its second receiver (RX2)
inline constexpr int kNetwork = 2;     // first value of the network radios (slices over a socket)
inline constexpr int kFlex6000 = 3;    // Flex 6000 or a TCI radio

constexpr bool IsNetwork(int c) {
    return c >= kNetwork;
}  // slices over a socket: network radio, Flex 6000, TCI
constexpr bool IsFlex6000(int c) { return c >= kFlex6000; }  // Flex 6000 or a TCI radio
}  // namespace slicemode

// g_hermes: which console of the PowerSDR group.
namespace hermes {
inline constexpr int kFlex = 0;  // a Flex before the 6000 series
inline constexpr int kAnan = 1;
inline constexpr int kThetis = 2;
}  // namespace hermes

// g_tentec: which Ten-Tec radio, when g_k2 is model::kNone.
namespace tentec {
inline constexpr int kDefault = 0;  // the default Ten-Tec radio (or none of these)
inline constexpr int kRx350 = 1;
inline constexpr int kJupiterOrOmniFrontPanel =
    2;  // Jupiter, or the Omni VII in its front-panel mode (g_omni7fp)
inline constexpr int kArgonautV = 3;

constexpr bool IsRx350JupiterOrArgonautV(int c) { return c >= kRx350 && c <= kArgonautV; }
constexpr bool IsJupiterOrArgonautV(int c) { return c == kJupiterOrOmniFrontPanel || c == kArgonautV; }
constexpr bool IsArgonautV(int c) { return c == kArgonautV; }
}  // namespace tentec

// g_omni7: the Omni VII and how it is reached.
namespace omni7 {
inline constexpr int kNone = 0;
inline constexpr int kSerial = 1;
inline constexpr int kEthernet = 2;
}  // namespace omni7

// g_rx340: which receiver of the RX-331 family.
namespace rx340 {
inline constexpr int kRx331 = 0;  // RX-331 or RX-330 (g_rx330)
inline constexpr int kRx340 = 1;
inline constexpr int kRx400 = 2;
}  // namespace rx340

// g_rx2type: the second receiver on a port of its own.
namespace rx2type {
inline constexpr int kNone = 0;
inline constexpr int kRx320 = 1;  // RX-320, or an RX-340 (g_rx2rx340)
inline constexpr int kSecondTalvane = 2;
inline constexpr int kRx350 = 3;
inline constexpr int kSecondK2 = 4;

constexpr bool IsConfigured(int c) { return c != kNone; }
constexpr bool IsSecondTalvaneRx350OrK2(int c) { return c >= kSecondTalvane && c <= kSecondK2; }
constexpr bool IsSecondK2(int c) { return c == kSecondK2; }
}  // namespace rx2type

// g_xk2000: the XK2000 kind.
namespace xk2000 {
inline constexpr int kNone = 0;
inline constexpr int kXk2000 = 1;
inline constexpr int kEk890 = 2;
}  // namespace xk2000

// The groups of radios the program treats alike.
inline bool IsSemicolonRadio() { return g_k2 != model::kNone; }  // speaks the ';' command language
inline bool IsK3Group() { return model::IsK3Class(g_k2); }       // K3, KX3, KX2, K3 dual, K4
inline bool IsPowerSdrGroup() { return g_k2 == model::kPowerSdrGroup; }
inline bool IsSliceRadio() {
    return IsPowerSdrGroup() && g_slicemode >= slicemode::kNetwork;
}  // Flex 6000, TCI
inline bool IsYaesuGroup() { return g_k2 == model::kYaesuGroup; }
inline bool IsTs480Group() { return g_k2 == model::kTs480Group; }
// The radio covers 6 m itself (the Omni VII also from its front panel): no 6 m converter offset applies.
inline bool RadioCovers6m() {
    return model::IsTs570SOrLater(g_k2) || g_omni7 || g_omni7fp || g_rx340 == rx340::kRx400;
}
