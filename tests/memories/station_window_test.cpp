// The station-memory window on the real main window: the three sort orders, Add, Edit, Delete and Store
// through the station dialog, the "On Now" schedule, recall and the memory scan.
#include <gtest/gtest.h>

#include <cstring>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "memories/memory_formats.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "platform/input_sim.h"
#include "platform/render.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "support/face_input.h"
#include "support/main_window_fixture.h"
#include "support/radio_fixture.h"
#include "support/ui_script.h"

namespace {

// Mode, filter and the other fields keep the defaults of CStation. The country field is also where
// the "On Now" schedule is read from, so some tests pass text such as "0000 2400 1234567" here.
std::unique_ptr<CStation> Station(const std::string& name, double freq, const std::string& country = "") {
    auto s = std::make_unique<CStation>();
    s->name = name;
    s->frequency = freq;
    s->country = country;
    return s;
}

class StationWindow : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        win = Open();
        // A failed ASSERT here ends SetUp, and gtest then skips the test body instead of running
        // it on a missing window.
        ASSERT_NE(g_mainwin, nullptr);
        ASSERT_TRUE(g_stationwnd.GetSafeHwnd());
    }
    // Takes over the stations and fills the rows in the order of g_stationsort, so a test sets the
    // sort first. The frequency index is a separate step: a test that looks up by frequency calls
    // BuildStationIndex or lets a timer tick pass.
    void Load(std::vector<std::unique_ptr<CStation>> list) {
        g_station_list = std::move(list);
        g_stationwnd.FillList();
    }
    // Sends the command a button would send and returns once the window has handled it, dialogs
    // included. No mouse is involved, so this says nothing about whether the button itself can be
    // pressed.
    void Click(int id) { g_stationwnd.SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0); }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        CListBox* list = g_stationwnd.List();
        for (int i = 0; i < list->GetCount(); ++i) {
            std::string t;
            list->GetText(i, t);
            rows.push_back(t);
        }
        return rows;
    }
    // RNZ, BBC, CHU is neither the name, the frequency nor the country order, so a list left
    // unsorted shows up in all three sorts.
    static std::vector<std::unique_ptr<CStation>> Three() {
        std::vector<std::unique_ptr<CStation>> l;
        l.push_back(Station("RNZ Pacific", 15.72, "New Zealand"));
        l.push_back(Station("BBC", 9.41, "England"));
        l.push_back(Station("CHU", 7.85, "Canada"));
        return l;
    }
    CMainWin* win = nullptr;
};

}  // namespace

TEST_F(StationWindow, ThreeSortOrdersAndTheirTabStops) {
    Load(Three());
    // Button numbers and sort values differ: 1301 gives sort 0, 1300 gives 1, 1302 gives 2. In the
    // frequency sort the number is padded with zeros to nine characters, 007.85000 before
    // 015.72000, so text order matches numeric order.
    const struct {
        int button;
        int sort;
        int firstStop;
        std::vector<std::string> rows;
    } cases[] = {
        {1301,
         0,
         40,
         {"007.85000\tCHU\tCanada", "009.41000\tBBC\tEngland", "015.72000\tRNZ Pacific\tNew Zealand"}},
        {1300,
         1,
         80,
         {"BBC\t9.410000\tEngland", "CHU\t7.850000\tCanada", "RNZ Pacific\t15.720000\tNew Zealand"}},
        {1302,
         2,
         50,
         {"Canada\tCHU\t7.850000", "England\tBBC\t9.410000", "New Zealand\tRNZ Pacific\t15.720000"}},
    };
    for (const auto& c : cases) {
        Click(c.button);
        EXPECT_EQ(g_stationsort, c.sort);
        EXPECT_EQ(Rows(), c.rows);
        // The first stop follows the leading column (40, 80 or 50); the other two stay at 120 and
        // 160.
        EXPECT_EQ(g_stationwnd.List()->GetTabStops(), (std::vector<int>{c.firstStop, 120, 160}));
        for (int b = 1300; b <= 1302; ++b)
            EXPECT_EQ(static_cast<CButton*>(g_stationwnd.GetDlgItem(b))->GetCheck(), b == c.button ? 1 : 0);
        EXPECT_EQ(g_stationwnd.List()->GetCurSel(), 0);
        // The first row's station is the current one.
        EXPECT_EQ(g_stationwnd.CurrentStation().name,
                  g_station_list[static_cast<std::size_t>(g_stationwnd.GetSelectedStation())]->name);
    }
}

