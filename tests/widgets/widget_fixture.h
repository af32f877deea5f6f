// Shared by the widget tests: an owner window that records every message its controls send it, and a
// fixture with the offscreen toolkit, the manual clock and a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/dispatch.h"
#include "platform/input_sim.h"
#include "platform/render.h"
#include "platform/wnd.h"
#include "support/app_fixture.h"

namespace widgettest {

struct Sent {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Sent& o) const { return msg == o.msg && wParam == o.wParam && lParam == o.lParam; }
};

inline std::ostream& operator<<(std::ostream& os, const Sent& s) {
    return os << "{msg " << s.msg << ", w " << s.wParam << ", l " << s.lParam << "}";
}

// A top-level window that keeps the WM_COMMANDs of code 0 (commands and clicks; id only) and the numbered
// messages (0x15E and up, and any message listed in extra) its controls send.
class Owner : public CWnd {
  public:
    std::vector<Sent> sent;
    std::vector<UINT> extra;
    std::function<void(const Sent&)> onSent;  // called with each message as it arrives
    BOOL CreateOwner(int w = 400, int h = 200) {
        return CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, w, h), nullptr, 0);
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_COMMAND) {
            if (HIWORD(wParam) != 0) return 0;  // edit change notices and the like
            sent.push_back({msg, LOWORD(wParam), 0});
            if (onSent) onSent(sent.back());
            return 0;
        }
        bool record = (msg >= 0x15E && msg <= 0x16D);
        for (UINT m : extra) record = record || m == msg;
        if (record) {
            sent.push_back({msg, wParam, lParam});
            if (onSent) onSent(sent.back());
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    // The ids of the WM_COMMANDs in order.
    std::vector<WPARAM> commands() const {
        std::vector<WPARAM> ids;
        for (const Sent& s : sent)
            if (s.msg == WM_COMMAND) ids.push_back(s.wParam);
        return ids;
    }
    void clear() { sent.clear(); }
};

class WidgetTest : public testsupport::AppTest {
  protected:
    void SetUp() override {
        testsupport::AppTest::SetUp();
        ASSERT_TRUE(owner.CreateOwner());
    }
    void TearDown() override { owner.DestroyWindow(); }
    Owner owner;
};

}  // namespace widgettest
