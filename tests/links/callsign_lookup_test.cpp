// The call-book lookup with a stand-in of the vendor library loaded from its absolute path: result codes,
// formatted records, the database path, an overlong record, and the library refused when not configured
// by an absolute path.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "links/outside_links.h"
#include "platform/input_sim.h"
#include "platform/render.h"
#include "platform/vendor_library.h"
#include "settingswin/settings_window.h"
#include "support/main_window_fixture.h"
#include "support/settings_shown.h"

namespace {

// Turns each CR LF into one "|", so a whole result can be compared as a single readable string:
// "A\r\nB\r\n" becomes "A|B|". An empty line stays visible as "||". The search resumes at the bar
// just written, so line ends that follow directly are found too.
std::string ShownLines(const std::string& result) {
    std::string out = result;
    for (size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", at))
        out.replace(at, 2, "|");
    return out;
}

class CallLookup : public MainWindowTest {
  protected:
    // The library and the database go in through the settings text, so each test covers the
    // program's own reading of them. With the default "D:" the library is handed "D:\ham0\".
    void OpenWithLibrary(const std::string& library, const std::string& database = "D:") {
        Open("[PREFERENCE]\nHAMCALL LIBRARY=" + library + "\nHAM CALL=" + database + "\n");
    }
    // Clears the earlier text first, because lookups add up in the result. The command goes
    // straight to the window, so a lookup runs whether or not the Find button is enabled at that
    // moment.
    std::string Lookup(const std::string& call) {
        g_lookupwnd.ClearResult();
        g_lookupwnd.GetDlgItem(CLookupCallWnd::kCallEdit)->SetWindowText(call);
        g_lookupwnd.SendMessage(WM_COMMAND, MAKEWPARAM(CLookupCallWnd::kFind, BN_CLICKED), 0);
        return ShownLines(g_lookupwnd.ResultText());
    }
    std::string LibraryPathSeen() {
        std::string why;
        platform::VendorLibrary lib;
        lib.Load(FAKE_HAMCALL_PATH, &why);
        auto fn = reinterpret_cast<const char* (*)()>(lib.Symbol("LastDatabasePath"));
        return fn ? fn() : "";
    }
};

TEST_F(CallLookup, ResultsAndRecordsAreShownAsLines) {
    OpenWithLibrary(FAKE_HAMCALL_PATH);
    ASSERT_TRUE(CallLookupAvailable());
    const struct {
        const char* call;
        std::string shown;
    } cases[] = {
        {"K1ABC", "Result=53|K1ABC - Extra Class|JOHN Q PUBLIC|12 MAIN ST|NEWINGTON, CT  06111|"},
        {"W2SK", "Result=43|Silent Key|Club Call|W2SK - General Class|ANN B SMITH|1 ELM|ALBANY, NY  12201|"},
        {"W3GONE", "Result=43|No Longer In Database|W3GONE JONES|"},
        {"N0AZ", "Result=54|N0AZ - Technician Class|Liz M. Vazquez-Ruiz|9 Zinnia Way|Azusa, CA  91702|"},
        {"NOPE", "NOPE|Callsign Not Found!|"},
        {"NODB", "Database Not Found!|"},
        {"BADINDEX", "Database Index Error!|"},
        {"NOMEM", "Database Memory Error!|"},
        {"WEIRD", ""},
    };
    // The comparison is of the whole text, so an extra or missing line fails too. The last call,
    // "WEIRD", must show nothing at all.
    for (const auto& c : cases) EXPECT_EQ(Lookup(c.call), c.shown) << c.call;
    EXPECT_EQ(g_lookupwnd.GetDlgItem(CLookupCallWnd::kCallEdit)->GetWindowTextString(), "")
        << "the field is emptied for the next call";
}

// A bare drive letter gets "\ham0\" added, while a full path, with backslashes or slashes, passes
// unchanged.
TEST_F(CallLookup, ADriveLetterGetsTheDatabaseFolder) {
    EXPECT_EQ(HamCallDatabasePath("D:"), "D:\\ham0\\");
    EXPECT_EQ(HamCallDatabasePath("E:\\calls\\"), "E:\\calls\\");
    EXPECT_EQ(HamCallDatabasePath("/srv/hamcall/"), "/srv/hamcall/");
    OpenWithLibrary(FAKE_HAMCALL_PATH, "D:");
    // The shown text doesn't matter here; the lookup is made so that the library receives the
    // path.
    Lookup("K1ABC");
    EXPECT_EQ(LibraryPathSeen(), "D:\\ham0\\");
}

TEST_F(CallLookup, AnOverlongRecordIsReadWithinTheBuffer) {
    OpenWithLibrary(FAKE_HAMCALL_PATH);
    const std::string shown = Lookup("HUGE");
    EXPECT_EQ(shown.substr(0, 12), "Result=5000|");
    const std::string name(63, 'A');
    // The bar before and the blanks after fix both ends of the field: 62 or 64 letters would not
    // match.
    EXPECT_NE(shown.find("|" + name + "  |"), std::string::npos) << "a field is cut at its bound";
}

TEST_F(CallLookup, ALibraryNamedWithoutAPathIsNotSearchedFor) {
    OpenWithLibrary("libfake_hamcall.so");
    EXPECT_FALSE(CallLookupAvailable());
    // The order of these two lookups matters: the first uses up the message. Since Lookup clears
    // the result, the empty text of the second proves nothing was written again.
    EXPECT_EQ(Lookup("K1ABC"), "Callsign lookup not available|");
    EXPECT_EQ(Lookup("K1ABC"), "") << "told once";
}

TEST(VendorLibrary, OnlyAnAbsolutePathToAFileLoads) {
    for (const std::string& path :
         {std::string(""), std::string("hamcal32.dll"), std::string("libfake_hamcall.so"),
          std::string("./libfake_hamcall.so"), std::string("/nonexistent/lib.so")}) {
        std::string why;
        // A fresh object for each path, so that no earlier attempt can influence IsLoaded.
        platform::VendorLibrary lib;
        EXPECT_FALSE(lib.Load(path, &why)) << path;
        EXPECT_FALSE(lib.IsLoaded()) << path;
        EXPECT_FALSE(why.empty()) << path;
    }
    std::string why;
    platform::VendorLibrary lib;
    EXPECT_TRUE(lib.Load(FAKE_HAMCALL_PATH, &why)) << why;
    EXPECT_NE(lib.Symbol("LookupCallSign"), nullptr);
    // An unknown entry must come back as null; LibraryPathSeen tests for that before it calls.
    EXPECT_EQ(lib.Symbol("NoSuchEntry"), nullptr);
}

// Lookups add up in the result; beyond its 4095 characters the oldest lines give way whole.
TEST_F(CallLookup, ManyLookupsKeepTheNewestWholeLines) {
    OpenWithLibrary(FAKE_HAMCALL_PATH);
    g_lookupwnd.ClearResult();
    const std::string lines[] = {"Result=53", "K1ABC - Extra Class", "JOHN Q PUBLIC", "12 MAIN ST",
                                 "NEWINGTON, CT  06111"};
    // Lookup can't be used here, as it would clear the result each time. One record takes 81
    // characters with its line ends, so 80 of them make 6480, well past the limit. The field must
    // be filled again on each turn because a lookup empties it.
    for (int n = 0; n < 80; ++n) {
        g_lookupwnd.GetDlgItem(CLookupCallWnd::kCallEdit)->SetWindowText("K1ABC");
        g_lookupwnd.SendMessage(WM_COMMAND, MAKEWPARAM(CLookupCallWnd::kFind, BN_CLICKED), 0);
    }
    const std::string shown = g_lookupwnd.GetDlgItem(CLookupCallWnd::kResult)->GetWindowTextString();
    EXPECT_LE(shown.size(), 4095u);
    // The lower bound catches trimming that throws away much more than it has to.
    EXPECT_GT(shown.size(), 4000u);
    // With fewer than two characters, size() - 2 would wrap round and substr would throw.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.substr(shown.size() - 2), "\r\n");
    size_t at = 0;
    std::string last;
    while (at < shown.size()) {
        const size_t end = shown.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = shown.substr(at, end - at);
        // A line cut in its middle would equal none of the five, so this finds a partial oldest
        // line.
        EXPECT_NE(std::find(std::begin(lines), std::end(lines), line), std::end(lines)) << "[" << line << "]";
        last = line;
        at = end + 2;
    }
    EXPECT_EQ(last, "NEWINGTON, CT  06111");
}

TEST_F(CallLookup, FindIsEnabledOnlyWithACallSign) {
    OpenWithLibrary(FAKE_HAMCALL_PATH);
    CWnd* find = g_lookupwnd.GetDlgItem(CLookupCallWnd::kFind);
    CWnd* edit = g_lookupwnd.GetDlgItem(CLookupCallWnd::kCallEdit);
    ASSERT_TRUE(find && edit);
    EXPECT_FALSE(find->IsWindowEnabled());
    edit->SetWindowText("K1");
    // The change notice is sent by hand after the text is set, since it is the handling of
    // EN_CHANGE that is tested.
    g_lookupwnd.SendMessage(WM_COMMAND, MAKEWPARAM(CLookupCallWnd::kCallEdit, EN_CHANGE), 0);
    EXPECT_TRUE(find->IsWindowEnabled());
    edit->SetWindowText("");
    g_lookupwnd.SendMessage(WM_COMMAND, MAKEWPARAM(CLookupCallWnd::kCallEdit, EN_CHANGE), 0);
    EXPECT_FALSE(find->IsWindowEnabled());
}

TEST_F(CallLookup, AClickTakesTheFocusAndCloseHidesTheWindow) {
    OpenWithLibrary(FAKE_HAMCALL_PATH);
    g_lookupwnd.ShowWindow(SW_SHOW);
    // Set to 1 beforehand so that the 0 at the end can only come from closing.
    g_lookupactive = 1;
    // This point is bare background: right of the result area, which ends at 300, and between
    // Find, which ends at 100, and Close, which starts at 165.
    platform::SimulateMouse(&g_lookupwnd, WM_LBUTTONDOWN, CPoint(320, 150));
    platform::SimulateMouse(&g_lookupwnd, WM_LBUTTONUP, CPoint(320, 150));
    EXPECT_EQ(CWnd::GetFocus(), &g_lookupwnd);
    CWnd* close = g_lookupwnd.GetDlgItem(8);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetWindowTextString(), "Close");
    // A click on the button itself: the window's activation must let the press through to it.
    platform::SimulateMouse(close, WM_LBUTTONDOWN, CPoint(20, 10));
    platform::SimulateMouse(close, WM_LBUTTONUP, CPoint(20, 10));
    EXPECT_FALSE(g_lookupwnd.IsWindowVisible());
    EXPECT_EQ(g_lookupactive, 0);
}

// Return typed in the call-sign field looks the call up as "Find" does.
TEST_F(CallLookup, ReturnInTheCallSignFieldLooksTheCallUp) {
    OpenWithLibrary(FAKE_HAMCALL_PATH);
    g_lookupwnd.ShowWindow(SW_SHOW);
    g_lookupwnd.ClearResult();
    CWnd* edit = g_lookupwnd.GetDlgItem(CLookupCallWnd::kCallEdit);
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    platform::SimulateTyping(edit, "K1ABC");
    platform::SimulateKey(edit, VK_RETURN);
    EXPECT_EQ(ShownLines(g_lookupwnd.GetDlgItem(CLookupCallWnd::kResult)->GetWindowTextString()),
              "Result=53|K1ABC - Extra Class|JOHN Q PUBLIC|12 MAIN ST|NEWINGTON, CT  06111|");
}

// The controls sit where the window's layout puts them.
TEST_F(CallLookup, TheControlsSitInTheirPlaces) {
    OpenWithLibrary(FAKE_HAMCALL_PATH);
    const struct {
        int id;
        CRect where;
    } rows[] = {{CLookupCallWnd::kResult, CRect(5, 20, 300, 205)},
                {CLookupCallWnd::kCallEdit, CRect(320, 30, 440, 55)},
                {CLookupCallWnd::kFind, CRect(380, 65, 440, 100)},
                {8, CRect(380, 165, 440, 200)}};
    for (const auto& r : rows) {
        CWnd* c = g_lookupwnd.GetDlgItem(r.id);
        ASSERT_NE(c, nullptr) << r.id;
        CRect at;
        c->GetWindowRect(&at);
        // Screen coordinates are turned into the window's own, so the expected places hold
        // wherever the window stands.
        g_lookupwnd.ScreenToClient(&at);
        EXPECT_EQ(at, r.where) << r.id;
    }
}

// Between the result area and the buttons the window's own background shows: the panels' grey.
TEST_F(CallLookup, TheBackgroundBetweenTheControlsIsGrey) {
    OpenWithLibrary(FAKE_HAMCALL_PATH);
    g_lookupwnd.ShowWindow(SW_SHOW);
    const platform::Image shown = platform::GrabClient(&g_lookupwnd);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.at(350, 130), RGB(192, 192, 192));
    EXPECT_EQ(shown.at(310, 10), RGB(192, 192, 192));
}

