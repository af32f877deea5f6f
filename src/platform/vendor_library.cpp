#include "platform/vendor_library.h"

#include <dlfcn.h>

namespace platform {

VendorLibrary LoadVendorLibrary(const std::string& path, std::string* error) {
    VendorLibrary lib;
    if (path.empty() || path[0] != '/') {
        if (error) *error = path.empty() ? "no library configured" : "the library path is not absolute";
        return lib;
    }
    lib.handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib.handle && error) {
        const char* why = ::dlerror();
        *error = why ? why : "cannot be loaded";
    }
    return lib;
}

void* FindVendorEntry(const VendorLibrary& lib, const char* name) {
    if (!lib.handle || !name) return nullptr;
    return ::dlsym(lib.handle, name);
}

void CloseVendorLibrary(VendorLibrary& lib) {
    if (lib.handle) ::dlclose(lib.handle);
    lib.handle = nullptr;
}

}  // namespace platform