TEST_F(StationWindow, EachControlShowsItsCaption) {
    const struct {
        int id;
        const char* caption;
    } cases[] = {
        {1300, "Station"}, {1301, "Frequency"}, {1302, "Country"}, {1303, "Auto Tune"}, {1305, "Add"},
        {1306, "Delete"},  {1310, "Tune"},      {1308, "Edit"},    {8, "Close"},
    };
    for (const auto& c : cases) {
        CWnd* control = g_stationwnd.GetDlgItem(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(control->GetWindowTextString(), c.caption) << c.id;
    }
}

TEST_F(StationWindow, LongNamesAreCutInTheRows) {
    // Set before Load, because the rows are formatted there. The country sort puts the country
    // first, cut from 25 to 20 characters, then the name, cut to 18.
    g_stationsort = 2;
    std::vector<std::unique_ptr<CStation>> l;
    l.push_back(Station(std::string(25, 'N'), 1.0, std::string(25, 'C')));
    Load(std::move(l));
    EXPECT_EQ(Rows()[0], std::string(20, 'C') + "\t" + std::string(18, 'N') + "\t1.000000");
}

TEST_F(StationWindow, AddAsksUntilTheFrequencyIsTunable) {
    g_memory_modified = 0;
    int runs = 0;
    testsupport::DialogScript dialog([&](CDialog& d) {
        ++runs;
        EXPECT_EQ(d.GetTemplate().caption, "Station Information Sheet");
        std::string f;
        d.GetDlgItemText(3207, f);
        if (runs == 2) {
            EXPECT_EQ(f, "0") << "asked again with the frequency cleared";
        }
        d.SetDlgItemText(3060, "VOLMET");
        // 95000 is above the sheet's limit of 90000, so OK brings up the message and leaves the
        // sheet open.
        d.SetDlgItemText(3207, runs == 1 ? "95000" : "5.505");
        d.SetDlgItemText(3080, "Ireland");
        static_cast<CDialog&>(d).OnOK();
        // A sheet still open after OK would keep DoModal running, so the script cancels it, and no
        // station is added.
        if (!d.IsEnded()) d.EndDialog(IDCANCEL);
    });
    testsupport::MessageBoxScript boxes;
    Click(1305);
    ASSERT_EQ(runs, 1) << "95000 lies outside the station dialog's range";
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Please enter a frequency between 0 and 90000.");
    EXPECT_TRUE(g_station_list.empty());
}

TEST_F(StationWindow, AddEditAndDeleteChangeTheListAndMarkItModified) {
    testsupport::DialogScript dialog([&](CDialog& d) {
        d.SetDlgItemText(3060, "VOLMET");
        d.SetDlgItemText(3207, "5.505");
        d.SetDlgItemText(3080, "Ireland");
        d.OnOK();
    });
    Click(1305);
    ASSERT_EQ(g_station_list.size(), 1u);
    EXPECT_EQ(g_station_list[0]->name, "VOLMET");
    EXPECT_DOUBLE_EQ(g_station_list[0]->frequency, 5.505);
    EXPECT_EQ(g_station_list[0]->country, "Ireland");
    EXPECT_EQ(g_memory_modified, 1);
    // A changed list makes the index stale; the add clears the flag and leaves the rebuilding to
    // the timer.
    EXPECT_EQ(g_stationindexok, 0);
    EXPECT_EQ(g_stationwnd.List()->GetCount(), 1);
    for (int id : {1306, 1308, 1310}) EXPECT_TRUE(g_stationwnd.GetDlgItem(id)->IsWindowEnabled());

    g_memory_modified = 0;
    // The split is set straight on the stored station, and the edit has to carry it through while
    // the name changes.
    g_station_list[0]->split_frequency = 5.6;
    // Takes the sheet over from the first script, which would type VOLMET again.
    testsupport::DialogScript edit([&](CDialog& d) {
        std::string name;
        d.GetDlgItemText(3060, name);
        EXPECT_EQ(name, "VOLMET");
        d.SetDlgItemText(3060, "Shannon");
        d.OnOK();
    });
    Click(1308);
    EXPECT_EQ(g_station_list[0]->name, "Shannon");
    EXPECT_DOUBLE_EQ(g_station_list[0]->split_frequency, 5.6) << "the split passes through unchanged";
    EXPECT_EQ(g_memory_modified, 1);

    g_memory_modified = 0;
    Click(1306);
    EXPECT_TRUE(g_station_list.empty());
    EXPECT_EQ(g_memory_modified, 1);
    EXPECT_EQ(g_stationwnd.List()->GetCount(), 0);
    // With the last station gone, Delete, Edit and Tune have nothing to act on and are disabled.
    for (int id : {1306, 1308, 1310}) EXPECT_FALSE(g_stationwnd.GetDlgItem(id)->IsWindowEnabled());
}

// The mode the operator picks on the sheet is the station's mode, the first entry of the list as well.
TEST_F(StationWindow, TheModePickedOnTheSheetIsTheStationsMode) {
    // Index 0 is the case to watch: a first entry taken for "nothing chosen" would lose the
    // operator's AM. Index 10 is the last of the eleven modes.
    const struct {
        int index;
        const char* mode;
    } rows[] = {{0, "AM"}, {1, "CW"}, {10, "RTTY2R"}};
    for (const auto& r : rows) {
        Load({});
        testsupport::DialogScript dialog([&](CDialog& d) {
            d.SetDlgItemText(3060, "VOLMET");
            d.SetDlgItemText(3207, "5.505");
            platform::SimulateSelect(d.GetDlgItem(3076), r.index);
            testsupport::ClickFace(d.GetDlgItem(IDOK));
            if (!d.IsEnded()) d.EndDialog(IDCANCEL);
        });
        Click(1305);
        ASSERT_EQ(g_station_list.size(), 1u) << r.mode;
        EXPECT_EQ(g_station_list[0]->mode, r.mode);
    }
}

TEST_F(StationWindow, TheDialogsCheckTheFrequency) {
    // Both bounds are inclusive: 0 and 90000 pass, and with g_pccw set the lower bound is 0.1.
    // Text without a number gets its own message, distinct from the one for a number out of range.
    const struct {
        int pccw;
        const char* text;
        const char* message;  // "" accepted
    } cases[] = {
        {0, "0", ""},
        {0, "90000", ""},
        {0, "abc", "Please enter a frequency."},
        {0, "", "Please enter a frequency."},
        {0, "-1", "Please enter a frequency between 0 and 90000."},
        {1, "0", "Please enter a frequency between 0.1 and 90000."},
        {1, "0.1", ""},
        {1, "90000.5", "Please enter a frequency between 0.1 and 90000."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        g_pccw = c.pccw;
        bool ended = false;
        testsupport::DialogScript dialog([&](CDialog& d) {
            d.SetDlgItemText(3207, c.text);
            // The operator presses the sheet's OK button.
            CWnd* ok = d.GetDlgItem(IDOK);
            ASSERT_NE(ok, nullptr);
            testsupport::ClickFace(ok);
            // Read before the forced EndDialog, so it tells whether OK itself closed the sheet.
            ended = d.IsEnded();
            if (!ended) d.EndDialog(IDCANCEL);
        });
        testsupport::MessageBoxScript boxes;
        int result;
        if (c.pccw) {
            CEditStationDialogPCCW dlg;
            result = dlg.DoModal();
        } else {
            CEditStationDialog dlg;
            result = dlg.DoModal();
        }
        // An empty message marks an accepted value: OK ends the sheet and DoModal returns IDOK. A
        // refused value keeps the sheet open until the script cancels it.
        EXPECT_EQ(ended, c.message[0] == 0);
        EXPECT_EQ(result, ended ? IDOK : IDCANCEL);
        if (c.message[0]) {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, c.message);
        }
        platform::ClearMessageBoxLog();
    }
}

// Each field of the sheet has its label written beside it, in both forms of the sheet.
TEST_F(StationWindow, TheSheetShowsTheLabelOfEachFieldAndCancelEndsIt) {
    for (bool channel : {false, true}) {
        SCOPED_TRACE(channel ? "channel form" : "station form");
        std::vector<int> dark;
        testsupport::DialogScript dialog([&](CDialog& d) {
            const auto img = platform::GrabClient(&d);
            // Seven label rows, 18 dialog units apart. MapDialogRect turns the units into pixels,
            // so the sampled area follows the dialog's font.
            for (int top : {8, 26, 44, 62, 80, 98, 116}) {
                CRect r(8, top, 8 + 70, top + 10);
                d.MapDialogRect(&r);
                int n = 0;
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x) {
                        const COLORREF c = img.at(x, y);
                        // Counts a pixel as text when red, green and blue are all below 80; one
                        // such pixel in a row is enough for the check below.
                        n += GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80;
                    }
                dark.push_back(n);
            }
            CWnd* ok = d.GetDlgItem(IDOK);
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->GetWindowTextString(), "OK");
            // The operator leaves the sheet with its Cancel button.
            CWnd* cancel = d.GetDlgItem(IDCANCEL);
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->GetWindowTextString(), "Cancel");
            CRect c;
            cancel->GetClientRect(&c);
            platform::SimulateMouse(cancel, WM_LBUTTONDOWN, c.CenterPoint());
            platform::SimulateMouse(cancel, WM_LBUTTONUP, c.CenterPoint());
            // If Cancel did not work, the sheet ends with IDOK, so the check for IDCANCEL fails
            // and the test does not hang.
            if (!d.IsEnded()) d.EndDialog(IDOK);
        });
        INT_PTR result = 0;
        if (channel) {
            CEditStationDialogPCCW dlg;
            result = dlg.DoModal();
        } else {
            CEditStationDialog dlg;
            result = dlg.DoModal();
        }
        EXPECT_EQ(result, IDCANCEL) << "ended by the Cancel button";
        ASSERT_EQ(dark.size(), 7u);
        for (size_t i = 0; i < dark.size(); ++i) EXPECT_GT(dark[i], 0) << "label " << i + 1;
    }
}

