// Another radio picked in the settings window's model lists: the operator is told that it takes effect at
// the next start and offered the restart at once; the restart saves the choice first, and the next start
// gives the radio the rate a settings file naming it gives. A port picked together with the other radio
// gets nothing of the radio this run drives. Driven on the shown window,
// with simulated radios on pseudo-terminals.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "peers/pty_radio.h"
#include "platform/dialog.h"
#include "platform/input_sim.h"
#include "platform/profile.h"
#include "platform/restart.h"
#include "platform/serial.h"
#include "radio/command/radio_command.h"
#include "settingswin/settings_window.h"
#include "support/program_process.h"
#include "support/radio_fixture.h"
#include "support/ui_script.h"

namespace {

constexpr int kInterfacePage = 22;
constexpr int kPowerSdr = 11, kK3 = 9, kTs590 = 21,
              kThetis = 38;  // entries of the Kenwood/Flex/Elecraft/Yaesu list

// Answers the device-path dialog of "Other device..." with the path.
void TypeIntoPathDialog(const std::string& path) {
    platform::SetDialogScript([path](CDialog& dialog) {
        dialog.GetDlgItem(CTransOps::kDevicePathEdit)->SetWindowText(path.c_str());
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
}

class RadioChange : public RadioRoadTest {
  protected:
    // A K3 on its own pseudo-terminal, woken, with the settings window shown at its Interface page.
    void StartK3() {
        ASSERT_TRUE(k3.ok());
        OpenWith(k3, kK3);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        ASSERT_TRUE(g_transops);
        g_transops->ShowWindow(SW_SHOW);
        g_transops->ShowSettingsPage(kInterfacePage);
        ASSERT_TRUE(g_transops->KenwoodModelList()->IsWindowVisible());
        Forget();
    }
    void PickModel(int entry) { platform::SimulateSelect(g_transops->KenwoodModelList(), entry); }
    void PickTypedPort(const std::string& path) {
        CListBox* ports = g_transops->PrimaryPortList();
        TypeIntoPathDialog(path);
        platform::SimulateSelect(ports, ports->GetCount() - 1);  // "Other device..."
    }
    // What the file keeps of the rate when the operator, having picked the TS-590S and declined the restart,
    // ends the program: that radio's own default (0), or the rate he then picked for it in the list (empty:
    // none picked).
    std::string RateSavedAfterPicking(const char* rate) {
        testsupport::MessageBoxScript boxes;
        boxes.answer(IDNO);
        PickModel(kTs590);
        Run(1000);
        EXPECT_EQ(boxes.shown().size(), 1u) << "the restart was offered";
        if (*rate) {
            CComboBox* rates = g_transops->BaudList();
            EXPECT_TRUE(rates->IsWindowVisible());
            const int entry = rates->FindStringExact(-1, rate);
            EXPECT_GE(entry, 0) << rate;
            platform::SimulateSelect(rates, entry);
            Run(1000);
        }
        g_mainwin->PostMessage(WM_CLOSE);
        EXPECT_TRUE(RunUntil([] { return g_mainwin == nullptr; }, 10000));
        return platform::GetProfileText("INTERFACE", "RX331 BAUD RATE", "", dir.file("talvane.ini"));
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& b : platform::MessageBoxLog()) texts.push_back(b.text);
        return texts;
    }

    void RestartCalledOffUntilWritable(const std::string& locked, mode_t lockedMode, mode_t writableMode);

    peers::PtyRadio k3{peers::PtyRadio::Family::Elecraft};
};

TEST_F(RadioChange, TheNewRadioIsSaidToNeedARestartWhichSavesItAndEndsTheProgram) {
    StartK3();
    testsupport::MessageBoxScript boxes;
    boxes.answer(IDYES);
    PickModel(kTs590);
    Run(1000);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(
        Boxes()[0],
        "The radio chosen, Kenwood TS-590S, takes effect at the next start of the program. Until then the "
        "program goes on with the radio it started with.\r\nRestart now? The settings are saved first.");
    EXPECT_EQ(boxes.shown()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_TRUE(platform::RestartRequested());
    ASSERT_TRUE(RunUntil([] { return g_mainwin == nullptr; }, 10000)) << "the normal shut-down runs";
    EXPECT_TRUE(platform::RestartRequested()) << "the settings saved, the program starts again";
    const std::string ini = dir.read("talvane.ini");
    EXPECT_NE(ini.find("KENWOOD=21\n"), std::string::npos) << "the next start finds the TS-590S";
    EXPECT_NE(ini.find("COMPORT=" + k3.path() + "\n"), std::string::npos);
}

// A radio of the Ten-Tec list is named by its own entry, not by the other list's "Kenwood Not Used".
TEST_F(RadioChange, TheRestartQuestionNamesARadioPickedInTheTenTecList) {
    StartK3();
    testsupport::MessageBoxScript boxes;
    boxes.answer(IDNO);
    ASSERT_TRUE(g_transops->TenTecModelList()->IsWindowVisible());
    platform::SimulateSelect(g_transops->TenTecModelList(), 1);  // "Talvane/Jupiter"
    Run(1000);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].rfind("The radio chosen, Talvane/Jupiter, takes effect at the next start", 0), 0u)
        << Boxes()[0];
}

// The operator has made the settings unwritable (lock), picks another radio and takes the restart: the
// restart is called off with the reason, and the program goes on with the radio it drives and the choice
// still in the window. Once the settings are writable again (unlock), the next change in the window offers
// the restart again, and Yes saves the new radio and ends the program for its restart.
void RadioChange::RestartCalledOffUntilWritable(const std::string& locked, mode_t lockedMode,
                                                mode_t writableMode) {
    StartK3();
    const std::string ini = dir.file("talvane.ini");
    const std::string before = dir.read("talvane.ini");
    ASSERT_EQ(::chmod(locked.c_str(), lockedMode), 0);
    testsupport::MessageBoxScript boxes;
    boxes.answer(IDYES).answer(IDOK);
    PickModel(kTs590);
    Run(5000);
    ASSERT_NE(g_mainwin, nullptr) << "the program goes on";
    EXPECT_FALSE(platform::RestartRequested()) << "a restart would bring back the old radio";
    EXPECT_EQ(dir.read("talvane.ini"), before);
    std::vector<std::string> texts = Boxes();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].rfind("Your settings could not be saved, so the program was not restarted.\n" + ini +
                                 ": Permission denied\n",
                             0),
              0u)
        << texts[1];
    EXPECT_NE(texts[1].find("the restart is offered again"), std::string::npos) << texts[1];
    EXPECT_NE(
        dir.read("eventlog.txt").find("Your settings could not be saved, so the program was not restarted."),
        std::string::npos);
    // The choice stays in the window; the radio this run drives is still served.
    EXPECT_EQ(g_transops->KenwoodModelList()->GetCurSel(), kTs590);
    EXPECT_TRUE(SerialIsOpen(RadioidCommDev));
    k3.TurnKnob(1000);
    Run(300);
    EXPECT_EQ(Hz(radio_freq), k3.FrequencyA());

    ASSERT_EQ(::chmod(locked.c_str(), writableMode), 0);
    boxes.answer(IDYES);
    g_transops->NotifySettingChanged();
    Run(1000);
    texts = Boxes();
    ASSERT_EQ(texts.size(), 3u) << "the restart is offered again";
    EXPECT_EQ(texts[2].rfind("The radio chosen, Kenwood TS-590S, takes effect at the next start", 0), 0u)
        << texts[2];
    ASSERT_TRUE(RunUntil([] { return g_mainwin == nullptr; }, 10000)) << "the normal shut-down runs";
    EXPECT_TRUE(platform::RestartRequested());
    EXPECT_NE(dir.read("talvane.ini").find("KENWOOD=21\n"), std::string::npos) << "the next start's radio";
}

