// The partner-station link and the frequency feed (KPA1500 or band-data device), all UDP.
#pragma once

#include <cstdint>
#include <string>

#include "platform/winsock.h"
#include "platform/wintypes.h"

inline constexpr UINT WM_SOCK_PARTNER = WM_USER + 5148;
// Answers of the host-name lookups of the partner's and the feed's addresses (wParam the request,
// lParam the address): the partner's opens its socket, the feed's sends the frequency.
inline constexpr UINT WM_PARTNER_HOST_FOUND = WM_USER + 5152;
inline constexpr UINT WM_FEED_HOST_FOUND = WM_USER + 5153;
void OnPartnerHostFound(WPARAM wParam, LPARAM lParam);
void OnFeedHostFound(WPARAM wParam, LPARAM lParam);

extern SOCKET g_hfeedsock;           // the feed socket; -1 closed
extern std::uint32_t g_feedaddr;     // the feed's address, network order; 0 not resolved yet
extern std::uint32_t g_partneraddr;  // the partner's address, network order; 0 none
// Bands in metres of this station's three monitor pans and of the partner's (100 unknown).
extern int g_monpanbands[3];
extern int g_partnerbands[3];
extern double g_feedlasttx;  // the transmit frequency last fed (MHz)

// The partner link is off (a trace says so) while "WRTC PARTNER VEXA IP" is empty.
void CreatePartnerReadSocket();
void CreatePartnerWriteSocket();
void SendToPartnerStation(const char* bytes, int len);
LRESULT OnSockPartnerRead(WPARAM wParam, LPARAM lParam);  // WM_SOCK_PARTNER
// One datagram from the partner's address.
void PartnerDatagram(const unsigned char* d, int n);
// The contest band (80, 40, 20, 15, 10) of a partner frequency in kHz; previous when outside them.
int PartnerBandOfKhz(int khz, int previous);
// The first of 160, 80, 40, 20, 15, 10 metres that neither station monitors; 0 when none.
int MissingContestBand(const int partner[3], const int mine[3]);
void CreateB26WriteSocket();
// The KPA1500 command of a transmit frequency, and the band-data XML datagram.
std::string KpaFeedText(double txMhz);
std::string XmlFeedText(double rxMhz, double txMhz);
// After a frequency change: the feed, else the logging ports; then the band outputs.
void FreqChangedFanout();
