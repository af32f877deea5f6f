/*
 * Resolves the library's symbols at load and gives null for any name if loading failed.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

platform::SharedLibrary::SharedLibrary(const char* soname)
    : m_handle(::dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}

void* platform::SharedLibrary::Symbol(const char* name) const {
    return m_handle ? ::dlsym(m_handle, name) : nullptr;
}