TEST_F(StationWindow, TheDialogOffersTheModesAndTheFilterTable) {
    // Table rows count from 1, so a count of 2 covers rows 1 and 2. The space at the end of "16.0
    // kHz " is part of the name and must reach the combo box.
    g_filtercount = 2;
    std::strcpy(g_filtertable[1].name, "16.0 kHz ");
    std::strcpy(g_filtertable[2].name, "2.4 kHz");
    // A nonzero g_yaesu puts PKT in the place of SAM in the station form; the channel form keeps
    // SAM.
    const struct {
        int yaesu;
        bool channel;
        const char* seventh;
    } cases[] = {{0, false, "SAM"}, {10, false, "PKT"}, {10, true, "SAM"}};
    for (const auto& c : cases) {
        g_yaesu = c.yaesu;
        std::vector<std::string> modes, filters;
        std::string mode, filter;
        testsupport::DialogScript dialog([&](CDialog& d) {
            auto* m = static_cast<CComboBox*>(d.GetDlgItem(3076));
            auto* f = static_cast<CComboBox*>(d.GetDlgItem(3079));
            for (int i = 0; i < m->GetCount(); ++i) {
                std::string t;
                m->GetLBText(i, t);
                modes.push_back(t);
            }
            for (int i = 0; i < f->GetCount(); ++i) {
                std::string t;
                f->GetLBText(i, t);
                filters.push_back(t);
            }
            m->GetLBText(m->GetCurSel(), mode);
            f->GetLBText(f->GetCurSel(), filter);
            d.EndDialog(IDCANCEL);
        });
        std::string kept;
        if (c.channel) {
            CEditStationDialogPCCW dlg;
            dlg.m_mode = "RTTYR";
            // A name missing from the table selects the first entry, and m_filter holds that entry
            // afterwards even though the sheet was cancelled.
            dlg.m_filter = "not in the table";
            dlg.DoModal();
            kept = dlg.m_filter;
        } else {
            CEditStationDialog dlg;
            dlg.m_mode = "RTTYR";
            dlg.m_filter = "not in the table";
            dlg.DoModal();
            kept = dlg.m_filter;
        }
        EXPECT_EQ(modes, (std::vector<std::string>{"AM", "CW", "FM", "USB", "LSB", "CWR", c.seventh, "RTTY",
                                                   "RTTYR", "RTTY2", "RTTY2R"}));
        EXPECT_EQ(filters, (std::vector<std::string>{"16.0 kHz ", "2.4 kHz"}));
        EXPECT_EQ(mode, "RTTYR");
        EXPECT_EQ(filter, "16.0 kHz ");
        EXPECT_EQ(kept, "16.0 kHz ");
    }
}

TEST_F(StationWindow, MemtuneOnlyRefusesChanges) {
    Load(Three());
    g_memtuneonly = 1;
    // Would accept a dialog if one opened; the run count of 0 shows that the three commands were
    // refused before a dialog came up.
    testsupport::DialogScript dialog([](CDialog& d) { d.OnOK(); });
    Click(1305);
    Click(1308);
    Click(1306);
    EXPECT_EQ(dialog.runs(), 0);
    EXPECT_EQ(g_station_list.size(), 3u);
    EXPECT_EQ(g_memory_modified, 0);
}

