// Tuning range, amateur bands and the licence-class transmit check.
#include "core/freq_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "shared/radio_state.h"

// Drives the tuning-range check, the amateur-band test and the transmit check through the globals
// they read. Each case sets the globals first, then calls. CheckFreqRange answers 0 for a
// frequency it accepts and -1 for one it refuses, while IsHamBand and CheckTxPrivilege answer 1
// for yes and 0 for no. There is no fixture to reset the globals, so a value set for one case
// stays in force for the next, and the tests clear what would disturb later checks.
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
        // The radio code decides the limit: 59.9 passes and 60.0 fails for code 60, while code 90
        // still takes 1399.0 and stops at 1400.0.
        g_k2 = c.k2;
        EXPECT_EQ(CheckFreqRange(c.f), c.want) << "k2 " << c.k2 << " f " << c.f;
    }
    g_k2 = 0;
    // A fresh entry drops old contents, so the range depends just on the three fields set below.
    g_usertransverters[3] = UserTransverter{};
    g_usertransverters[3].enabled = 1;
    g_usertransverters[3].lower = 432.0;
    g_usertransverters[3].upper = 436.0;
    // 431.5 lies under the stored lower limit of 432.0 and still passes, because the check widens
    // the range.
    EXPECT_EQ(CheckFreqRange(431.5), 0);
    EXPECT_EQ(CheckFreqRange(437.0), -1);  // strictly inside the widened range
    // An enabled transverter also counts as an amateur band, here 0.9 MHz above its stored upper
    // limit of 436.0.
    EXPECT_EQ(IsHamBand(436.9), 1);
    // The limits stay stored but stop counting once the entry is disabled, so 433.0 is refused
    // again.
    g_usertransverters[3].enabled = 0;
    EXPECT_EQ(CheckFreqRange(433.0), -1);
    g_rx2type = 2;
    g_rx2rx340 = 1;
    EXPECT_EQ(CheckFreqRange(433.0), -1) << "a second Talvane is no RX-400";
    // Both second-receiver values go back to 0 so that the wider range below can come from g_rx340
    // alone.
    g_rx2type = 0;
    g_rx2rx340 = 0;
    g_rx340 = 2;  // the RX-400
    EXPECT_EQ(CheckFreqRange(2999.0), 0);
    EXPECT_EQ(CheckFreqRange(3000.0), -1);  // strictly below 3000 MHz
}

// Both edges belong to a band: 14.35 counts and 14.3501 does not. The 432.0 row needs the user
// transverters disabled, since an enabled one would make it a band.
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
    // The rows set class, frequency and mode. They rely on split, the transverter band and the
    // Kachina flag being off, as each of those changes the answer.
    for (const auto& c : cases) {
        g_licenseclass = c.cls;
        radio_freq = c.f;
        g_mode = c.mode;
        EXPECT_EQ(CheckTxPrivilege(false, false), c.want)
            << "class " << c.cls << " f " << c.f << " mode " << c.mode;
    }
    // Split takes VFO B and its mode, even with XIT on.
    g_licenseclass = 2;
    // VFO A alone would pass here, with CW at 14.100. VFO B has USB at 14.200, between class 2's
    // segments ending at 14.15 and starting at 14.225, so the answer is 0.
    radio_freq = 14.100;
    g_mode = MODE_CW;
    OPP_radio_freq = 14.200;
    g_modeb = MODE_USB;
    g_split = 1;
    // The offset is in hertz: -150000 moves 14.100 MHz to 13.950 MHz, below the band edge at 14.0.
    g_ritfreq = -150000;
    EXPECT_EQ(CheckTxPrivilege(true, false), 0);
    // ... and VFO B's mode decides: CW on VFO B in a CW segment transmits although VFO A is on USB.
    OPP_radio_freq = 14.100;
    g_modeb = MODE_CW;
    g_mode = MODE_USB;
    EXPECT_EQ(CheckTxPrivilege(false, false), 1);
    g_mode = MODE_CW;
    OPP_radio_freq = 14.200;
    g_modeb = MODE_USB;
    // With split off, VFO B's refused USB at 14.200 no longer matters and VFO A's CW at 14.100 is
    // judged.
    g_split = 0;
    EXPECT_EQ(CheckTxPrivilege(true, false), 0);  // 14.100 - 0.15 MHz leaves the band
    EXPECT_EQ(CheckTxPrivilege(false, false), 1);
    // A Kachina's tune carrier counts as CW; transverter bands always transmit.
    g_licenseclass = 0;
    // 14.100 is in a CW segment of class 0, so USB is refused there. The tune flag changes that
    // when the Kachina flag is set too.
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
    // 14.200 on USB passes in class 0 but would fail in class 2 or 3, so the 1 below fits a fall
    // back to the first class.
    g_licenseclass = 99;
    radio_freq = 14.200;
    EXPECT_EQ(CheckTxPrivilege(false, false), 1);
}