TEST_F(RadioChange, ARestartWithTheSettingsFileReadOnlyIsCalledOffAndTheProgramGoesOn) {
    RestartCalledOffUntilWritable(dir.file("talvane.ini"), 0444, 0644);
}

TEST_F(RadioChange, ARestartWithTheSettingsFolderReadOnlyIsCalledOffAndTheProgramGoesOn) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    RestartCalledOffUntilWritable(dir.path(), 0555, 0755);
}

TEST_F(RadioChange, DeclinedTheProgramGoesOnAndIsNotAskedAgainForTheSameChoice) {
    StartK3();
    testsupport::MessageBoxScript boxes;
    boxes.answer(IDNO);
    PickModel(kTs590);
    Run(1000);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_FALSE(platform::RestartRequested());
    ASSERT_NE(g_mainwin, nullptr);
    // Another change of the window runs the apply step again: the same choice is not asked about twice.
    g_transops->NotifySettingChanged();
    Run(1000);
    EXPECT_EQ(Boxes().size(), 1u);
    // Nor when the operator picks the same radio in the list once more.
    PickModel(kTs590);
    Run(1000);
    EXPECT_EQ(Boxes().size(), 1u);
    // The radio this run drives is still served on its port.
    EXPECT_TRUE(SerialIsOpen(RadioidCommDev));
    k3.TurnKnob(1000);
    Run(300);
    EXPECT_EQ(Hz(radio_freq), k3.FrequencyA());
    // Back at the K3 and over to the TS-590S again: that is a new choice, asked about again.
    PickModel(kK3);
    Run(1000);
    PickModel(kTs590);
    Run(1000);
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(RadioChange, APortPickedWithTheNewRadioGetsNothingOfTheOldOneUntilTheRestart) {
    StartK3();
    peers::PtyRadio ts590(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(ts590.ok());
    testsupport::MessageBoxScript boxes;
    boxes.answer(IDNO);
    // Model and port in one apply: the choice of the model is answered at once, the apply then holds the
    // port and says so.
    boxes.answer(IDNO);
    PickModel(kTs590);
    ASSERT_EQ(Boxes().size(), 1u) << "told as soon as the model is picked";
    PickTypedPort(ts590.path());
    Run(1000);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1],
              "The radio chosen, Kenwood TS-590S, takes effect at the next start of the program; "
              "its port " +
                  ts590.path() + " is opened then.\r\nRestart now? The settings are saved first.");
    EXPECT_EQ(g_portname[PORT_RADIO], ts590.path());
    EXPECT_FALSE(SerialIsOpen(RadioidCommDev));
    // The K3's wake-up and polls keep trying for a while: none of it reaches the new port.
    for (int s = 0; s < 15; ++s) {
        Run(1000);
        ts590.Pump();
    }
    EXPECT_TRUE(ts590.Received().empty()) << ts590.RawReceived();
    EXPECT_EQ(::access(ts590.path().c_str(), F_OK), 0);

    // The operator ends the program: the next start finds the new radio on its port.
    g_mainwin->PostMessage(WM_CLOSE);
    ASSERT_TRUE(RunUntil([] { return g_mainwin == nullptr; }, 10000));
    ts590.Pump();
    EXPECT_TRUE(ts590.Received().empty()) << ts590.RawReceived();
    const std::string ini = dir.read("talvane.ini");
    EXPECT_NE(ini.find("KENWOOD=21\n"), std::string::npos);
    EXPECT_NE(ini.find("COMPORT=" + ts590.path() + "\n"), std::string::npos);
}

