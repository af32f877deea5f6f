// Reply sections of the transmit state, the meters, the mode and the power, and their state.
#pragma once

#include "radio/reply/reply_buffers.h"

extern int g_radiotx;      // 1 while the radio reports transmit
extern int g_k2probe;      // a K2 antenna query asks whether it transmits
extern int g_smeter;       // VFO A S-meter, 1/256 S-units
extern int g_smeternow;    // the value shown on the meter
extern int g_smeterpeak;   // its peak hold
extern int g_peakhold;     // readings left before the peak falls
extern int g_pcseen;       // a power reply arrived
extern int g_pcforce;      // take the next power reply even while tuning
extern int g_k2qrpflag;    // the K2's power range is the low one
extern int g_k2filter;     // the K2 filter number last reported, minus one
extern int g_smeterpolls;  // S-meter replies taken since start

// A VFO A mode the radio reported becomes the program's: the keyer panel goes for a mode other than CW, the
// mode label and buttons follow; for the K3 group also the SSB panel rule and the panels coming back.
void ApplyReportedMode(char m, bool k3);

// The radio reports receive: the display and accessories go back to receive.
void ShowReceiveState();
// The S-meter's held peak as the panel's "Sm %d" text, unless "QUIET SCREEN".
void ShowSMeterPeakText();

// One section each: "?", TX, RM, RX, SM, SM sub, MD and PC.
void SectionErr(const ReplyBuffer& b);
void SectionTX(const ReplyBuffer& b);
void SectionRM(const ReplyBuffer& b);
void SectionRX(const ReplyBuffer& b);
void SectionSM(const ReplyBuffer& b);
void SectionSMSub(const ReplyBuffer& b);
void SectionMD(const ReplyBuffer& b);
void SectionPC(const ReplyBuffer& b);
