// Settings that hold secrets (passwords, pass codes) are never written in the clear to a trace or log.
#pragma once

#include <string>

inline constexpr char kSecretMask[] = "********";

// True for "MULTI PASSWORD", "IRB PASSWORD", "PASS CODE" and any key naming a password or pass code.
bool IsSecretSettingKey(const std::string& key);
// The value as it may appear in a trace: the mask for a secret key, else the value.
std::string TraceableValue(const std::string& key, const std::string& value);
