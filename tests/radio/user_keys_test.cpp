// The panel's user keys on a K3: a click runs the key's macro from the settings file a moment later, as the
// switch tap it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "panel/swl_panel.h"
#include "peers/pty_radio.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

class K3UserKeys : public RadioRoadTest {
  protected:
    void Click(int id) {
        CWnd* button = g_swlpanel->Control(id);
        ASSERT_NE(button, nullptr) << id;
        testsupport::ClickFace(button);
        Run(500);
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Elecraft};
};

TEST_F(K3UserKeys, EachKeySendsTheTapOfItsOwnMacro) {
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9, "userval 1=T12\nuserval 4=h27\nuserval 8=T05\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
    Run(1000);
    const struct {
        int button;
        const char* tap;
    } rows[] = {{5085, "SWT12;"}, {5088, "SWH27;"}, {5099, "SWT05;"}};
    for (const auto& row : rows) {
        Forget();
        ASSERT_NO_FATAL_FAILURE(Click(row.button));
        const auto taps = Only(Fresh(), "SW");
        EXPECT_EQ(std::count(taps.begin(), taps.end(), std::string(row.tap)), 1) << row.button;
    }
}

// On a K2 the macro is a list of switch numbers, each sent as its own tap, 50 ms apart, from the first: its
// "User1" key (the mute key's place) runs macro 1.
TEST_F(K3UserKeys, TheK2sUserKeySendsEachSwitchOfItsMacroInOrder) {
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 13, "K2=1\nuserval 1=12 34\n");
    Run(1500);
    ASSERT_EQ(g_k2, 1);
    Forget();
    ASSERT_NO_FATAL_FAILURE(Click(114));
    EXPECT_EQ(Only(Fresh(), "SW"), (std::vector<std::string>{"SW12;", "SW34;"}));
}

// On a TS-890S a user key's macro names a file in the working folder: each command in it closed by ';' goes
// to the radio, up to 32 bytes long; text that a line end cuts off before its ';' is dropped.
TEST_F(K3UserKeys, ATs890sUserKeySendsTheCommandsOfItsFile) {
    peers::PtyRadio kenwood(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(kenwood.ok());
    const std::string longest = "EX" + std::string(29, '1') + ";";  // 32 bytes
    const std::string tooLong = "EX" + std::string(30, '2') + ";";  // 33 bytes
    ASSERT_EQ(longest.size(), 32u);
    dir.write("keys.txt", "EX00100001;EX00200002;\r\nEX0030\r\n" + longest + "\n" + tooLong + "\r\nEX00400004;\n");
    OpenWith(kenwood, 33, "userval 1=keys.txt\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
    Run(1000);
    Forget();
    ASSERT_NO_FATAL_FAILURE(Click(5085));
    EXPECT_EQ(Only(Fresh(), "EX"), (std::vector<std::string>{"EX00100001;", "EX00200002;", longest, "EX00400004;"}));
}

// On an FT-9000 a user key sends its macro up to its first ';' as a menu command; a macro with nothing
// before its ';' sends nothing.
TEST_F(K3UserKeys, AnFt9000sUserKeySendsItsMenuCommand) {
    peers::PtyRadio yaesu(peers::PtyRadio::Family::Yaesu);
    ASSERT_TRUE(yaesu.ok());
    OpenWith(yaesu, 19, "userval 1=;\nuserval 4=0101;2;\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
    Run(1000);
    ASSERT_EQ(g_yaesu, 60);
    const struct {
        int button;
        std::vector<std::string> sent;
    } rows[] = {{5085, {}}, {5088, {"EX0101;"}}};
    for (const auto& row : rows) {
        Forget();
        ASSERT_NO_FATAL_FAILURE(Click(row.button));
        EXPECT_EQ(Only(Fresh(), "EX"), row.sent) << row.button;
    }
}

}  // namespace
