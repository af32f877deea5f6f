// Vendor libraries loaded at run time (a control surface's client library and the like). A library is
// loaded only from an absolute path the operator configured, never by a bare name that the system's
// search path would resolve: what runs in the program is then exactly the file the operator named.
#pragma once

#include <string>

namespace platform {

class VendorLibrary {
  public:
    VendorLibrary() = default;
    ~VendorLibrary();
    VendorLibrary(const VendorLibrary&) = delete;
    VendorLibrary& operator=(const VendorLibrary&) = delete;

    // Loads the library; false with *why set when the path is empty, not absolute, or does not load.
    bool Load(const std::string& path, std::string* why);
    // The entry point's address, or null when the library lacks it or is not loaded.
    void* Symbol(const char* name) const;
    void Unload();
    bool IsLoaded() const { return m_handle != nullptr; }

  private:
    void* m_handle = nullptr;
};

}  // namespace platform