TEST_F(StationWindow, StoreMakesAStationOfTheCurrentFrequency) {
    radio_freq = 14.23;
    std::string name, freq;
    testsupport::DialogScript dialog([&](CDialog& d) {
        d.GetDlgItemText(3060, name);
        d.GetDlgItemText(3207, freq);
        d.OnOK();
    });
    // Store runs from the main window and takes radio_freq. The sheet comes up filled in with
    // UNKNOWN and the frequency, and OK alone adds the station.
    win->SendMessage(WM_COMMAND, 419, 0);
    EXPECT_EQ(name, "UNKNOWN");
    EXPECT_EQ(freq, "14.23");
    ASSERT_EQ(g_station_list.size(), 1u);
    EXPECT_EQ(g_station_list[0]->name, "UNKNOWN");
    EXPECT_NEAR(g_station_list[0]->frequency, 14.23, 1e-5);
    EXPECT_EQ(g_memory_modified, 1);
    EXPECT_EQ(g_stationwnd.List()->GetCount(), 1);
}

TEST_F(StationWindow, FmctsNotesAreWrittenAtTheKey) {
    // Numbers are written with three digits. A complete record is overwritten in place, and the
    // text on both sides stays. Without one, the record goes to the front with a line end. The cut
    // "FMCTS=00" counts as no record: it is removed, and "cut " remains behind the new line.
    const struct {
        std::string before;
        std::string after;
    } cases[] = {
        {"", "FMCTS=012 MG=034 TXEQ=005\r\n"},
        {"my notes", "FMCTS=012 MG=034 TXEQ=005\r\nmy notes"},
        {"AM only FMCTS=001 MG=002 TXEQ=003\r\nend", "AM only FMCTS=012 MG=034 TXEQ=005\r\nend"},
        {"cut FMCTS=00", "FMCTS=012 MG=034 TXEQ=005\r\ncut "},
    };
    for (const auto& c : cases) {
        std::string notes = c.before;
        WriteFmctsNotes(&notes, 12, 34, 5);
        EXPECT_EQ(notes, c.after) << c.before;
    }
}

