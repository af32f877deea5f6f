// The settings window and the front panel follow what comes from elsewhere: the rotor's bearing and
// moving state (from the remote-base server over the real link, and from a local rotor), a client's keyer
// speed at the server, and an XK2000's keyer-speed controls when an external keyer is switched on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "net/net_radios.h"
#include "net/remote_base.h"
#include "peers/pty_logger.h"
#include "peers/pty_radio.h"
#include "peers/remote_peer.h"
#include "peers/udp_peer.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"
#include "widgets/slider.h"

namespace {

// The front panel's "KS" button and keyer-speed slider.
constexpr int kKeyerSpeedButton = 1514;
constexpr int kKeyerSpeedSlider = 726;

class StationFollow : public RadioRoadTest {
  protected:
    // Pumps real time and the program until pred holds (generous: a loaded machine is slow, never wrong).
    bool Until(const std::function<bool()>& pred, int ms = 60000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return pred();
            peers::PumpFor(5);
            if (radio_) radio_->Pump();
            // A pause the program waits out (the radio given its time) passes on its clock.
            if (UiStepsHolding()) advance(1);
        }
        return true;
    }
    bool Traced(const std::string& text) {
        return Until([&] { return Count(text) > 0; });
    }
    CTransOps& W() { return *g_transops; }
    bool MovingShown() {
        CWnd* label = W().ControlByCaption("Moving");
        return label && label->IsWindowVisible();
    }
    std::string SavedSettings() {
        SaveOper();
        return dir.read("talvane.ini");
    }
    // The lines of b that a does not have, and the other way round.
    static std::vector<std::string> Changed(const std::string& a, const std::string& b) {
        auto lines = [](const std::string& t) {
            std::vector<std::string> out;
            std::istringstream in(t);
            for (std::string l; std::getline(in, l);) out.push_back(l);
            return out;
        };
        const auto la = lines(a), lb = lines(b);
        std::vector<std::string> out;
        for (const auto& l : lb)
            if (std::find(la.begin(), la.end(), l) == la.end()) out.push_back("+" + l);
        for (const auto& l : la)
            if (std::find(lb.begin(), lb.end(), l) == lb.end()) out.push_back("-" + l);
        return out;
    }
};

// ---- rotor readouts on an operator client ----

class ClientRotor : public StationFollow {
  protected:
    peers::RemotePeer server;
    // An operator client logged in to the test peer acting as its server.
    void OpenLoggedIn() {
        ASSERT_TRUE(server.Listen());
        Open("[OPERATING STATUS]\nTCP PORT=" + std::to_string(server.port()) +
             "\nTCP RADIO IP=127.0.0.1\nMULTI PASSWORD=Secret1\nCALLSIGN=w1aw\n[INTERFACE]\nOPERATOR "
             "CLIENT=1\n");
        ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
        ASSERT_TRUE(Until([&] {
            RemoteClientPoll();
            return server.Accept();
        }));
        server.Send(RMT_HELLO, "\x0b");
        ASSERT_TRUE(Until([&] {
            server.Poll();
            return server.Has(RMT_LOGIN);
        }));
        server.Send(RMT_ACCEPTED, "\x14");
        ASSERT_TRUE(Until([&] { return g_remoteaccepted == 1; }));
    }
};

TEST_F(ClientRotor, AChangedBearingFromTheServerIsShownOnTheRotorPage) {
    OpenLoggedIn();
    W().ShowSettingsPage(6);
    EXPECT_EQ(W().PresentBearing(), "");
    EXPECT_EQ(g_heardrotor, 0);

    server.Send(RMT_ROTOR, "123");
    ASSERT_TRUE(Traced("from rotor server 123, change 1"));
    EXPECT_EQ(W().PresentBearing(), "123");
    EXPECT_STREQ(g_rotorbearing, "123");
    EXPECT_EQ(g_heardrotor, 1);

    // The same bearing again is no change; a new one is shown.
    server.Send(RMT_ROTOR, "123");
    ASSERT_TRUE(Traced("from rotor server 123, change 0"));
    server.Send(RMT_ROTOR, "045");
    ASSERT_TRUE(Traced("from rotor server 045, change 1"));
    EXPECT_EQ(W().PresentBearing(), "045");

    // A bearing that arrives while another page is shown is there when the rotor page comes back.
    W().ShowSettingsPage(5);
    server.Send(RMT_ROTOR, "270");
    ASSERT_TRUE(Traced("from rotor server 270, change 1"));
    W().ShowSettingsPage(6);
    EXPECT_EQ(W().PresentBearing(), "270");
}

