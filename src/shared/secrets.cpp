/*
 * Judges a setting by its key alone and masks secret values with fixed text, which hides their
 * length too.
 */
#include "shared/secrets.h"

#include <cctype>

bool IsSecretSettingKey(const std::string& key) {
    std::string up;
    // The cast matters because toupper is undefined for negative char values.
    for (char c : key) up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return up.find("PASSWORD") != std::string::npos || up.find("PASS CODE") != std::string::npos ||
           up.find("PASSCODE") != std::string::npos;
}

std::string TraceableValue(const std::string& key, const std::string& value) {
    return IsSecretSettingKey(key) ? std::string(kSecretMask) : value;
}