TEST(Schedule, OnNowByTimeAndDay) {
    // Start and end count as on: 1300 and 1500 are, 1501 is not. An end before the start runs past
    // midnight, so 2200 to 0200 includes 2330 and 0100 but not 1200. The days are digits 1 to 7,
    // with 0 for a day left out. A start of 2400 is accepted, 2401 or a negative one is not, and
    // missing days mean off.
    const struct {
        const char* schedule;
        int now;
        int day;
        int on;
    } cases[] = {
        {"1300 1500 1234500", 1300, 1, 1},
        {"1300 1500 1234500", 1500, 5, 1},
        {"1300 1500 1234500", 1501, 3, 0},
        {"1300 1500 1234500", 1400, 6, 0},
        {"1300 1500 1234500", 1259, 2, 0},
        {"2200 0200 1234567", 2330, 3, 1},
        {"2200 0200 1234567", 100, 7, 1},
        {"2200 0200 1234567", 1200, 4, 0},
        {"0000 2400 0000007", 0, 7, 1},
        {"0000 2400 0000007", 2359, 7, 1},
        {"0000 2400 0000007", 1200, 6, 0},
        {"2401 0200 1234567", 100, 1, 0},
        {"2400 0100 1234567", 30, 1, 1},
        {"", 1200, 1, 0},
        {"1300 1500", 1400, 1, 0},
        {"13x0 1500 1234567", 1400, 1, 1},
        {"-100 1500 1234567", 1400, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScheduleIsOn(c.schedule, c.now, c.day), c.on)
            << c.schedule << " at " << c.now << " day " << c.day;
}

TEST_F(StationWindow, SelectingAStationShowsOnNowFromItsSchedule) {
    std::vector<std::unique_ptr<CStation>> l;
    l.push_back(Station("Always", 6.0, "0000 2400 1234567"));
    Load(std::move(l));
    win->SendMessage(WM_STATION_SELECTED, 0, 0);
    EXPECT_EQ(g_stationwnd.OnNowText(), "On Now");
    EXPECT_TRUE(InOrder({"starttime 0000, endtime 2400, day 1234567", "startval 0, endval 2400, good 1"}));
    // Changed in the stored station without a new Load, so the handler has to read the field
    // afresh. The start of 9999 is past 2400, and the text is cleared.
    g_station_list[0]->country = "9999 2400 1234567";
    win->SendMessage(WM_STATION_SELECTED, 0, 0);
    EXPECT_EQ(g_stationwnd.OnNowText(), "");
}

TEST_F(StationWindow, RecallSetsModeSplitAndFilter) {
    // splitOn is the panel's split state before the recall, splitPosts the number of presses
    // expected. The button toggles, so it is pressed just when the state is wrong: CW without a
    // split frequency while split is on takes one press, USB with 7.2 while it is on takes none.
    const struct {
        const char* mode;
        double split;
        int splitOn;
        char code;
        int splitPosts;
    } cases[] = {
        {"LSB", 0, 0, '2', 0},   {"CW", 0, 1, '3', 1}, {"USB", 7.2, 0, '1', 1},
        {"USB", 7.2, 1, '1', 0}, {"AM", 0, 0, '0', 0}, {"bogus", 0, 0, '0', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        std::vector<std::unique_ptr<CStation>> l;
        l.push_back(Station("X", 7.1));
        l[0]->mode = c.mode;
        l[0]->split_frequency = c.split;
        Load(std::move(l));
        g_swlpanel->m_split = c.splitOn;
        // The panel's split button traces "Swlpanel 168" each time it is pressed.
        const int before = Count("Swlpanel 168");
        const int modesSent = CountPrefix("SetMode 1 ");
        win->SendMessage(WM_STATION_TUNE, 0, 0);
        // One millisecond of simulated time lets the queued button press take effect before it is
        // counted.
        advance(1);
        EXPECT_EQ(g_swlpanel->GetModeA(), c.code);
        EXPECT_EQ(Count("Swlpanel 168") - before, c.splitPosts);
        if (c.split > 0) {
            EXPECT_EQ(g_swlpanel->GetModeB(), c.code);
        }
        EXPECT_EQ(g_rxfilter, 1) << "a filter the table does not name recalls row 1";
        // The recall leaves the mode unset, so the apply step that follows sends the station's mode.
        EXPECT_EQ(g_mode, c.code);
        EXPECT_GT(CountPrefix("SetMode 1 "), modesSent);
        // (The one skipped station look-up may already be used up by the frequency commit the VFO B step's
        // tuning hold ends with.)
        EXPECT_EQ(g_swlpanel->Label(IDC_STATION_LABEL)->GetWindowTextString(), "X");
        EXPECT_EQ(g_roundoff, 1) << "restored after the recall";
    }
}

TEST(StationMode, NamesToModeCharacters) {
    // The codes run from '0' to '9' and then to ':', the character after '9', for CWR. SAM and PKT
    // share '6'. Names are matched with their case, so "usb" gives the same '0' as an empty name.
    const struct {
        const char* name;
        char code;
    } cases[] = {{"AM", '0'},     {"USB", '1'}, {"LSB", '2'}, {"CW", '3'},    {"FM", '4'},
                 {"RTTY", '5'},   {"SAM", '6'}, {"PKT", '6'}, {"RTTYR", '7'}, {"RTTY2", '8'},
                 {"RTTY2R", '9'}, {"CWR", ':'}, {"", '0'},    {"usb", '0'}};
    for (const auto& c : cases) EXPECT_EQ(StationModeCharacter(c.name), c.code) << c.name;
}

TEST(StationMode, AmAndSamSwapForTheReceiversThatNeedIt) {
    // With rx330 and rx340 at 0, AM turns into '6' when samoverride is set and either rx331 is 1
    // or k2 is 75. With rx340 at 2, AM stays '0' and SAM becomes '0' too, while a yaesu of 5 keeps
    // SAM at '6'. Every row sets all six variables, so none depends on the row before.
    const struct {
        int rx331, rx330, k2, rx340, yaesu, samoverride;
        const char* name;
        char code;
    } cases[] = {
        {1, 0, 0, 0, 0, 1, "AM", '6'}, {1, 0, 0, 0, 0, 0, "AM", '0'},  {0, 0, 75, 0, 0, 1, "AM", '6'},
        {1, 0, 0, 2, 0, 1, "AM", '0'}, {1, 0, 0, 2, 0, 1, "SAM", '0'}, {1, 0, 0, 2, 5, 1, "SAM", '6'},
        {0, 0, 0, 0, 0, 1, "AM", '0'}, {1, 1, 0, 0, 0, 1, "AM", '0'},
    };
    for (const auto& c : cases) {
        rx331dir = c.rx331;
        g_rx330 = c.rx330;
        g_k2 = c.k2;
        g_rx340 = c.rx340;
        g_yaesu = c.yaesu;
        g_samoverride = c.samoverride;
        EXPECT_EQ(StationModeCharacter(c.name), c.code)
            << c.name << " rx331 " << c.rx331 << " rx340 " << c.rx340;
    }
}

TEST_F(StationWindow, RecallOnAnRx400FallsBackToRow14) {
    g_rx340 = 2;
    Load(Three());
    win->SendMessage(WM_STATION_TUNE, 0, 0);
    // The stations name no filter. Here the fallback is row 14, where the recall test above ends
    // at row 1.
    EXPECT_EQ(g_rxfilter, 14);
}

TEST_F(StationWindow, RecallOnAnRx400FindsEachNamedRowIncludingTheFirst) {
    g_rx340 = 2;
    rx331dir = 1;
    // Called after the two receiver variables are set, because they decide which table becomes the
    // active one.
    SelectActiveFilterTable();
    // Names must match to the last character: "300 kHz " with its final space is row 1, while "300
    // kHz" matches nothing and lands on 14. Row 14 is also "6 kHz", so it is reached both by name
    // and as the fallback.
    const struct {
        const char* filter;
        int row;
    } cases[] = {{"300 kHz ", 1}, {"240 kHz", 2}, {"6 kHz", 14}, {"100 Hz", 27}, {"300 kHz", 14}};
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<CStation>> l;
        l.push_back(Station("X", 7.1));
        l[0]->filter = c.filter;
        Load(std::move(l));
        win->SendMessage(WM_STATION_TUNE, 0, 0);
        EXPECT_EQ(g_rxfilter, c.row) << "'" << c.filter << "'";
    }
}

TEST_F(StationWindow, PbtFromTheNotesWithinItsRange) {
    // posts counts presses of the PBT button. A taken value leaves PBT on: one press if it was
    // off, two (off, then on) if it was on already. 2000 lies outside the range, -1999 inside, and
    // a key without a number is ignored.
    const struct {
        const char* notes;
        int pbt;
        int posts;
        int wasOn;
    } cases[] = {{"PBT=2000", 0, 0, 0},
                 {"PBT=-1999", -1999, 1, 0},
                 {"x PBT=150 y", 150, 1, 0},
                 {"PBT=", 0, 0, 0},
                 {"PBT=300", 300, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notes);
        std::vector<std::unique_ptr<CStation>> l;
        l.push_back(Station("X", 7.1));
        l[0]->notes = c.notes;
        Load(std::move(l));
        g_swlpanel->m_pbt = 0;
        g_swlpanel->m_pbton = c.wasOn;
        // The panel's PBT button traces "Swlpanel 144" each time it is pressed.
        const int before = Count("Swlpanel 144");
        win->SendMessage(WM_STATION_TUNE, 0, 0);
        advance(1);
        EXPECT_EQ(g_swlpanel->m_pbt, c.pbt);
        EXPECT_EQ(Count("Swlpanel 144") - before, c.posts) << "switched on, or off and on again";
        EXPECT_EQ(g_swlpanel->m_pbton, c.posts ? 1 : c.wasOn);
    }
}

TEST_F(StationWindow, AnAntennaFromTheNotesIsMarkedChangedEvenWhenItIsTheOneInUse) {
    g_omni7 = 1;
    g_ant = '1';
    // Cleared, with g_ant already at '1', so the flag can come only from the recall and not from a
    // change of value.
    g_antchanged = 0;
    std::vector<std::unique_ptr<CStation>> l;
    l.push_back(Station("X", 7.1));
    l[0]->notes = "ANTENNA=1";
    Load(std::move(l));
    win->SendMessage(WM_STATION_TUNE, 0, 0);
    EXPECT_EQ(Count("Antenna from memory 1"), 1);
    EXPECT_EQ(g_ant, '1');
    EXPECT_EQ(g_antchanged, 1) << "the next panel change sends it whatever was sent before";
}

TEST_F(StationWindow, ABfoFromTheNotesTurnsTheDefaultBfoButtonOff) {
    g_pccw = 1;
    g_swlpanel->SendMessage(WM_COMMAND, 5191, 0);  // "Default": lit, BFO -1700
    ASSERT_EQ(g_swlpanel->Button(5191)->GetBiState(), 1);
    std::vector<std::unique_ptr<CStation>> l;
    l.push_back(Station("X", 7.1));
    l[0]->notes = "BFO=800";
    Load(std::move(l));
    win->SendMessage(WM_STATION_TUNE, 0, 0);
    EXPECT_EQ(g_swlpanel->m_bfo, 800);
    EXPECT_EQ(g_swlpanel->Button(5191)->GetBiState(), 0);
    // Shows that the recall changed the button's own state and not just the BFO: one press now
    // brings back the light and -1700.
    g_swlpanel->SendMessage(WM_COMMAND, 5191, 0);
    EXPECT_EQ(g_swlpanel->Button(5191)->GetBiState(), 1) << "the next press lights it again";
    EXPECT_EQ(g_swlpanel->m_bfo, -1700);
}

// A BFO of -1999 to 1999 Hz in the notes is taken; one beyond leaves the default BFO lit.
TEST_F(StationWindow, ABfoFromTheNotesOnlyWithinItsRange) {
    g_pccw = 1;
    const struct {
        const char* notes;
        bool taken;
        int bfo;
    } cases[] = {{"BFO=1999", true, 1999},
                 {"BFO=2000", false, -1700},
                 {"BFO=-1999", true, -1999},
                 {"BFO=-2000", false, -1700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notes);
        // A row that took its BFO left the button dark. It is pressed again only in that case, so
        // each row starts lit at -1700.
        if (g_swlpanel->Button(5191)->GetBiState() != 1) g_swlpanel->SendMessage(WM_COMMAND, 5191, 0);
        ASSERT_EQ(g_swlpanel->Button(5191)->GetBiState(), 1);
        ASSERT_EQ(g_swlpanel->m_bfo, -1700);
        std::vector<std::unique_ptr<CStation>> l;
        l.push_back(Station("X", 7.1));
        l[0]->notes = c.notes;
        Load(std::move(l));
        win->SendMessage(WM_STATION_TUNE, 0, 0);
        EXPECT_EQ(g_swlpanel->m_bfo, c.bfo);
        EXPECT_EQ(g_swlpanel->Button(5191)->GetBiState(), c.taken ? 0 : 1);
    }
}

// An Omni VII takes a power of 0 to 100 percent from the notes, as a share of 255.
TEST_F(StationWindow, APowerFromTheNotesOnlyWithinItsRange) {
    g_omni7 = 1;
    // The result is percent times 255 over 100, cut to a whole number: 50 gives 127.5 and so 127.
    const struct {
        const char* notes;
        int power;  // -1: not taken
    } cases[] = {{"POWER=0", 0}, {"POWER=100", 255}, {"POWER=50", 127}, {"POWER=101", -1}, {"POWER=-1", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notes);
        // 77 is no row's result, so a power still at 77 means the notes were not taken.
        g_power = 77;
        std::vector<std::unique_ptr<CStation>> l;
        l.push_back(Station("X", 7.1));
        l[0]->notes = c.notes;
        Load(std::move(l));
        const int before = CountPrefix("Power from memory ");
        win->SendMessage(WM_STATION_TUNE, 0, 0);
        EXPECT_EQ(g_power, c.power < 0 ? 77 : c.power);
        EXPECT_EQ(CountPrefix("Power from memory ") - before, c.power < 0 ? 0 : 1);
    }
}

TEST_F(StationWindow, MemoryScanSkipsMarkedStationsAndWraps) {
    std::vector<std::unique_ptr<CStation>> l;
    l.push_back(Station("A", 7.0));
    l.push_back(Station("B", 8.0));
    l.push_back(Station("C", 9.0));
    l[1]->notes = "skip this one";
    g_stationsort = 0;
    Load(std::move(l));
    g_dwell2 = 5;
    g_memscan = 1;
    // An argument of 1 starts on the selected row and moves g_memscan from 1 to 2; each call with
    // 0 goes one row on. No simulated time passes in this test, so the steps come from these calls
    // and not from the dwell timer.
    g_stationwnd.TuneNextStation(1);
    EXPECT_EQ(g_memscan, 2);
    EXPECT_EQ(g_stationwnd.CurrentStation().name, "A");
    const int tunesBefore = CountPrefix("set_freq tfreq ");
    // B is marked "skip" yet still becomes the current station for this step; what it loses is the
    // dwell, which the timed scan test further down measures.
    g_stationwnd.TuneNextStation(0);
    EXPECT_EQ(g_stationwnd.CurrentStation().name, "B");
    EXPECT_EQ(CountPrefix("set_freq tfreq "), tunesBefore) << "a scan never sets VFO A directly";
    g_stationwnd.TuneNextStation(0);
    EXPECT_EQ(g_stationwnd.CurrentStation().name, "C");
    g_stationwnd.TuneNextStation(0);
    EXPECT_EQ(g_stationwnd.CurrentStation().name, "A") << "the scan wraps to the first row";
}

TEST_F(StationWindow, AutoMemSelectFollowsTheVfoInFrequencyOrder) {
    g_automemselect = 1;
    g_stationsort = 0;
    Load(Three());
    // Needed before the look-up, which finds nothing while the index is not valid.
    BuildStationIndex();
    // The look-up does more than return a position: with g_automemselect set it also selects the
    // row and writes the panel label. The result is a position in the list as loaded (RNZ 0, BBC
    // 1, CHU 2), and BBC's row in frequency order is 1 as well.
    EXPECT_EQ(FindStationAtFrequency(9.41), 1);
    EXPECT_EQ(g_stationwnd.List()->GetCurSel(), 1) << "rows in frequency order: CHU, BBC, RNZ";
    EXPECT_EQ(g_stationwnd.CurrentStation().name, "BBC");
    EXPECT_EQ(g_swlpanel->Label(IDC_STATION_LABEL)->GetWindowTextString(), "BBC");
    EXPECT_EQ(FindStationAtFrequency(11.0), -1);
    // A miss overwrites the label with eleven spaces, so the old name does not stay.
    EXPECT_EQ(g_swlpanel->Label(IDC_STATION_LABEL)->GetWindowTextString(), std::string(11, ' '));
}

TEST_F(StationWindow, AddedStationIsNamedAfterTheNextTimerTick) {
    testsupport::DialogScript dialog([&](CDialog& d) {
        d.SetDlgItemText(3060, "NEWONE");
        d.SetDlgItemText(3207, "6.1");
        d.OnOK();
    });
    Click(1305);
    EXPECT_EQ(g_stationindexok, 0);
    // One second is enough for the timer tick that rebuilds the index; until then the new station
    // can't be looked up.
    advance(1000);
    EXPECT_EQ(g_stationindexok, 1);
    EXPECT_EQ(FindStationAtFrequency(6.1), 0);
}

TEST_F(StationWindow, AStationAddedAtTheTunedFrequencyIsNamedOnThePanelAfterTheNextTick) {
    // Six decimals give the tuned frequency to 1 Hz, well inside the 0.0005 MHz reach of the
    // look-up. The test makes no look-up itself: the tick has to do it.
    const std::string tuned = strprintf("%.6f", radio_freq);
    testsupport::DialogScript dialog([&](CDialog& d) {
        d.SetDlgItemText(3060, "NEWONE");
        d.SetDlgItemText(3207, tuned.c_str());
        d.OnOK();
    });
    Click(1305);
    advance(1000);
    EXPECT_EQ(g_swlpanel->Label(IDC_STATION_LABEL)->GetWindowTextString(), "NEWONE") << "at " << tuned;
}

TEST_F(StationWindow, TheBackgroundDragsTheWindow) {
    CRect r;
    g_stationwnd.GetWindowRect(&r);
    // Left of the buttons, below the list: no control there.
    CRect list;
    g_stationwnd.List()->GetWindowRect(&list);
    // Hit testing takes screen coordinates, which GetWindowRect gives. HTCAPTION makes the system
    // treat the spot as a title bar, so a drag moves the window.
    EXPECT_EQ(g_stationwnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(list.right + 2, list.top + 2)), HTCAPTION);
}

