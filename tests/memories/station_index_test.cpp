// The frequency index and the lookup of the station under VFO A.
#include <gtest/gtest.h>

#include "memories/memories.h"

namespace {

// Replaces the global station list and indexes it. Names follow the list position (S0, S1, ...).
// The flag is cleared before the build, the state in which adding a station leaves it.
void Fill(const std::vector<double>& freqs) {
    g_station_list.clear();
    for (std::size_t i = 0; i < freqs.size(); ++i) {
        auto s = std::make_unique<CStation>();
        s->frequency = freqs[i];
        s->name = "S" + std::to_string(i);
        g_station_list.push_back(std::move(s));
    }
    g_stationindexok = 0;
    BuildStationIndex();
}

std::vector<double> Spaced(int n, double start = 1.0, double step = 0.01) {
    std::vector<double> f;
    // Multiplied rather than added up, so a test that computes start + i * step gets the identical
    // double.
    for (int i = 0; i < n; ++i) f.push_back(start + i * step);
    return f;
}

}  // namespace

TEST(StationIndex, LookupDistanceLimits) {
    // A station counts when it is less than 0.0005 MHz away, the limit itself excluded. In the
    // last row the index holds list positions 3, 2, 1, 0 (lowest frequency first, later station
    // first among equals), so the middle entry 4 / 2 = 2 is position 1.
    const struct {
        std::vector<double> list;
        double at;
        std::vector<int> allowed;  // any of these positions; empty: none
    } cases[] = {
        {{7.1000, 7.1004}, 7.1002, {0, 1}},
        {{0.0}, 0.0005, {}},  // exactly the limit away (no rounding in the difference)
        {{0.0005}, 0.0, {}},
        {{7.1000}, 7.10049, {0}},
        {{7.1000}, 7.09951, {0}},
        {{}, 7.1, {}},
        {{9.58, 7.1, 15.0}, 15.0, {2}},
        {{9.58, 7.1, 15.0}, 7.1, {1}},
        {{9.58, 7.1, 15.0}, 12.0, {}},
        // Three stations share a frequency: the search starts at the middle entry of the index, which
        // holds the second station of the list.
        {{7.0, 7.0, 7.0, 3.0}, 7.0, {1}},
    };
    for (const auto& c : cases) {
        Fill(c.list);
        const int found = FindStationAtFrequency(c.at);
        if (c.allowed.empty())
            EXPECT_EQ(found, -1) << c.at;
        else
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), found), c.allowed.end()) << c.at;
    }
}

TEST(StationIndex, EqualFrequenciesPutTheLaterStationFirst) {
    Fill({5.0, 7.0, 5.0, 3.0, 5.0});
    ASSERT_EQ(StationIndexCount(), 5);
    // 3.0 is at position 3, the three 5.0 stations follow as 4, 2, 0, and 7.0 at position 1 ends
    // the index.
    const int expected[] = {3, 4, 2, 0, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(GetStationIndexEntry(i).position, expected[i]) << i;
}

TEST(StationIndex, ChunkBoundaries) {
    // One station beyond 29000 leaves the index empty but still marked as built; 3001 is the first
    // size past the 3000 chunk edge.
    const struct {
        int count;
        int indexed;
    } cases[] = {{3000, 3000}, {3001, 3001}, {29000, 29000}, {29001, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Given in descending order so that the index has to sort across the chunk edge.
        std::vector<double> f = Spaced(c.count);
        std::reverse(f.begin(), f.end());
        Fill(f);
        EXPECT_EQ(g_stationindexok, 1);
        ASSERT_EQ(StationIndexCount(), c.indexed);
        for (int i = 1; i < c.indexed; ++i)
            ASSERT_LT(GetStationIndexEntry(i - 1).frequency, GetStationIndexEntry(i).frequency) << i;
        if (c.indexed) {
            // With the list descending, position p holds 1.0 + (count - 1 - p) * 0.01, so index
            // entry 2999 is position count - 3000: 0 for 3000 stations, 1 for 3001.
            EXPECT_EQ(GetStationIndexEntry(2999).position, c.count - 3000);
            EXPECT_EQ(FindStationAtFrequency(1.0 + 2999 * 0.01), c.count - 3000);
            EXPECT_EQ(FindStationAtFrequency(1.0 + (c.count - 1) * 0.01), 0);
        } else {
            EXPECT_EQ(FindStationAtFrequency(1.0), -1) << "a list too long for the index names nothing";
        }
    }
}

TEST(StationIndex, EveryStationOfAListIsFound) {
    for (int n : {1, 2, 3, 4, 5, 7, 8, 16, 17, 100, 3001}) {
        // The 0.0011 step is more than twice the 0.0005 limit, so just one station lies in reach
        // of each frequency.
        Fill(Spaced(n, 3.5, 0.0011));
        for (int i = 0; i < n; ++i) ASSERT_EQ(FindStationAtFrequency(3.5 + i * 0.0011), i) << n << " " << i;
        EXPECT_EQ(FindStationAtFrequency(3.4), -1);
        EXPECT_EQ(FindStationAtFrequency(3.5 + n * 0.0011 + 1), -1);
    }
}

TEST(StationIndex, AnInvalidIndexFindsNothingUntilRebuilt) {
    Fill({7.1});
    // The station is still in the list; the cleared flag alone makes the look-up return -1.
    g_stationindexok = 0;
    EXPECT_EQ(FindStationAtFrequency(7.1), -1);
    BuildStationIndex();
    EXPECT_EQ(FindStationAtFrequency(7.1), 0);
    FreeStationList();
    EXPECT_TRUE(g_station_list.empty());
    EXPECT_EQ(g_stationindexok, 0);
    EXPECT_EQ(FindStationAtFrequency(7.1), -1);
}

TEST(StationIndex, TheLookupAfterARecallIsSkippedOnce) {
    Fill({7.1});
    // The next look-up uses the flag up and returns -1 though the station exists; the one after it
    // works again.
    g_skip_next_station_lookup = 1;
    EXPECT_EQ(FindStationAtFrequency(7.1), -1);
    EXPECT_EQ(g_skip_next_station_lookup, 0);
    EXPECT_EQ(FindStationAtFrequency(7.1), 0);
}
