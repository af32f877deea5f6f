// The frequency index of the station list and the lookup that names the station under VFO A.
#include <algorithm>
#include <cmath>
#include <new>

#include "core/settings/settings_load.h"
#include "memories/memories.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"

namespace {

// Up to ten chunks of 3000 entries, so no single allocation is large.
std::unique_ptr<StationIndexEntry[]> g_chunks[kStationIndexMaxChunks];
int g_indexed = 0;

void ReleaseChunks() {
    for (auto& c : g_chunks) c.reset();
    g_indexed = 0;
}

void ShowStationLabel(const std::string& text) {
    if (!g_swlpanel) return;
    g_swlpanel->ShowStationLabel(text);
}

}  // namespace

void BuildStationIndex() {
    g_stationindexok = 1;
    ReleaseChunks();
    const int n = static_cast<int>(g_station_list.size());
    if (n == 0 || n > kStationIndexMax) return;
    const int chunks = (n + kStationIndexChunk - 1) / kStationIndexChunk;
    for (int c = 0; c < chunks; ++c) {
        const int size = std::min(kStationIndexChunk, n - c * kStationIndexChunk);
        g_chunks[c].reset(new (std::nothrow) StationIndexEntry[size]);
        if (!g_chunks[c]) {
            ReleaseChunks();
            return;
        }
    }
    // Ascending frequency; among equal frequencies the later list position comes first (each station
    // goes before the first one already placed at its frequency or above). A frequency that is not a
    // number sorts last, as it compares above nothing.
    std::vector<std::int32_t> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [](std::int32_t a, std::int32_t b) {
        const double fa = g_station_list[static_cast<std::size_t>(a)]->frequency;
        const double fb = g_station_list[static_cast<std::size_t>(b)]->frequency;
        const bool na = std::isnan(fa), nb = std::isnan(fb);
        if (na || nb) return na == nb ? a < b : nb;
        if (fa != fb) return fa < fb;
        return a > b;
    });
    for (int i = 0; i < n; ++i) {
        StationIndexEntry& e = g_chunks[i / kStationIndexChunk][i % kStationIndexChunk];
        const std::int32_t pos = order[static_cast<std::size_t>(i)];
        e.frequency = g_station_list[static_cast<std::size_t>(pos)]->frequency;
        e.position = pos;
    }
    g_indexed = n;
}

const StationIndexEntry& GetStationIndexEntry(int i) {
    return g_chunks[i / kStationIndexChunk][i % kStationIndexChunk];
}

int StationIndexCount() { return g_indexed; }

int FindStationAtFrequency(double f) {
    if (g_skip_next_station_lookup) {
        g_skip_next_station_lookup = 0;
        return -1;
    }
    const int n = static_cast<int>(g_station_list.size());
    if (n == 0 || !g_stationindexok || g_indexed == 0 || g_indexed != n) return -1;
    int lo = 0, hi = n - 1, mid = n / 2;
    int prevLo = 0, prevHi = 0;
    int found = -1;
    // A halving search that allocates nothing; the pass limit only guards against a list changed under it.
    for (int pass = 0; pass < 200; ++pass) {
        const double x = f - GetStationIndexEntry(mid).frequency;
        if (x > -0.0005 && x < 0.0005) {
            found = mid;
            break;
        }
        bool stop = false;
        if (x > 0) {
            if (lo > mid) stop = true;
            const int step = std::max((hi - mid) / 2, 1);
            lo = mid;
            mid += step;
            if (mid >= n) stop = true;
        } else {
            if (hi < mid) stop = true;
            const int step = std::max((mid - lo) / 2, 1);
            hi = mid;
            mid -= step;
            if (mid < 0) stop = true;
        }
        if (stop || (lo == prevLo && hi == prevHi)) break;
        prevLo = lo;
        prevHi = hi;
    }
    if (found < 0) {
        ShowStationLabel(std::string(11, ' '));
        return -1;
    }
    const int position = GetStationIndexEntry(found).position;
    std::string shown = g_station_list[static_cast<std::size_t>(position)]->name;
    ShowStationLabel(shown);
    if (g_automemselect && g_stationsort == 0 && g_stationwnd.GetSafeHwnd()) {
        g_stationwnd.SelectRow(found);
        shown = g_stationwnd.CurrentStation().name;
        ShowStationLabel(shown);
    }
    if (g_memtuneonly) g_stationtext = shown;
    return position;
}

void FreeStationList() {
    g_station_list.clear();
    g_stationindexok = 0;
}
