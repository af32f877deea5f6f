/*
 * Turns a setting's text into an IPv4 address without blocking. Find reads a dotted address on the
 * spot, or starts a lookup tagged with gen_; Answer stores the reply if its tag is the newest, and
 * the next Find for that name hands it out.
 */
#include "net/host_lookup.h"

#include "core/trace_log.h"
#include "platform/strprintf.h"

HostLookup::Result HostLookup::Find(const std::string& text, HWND wnd, UINT msg, std::uint32_t* out) {
    *out = 0;
    if (text.empty()) return Result::kFailed;
    std::uint32_t a = 0;
    if (ParseIPv4Address(text, &a)) {
        *out = a;
        return a != 0 ? Result::kAddress : Result::kBadAddress;
    }
    if (name_ != text) {
        // A lookup still running for another name is left to finish on its own; its answer is stale.
        name_ = text;
        answered_ = false;
        ++gen_;
        AsyncResolveIPv4Address(text, wnd, msg, gen_);
        return Result::kStarted;
    }
    if (!answered_) return Result::kPending;
    name_.clear();
    *out = address_;
    return address_ != 0 ? Result::kAddress : Result::kFailed;
}

bool HostLookup::Answer(WPARAM tag, LPARAM address) {
    // An empty name_ means the answer has already been handed out, so a repeat with the same tag
    // must not mark it ready again.
    if (tag != gen_ || name_.empty()) return false;
    answered_ = true;
    address_ = static_cast<std::uint32_t>(address);
    return true;
}

bool HostLookup::Ready(const std::string& text, HWND wnd, UINT msg, const char* what, std::uint32_t* out) {
    switch (Find(text, wnd, msg, out)) {
        case Result::kAddress:
            return true;
        case Result::kStarted:
        case Result::kPending:
            WriteTrace(strprintf("%s host name lookup running", what));
            return false;
        case Result::kBadAddress:
        case Result::kFailed:
            break;
    }
    WriteTrace("gethostbyname failed");
    return false;
}
