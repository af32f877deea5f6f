// Command and control ids of the front panel. A control's id is also its WM_COMMAND id or, for a
// slider, the number of its notification message.
#pragma once

#include "shared/ids.h"

// ---- Ids shared with the main window (ID_SWL_CHANGE, ID_FILTER_UPDATE and ID_TXOPS_CHANGED: shared/ids.h) ----
inline constexpr int ID_MODE_CHANGE = 5019;    // a mode change the main window sends at once
inline constexpr int ID_DUAL_CHANGE = 1408;    // VFO B or dual watch changed
inline constexpr int ID_MODE_PANELS = 5070;    // the CW keyboard or voice panel comes back
inline constexpr int ID_CHECK_PANS = 2644;     // Flex monitor-pan check
inline constexpr int ID_F6K_PREAMP = 5153;     // Flex preamplifier
inline constexpr int ID_F6K_RXANT = 5144;      // Flex receive antenna
inline constexpr int ID_F6K_TXANT = 5143;      // Flex transmit antenna
inline constexpr int ID_60M_CHANNEL = 5233;    // the radio's 60 m memory channel
inline constexpr int ID_ADJUST_POWER = 6347;   // the power follows the transmitting VFO
inline constexpr int ID_DIVERSITY = 1550;      // ANAN diversity
inline constexpr int ID_ENTERED_FREQ = 32000;  // tune the radio to g_enteredfreq

// ---- The panel's own ids ----
inline constexpr int IDC_KNOB = 132;
inline constexpr int IDC_METER = 137;
inline constexpr int IDC_FILTER_GRAPHIC = 166;
inline constexpr int IDC_SCALE = 2358;
inline constexpr int IDC_RITXIT_DRAG = 2382;
inline constexpr int IDC_PBT_DRAG = 2386;
inline constexpr int IDC_VFOA_LABEL = 5173;
inline constexpr int IDC_FILTER_PRESET_FIRST = 401;
inline constexpr int IDC_FILTER_PRESET_LAST = 412;
inline constexpr int IDC_STEP_PRESET_FIRST = 701;

// Mode buttons.
inline constexpr int IDC_AM = 100;
inline constexpr int IDC_USB = 101;
inline constexpr int IDC_LSB = 102;
inline constexpr int IDC_CW = 103;
inline constexpr int IDC_FM = 105;
inline constexpr int IDC_DATA = 106;
inline constexpr int IDC_SAM = 109;

// VFO and transmit buttons.
inline constexpr int IDC_LOCK = 107;
inline constexpr int IDC_REV = 108;
inline constexpr int IDC_MUTE = 114;
inline constexpr int IDC_SPLIT = 122;
inline constexpr int IDC_RCL_SP = 123;
inline constexpr int IDC_STO_SP = 124;
inline constexpr int IDC_PREAMP_ATTN = 126;
inline constexpr int IDC_RIT = 164;
inline constexpr int IDC_XIT = 165;
inline constexpr int IDC_SQL = 168;
inline constexpr int IDC_PBT = 169;
inline constexpr int IDC_PREAMP_ATTN_B = 173;
inline constexpr int IDC_MON = 214;
inline constexpr int IDC_A_EQUALS_B = 225;
inline constexpr int IDC_SWAP = 229;
inline constexpr int IDC_PTT = 230;
inline constexpr int IDC_MANMD = 238;
inline constexpr int IDC_TUNE = 430;
inline constexpr int IDC_METER_MENU = 431;
inline constexpr int IDC_DUAL = 439;
inline constexpr int IDC_XMIT_DISABLE = 596;
inline constexpr int IDC_VOLUME_LINK = 597;
inline constexpr int IDC_VOX = 1402;
inline constexpr int IDC_SPOT = 1407;
inline constexpr int IDC_KEYER_SPEED = 1514;
inline constexpr int IDC_TX_SCALE = 1552;
inline constexpr int IDC_NR = 2364;
inline constexpr int IDC_ANF = 2365;
inline constexpr int IDC_TX_ANT = 2492;
inline constexpr int IDC_RX_ANT = 2494;
inline constexpr int IDC_METER_SELECT = 40143;
inline constexpr int IDC_FOCUS_TO_PARENT = 5939;
inline constexpr int IDC_NOTHING = 234;

// Labels with run-time texts.
inline constexpr int IDC_MODEA_LABEL = 202;
inline constexpr int IDC_UTC_LABEL = 204;
inline constexpr int IDC_LOC_LABEL = 205;
inline constexpr int IDC_MODEB_LABEL = 211;
inline constexpr int IDC_STEP_LABEL = 231;
inline constexpr int IDC_STATUS_LABEL = 232;
inline constexpr int IDC_RITXIT_LABEL = 167;
inline constexpr int IDC_PBT_LABEL = 170;
inline constexpr int IDC_KNOB_FUNCTION_LABEL = 171;
inline constexpr int IDC_NET_AUDIO_LABEL = 2496;
inline constexpr int IDC_CW_LABEL = 2625;
inline constexpr int IDC_SWL_LABEL = 2626;
inline constexpr int IDC_SAVING_LABEL = 2631;
inline constexpr int IDC_STATION_LABEL = 2353;
inline constexpr int IDC_CWKB_LABEL = 1512;
inline constexpr int IDC_CALL_LABEL = 5015;
inline constexpr int IDC_DUAL_LABEL = 5933;
inline constexpr int IDC_SMETER_LABEL = 320;       // "Sm %d"
inline constexpr int IDC_VFOA_SLICE_LABEL = 5123;  // a network radio's VFO A slice
inline constexpr int IDC_SUB_ANT_CAPTION = 2614;   // the sub receiver's antenna caption
inline constexpr int IDC_SUB_ANT_CAPTION_FTDX101 = 2501;
inline constexpr int IDC_SUB_RX_ANT = 2617;    // the sub receiver's receive-antenna button
inline constexpr int IDC_PLAIN_LABEL = 65535;  // captions that nothing changes

// Sliders (the id is also the notification message).
inline constexpr int IDC_VOLUME_SLIDER = 2360;
inline constexpr int IDC_VOLUMEB_SLIDER = 441;
inline constexpr int IDC_POWER_SLIDER = 725;
inline constexpr int IDC_KEYER_SLIDER = 726;
inline constexpr int IDC_RFGAIN_SLIDER = 2359;
inline constexpr int IDC_RFGAINB_SLIDER = 2499;
inline constexpr int IDC_SQUELCH_SLIDER = 2387;
inline constexpr int IDC_NB_SLIDER = 1539;
inline constexpr int IDC_NR_SLIDER = 1520;
inline constexpr int IDC_AUTONOTCH_SLIDER = 2591;

// The 22 slider ids, in the order of the panel's slider table.
inline constexpr int kPanelSliderIds[] = {2360, 441,  725,  726,  2359, 2499, 2639, 2387, 1539, 5174, 599,
                                          600,  1526, 2637, 1520, 1535, 2591, 1521, 1522, 2700, 2701, 2710};