// The real program started in the test's folder from the settings file there, with the TS-590S's port
// added: the rate the radio's port was opened at, and the rate the program saved at its end.
struct RateSeen {
    int opened = 0;
    std::string saved;
};
RateSeen RunProgramWithRadio(const testsupport::TempDir& dir, peers::PtyRadio& radio) {
    RateSeen seen;
    const std::string program = testsupport::ProgramProcess::Binary();
    EXPECT_FALSE(program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
    if (program.empty()) return seen;
    const std::string ini = dir.file("talvane.ini");
    WritePrivateProfileStringA("INTERFACE", "COMPORT", radio.path().c_str(), ini.c_str());
    std::remove(dir.file("comms.txt").c_str());  // an earlier run's trace
    testsupport::ProgramProcess run;
    EXPECT_TRUE(run.Start(program));
    // The one-second tick runs once the start is done, the radio's port open.
    for (int i = 0;
         i < 1200 && !run.Ended() && dir.read("comms.txt").find("OnTimer called 206") == std::string::npos;
         ++i) {
        radio.Pump();
        usleep(50000);
    }
    EXPECT_NE(dir.read("comms.txt").find("OnTimer called 206"), std::string::npos) << dir.read("comms.txt");
    seen.opened = radio.LineSettings().baud;
    EXPECT_TRUE(run.Terminate(20000));
    seen.saved = platform::GetProfileText("INTERFACE", "RX331 BAUD RATE", "", ini);
    return seen;
}

TEST_F(RadioChange, ARadioPickedInTheWindowGetsTheRateASettingsFileNamingItGives) {
    peers::PtyRadio ts590(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(ts590.ok());
    // A settings file naming only the TS-590S: the radio's own rate.
    dir.write("talvane.ini", "[OPERATING STATUS]\nKENWOOD=21\n");
    const RateSeen byFile = RunProgramWithRadio(dir, ts590);
    EXPECT_EQ(byFile.opened, 9600);
    EXPECT_EQ(byFile.saved, "9600");

    // The default radio's run: the TS-590S picked on the Interface page and the restart taken.
    std::remove(dir.file("talvane.ini").c_str());
    OpenWith(ts590, 0);
    ASSERT_TRUE(g_transops);
    g_transops->ShowWindow(SW_SHOW);
    g_transops->ShowSettingsPage(kInterfacePage);
    ASSERT_TRUE(g_transops->KenwoodModelList()->IsWindowVisible());
    {
        testsupport::MessageBoxScript boxes;
        boxes.answer(IDYES);
        PickModel(kTs590);
        Run(1000);
        ASSERT_EQ(Boxes().size(), 1u);
        ASSERT_TRUE(RunUntil([] { return g_mainwin == nullptr; }, 10000)) << "the normal shut-down runs";
    }
    CloseTraceLog();
    CloseEventLog();
    const RateSeen byWindow = RunProgramWithRadio(dir, ts590);
    EXPECT_EQ(byWindow.opened, byFile.opened);
    EXPECT_EQ(byWindow.saved, byFile.saved);
}

TEST_F(RadioChange, ANewRadioWithNoRatePickedForItIsSavedWithItsOwnDefaultRate) {
    StartK3();
    EXPECT_EQ(RateSavedAfterPicking(""), "0");
}

// Any entry of the list counts, the first ("4800") as much as the others.
class RatePicked : public RadioChange, public ::testing::WithParamInterface<const char*> {};

TEST_P(RatePicked, ARatePickedForTheNewRadioAfterChoosingItIsSaved) {
    StartK3();
    EXPECT_EQ(RateSavedAfterPicking(GetParam()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rates, RatePicked, ::testing::Values("19200", "4800"));

// The save writes "HERMES" for the radio picked, Thetis, for the next start; the PowerSDR this run drives
// keeps its own ways: an apply after the save leaves its microphone gain as it was.
TEST_F(RadioChange, ASaveAfterPickingThetisWritesItsHermesAndTheRunningPowerSdrKeepsItsMicGain) {
    peers::PtyRadio console(peers::PtyRadio::Family::PowerSdr);
    ASSERT_TRUE(console.ok());
    console.Unknown("ZZNS");  // a console that does not tell a Hermes board
    OpenWith(console, kPowerSdr, "MIC GAIN=7\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    ASSERT_TRUE(g_transops);
    g_transops->ShowWindow(SW_SHOW);
    g_transops->ShowSettingsPage(kInterfacePage);
    testsupport::MessageBoxScript boxes;
    boxes.answer(IDNO);
    PickModel(kThetis);
    Run(1000);
    ASSERT_EQ(Boxes().size(), 1u) << "the restart was offered";
    SaveOper();
    std::string ini = dir.read("talvane.ini");
    EXPECT_NE(ini.find("KENWOOD=38\n"), std::string::npos);
    EXPECT_NE(ini.find("HERMES=2\n"), std::string::npos) << "the next start's radio";
    g_transops->NotifySettingChanged();
    Run(1000);
    SaveOper();
    ini = dir.read("talvane.ini");
    EXPECT_NE(ini.find("MIC GAIN=7\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("HERMES=2\n"), std::string::npos);
}

}  // namespace
