// Vendor libraries the program can use when the operator installs them (a call-book database reader and
// the like): loaded only from an absolute path the operator configured, never by a bare name that the
// system would search for.
#pragma once

#include <string>

namespace platform {

// An open library, or none.
struct VendorLibrary {
    void* handle = nullptr;
    explicit operator bool() const { return handle != nullptr; }
};

// Opens the library at path. Refused (none, with *error telling why) when the path is empty or not
// absolute, or when the file cannot be loaded.
VendorLibrary LoadVendorLibrary(const std::string& path, std::string* error);
// The address of an entry point; nullptr when the library lacks it.
void* FindVendorEntry(const VendorLibrary& lib, const char* name);
void CloseVendorLibrary(VendorLibrary& lib);

}  // namespace platform
