// The operator's "passwords.csv" as the radio server reads it for a log-in: any text, with a call sign and
// password taken from the input's first line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/remote_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string all(reinterpret_cast<const char*>(data), size);
    const std::size_t nl = all.find('\n');
    const std::string first = nl == std::string::npos ? all : all.substr(0, nl);
    const std::size_t comma = first.find(',');
    const std::string call = first.substr(0, comma == std::string::npos ? first.size() : comma);
    const std::string password = comma == std::string::npos ? std::string() : first.substr(comma + 1);
    const std::string text = nl == std::string::npos ? std::string() : all.substr(nl + 1);
    (void)PasswordsTextMatches(text, call, password);
    return 0;
}