TEST_F(ClientRotor, MovingIsShownOnlyOnTheRotorPageWhileTheServerSaysTheRotorTurns) {
    OpenLoggedIn();
    W().ShowSettingsPage(6);
    EXPECT_FALSE(MovingShown()) << "no page shows it of its own accord";

    server.Send(RMT_ROTOR_MOVING, std::string(1, '\x01'));
    ASSERT_TRUE(Until([&] { return g_rotormoving == 1; }));
    EXPECT_TRUE(MovingShown());
    server.Send(RMT_ROTOR_MOVING, std::string(1, '\x00'));
    ASSERT_TRUE(Until([&] { return g_rotormoving == 0; }));
    EXPECT_FALSE(MovingShown());

    // On another page the state is kept but nothing is shown, nor when the rotor page comes back.
    W().ShowSettingsPage(5);
    server.Send(RMT_ROTOR_MOVING, std::string(1, '\x01'));
    ASSERT_TRUE(Until([&] { return g_rotormoving == 1; }));
    EXPECT_FALSE(MovingShown());
    W().ShowSettingsPage(6);
    EXPECT_FALSE(MovingShown());
    server.Send(RMT_ROTOR_MOVING, std::string(1, '\x01'));
    ASSERT_TRUE(Until([&] { return MovingShown(); }));
}

TEST_F(ClientRotor, ATargetTypedOnTheClientGoesToTheServerAndIsShown) {
    OpenLoggedIn();
    W().ShowSettingsPage(6);
    W().SetTextOf("Rotor Bearing", "090", 6129);
    W().OnRotorBearingEdit();
    g_mainwin->OnTxOpsPanelChanged();
    ASSERT_TRUE(Until([&] {
        server.Poll();
        return server.Has(RMT_ROTOR);
    }));
    EXPECT_EQ(server.First(RMT_ROTOR)->payload, "090");
    EXPECT_EQ(W().PresentBearing(), "090");
}

// ---- rotor readouts from a local rotor ----

TEST_F(StationFollow, ALocalRotorsRepliesShowItsBearingAndMovingState) {
    Open("[OPERATING STATUS]\nM2 ROTOR=1\n");
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    g_m2rotor = 1;
    W().ShowSettingsPage(6);
    char carry[91] = {};
    auto feed = [&](const std::string& text) {
        char buf[91] = {};
        std::memcpy(buf, text.data(), text.size());
        ParseRotorReply(0, static_cast<int>(text.size()), carry, buf);
    };
    feed("P= 45.0 M\r");
    EXPECT_EQ(W().PresentBearing(), "045");
    EXPECT_TRUE(MovingShown());
    feed("A=123.4\r");
    EXPECT_EQ(W().PresentBearing(), "123");
    EXPECT_FALSE(MovingShown());

    // A Rotator Genius status: its first rotator at 200 and turning.
    g_m2rotor = 0;
    g_rotor4o3a = 1;
    std::string status(72, '0');
    status[0] = '|';
    status[1] = 'h';
    status.replace(3, 3, "200");
    status[13] = '1';
    ParseRgStatus(status.data(), static_cast<int>(status.size()));
    EXPECT_EQ(W().PresentBearing(), "200");
    EXPECT_TRUE(MovingShown());
}

// ---- a client's keyer speed at the server ----

