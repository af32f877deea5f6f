// Shared helpers of the settings window's apply steps: reading numbers and port names back from controls
// that may not exist for the radio family in use.
#pragma once

#include <string>

class CTransOps;

namespace applystep {

// The decimal integer at the start of a text (leading blanks and a sign allowed); 0 when it has no
// digits. Values beyond the int range are held at its ends.
int Number(const std::string& text);

// True when the window has a control under the name (and of the id, when not 0).
bool Has(const CTransOps* w, const std::string& name, int id = 0);

// The port name chosen in the port list carried under the settings key. Answers false when the list does
// not exist or has no selection: the stored name then stands.
bool ChosenPort(const CTransOps* w, const std::string& key, std::string& name);

// Port names compare as stored: an empty name and "NONE" both mean no port.
bool SamePort(const std::string& a, const std::string& b);

// Copies at most max bytes of text, never cutting inside a multi-byte character.
std::string Cut(const std::string& text, size_t max);

}  // namespace applystep