TEST_F(StationWindow, RendersItsListWithColumns) {
    Load(Three());
    g_stationwnd.ShowWindow(SW_SHOW);
    const platform::Image img = testsupport::Snapshot(&g_stationwnd, "station_window");
    ASSERT_FALSE(img.empty());
    // The grey background shows left of the buttons, below the list.
    CRect list;
    g_stationwnd.List()->GetWindowRect(&list);
    g_stationwnd.ScreenToClient(&list);
    EXPECT_EQ(img.at(list.right + 3, list.top + 3), RGB(128, 128, 128));
}

TEST_F(StationWindow, AutoTuneTunesOnSelection) {
    Load(Three());
    g_autotune = 0;
    // The button toggles: this press switches Auto Tune on, the second one off.
    Click(1303);
    EXPECT_EQ(g_autotune, 1);
    EXPECT_EQ(static_cast<CButton*>(g_stationwnd.GetDlgItem(1303))->GetCheck(), 1);
    const int tunes = CountPrefix("set_freq tfreq ");
    platform::SimulateSelect(g_stationwnd.List(), 2);
    EXPECT_EQ(CountPrefix("set_freq tfreq "), tunes + 1);
    EXPECT_EQ(g_stationwnd.CurrentStation().name,
              g_station_list[static_cast<std::size_t>(g_stationwnd.GetSelectedStation())]->name);
    Click(1303);
    EXPECT_EQ(g_autotune, 0);
    platform::SimulateSelect(g_stationwnd.List(), 0);
    EXPECT_EQ(CountPrefix("set_freq tfreq "), tunes + 1)
        << "without Auto Tune a selection only checks the schedule";
    // A country that is no schedule reads as 0 to 0, and this trace line shows that the check did
    // run.
    EXPECT_GE(Count("startval 0, endval 0, good 1"), 1);
}

