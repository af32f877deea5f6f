// The Flex meter stream: the UDP socket the radio sends its meter readings to, and their conversion to the
// panel's S-meter scale with peak hold.
#pragma once

#include <string>

#include "radio/reply/everyday_sections.h"  // g_smeter, g_smeterpeak
extern int g_smeterholdcount;

// Opens the meter socket bound to the given local address (dotted; empty or invalid: any address) on the
// first free port from "METER PORT", trying a bounded number of ports, and tells the radio the port.
// False when no port could be bound.
bool CreateMeterSocket(const std::string& localIp);
bool MeterSocketOpen();
// The port the meter socket is bound to; 0 when none.
int MeterSocketPort();
// One meter datagram.
void ParseF6000Meters(const unsigned char* d, int n);
// The peak hold of VFO A's S-meter after a new reading: a higher reading is held for "PEAK COUNT" readings,
// then the peak decays by a fifth per reading.
void HoldSMeterPeak(int s);
// A meter value (signed 16-bit) on the panel's S-meter scale.
int FlexMeterToPanel(int v);
// From a meter-list status line: the number of the meter whose description follows and the slice it
// belongs to ("src=SLC#" ... "num=<slice>"); -1 where absent.
void ParseSMeterDescription(const std::string& line, int& number, int& slice);
// How many ports the meter socket tries before giving up.
inline constexpr int kMeterPortTries = 20;
// Remote-base messages of the S-meter: VFO A's value and peak, VFO B's value (little-endian int32).
inline constexpr int kRmtSMeterA = 70;
inline constexpr int kRmtSMeterB = 71;
// The S-meter a remote-base server relays (vfo 0 A, 1 B); a payload too short for its VFO is ignored.
void SetRemoteSMeter(const unsigned char* payload, int len, int vfo);
