// The colour names of the settings file. Every settings reader and writer of a colour goes through these.
#pragma once

#include <string>

#include "platform/wintypes.h"

// Number of the colour last named by ColorName (0 BLACK ... 16 LO PURPLE).
extern int g_colorindex;
// The two user colours, "COLOR1 RED" ... "COLOR2 BLUE" of "RADIO WINDOW" (0-255 each).
extern int g_color1red, g_color1green, g_color1blue;
extern int g_color2red, g_color2green, g_color2blue;

// The colour of a name, compared without regard to letter case; black for an unknown name.
// "COLOR1" and "COLOR2" give the user colours as they are at the time of the call.
COLORREF ColorFromName(const std::string& name);
// The name of a colour, or nullptr when it has none. The eight full colours are tried before the user
// colours, and the user colours before GRAY and the LO colours, so a user colour equal to a full colour is
// named by the full colour. Sets g_colorindex to the colour's number; leaves it alone for a colour without
// name.
const char* ColorName(COLORREF color);