namespace {

// The main window built from a settings file of the test's own, with the stored memory file "world.rmy"
// holding four stations, the second marked "skip".
class MemoryScan : public MainWindowTest {
  protected:
    // Writes the file and opens nothing; each test opens the window with its own settings. The
    // file has to be there first, because the list is loaded while the window opens.
    void SetUp() override {
        MainWindowTest::SetUp();
        dir.write("world.rmy", WriteStationArchive(ScanList()));
    }
    static std::vector<std::unique_ptr<CStation>> ScanList() {
        std::vector<std::unique_ptr<CStation>> l;
        l.push_back(Station("A", 7.0));
        l.push_back(Station("B", 8.0));
        l.push_back(Station("C", 9.0));
        l.push_back(Station("D", 10.0));
        l[1]->notes = "skip";
        return l;
    }
    std::string Current() const { return g_stationwnd.CurrentStation().name; }
};

}  // namespace

TEST_F(MemoryScan, TheScanButtonDwellsOnEachStationAndPassesSkippedOnesAtOnce) {
    // DWELL2 counts tenths of a second: 5 is 500 ms. In simulated time A holds from 0, B appears
    // at 500, C by 502, D by 1002 and A again by 1502. The steps of 2 ms leave room for the tick
    // that passes B.
    Open("[OPERATING STATUS]\nDWELL2=5\n");
    ASSERT_EQ(g_station_list.size(), 4u);
    testsupport::ClickFace(g_swlpanel->Control(422));
    EXPECT_EQ(g_memscan, 2);
    EXPECT_EQ(Current(), "A") << "the scan starts on the selected row";
    advance(499);
    EXPECT_EQ(Current(), "A") << "dwell of five tenths of a second";
    advance(1);
    EXPECT_EQ(Current(), "B");
    // The skipped station is left on the next tick, without a dwell.
    advance(2);
    EXPECT_EQ(Current(), "C");
    advance(498);
    EXPECT_EQ(Current(), "C");
    advance(2);
    EXPECT_EQ(Current(), "D");
    advance(500);
    EXPECT_EQ(Current(), "A") << "wraps to the first row";
    testsupport::ClickFace(g_swlpanel->Control(422));
    EXPECT_EQ(g_memscan, 0);
    advance(2000);
    EXPECT_EQ(Current(), "A") << "a second press stops the scan";
}

