// Reply sections of the keyer, VOX, audio and status replies, and their state.
#pragma once

#include <string>

#include "radio/reply/reply_buffers.h"

extern int g_voxdebounce;       // differing K3 VOX reports still to wait before one is taken
extern int g_monitormismatch;   // successive monitor reports that differed from the program's state
extern int g_qskseen;           // a Yaesu break-in delay report has been taken
extern int g_vgforce;           // take the next VOX gain report even when it is unchanged (1 at start)
extern int aeqbs;               // K3 Dual diversity hold count
extern int g_k3skipswh11;       // the K3 Dual's first status byte had bit 6 set
extern int g_k3subaux, g_k3subauxsent;  // K3 Dual sub receiver on the auxiliary antenna: chosen, accepted
extern int g_idreceived;                // the radio's identification reply has been seen
// What the settings window's labels show of the radio's reports: microphone gain, VOX gain, anti-VOX,
// VOX hang and the CW pitch ("%4d").
extern std::string g_micgaintext, g_voxgaintext, g_antivoxtext, g_voxhangtext, g_pitchtext;

// Voice messages (the memory played or recorded is g_voice_memory): the VOX state when a playback
// started, and the K3's playback poll count (5 while playing) with the monitor state kept from its start.
extern int g_voicevoxbefore, g_k3playcount, g_k3playmonitor;

// One section each, called in the order of the reply processing.
// The end of a voice message's playback and of its recording: the polls stop.
void SectionPB(const ReplyBuffer& b);
void SectionLM(const ReplyBuffer& b);
// A channel line of a radio-memory read: written to the transfer file, then the next channel is asked for.
void SectionKS(const ReplyBuffer& b);
void SectionVX(const ReplyBuffer& b);
void SectionMO(const ReplyBuffer& b);
void SectionMG(const ReplyBuffer& b);
void SectionVD(const ReplyBuffer& b);
void SectionBI(const ReplyBuffer& b);
void SectionSD(const ReplyBuffer& b);
void SectionMO990(const ReplyBuffer& b);  // the TS-990S monitor report, after the SD section
void SectionML(const ReplyBuffer& b);
void SectionVG(const ReplyBuffer& b);
void SectionEX(const ReplyBuffer& b);
void SectionCS(const ReplyBuffer& b);
void SectionKP(const ReplyBuffer& b);
void SectionCW(const ReplyBuffer& b);
void SectionCP(const ReplyBuffer& b);
void SectionPL(const ReplyBuffer& b);
void SectionIC(const ReplyBuffer& b);
void SectionPR(const ReplyBuffer& b);
// The identification section's part of these settings: the identity is noted and SDR Console gets its
// band presets.
void SectionIDExtra();
