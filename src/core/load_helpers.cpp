#include "core/load_helpers.h"

#include "core/loaded_settings.h"
#include "core/oper_settings.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"

int InRange(int value, int lo, int hi, int fallback) { return value < lo || value > hi ? fallback : value; }

int ValidScale(int value) {
    switch (value) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        case 32:
            return value;
        default:
            return 8;
    }
}

int StepLimit() { return 100000; }

void UpperCase(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

int RttySideband(const std::string& text) {
    std::string head = text.substr(0, 3);
    if (head == "USB") return 1;
    if (head == "FSK") return 2;
    return 0;
}

std::string PadTo10(const std::string& text) {
    std::string out = text.substr(0, 10);
    out.resize(10, ' ');
    return out;
}

void SetBandLine(int upper, int lower, double line) {
    g_bandstack[upper].high = line;
    g_bandstack[lower].low = line;
}

bool HasUserButtons() {
    return g_k2 == 1 || g_k2 >= 100 || g_yaesu == 60 || g_yaesu == 70 || g_kenwood70 == 2 ||
           g_kenwood70 == 3 || g_rx340only;
}

bool PresetReadFromFile(int n) {
    // A preset set for another radio means nothing to this one.
    if (g_oldk2 != g_k2 || g_oldyaesu != g_yaesu || g_oldrx340 != g_rx340) return false;
    if ((g_k2fourfilters || g_yaesu == 10) && n >= 5) return false;
    return true;
}

void FixRx331BaudRate() {
    int& rate = g_rx331baudrate;
    if (rate != 0) {
        if (rate == 38400 && g_rx340 == 1) rate = 9600;
        if (rate == 38400 && g_rx340 == 2) rate = 57600;
        return;
    }
    if (g_rx340 == 2)
        rate = 57600;
    else if (g_rx340 == 1 || g_rx2rx340)
        rate = 9600;
    else if (g_yaesu)
        rate = 4800;
    else
        rate = g_k2 <= 30 ? 38400 : 9600;
}

void FixAgcMode() {
    char top = (g_omni7 || g_omni7fp || g_yaesu || g_slicemode > 1) ? '3' : '4';
    if (g_agcmode < '0' || g_agcmode > top) g_agcmode = '2';
}
