/*
 * Corrects single values as settings are loaded: some helpers clean a value passed in, others
 * adjust shared settings to suit the selected radio. The radio-dependent ones read the model
 * globals, so those must be set before the calls.
 */
#include "core/load_helpers.h"

#include "core/loaded_settings.h"
#include "core/oper_settings.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int InRange(int value, int lo, int hi, int fallback) { return value < lo || value > hi ? fallback : value; }

// Nothing is rounded to the nearest step: 3 and 64 both give 8.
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

// Step buttons and the FM step go up to 10 kHz; the RX-400 tunes in steps up to 200 kHz.
int StepLimit() { return g_rx340 == rx340::kRx400 ? 200000 : 10000; }

void UpperCase(std::string& text) {
    for (char& c : text) {
        // Compares plain character codes, so the result does not depend on the locale and accented
        // letters stay as they are.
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
    // Writing both edges together keeps the two bands adjoining, with neither gap nor overlap at
    // the line.
    g_bandstack[upper].high = line;
    g_bandstack[lower].low = line;
}

bool HasUserButtons() {
    return g_k2 == model::kK2 || IsK3Group() || g_yaesu == yaesu::kFt9000 || g_yaesu == yaesu::kFt9000Mp ||
           g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S || g_rx340only;
}

// The tests run in order and the first match wins, so a radio matching several families gets the
// earliest set. Each result points to twelve static filter numbers that stay valid after the
// return; callers must handle nullptr.
const int* PresetDefaultsForNewRadio() {
    static const int yaesu[12] = {4, 6, 9, 11, 13, 15, 16, 18, 19, 23, 24, 31};
    static const int ts850[12] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    static const int slices[12] = {5, 6, 7, 10, 12, 13, 14, 16, 18, 20, 21, 22};
    static const int kenwood[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14};
    static const int k3[12] = {1, 3, 6, 11, 16, 19, 23, 25, 28, 31, 39, 48};
    static const int omni7[12] = {2, 3, 5, 8, 14, 15, 16, 19, 20, 23, 32, 38};
    static const int rx331[12] = {8, 11, 16, 18, 21, 29, 33, 39, 45, 46, 48, 50};
    static const int rx400[12] = {13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 26, 27};
    if (g_yaesu >= yaesu::kFt950Group && g_yaesu != g_oldyaesu) return yaesu;
    if ((g_k2 == model::kTs850 || g_k2 == model::kTs950) && g_k2 != g_oldk2) return ts850;
    if (g_k2 > model::kTs950 && g_k2 != g_oldk2) {
        if (IsK3Group()) return k3;
        return g_slicemode == slicemode::kNetwork || g_slicemode == slicemode::kFlex6000 ? slices : kenwood;
    }
    if ((g_omni7 || g_omni7fp) && g_oldomni != (g_omni7 | g_omni7fp)) return omni7;
    if ((rx331dir || g_rx340only) && g_rx340 != rx340::kRx400 && g_oldrx340 != rx340::kRx340) return rx331;
    if (g_rx340 == rx340::kRx400 && g_oldrx340 != rx340::kRx400) return rx400;
    return nullptr;
}

// Zero means no rate is set yet and picks the family's default. A rate already set is kept, except
// 38400, which becomes 9600 on the RX-340 and 57600 on the RX-400; 19200 stays on both.
void FixRx331BaudRate() {
    int& rate = g_rx331baudrate;
    if (rate != 0) {
        if (rate == 38400 && g_rx340 == rx340::kRx340) rate = 9600;
        if (rate == 38400 && g_rx340 == rx340::kRx400) rate = 57600;
        return;
    }
    if (g_rx340 == rx340::kRx400)
        rate = 57600;
    else if (g_rx340 == rx340::kRx340 || g_rx2rx340)
        rate = 9600;
    else if (g_yaesu)
        rate = 4800;
    else
        rate = g_k2 <= model::kTs950 ? 38400 : 9600;
}

void FixAgcMode() {
    // The mode is a digit character, not a number. The highest one depends on the radio, and
    // anything outside falls back to '2': a stored '4' becomes '2' on a Yaesu but stays where the
    // top is '4'.
    char top = (g_omni7 || g_omni7fp || g_yaesu || g_slicemode > slicemode::kConsoleRx2) ? '3' : '4';
    if (g_agcmode < '0' || g_agcmode > top) g_agcmode = '2';
}
