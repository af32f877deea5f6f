// Feeds text to the reply splitter as one read of the radio's port and runs the reply sections on it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frame/settings/load_chain.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/reply_buffers.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

inline void Feed(const std::string& text) {
    CatReplyBuffers out;
    char carry[512];
    std::string padded = text + std::string(10, '\0');
    k2parse(padded.data(), static_cast<int>(text.size()), carry, 0, out);
    ProcessCatReplies(out);
}

// The radio the settings file names in its operating section (lines such as "KENWOOD=21\n", the number in
// the model list, or "K2=1\n"), selected as the start selects it, with its family's filter table.
inline void Radio(const std::string& lines) {
    // Each call stands for a start of its own: the model selectors a start finds are put back first (the
    // selection sets only what its radio needs).
    g_k2 = model::kNone;
    g_yaesu = yaesu::kNone;
    g_yaesu20 = yaesu20::kFt950;
    g_kenwood70 = kenwood70::kTs480Sat;
    g_kx = kx::kK3;
    g_ftdx101 = ftdx101::kNone;
    g_ft891 = g_ftdx10 = g_ft710 = g_k4 = 0;
    g_slicemode = slicemode::kConsole;
    g_expert = g_sunsdr = g_sdrconsole = g_chan60mem = 0;
    g_maxwatts = 200;
    g_pwrscale255 = 0;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("reply_radio_" + std::to_string(::getpid()) + ".ini"))
            .string();
    {
        std::ofstream f(path);
        f << "[OPERATING STATUS]\n" << lines;
    }
    SelectRadioModel(path);
    std::filesystem::remove(path);
    SelectActiveFilterTable();
}
inline void Radio(int kenwood) { Radio("KENWOOD=" + std::to_string(kenwood) + "\n"); }

// Numbers of the model list ("KENWOOD") used by the reply tests.
namespace modellist {
constexpr int kTs950 = 2, kTs570D = 3, kTs870S = 4, kTs480 = 6, kTs2000 = 8, kK3 = 9, kK3Dual = 10,
              kFt450 = 14, kFt950 = 15, kFt9000 = 16, kFt2000D = 17, kTs590 = 21, kTs990 = 24, kTs890 = 33,
              kK4 = 35;
}  // namespace modellist