namespace {
// The lists run upward in frequency, which the neighbour checks below depend on. A phone segment
// takes USB and CW, the others take CW but not USB.
struct Segment {
    double lo, hi;
    bool phone;
};
// The built-in licence classes, segment by segment (MHz, both edges included).
// clang-format off
const std::vector<Segment> kClass0 = {
    {1.8, 2, true}, {3.5, 3.6, false}, {3.6, 4, true}, {5.25, 5.45, true}, {7, 7.125, false},
    {7.125, 7.3, true}, {10.1, 10.15, false}, {14, 14.15, false}, {14.15, 14.35, true},
    {18.068, 18.11, false}, {18.11, 18.168, true}, {21, 21.2, false}, {21.2, 21.45, true},
    {24.89, 24.93, false}, {24.93, 24.99, true}, {28, 28.3, false}, {28.3, 29.7, true}, {50, 50.1, false},
    {50.1, 54, true}, {144, 144.1, false}, {144.1, 148, true}, {222, 224, true}, {432, 436, true},
    {1296, 1300.1, true}};
const std::vector<Segment> kClass1 = {
    {1.8, 2, true}, {3.525, 3.6, false}, {3.7, 4, true}, {5.25, 5.45, true}, {7.025, 7.125, false},
    {7.125, 7.3, true}, {10.1, 10.15, false}, {14.025, 14.15, false}, {14.175, 14.35, true},
    {18.068, 18.11, false}, {18.11, 18.168, true}, {21.025, 21.2, false}, {21.225, 21.45, true},
    {24.89, 24.93, false}, {24.93, 24.99, true}, {28, 28.3, false}, {28.3, 29.7, true}, {50, 50.1, false},
    {50.1, 54, true}, {144, 144.1, false}, {144.1, 148, true}, {222, 224, true}, {432, 436, true},
    {1296, 1300, true}};
const std::vector<Segment> kClass2 = {
    {1.8, 2, true}, {3.525, 3.6, false}, {3.8, 4, true}, {5.25, 5.45, true}, {7.025, 7.125, false},
    {7.175, 7.3, true}, {10.1, 10.15, false}, {14.025, 14.15, false}, {14.225, 14.35, true},
    {18.068, 18.11, false}, {18.11, 18.168, true}, {21.025, 21.2, false}, {21.275, 21.45, true},
    {24.89, 24.93, false}, {24.93, 24.99, true}, {28, 28.3, false}, {28.3, 29.7, true}, {50, 50.1, false},
    {50.1, 54, true}, {144, 144.1, false}, {144.1, 148, true}, {222, 224, true}, {432, 436, true},
    {1296, 1300, true}};
const std::vector<Segment> kClass3 = {
    {3.525, 3.6, false}, {7.025, 7.125, false}, {21.025, 21.2, false}, {28, 28.3, false},
    {28.3, 28.5, true}, {50, 50.1, false}, {50.1, 54, true}, {144, 144.1, false}, {144.1, 148, true},
    {222, 224, true}, {432, 436, true}, {1296, 1300, true}};
// clang-format on

int Allowed(int cls, double f, char mode) {
    // Split and the current band are left to the caller, which must clear them before the first
    // call.
    g_licenseclass = cls;
    radio_freq = f;
    g_mode = mode;
    return CheckTxPrivilege(false, false);
}
}  // namespace

TEST(FreqCheck, BuiltInLicenceClassesSegmentBySegment) {
    g_current_band = 0;
    g_split = 0;
    // The position in this array is the class number given to g_licenseclass, so the order must
    // not change.
    const std::vector<Segment>* classes[] = {&kClass0, &kClass1, &kClass2, &kClass3};
    for (int cls = 0; cls < 4; ++cls) {
        const auto& segs = *classes[cls];
        for (size_t i = 0; i < segs.size(); ++i) {
            const Segment& s = segs[i];
            const double mid = (s.lo + s.hi) / 2;
            SCOPED_TRACE(testing::Message() << "class " << cls << " segment " << s.lo << "-" << s.hi);
            EXPECT_EQ(Allowed(cls, mid, MODE_USB), s.phone ? 1 : 0);
            EXPECT_EQ(Allowed(cls, mid, MODE_CW), 1);
            EXPECT_EQ(Allowed(cls, s.lo, MODE_CW), 1);
            EXPECT_EQ(Allowed(cls, s.hi, MODE_CW), 1);
            // On an edge shared with the next segment, the earlier segment decides.
            EXPECT_EQ(Allowed(cls, s.hi, MODE_USB), s.phone ? 1 : 0);
            // Just below a segment that does not follow another: outside the class.
            if (i == 0 || segs[i - 1].hi < s.lo) {
                // 0.0005 MHz is 500 Hz, far less than the narrowest gap in the lists, 0.025 MHz,
                // so the probe cannot land in the segment before.
                EXPECT_EQ(Allowed(cls, s.lo - 0.0005, MODE_CW), 0);
            }
            // Just above a segment that no other follows: outside the class.
            if (i + 1 < segs.size() && segs[i + 1].lo > s.hi) {
                EXPECT_EQ(Allowed(cls, s.hi + 0.0005, MODE_CW), 0);
            }
        }
        // Above the last segment.
        EXPECT_EQ(Allowed(cls, segs.back().hi + 0.0005, MODE_CW), 0) << "class " << cls;
    }
}

TEST(FreqCheck, EveryAmateurBandBothEdges) {
    const struct {
        double lo, hi;
    } bands[] = {{1.8, 2.0},     {3.5, 4.0},    {5.25, 5.45},     {7.0, 7.3},
                 {10.1, 10.15},  {14.0, 14.35}, {18.068, 18.168}, {21.0, 21.45},
                 {24.89, 24.99}, {28.0, 29.7},  {50.0, 54.0},     {144.0, 148.0}};
    for (const auto& b : bands) {
        EXPECT_EQ(IsHamBand(b.lo), 1) << b.lo;
        EXPECT_EQ(IsHamBand(b.hi), 1) << b.hi;
        // 100 Hz outside either edge must already be refused.
        EXPECT_EQ(IsHamBand(b.lo - 0.0001), 0) << b.lo;
        EXPECT_EQ(IsHamBand(b.hi + 0.0001), 0) << b.hi;
    }
}
