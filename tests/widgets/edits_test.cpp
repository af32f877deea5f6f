// Numeric and special edit fields: k/M multipliers, Enter, and the VFO digit cells.
#include <memory>

#include "widget_fixture.h"
#include "widgets/numeric_edit.h"

namespace {

using widgettest::WidgetTest;

// These tests type keys into edit controls created as children of the fixture's owner window, then
// compare the text left in the field, the command ids the owner recorded and, where an entry ends,
// the window that holds the focus. The owner's record and g_digitkey outlast a single field, so
// they are reset wherever an old entry could pass for a new one.
class Edits : public WidgetTest {
  protected:
    template <class T>
    std::unique_ptr<T> Make(int id) {
        auto e = std::make_unique<T>();
        // A failed Create is recorded but does not stop the test, and the caller still receives
        // and owns the object.
        EXPECT_TRUE(e->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 150, 34), &owner, id));
        return e;
    }
};

TEST_F(Edits, MultiplierLettersShowTheProductAndNotifyTheParentOnce) {
    struct Case {
        const char* typed;
        const char* shown;
        // This is how often id 1311 must arrive. Zero also means that the field keeps the focus.
        size_t notices;
    };
    // 14.2k is 14.2 x 1000 = 14200 and shows as 14.200 K, while 0.5k gives 500, which is below
    // 1000 and stays plain. Either case of m multiplies by a million, so 3m shows as 3000.000 K. A
    // letter that is no multiplier, as in 12x, stays in the text.
    const std::vector<Case> cases = {
        {"14.2k", "14.200 K", 1},  {"0.5k", "500", 1}, {"3m", "3000.000 K", 1},
        {"7.1M", "7100.000 K", 1}, {"k", "0", 1},      {"12x", "12x", 0},
        {"2K", "2.000 K", 1},      {"1e99k", "0", 1},
    };
    for (const Case& c : cases) {
        owner.clear();
        auto e = Make<CNumericEdit>(1311);
        e->SetFocus();
        platform::SimulateTyping(e.get(), c.typed);
        EXPECT_EQ(e->GetWindowTextString(), c.shown) << c.typed;
        // The parentheses matter: they build c.notices copies of 1311, and none for 12x. Braces
        // would make a list of two values.
        EXPECT_EQ(owner.commands(), std::vector<WPARAM>(c.notices, 1311)) << c.typed;
        // A multiplier ends the entry: the keyboard goes back to the window around the field.
        EXPECT_EQ(CWnd::GetFocus(), c.notices ? static_cast<CWnd*>(&owner) : e.get()) << c.typed;
    }
}

TEST_F(Edits, EnterNotifiesTheParentThenTheEditHandlesIt) {
    auto numeric = Make<CNumericEdit>(1311);
    numeric->SetFocus();
    platform::SimulateTyping(numeric.get(), "7050");
    platform::SimulateKey(numeric.get(), VK_RETURN);
    EXPECT_EQ(owner.commands(), std::vector<WPARAM>{1311});
    // Enter does not format the entry: 7050 stays as typed and does not become 7.050 K.
    EXPECT_EQ(numeric->GetWindowTextString(), "7050");
    EXPECT_EQ(CWnd::GetFocus(), &owner);

    owner.clear();
    auto special = Make<CSpecialEdit>(1318);
    special->SetFocus();
    // The call sign starts with K, a multiplier in the numeric edit, to show that this edit takes
    // it as plain text.
    platform::SimulateTyping(special.get(), "K1ABC");
    platform::SimulateKey(special.get(), VK_RETURN);
    EXPECT_EQ(special->GetWindowTextString(), "K1ABC");
    EXPECT_EQ(owner.commands(), std::vector<WPARAM>{1318});
    EXPECT_EQ(CWnd::GetFocus(), &owner);
}

TEST_F(Edits, DigitCellsHandEveryKeyToThePanelAndKeepTheirText) {
    struct Case {
        int id;
        const char* key;
        int code;
        WPARAM command;
    };
    // The rows are the two ends of each run of cells: 5155 to 5162 report as 5163, and 5164 to
    // 5171 as 5172. The codes are the ASCII values of the keys. They all differ, so a code left by
    // the row before cannot satisfy the next check.
    const std::vector<Case> cases = {
        {5155, "7", 55, 5163}, {5162, ".", 46, 5163}, {5164, "3", 51, 5172}, {5171, "k", 107, 5172}};
    for (const Case& c : cases) {
        owner.clear();
        auto cell = Make<CNumericEdit>(c.id);
        cell->SetWindowText("1");
        platform::SimulateTyping(cell.get(), c.key);
        EXPECT_EQ(cell->GetWindowTextString(), "1") << c.id;
        EXPECT_EQ(g_digitkey, c.code) << c.id;
        EXPECT_EQ(owner.commands(), std::vector<WPARAM>{c.command}) << c.id;
    }
    // The ids beside the two runs of cells are ordinary fields: the digit goes into the field.
    for (int id : {5154, 5163, 5172}) {
        owner.clear();
        // The loop above leaves 107 here, which would fail the zero check below.
        g_digitkey = 0;
        auto field = Make<CNumericEdit>(id);
        field->SetWindowText("1");
        // The caret goes behind the 1, so that the typed 7 is appended and gives 17.
        field->SetSel(1, 1);
        platform::SimulateTyping(field.get(), "7");
        EXPECT_EQ(field->GetWindowTextString(), "17") << id;
        EXPECT_EQ(g_digitkey, 0) << id;
        EXPECT_TRUE(owner.commands().empty()) << id;
    }
}

TEST_F(Edits, ShowValueFormatsKiloAboveAThousand) {
    auto e = Make<CNumericEdit>(1311);
    // The switch to kilo includes 1000 itself. One field takes all the values in turn, so the
    // final 0 also shows that the longer text before it is replaced.
    const std::vector<std::pair<double, const char*>> cases = {
        {999.4, "999"}, {1000, "1.000 K"}, {14200, "14.200 K"}, {0, "0"}};
    for (const auto& [value, text] : cases) {
        e->ShowValue(value);
        EXPECT_EQ(e->GetWindowTextString(), text);
    }
}

}  // namespace
