// Audio and gain levels sent to the radio.
#pragma once

#include <string>

// The RF gain as the panel shows it (percent, or "S"/"M"/"F" on the EK890).
extern std::string g_rfgaintext;

// RF attenuation step 0..127 (0 = full gain).
void SetRfGain(int step);