TEST_F(StationFollow, AClientsKeyerSpeedMovesTheSlidersAndTheNextApplyIsSilent) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    const int port = peers::FreeTcpPort();
    dir.write("passwords.csv", "W1AW,secret,\n");
    Open("[OPERATING STATUS]\nKENWOOD=9\nTCP PORT=" + std::to_string(port) +
         "\nKEYER CW=7\nKEYER KS=8\n[INTERFACE]\nRADIO SERVER=1\nCOMPORT=" + radio.path() + "\n");
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    Run(300);
    RemoteServerPoll();
    ASSERT_EQ(g_remotestate, 2);
    ASSERT_EQ(W().PosOf("KEYER CW", 2388), 7);

    peers::RemotePeer client;
    ASSERT_TRUE(client.Connect(port));
    ASSERT_TRUE(Until([&] {
        client.Poll();
        return client.Has(RMT_HELLO);
    }));
    client.SendLogin(0, "W1AW", "SECRET");
    ASSERT_TRUE(Until([&] {
        client.Poll();
        return client.Has(RMT_ACCEPTED) || client.closed();
    }));
    ASSERT_TRUE(client.Has(RMT_ACCEPTED));
    Run(300);
    g_mainwin->OnTxOpsPanelChanged();  // brings whatever the window has not initialised into line
    Run(300);

    // The client's state with this station's frequencies and a new speed: 30 wpm over a base of 12.
    char msg[kRemoteStateBytes];
    RemoteStateMessage(msg);
    msg[28] = 12;
    msg[27] = 30;
    client.Send(RMT_FREQ_MODE, std::string(msg, kRemoteStateBytes));
    ASSERT_TRUE(Until([&] { return g_keyercw == 12; }));
    EXPECT_EQ(g_keyerspeed, 8);
    EXPECT_EQ(g_keyerwpm, 30);
    EXPECT_EQ(W().PosOf("KEYER CW", 2388), 12) << "the settings window's slider holds the base";
    ASSERT_NE(g_swlpanel->Slider(kKeyerSpeedSlider), nullptr);
    EXPECT_EQ(g_swlpanel->Slider(kKeyerSpeedSlider)->GetPos(), 8) << "the panel's slider holds the step";

    Run(300);
    Forget();
    const std::string before = SavedSettings();
    EXPECT_NE(before.find("KEYER CW=12"), std::string::npos) << "the new base is what the save writes";
    g_mainwin->OnTxOpsPanelChanged();
    Run(300);
    EXPECT_EQ(Fresh(), std::vector<std::string>{}) << "the apply sends nothing to the radio";
    EXPECT_EQ(g_keyercw, 12);
    EXPECT_EQ(g_keyerspeed, 8);
    EXPECT_EQ(Changed(before, SavedSettings()), std::vector<std::string>{});
}

// ---- an XK2000's keyer-speed controls ----

TEST_F(StationFollow, AnXk2000ShowsItsKeyerSpeedControlsOnlyWhileTheExternalKeyerIsOn) {
    peers::PtyLogger keyer;
    ASSERT_TRUE(keyer.ok());
    Open("[OPERATING STATUS]\nXK2000=1\n[INTERFACE]\nK1EL COMPORT=" + keyer.path() + "\n");
    ASSERT_EQ(g_xk2000, 1);
    ASSERT_EQ(g_k1elkeyer, 0);
    ASSERT_TRUE(g_transops && g_swlpanel);
    auto shown = [](CWnd* w) { return w && w->IsWindowVisible(); };
    auto controls = [&] {
        return std::vector<bool>{shown(g_swlpanel->Control(kKeyerSpeedButton)),
                                 shown(g_swlpanel->Control(kKeyerSpeedSlider)),
                                 shown(g_swlpanel->KeyerSpeedLabel())};
    };
    ASSERT_NE(g_swlpanel->KeyerSpeedLabel(), nullptr);
    EXPECT_EQ(controls(), std::vector<bool>({false, false, false})) << "the radio's own keyer: none shown";

    W().SetCheckOf("K1EL Keyer", 1, 2463);
    g_mainwin->OnTxOpsPanelChanged();
    EXPECT_EQ(g_k1elkeyer, 1);
    EXPECT_EQ(controls(), std::vector<bool>({true, true, true}));

    W().SetCheckOf("K1EL Keyer", 0, 2463);
    g_mainwin->OnTxOpsPanelChanged();
    EXPECT_EQ(g_k1elkeyer, 0);
    EXPECT_EQ(controls(), std::vector<bool>({false, false, false}));
}

TEST_F(StationFollow, OtherRadiosKeepTheirKeyerSpeedControlsWhenTheExternalKeyerChanges) {
    peers::PtyLogger keyer;
    ASSERT_TRUE(keyer.ok());
    Open("[OPERATING STATUS]\nKENWOOD=9\n[INTERFACE]\nK1EL COMPORT=" + keyer.path() + "\n");
    ASSERT_TRUE(g_transops && g_swlpanel);
    CWnd* slider = g_swlpanel->Control(kKeyerSpeedSlider);
    ASSERT_TRUE(slider);
    const bool before = slider->IsWindowVisible();
    W().SetCheckOf("K1EL Keyer", 1, 2463);
    g_mainwin->OnTxOpsPanelChanged();
    W().SetCheckOf("K1EL Keyer", 0, 2463);
    g_mainwin->OnTxOpsPanelChanged();
    EXPECT_EQ(slider->IsWindowVisible(), before);
}

}  // namespace
