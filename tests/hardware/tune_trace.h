// The knob step counts handed to the tune-step handler, read back in order from the trace lines.
#pragma once

#include <string>
#include <vector>

inline std::vector<int> TunedSteps(const std::vector<std::string>& trace) {
    std::vector<int> out;
    const std::string prefix = "knob event ";
    for (const auto& l : trace)
        if (l.rfind(prefix, 0) == 0) out.push_back(std::stoi(l.substr(prefix.size())));
    return out;
}