TEST(CallbookRecord, AClassLetterOutsideTheListLeavesTheClassEmpty) {
    // The literal is split after each hex escape because an escape takes in every hex digit that
    // follows: "\xB9B" would be read as one number, not as a separator and a "B".
    const std::string record =
        "K9XYZ\xB6"
        "Q\xB8"
        "A\xB9"
        "B\xBA"
        "C";
    g_lookupwnd.ClearResult();
    FormatCallbookRecord(record.data(), static_cast<int>(record.size()));
    // The unknown letter "Q" leaves only the call and a blank, without " - ". The address parts
    // this record lacks still produce their lines: an empty one, then the comma and blanks that
    // would stand around state and zip code.
    EXPECT_EQ(ShownLines(g_lookupwnd.ResultText()), "K9XYZ |A B C||,   |");
}

// Each licence class letter of a record is shown by its name on the first line.
TEST_F(CallLookup, EachClassLetterIsShownByItsName) {
    OpenWithLibrary(FAKE_HAMCALL_PATH);
    const struct {
        char letter;
        const char* firstLine;
    } rows[] = {{'E', "K9XYZ - Extra Class"},
                {'A', "K9XYZ - Advanced Class"},
                {'G', "K9XYZ - General Class"},
                {'P', "K9XYZ - Tech. Plus Class"},
                {'T', "K9XYZ - Technician Class"},
                {'N', "K9XYZ - Novice Class"},
                {'X', "K9XYZ "}};
    // Only the first line may differ from row to row; "X" is the row for a letter without a name.
    for (const auto& r : rows) {
        const std::string shown = Lookup(std::string("CLASS") + r.letter);
        EXPECT_EQ(shown, std::string("Result=37|") + r.firstLine + "|AL B COX|9 PINE|EGAN, MN  55121|")
            << r.letter;
    }
}

// The database is looked for where the settings window's field says now, before anything is saved.
TEST_F(CallLookup, TheDatabaseIsWhereTheSettingsFieldSaysNow) {
    OpenWithLibrary(FAKE_HAMCALL_PATH, "D:");
    ASSERT_TRUE(g_transops);
    g_transops->ShowWindow(SW_SHOW);
    auto* edit = g_transops->FieldAs<CEdit>("HamCall Drive Letter or Path");
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(testsupport::TypeOverField(edit, "E:"));
    advance(600);
    // Makes sure the field really holds the new drive, so that a wrong path below points to the
    // lookup and not to the typing.
    ASSERT_EQ(edit->GetWindowTextString(), "E:");
    Lookup("K1ABC");
    EXPECT_EQ(LibraryPathSeen(), "E:\\ham0\\");
}

}  // namespace
