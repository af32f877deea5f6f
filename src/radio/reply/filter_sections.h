// Reply sections of the filter, pass-band, contour and tuner state and of the transmit status words, and
// their state.
#pragma once

#include "radio/reply/reply_buffers.h"

extern int g_k2filterb;     // the second K2's filter number last reported, minus one
extern int g_ts990seen[7];  // the TS-990S reported: SL main, SL sub, SH main, SH sub, CW main, CW sub, PBT
extern int g_cwfcorr;       // K3 CW frequency correction, Hz
extern int g_cwcalpending;  // take the next K3 "IS" in CW as the correction
extern int g_k3ifoffset;    // last K3 IF offset
extern int g_contour, g_yaesuapf, g_contourlevel, g_apffreq;
extern int g_apfstate;    // K4 audio peak filter: 0 off, 1 narrow, 2 wide
extern int g_sweeplevel;  // last S-meter reading handed to the band sweep
extern int g_txpeak;      // forward-power peak hold
extern char g_lastfireply[11], g_lastisreply[11];

// One section each, in the order of the reply processing.
void SectionFI(const ReplyBuffer& b);
void SectionCO(int n, const ReplyBuffer& b);
void SectionOM(const ReplyBuffer& b);
void SectionOMSub(const ReplyBuffer& b);
void SectionMDSub(const ReplyBuffer& b);
void SectionMDCuts();
void SectionFW(const ReplyBuffer& b);
void SectionFWSub(const ReplyBuffer& b);
void SectionFL(const ReplyBuffer& b);
void SectionSHSub(const ReplyBuffer& b);
void SectionSH(const ReplyBuffer& b);
void SectionSL(const ReplyBuffer& b);
void SectionIS(const ReplyBuffer& b);
void SectionAP(const ReplyBuffer& b);
void SectionTM(const ReplyBuffer& b);
void SectionBG(const ReplyBuffer& b);
void SectionTQ(const ReplyBuffer& b);
void SectionAT(const ReplyBuffer& b);
void SectionAC(const ReplyBuffer& b);
