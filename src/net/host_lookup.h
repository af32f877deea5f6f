// A server's address from a setting that may hold a host name. The name is looked up on a worker whose
// answer comes back as a window message, so no lookup ever holds the window, its timers or the exit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/winsock.h"

class HostLookup {
  public:
    // kStarted: a lookup of the name has just begun; kPending: it runs; kBadAddress: a dotted address that
    // converts to 0; kFailed: no text, or a name that does not resolve.
    enum class Result { kAddress, kStarted, kPending, kBadAddress, kFailed };

    // A dotted address is taken as it is. A name starts a lookup (kStarted, then kPending until `msg`
    // reaches `wnd`); once answered, the answer is handed out once, so the next call looks the name up
    // again.
    Result Find(const std::string& text, HWND wnd, UINT msg, std::uint32_t* out);

    // Find for a link that waits for its address: true with *out set once the address is known; otherwise
    // traces "<what> host name lookup running" or "gethostbyname failed" and gives false.
    bool Ready(const std::string& text, HWND wnd, UINT msg, const char* what, std::uint32_t* out);

    // Takes the answer carried by the window message; false for the answer of an older request.
    bool Answer(WPARAM tag, LPARAM address);

  private:
    std::string name_;  // the name asked for last; empty when none is running or waiting to be taken
    WPARAM gen_ = 0;
    bool answered_ = false;
    std::uint32_t address_ = 0;
};
