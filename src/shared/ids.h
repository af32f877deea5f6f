// Numbers shared by several subsystems: the main window's timer ids and the command ids that windows,
// devices and menus send to the main window. Each keeps the number the other programs and peers expect.
#pragma once

#include "platform/wintypes.h"

// ---- Main-window timers ----
inline constexpr UINT_PTR TIMER_TUNE_END = 1;
inline constexpr UINT_PTR TIMER_METER = 2;
inline constexpr UINT_PTR TIMER_ONE_SECOND = 206;
inline constexpr UINT_PTR TIMER_STATUS_POPUP = 425;
inline constexpr UINT_PTR TIMER_ID_REMINDER = 620;
inline constexpr UINT_PTR TIMER_SMETER_NOW = 621;
inline constexpr UINT_PTR TIMER_POD_KEY = 622;
inline constexpr UINT_PTR TIMER_FSCAN = 623;
inline constexpr UINT_PTR TIMER_RX_FOLLOWUP = 624;
inline constexpr UINT_PTR TIMER_TUNER_WAIT = 625;
inline constexpr UINT_PTR TIMER_CMD_QUEUE = 626;
inline constexpr UINT_PTR TIMER_AUTOTUNE = 627;
inline constexpr UINT_PTR TIMER_PULSE_TUNE = 628;
inline constexpr UINT_PTR TIMER_RESUME = 629;
inline constexpr UINT_PTR TIMER_KNOB_APPLY = 630;
inline constexpr UINT_PTR TIMER_MEMORY_STEP = 631;
inline constexpr UINT_PTR TIMER_CW_SEND = 632;
inline constexpr UINT_PTR TIMER_TX_ADJ_END = 633;
inline constexpr UINT_PTR TIMER_FILTER_FREQ = 634;
inline constexpr UINT_PTR TIMER_SWL_PENDING = 635;
inline constexpr UINT_PTR TIMER_CLOSE_RESTORE = 642;
inline constexpr UINT_PTR TIMER_TUNING_END = 643;
inline constexpr UINT_PTR TIMER_USER_MACRO = 644;
inline constexpr UINT_PTR TIMER_EXIT = 645;
inline constexpr UINT_PTR TIMER_CLOSE_WAKEUP = 646;
inline constexpr UINT_PTR TIMER_SWL_MODE_CHECK = 5063;
inline constexpr UINT_PTR TIMER_FLEX_FLAG = 5210;
inline constexpr UINT_PTR TIMER_CONTROLS_ENABLE = 6300;
inline constexpr UINT_PTR TIMER_KEYER_POLL = 6301;
inline constexpr UINT_PTR TIMER_KNOB_IDLE = 6302;
inline constexpr UINT_PTR TIMER_TUNER_RECALL = 6303;
inline constexpr UINT_PTR TIMER_VERIFY_QUEUE = 6304;
inline constexpr UINT_PTR TIMER_TXOPS_CHANGED = 6305;
inline constexpr UINT_PTR TIMER_SWL_CHANGE = 6306;
inline constexpr UINT_PTR TIMER_DUAL_TRANSFER = 6307;
inline constexpr UINT_PTR TIMER_MODE_PANELS = 6308;
inline constexpr UINT_PTR TIMER_SERIAL_POLL = 6309;
inline constexpr UINT_PTR TIMER_KNOB_APPLY2 = 6310;
inline constexpr UINT_PTR TIMER_TUNING2_OFF = 6311;
inline constexpr UINT_PTR TIMER_POLL_PB = 6312;
inline constexpr UINT_PTR TIMER_POLL_LM = 6313;
inline constexpr UINT_PTR TIMER_FLAG_150 = 6314;
inline constexpr UINT_PTR TIMER_LPT_RELAY = 6315;
inline constexpr UINT_PTR TIMER_KEY_ON = 6316;
inline constexpr UINT_PTR TIMER_ACOM_CMD = 6317;
inline constexpr UINT_PTR TIMER_SPACE = 6318;
inline constexpr UINT_PTR TIMER_SOCK_TIMEOUT = 6319;
inline constexpr UINT_PTR TIMER_RIT_SEND = 6320;
inline constexpr UINT_PTR TIMER_SOUND = 6321;
inline constexpr UINT_PTR TIMER_EXT_POLL = 6322;
inline constexpr UINT_PTR TIMER_BITE_QUERY = 6323;
inline constexpr UINT_PTR TIMER_CALLSAVE = 6324;
inline constexpr UINT_PTR TIMER_AMP_POLL = 6325;
inline constexpr UINT_PTR TIMER_VFOB_HOLD = 6326;
inline constexpr UINT_PTR TIMER_VOLUME_HOLD = 6328;
inline constexpr UINT_PTR TIMER_FLEX_AUDIO = 6331;
inline constexpr UINT_PTR TIMER_CAT_FILTER = 6332;
inline constexpr UINT_PTR TIMER_FLEX_PING = 6333;
inline constexpr UINT_PTR TIMER_FLEX_AGC_HOLD = 6334;
inline constexpr UINT_PTR TIMER_FLEX_RFGAIN_HOLD = 6335;
inline constexpr UINT_PTR TIMER_AG_TIMEOUT = 6336;
inline constexpr UINT_PTR TIMER_RG_TIMEOUT = 6337;
inline constexpr UINT_PTR TIMER_FREQ_ECHO = 6338;
inline constexpr UINT_PTR TIMER_PAN_CHECK = 6339;
inline constexpr UINT_PTR TIMER_FLEX_CHECK_SLICE = 6340;
inline constexpr UINT_PTR TIMER_SIDETONE = 6342;
inline constexpr UINT_PTR TIMER_FLEX_VFO_INIT = 6343;
inline constexpr UINT_PTR TIMER_SEND_SH = 6344;
inline constexpr UINT_PTR TIMER_RADIO_VOLUME = 6345;
inline constexpr UINT_PTR TIMER_TCI_RESEND = 6346;
inline constexpr UINT_PTR TIMER_TUNING4_OFF = 6348;
inline constexpr UINT_PTR TIMER_FLEX_SWAP = 6349;
inline constexpr UINT_PTR TIMER_PGXL_STATUS = 6350;
// The network radio's link watchdog: an id of its own, never shared with the Ten-Tec verify timer.
inline constexpr UINT_PTR TIMER_NET_WATCHDOG = 6351;
// The rotor's move command, 200 ms after its target.
inline constexpr UINT_PTR TIMER_ROTOR_MOVE = 6352;