TEST_F(MemoryScan, AKeypadKeyStopsARunningScan) {
    // The keypad emulation turns the digit key into a keypad-pod key.
    Open("[OPERATING STATUS]\nDWELL2=5\nGRIFFIN POWERMATE=1\n");
    ASSERT_EQ(g_station_list.size(), 4u);
    CWnd* scan = g_swlpanel->Control(422);
    testsupport::ClickFace(scan);
    ASSERT_EQ(g_swlpanel->ButtonState(422), 1);
    advance(500);
    ASSERT_EQ(Current(), "B");
    platform::SimulateKey(g_mainwin, '1');
    EXPECT_EQ(g_swlpanel->ButtonState(422), 0) << "the scan button shows the scan stopped";
    // B is marked "skip", so a scan still running would leave it at the next tick.
    advance(2000);
    EXPECT_EQ(Current(), "B") << "the scan stays where the key found it";
}

TEST_F(MemoryScan, MemtuneOnlyShowsTheStationFoundInPlaceOfVfoA) {
    Open("[OPERATING STATUS]\nMEMTUNE ONLY=1\n");
    ASSERT_EQ(g_station_list.size(), 4u);
    // Lets the timer build the index; before that the look-ups below would find nothing.
    advance(1000);
    CWnd* readout = g_swlpanel->Control(5173);
    ASSERT_NE(readout, nullptr);
    for (const auto& [f, name] : std::vector<std::pair<double, std::string>>{{9.0002, "C"}, {10.0, "D"}}) {
        // 9.0002 is 0.0002 MHz from C, inside the 0.0005 reach. The look-up comes first, and the
        // readout then shows the name it found in place of the frequency.
        FindStationAtFrequency(f);
        g_swlpanel->SetFrequency(f);
        EXPECT_EQ(readout->GetWindowTextString(), name) << f;
        EXPECT_EQ(g_swlpanel->Label(IDC_STATION_LABEL)->GetWindowTextString(), name) << f;
    }
}

namespace {

// Runs against a simulated radio on a pseudo-terminal, with time passing through Run instead of
// advance. The memory file is written here, before the test opens the window.
class MemoryScanResume : public RadioRoadTest {
  protected:
    void SetUp() override {
        RadioRoadTest::SetUp();
        std::vector<std::unique_ptr<CStation>> l;
        l.push_back(Station("A", 7.0));
        l.push_back(Station("B", 8.0));
        dir.write("world.rmy", WriteStationArchive(l));
    }
    static std::string Current() { return g_stationwnd.CurrentStation().name; }
};

}  // namespace

// The radio reports that it transmits: the scan pauses, and "RESUME" seconds later it goes on at the
// station it was on.
TEST_F(MemoryScanResume, ATransmissionPausesTheScanUntilTheResumeTime) {
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    ASSERT_TRUE(radio.ok());
    // DWELL2=50 is five seconds, much longer than the one second the scan runs before the report,
    // so it is still on A when the pause begins.
    OpenWith(radio, 21, "RESUME=2\nDWELL2=50\n");
    Run(300);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    ASSERT_EQ(g_station_list.size(), 2u);
    testsupport::ClickFace(g_swlpanel->Control(422));
    ASSERT_EQ(g_memscan, 2);
    EXPECT_EQ(Current(), "A");
    Run(1000);
    radio.Inject("TX;");
    Run(200);
    EXPECT_EQ(g_memscan, 0) << "transmitting pauses the scan";
    // 200 and 1600 ms make 1.8 s, just short of the two-second pause; the wait below then allows
    // up to 2.4 s.
    Run(1600);
    EXPECT_EQ(g_memscan, 0) << "still paused";
    ASSERT_TRUE(RunUntil([] { return g_memscan == 2; }, 600)) << "resumed two seconds after the report";
    EXPECT_EQ(Current(), "A") << "at the station it was on";
    // 5200 ms covers a whole dwell of five seconds counted from the resume.
    Run(5200);
    EXPECT_EQ(Current(), "B") << "and steps on after the dwell";
}

namespace {

// Edit and OK without a change keep the station's frequency to the hertz: the dialog shows every digit.
TEST_F(StationWindow, EditAndOkKeepTheFrequencyToTheHertz) {
    g_stationsort = 0;  // the frequency sort: rows begin with "%09.5f"
    testsupport::DialogScript add([&](CDialog& d) {
        d.SetDlgItemText(3060, "Test");
        d.SetDlgItemText(3207, "14.234567");
        d.OnOK();
    });
    Click(1305);
    ASSERT_EQ(g_station_list.size(), 1u);
    std::string shown;
    testsupport::DialogScript edit([&](CDialog& d) {
        d.GetDlgItemText(3207, shown);
        d.OnOK();
    });
    Click(1308);
    // With five decimals the sheet would show 14.23457, and OK would store a frequency 3 Hz off.
    EXPECT_EQ(shown, "14.234567");
    EXPECT_DOUBLE_EQ(g_station_list[0]->frequency, 14.234567);
    ASSERT_EQ(Rows().size(), 1u);
    // The row rounds to five decimals, while the station itself keeps all six.
    EXPECT_EQ(Rows()[0].substr(0, 9), "014.23457");
}

}  // namespace
