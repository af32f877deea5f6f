// Station memories: the lookup that runs on every frequency change, the index build after a change of
// the list, and reading and writing a large ".rmy" file. Each figure is the median of nine runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "memories/memories.h"
#include "memories/memory_formats.h"

namespace {

constexpr int kRuns = 9;

// Median time of one run of `work`, in microseconds.
double MedianMicros(const std::function<void()>& work) {
    std::vector<double> t;
    for (int i = 0; i < kRuns; ++i) {
        const auto from = std::chrono::steady_clock::now();
        work();
        t.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

}  // namespace

int main() {
    const int n = kStationIndexMax;
    for (int i = 0; i < n; ++i) {
        auto s = std::make_unique<CStation>();
        s->name = "Station " + std::to_string(i);
        s->country = "Somewhere";
        s->frequency = 0.1 + (i * 7919 % n) * 0.001;
        g_station_list.push_back(std::move(s));
    }
    std::printf("index build, %d stations: %.0f us\n", n, MedianMicros([] { BuildStationIndex(); }));

    const int lookups = 200000;
    int found = 0;
    const double lookup = MedianMicros([&] {
        found = 0;
        for (int i = 0; i < lookups; ++i) found += FindStationAtFrequency(0.1 + (i % n) * 0.001) >= 0;
    });
    std::printf("lookup: %.3f us each (%d of %d found)\n", lookup / lookups, found, lookups);

    std::string bytes;
    const double write = MedianMicros([&] { bytes = WriteStationArchive(g_station_list); });
    std::printf("write .rmy, %d stations (%zu bytes): %.0f us\n", n, bytes.size(), write);
    bool ok = false;
    std::string why;
    std::vector<StationList> back(kRuns);  // freed after the timing, as a list in use would be
    size_t run = 0;
    const double read = MedianMicros([&] { ok = ReadStationArchive(bytes, &back[run++], &why); });
    std::printf("read .rmy: %.0f us (%s)\n", read, ok ? "ok" : why.c_str());
    return 0;
}
