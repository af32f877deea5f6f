// Program-wide drawing objects and lists that live for the whole run: the band list drawn by the tuning
// scale, the three band-plan pens of its privilege strip and the scale's font.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"

// One band of the band-data file, drawn by the tuning scale.
struct CBandObj {
    std::string name = "NAME HERE";
    double low = 10.0;   // MHz
    double high = 10.0;  // MHz
};

// The bands of "bands.dat" in file order; empty until the band file has been loaded.
extern std::vector<std::unique_ptr<CBandObj>> g_band_list;
// Band-plan pens: frequencies outside the licence class's segments, CW and data segments, phone segments.
extern CPen g_bandplanoutsidepen;  // RGB(128,0,0)
extern CPen g_bandplancwpen;       // RGB(0,0,192)
extern CPen g_bandplanphonepen;    // RGB(0,128,0)
// Font of the tuning scale's labels and band names (made with the other program fonts by the main window).
extern CFont g_scalefont;
