// Reply sections of the receiver controls: antennas, AGC, blankers and noise reduction, squelch,
// preamplifier and attenuator, the FTdx-101 preselector, AF and RF gain, notch, beat cancel and narrow
// filter. A report that differs from the program's own value while the program is changing that setting is
// answered by sending the program's value again instead of being taken.
#pragma once

#include "radio/reply/reply_buffers.h"

extern int g_anfirst;  // the first "AN" reply after start is read by the plain rule
extern int g_nbshown;  // values last shown by the NB, wide-NB and IF-NB controls
extern int g_wnbshown;
extern int g_ifnbshown;
extern int g_nblast;   // last non-zero NB level
extern int g_nb1save;  // TS-990S NB1 and NB2 levels kept while the blanker is off
extern int g_nb2save;
extern int g_squelch;  // squelch 0..15 as the radio reported it
extern int g_preamp2;  // copy of the preamplifier state for the second-preamp display
extern int g_vctune;   // FTdx-101 preselector on, and its value
extern int g_vctunevalue;
extern int g_bpfreq;   // TS-990S manual notch value
extern int g_ntstate;  // Kenwood notch state from the last "NT" reply
extern int subant;     // FTdx-101 sub-receiver antenna character

// The text of a "PA" reply (NUL-terminated).
void ProcessPreampReply(const char* text);

// One section each, in the order of the reply processing. SectionAN returns true when it answered a K2
// antenna probe: the S-meter section then reads "0001".
void SectionANSub(const ReplyBuffer& b);
bool SectionAN(const ReplyBuffer& b);
void SectionAR(const ReplyBuffer& b);
void SectionARSub(const ReplyBuffer& b);
void SectionGT(const ReplyBuffer& b);
void SectionGC(const ReplyBuffer& b);
void SectionGCSub(const ReplyBuffer& b);
void SectionNB(const ReplyBuffer& b);
void SectionNLSub(const ReplyBuffer& b);
void SectionNL(const ReplyBuffer& b);
void SectionSQ(const ReplyBuffer& b);
void SectionPA(const ReplyBuffer& b);
void SectionVT(const ReplyBuffer& b);
void SectionPASub(const ReplyBuffer& b);
void SectionRASub(const ReplyBuffer& b);
void SectionRA(const ReplyBuffer& b);
void SectionAG(const ReplyBuffer& b);
void SectionAGSub(const ReplyBuffer& b);
void SectionRG(const ReplyBuffer& b);
void SectionRGSub(const ReplyBuffer& b);
void SectionBC(const ReplyBuffer& b);
void SectionNR(const ReplyBuffer& b);
void SectionNA(const ReplyBuffer& b);
void SectionNASub(const ReplyBuffer& b);
void SectionBP(const ReplyBuffer& b);
void SectionNT(const ReplyBuffer& b);
void SectionMX(const ReplyBuffer& b);