// ---- Command ids (WM_COMMAND to the main window unless said) ----
inline constexpr UINT ID_SWL_CHANGE = 1213;     // the front panel's change notice; also its window id
inline constexpr UINT ID_TXOPS_CHANGED = 2367;  // the settings window's change notice; also its window id
inline constexpr UINT ID_TIME_STATION = 1214;   // the world-time window chose a time-signal station
inline constexpr UINT ID_FILTER_UPDATE = 4401;  // to the front panel: show the filter again
inline constexpr UINT ID_DEFER_DUAL_TRANSFER = 1408;
inline constexpr UINT ID_MODE_PANELS_LATER = 5070;
inline constexpr UINT ID_CW_MEMORY1 = 5020;
inline constexpr UINT ID_CW_MEMORY_REPEAT = 5081;
inline constexpr UINT ID_CHECK_DENKOVI = 32001;
inline constexpr UINT ID_SET_FREQ = 32000;
inline constexpr UINT ID_MUTE = 114;          // the panel's Mute button; also its window id
inline constexpr UINT ID_VFOB_VOLUME = 1226;  // VFO B's volume changed on the panel

// Window ids of the child windows (their "key items").
inline constexpr UINT IDW_SWEEP = 1220;     // the sweep window's key item (its window id is 1213)
inline constexpr UINT IDW_RADIO = 1213;     // front panel
inline constexpr UINT IDW_SETTINGS = 2367;  // settings window
inline constexpr UINT IDW_CONTROLBAR = 1223;
inline constexpr UINT IDW_MEMORY = 1400;
inline constexpr UINT IDW_LOOKUP = 2389;
inline constexpr UINT IDW_CW = 2500;
inline constexpr UINT IDW_SP = 2596;
inline constexpr UINT IDW_SSB = 2502;
inline constexpr UINT IDW_WAVE = 1536;
inline constexpr UINT IDW_AMP = 1538;
inline constexpr UINT IDW_CRA = 2503;
