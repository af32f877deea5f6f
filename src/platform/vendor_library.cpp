/*
 * Keeps one dlopen handle, null while nothing is loaded, and vets the path before the loader
 * touches it.
 */
#include "platform/vendor_library.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "platform/file_io.h"

namespace platform {

VendorLibrary::~VendorLibrary() { Unload(); }

bool VendorLibrary::Load(const std::string& path, std::string* why) {
    // Comes before the checks, so a failed Load also drops the library held until then.
    Unload();
    if (path.empty()) {
        if (why) *why = "no library configured";
        return false;
    }
    if (path[0] != '/') {
        if (why) *why = "the library path is not absolute";
        return false;
    }
    // The loader would wait for ever on a named pipe put at the path.
    struct stat st {};
    // A missing path or a directory goes on to dlopen, whose error text then fills *why.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        ReportNotRegularLeftAlone(path);
        if (why) *why = FileErrorText(FileError::NotRegular);
        return false;
    }
    // RTLD_NOW makes unresolved functions fail here, not at a later call.
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* e = dlerror();
        if (why) *why = e ? e : "the library does not load";
        return false;
    }
    return true;
}

void* VendorLibrary::Symbol(const char* name) const { return m_handle ? dlsym(m_handle, name) : nullptr; }

// Addresses obtained from Symbol must not be used after this.
void VendorLibrary::Unload() {
    if (m_handle) dlclose(m_handle);
    m_handle = nullptr;
}

}  // namespace platform
