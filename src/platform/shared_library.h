// A system library opened when one of its functions is first wanted rather than with the program: the
// libraries of devices most stations do not have (MIDI controllers, FTDI relay boards, HID devices) cost
// every start their loading otherwise. A library that cannot be opened reads as no such device.
#pragma once

namespace platform {

class SharedLibrary {
  public:
    explicit SharedLibrary(const char* soname);  // opened once; kept open until the program ends
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return m_handle != nullptr; }
    // Points fn at the library's function of that name; false when the library or the function is missing.
    template <class Fn>
    bool Bind(Fn& fn, const char* name) const {
        fn = reinterpret_cast<Fn>(Symbol(name));
        return fn != nullptr;
    }

  private:
    void* Symbol(const char* name) const;
    void* m_handle = nullptr;
};

// A table of a library's functions, bound at the first call and kept: nullptr when the library or any of
// them is missing. bindAll(lib, table) points each member at its function and answers whether all were found.
template <class Functions, class BindAll>
const Functions* BoundOnce(const char* soname, BindAll bindAll) {
    static const Functions* const bound = [&]() -> const Functions* {
        static const SharedLibrary lib(soname);
        static Functions table;
        return lib.loaded() && bindAll(lib, table) ? &table : nullptr;
    }();
    return bound;
}

}  // namespace platform
