// The reply fuzzer's seeds, run through the splitter and the reply sections for every family and in every
// mode on each test run (and so under the sanitizers in CI): none may read outside a buffer or a table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/main_win.h"
#include "radio/command/filter_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_buffers.h"
#include "shared/radio_state.h"
#include "support/source_dir.h"

namespace {

void Feed(const std::string& text) {
    CatReplyBuffers out;
    static char carry[512];
    std::string padded = text + std::string(10, '\0');
    k2parse(padded.data(), static_cast<int>(text.size()), carry, 0, out);
    ProcessCatReplies(out);
}

TEST(ReplySeeds, EveryFamilyAndModeTakesThemWithoutHarm) {
    const std::string dir = testsupport::SourceDir() + "/fuzz/seeds/reply_parse";
    std::string all;
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const std::string t = s.str();
        if (t.size() > 2) all += t.substr(2);
        ++files;
    }
    ASSERT_GE(files, 8);
    // Replies cut short and replies with their numbers missing.
    all += "FW;FW$;SH;SL;IS;IS-;TM;BG;AC;AT;AP;OM;OM1;MD$;FL0;CO0;CO1;CO2;CO3;FI;";
    all += "KP;VG;VG1;SD;EX;EX0;EX03;MG;VD;ML;ML0;CS;PR;PL;CP;KS;IC;IC\x80;VX;VXC;MO;CW;BI;";
    const struct {
        int k2, yaesu, yaesu20, kenwood70, k4, ftdx10;
    } families[] = {{1, 0, 0, 0, 0, 0},   {20, 0, 0, 0, 0, 0},  {30, 0, 0, 0, 0, 0},  {40, 0, 0, 0, 0, 0},
                    {50, 0, 0, 0, 0, 0},  {70, 0, 0, 1, 0, 0},  {70, 0, 0, 2, 0, 0},  {70, 0, 0, 3, 0, 0},
                    {75, 0, 0, 0, 0, 0},  {80, 10, 0, 0, 0, 0}, {80, 20, 0, 0, 0, 0}, {80, 20, 1, 0, 0, 0},
                    {80, 20, 3, 0, 0, 1}, {80, 30, 0, 0, 0, 0}, {90, 0, 0, 0, 0, 0},  {100, 0, 0, 0, 0, 0},
                    {110, 0, 0, 0, 1, 0}};
    for (const auto& f : families) {
        for (char mode : std::string("0123456789:")) {
            g_k2 = f.k2, g_yaesu = f.yaesu, g_yaesu20 = f.yaesu20, g_kenwood70 = f.kenwood70, g_k4 = f.k4;
            g_ftdx10 = f.ftdx10;
            SelectActiveFilterTable();
            g_mode = g_modeb = mode;
            g_tuning = 0;
            Feed(all);
            EXPECT_GE(g_rxfilter, 0);
            EXPECT_LE(g_rxfilter, kFilterTableRows);
        }
    }
}

}  // namespace
