// Tuning range, amateur bands and the licence-class transmit check.
#include "core/freq_check.h"

#include <gtest/gtest.h>

#include "shared/radio_state.h"

TEST(FreqCheck, TuningRange) {
    struct Case {
        int k2;
        double f;
        int want;
    } cases[] = {
        {0, 0.0, 0},    {0, 32.999, 0},  {0, 33.0, -1},    {50, 33.0, -1},   {0, 49.0, -1},
        {0, 49.5, 0},   {0, 55.0, -1},   {0, 145.0, 0},    {0, 149.0, -1},   {60, 59.9, 0},
        {60, 60.0, -1}, {90, 1399.0, 0}, {90, 1400.0, -1}, {100, 433.0, -1},
    };
    for (const auto& c : cases) {
        g_k2 = c.k2;
        EXPECT_EQ(CheckFreqRange(c.f), c.want) << "k2 " << c.k2 << " f " << c.f;
    }
    g_k2 = 0;
    g_usertransverters[3] = UserTransverter{};
    g_usertransverters[3].enabled = 1;
    g_usertransverters[3].lower = 432.0;
    g_usertransverters[3].upper = 436.0;
    EXPECT_EQ(CheckFreqRange(431.5), 0);
    EXPECT_EQ(CheckFreqRange(437.0), -1);  // strictly inside the widened range
    EXPECT_EQ(IsHamBand(436.9), 1);
    g_usertransverters[3].enabled = 0;
    EXPECT_EQ(CheckFreqRange(433.0), -1);
    g_rx2type = 2;
    g_rx2rx340 = 1;
    EXPECT_EQ(CheckFreqRange(2999.0), 0);
}

TEST(FreqCheck, HamBandEdges) {
    struct Case {
        double f;
        int want;
    } cases[] = {{14.0, 1}, {14.35, 1}, {14.3501, 0}, {1.8, 1},  {1.79, 0},
                 {5.3, 1},  {144.0, 1}, {148.01, 0},  {432.0, 0}};
    for (const auto& c : cases) EXPECT_EQ(IsHamBand(c.f), c.want) << c.f;
}

TEST(FreqCheck, TransmitPrivilege) {
    struct Case {
        int cls;
        double f;
        char mode;
        int want;
    } cases[] = {
        {2, 14.200, MODE_USB, 0}, {2, 14.100, MODE_CW, 1},     {0, 14.200, MODE_USB, 1},
        {0, 14.100, MODE_USB, 0}, {0, 14.100, MODE_RTTY2R, 1}, {1, 3.650, MODE_LSB, 0},
        {3, 28.4, MODE_USB, 1},   {3, 14.0, MODE_CW, 0},       {0, 1300.1, MODE_FM, 1},
        {1, 1300.1, MODE_FM, 0},  {0, 0.5, MODE_CW, 0},
    };
    for (const auto& c : cases) {
        g_licenseclass = c.cls;
        radio_freq = c.f;
        g_mode = c.mode;
        EXPECT_EQ(CheckTxPrivilege(false, false), c.want)
            << "class " << c.cls << " f " << c.f << " mode " << c.mode;
    }
    // Split takes VFO B and its mode, even with XIT on.
    g_licenseclass = 2;
    radio_freq = 14.100;
    g_mode = MODE_CW;
    OPP_radio_freq = 14.200;
    g_modeb = MODE_USB;
    g_split = 1;
    g_ritfreq = -150000;
    EXPECT_EQ(CheckTxPrivilege(true, false), 0);
    g_split = 0;
    EXPECT_EQ(CheckTxPrivilege(true, false), 0);  // 14.100 - 0.15 MHz leaves the band
    EXPECT_EQ(CheckTxPrivilege(false, false), 1);
    // A Kachina's tune carrier counts as CW; transverter bands always transmit.
    g_licenseclass = 0;
    radio_freq = 14.100;
    g_mode = MODE_USB;
    EXPECT_EQ(CheckTxPrivilege(false, true), 0);
    g_kachina = 1;
    EXPECT_EQ(CheckTxPrivilege(false, true), 1);
    g_kachina = 0;
    g_current_band = 33;
    EXPECT_EQ(CheckTxPrivilege(false, false), 1);
    // A class number out of range reads the first class rather than past the table.
    g_current_band = 0;
    g_licenseclass = 99;
    radio_freq = 14.200;
    EXPECT_EQ(CheckTxPrivilege(false, false), 1);
}
