// Station memories: the lookup that runs on every frequency change, the index build after a change of
// the list, and reading and writing a large ".rmy" file.
#include <chrono>
#include <cstdio>

#include "memories/memories.h"
#include "memories/memory_formats.h"

namespace {

double Micros(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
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
    auto t = std::chrono::steady_clock::now();
    BuildStationIndex();
    std::printf("index build, %d stations: %.0f us\n", n, Micros(t));

    const int lookups = 200000;
    int found = 0;
    t = std::chrono::steady_clock::now();
    for (int i = 0; i < lookups; ++i) found += FindStationAtFrequency(0.1 + (i % n) * 0.001) >= 0;
    std::printf("lookup: %.3f us each (%d of %d found)\n", Micros(t) / lookups, found, lookups);

    t = std::chrono::steady_clock::now();
    const std::string bytes = WriteStationArchive(g_station_list);
    std::printf("write .rmy, %d stations (%zu bytes): %.0f us\n", n, bytes.size(), Micros(t));
    StationList back;
    std::string why;
    t = std::chrono::steady_clock::now();
    const bool ok = ReadStationArchive(bytes, &back, &why);
    std::printf("read .rmy: %.0f us (%s)\n", Micros(t), ok ? "ok" : why.c_str());
    return 0;
}
