// The main window's focus operation: a failed focus call is traced with the system's error code.
#include <gtest/gtest.h>

#include "core/main_win.h"
#include "platform/last_error.h"
#include "support/main_window_fixture.h"

namespace {

using FocusTrace = MainWindowTest;

// The focus call reports no previously focused window: the trace carries the system's last error code as
// the call left it.
TEST_F(FocusTrace, TheFocusTraceCarriesTheSystemsErrorCode) {
    CMainWin* w = Open();
    g_front_child = 0;
    CWnd* none = nullptr;
    for (int i = 0; i < 3 && CWnd::GetFocus() != none; ++i) w->SetFocus();
    // Focus held by the main window itself: take it away so that the next call finds none.
    if (CWnd* f = CWnd::GetFocus()) f->ShowWindow(SW_HIDE);
    if (CWnd::GetFocus() != nullptr) GTEST_SKIP() << "the focus cannot be cleared here";
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    w->setfocus();
    EXPECT_EQ(Count("Set focus failed 1400"), 1);
}

}  // namespace
