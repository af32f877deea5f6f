// The Omni VII's network address: a settings file without one gives the radio's factory address, which the
// exit save then writes; an address the operator typed is kept.
#include <gtest/gtest.h>

#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

namespace {

struct AddressCase {
    const char* name;
    std::string file;  // the OPERATING STATUS lines
    std::string address;
};

class OmniAddress : public testsupport::AppTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(OmniAddress, IsReadAndSaved) {
    const AddressCase& c = GetParam();
    dir.write("talvane.ini", "[OPERATING STATUS]\nOMNI7=2\n" + c.file);
    g_omni7 = omni7::kEthernet;
    GetOperAccessories();
    GetOper();
    EXPECT_EQ(g_radioip, c.address);
    SaveOper();
    EXPECT_NE(dir.read("talvane.ini").find("RADIO IP=" + c.address + "\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, OmniAddress,
                         ::testing::Values(AddressCase{"NoneGiven", "", "192.168.1.123"},
                                           AddressCase{"Typed", "RADIO IP=10.1.2.3\n", "10.1.2.3"}),
                         [](const ::testing::TestParamInfo<AddressCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
