// The panes inside the main window kept in view: inside the part of the frame's client area that lies on
// the screen's work area, clear of the face's readouts and S-meter, and, at their default places, covering
// as little of the face as the room allows. Only what is shown changes: the place a pane was given (its
// stored place, or one the operator dragged it to) is what the settings keep; a pane never moved from its
// default place keeps none.
#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "core/main_win.h"
#include "panel/swl_panel.h"
#include "platform/wnd.h"

namespace {

struct PanePlace {
    CPoint wanted;        // where the pane was put, in the frame's client coordinates
    CPoint shown;         // where this code showed it, when it moved it
    bool moved = false;   // shown differs from wanted
    bool chosen = false;  // wanted comes from the settings or from the operator, not from a default
};

std::map<const CWnd*, PanePlace>& Places() {
    static std::map<const CWnd*, PanePlace> places;
    return places;
}

CRect InClient(CWnd* frame, const CRect& screen) {
    CRect r = screen;
    frame->ScreenToClient(&r);
    return r;
}

long long Overlap(const CRect& a, const CRect& b) {
    const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Moves v into [low, high - span]; a span larger than the room starts at low (the title bar shows).
int Into(int v, int low, int high, int span) { return std::max(low, std::min(v, high - span)); }

void FitPane(CWnd* pane) {
    CWnd* frame = pane->GetParent();
    if (!frame || frame != g_mainwin) return;
    auto found = Places().find(pane);
    if (found == Places().end()) return;
    PanePlace& p = found->second;
    // Places in the frame's client coordinates as the windows hold them (not through the screen, where a
    // frame being moved by the window system may not agree with its children yet).
    CRect now;
    pane->GetNormalWindowRect(&now);
    // A pane moved since it was last fitted (dragged, or placed by the program) is wanted there, and that
    // place is a chosen one from now on.
    if (now.TopLeft() != p.shown) {
        p.chosen = true;
        p.wanted = now.TopLeft();
    }
    const int w = now.Width(), h = now.Height();
    CRect view;
    frame->GetClientRect(&view);
    const CRect area = InClient(frame, platform::WorkArea());
    view = CRect(std::max(view.left, area.left), std::max(view.top, area.top),
                 std::min(view.right, area.right), std::min(view.bottom, area.bottom));
    if (view.IsRectEmpty()) return;
    CRect face, readout;
    if (g_swlpanel && g_swlpanel->GetSafeHwnd() && g_swlpanel->IsWindowVisible()) {
        g_swlpanel->GetNormalWindowRect(&face);
        readout = g_swlpanel->ReadoutRect();
        if (!readout.IsRectEmpty()) {
            CRect faceOnScreen;
            g_swlpanel->GetWindowRect(&faceOnScreen);
            readout.OffsetRect(face.left - faceOnScreen.left, face.top - faceOnScreen.top);
        }
    }
    auto at = [&](int x, int y) { return CRect(CPoint(x, y), CSize(w, h)); };
    const CRect wanted =
        at(Into(p.wanted.x, view.left, view.right, w), Into(p.wanted.y, view.top, view.bottom, h));
    CRect best = wanted;
    // A chosen place is kept unless it hides the readout; a default place also gives way to the face.
    if (Overlap(wanted, readout) > 0 || (!p.chosen && Overlap(wanted, face) > 0)) {
        const int xs[] = {p.wanted.x, view.left, view.right - w, face.right, face.left - w, readout.right};
        const int ys[] = {p.wanted.y, view.top, view.bottom - h, face.bottom, readout.bottom, face.top - h};
        long long bestScore[3] = {LLONG_MAX, LLONG_MAX, LLONG_MAX};
        for (int x : xs)
            for (int y : ys) {
                const CRect r = at(Into(x, view.left, view.right, w), Into(y, view.top, view.bottom, h));
                const long long dx = r.left - p.wanted.x, dy = r.top - p.wanted.y;
                const long long score[3] = {Overlap(r, readout), Overlap(r, face), dx * dx + dy * dy};
                if (std::lexicographical_compare(score, score + 3, bestScore, bestScore + 3)) {
                    std::copy(score, score + 3, bestScore);
                    best = r;
                }
            }
    }
    if (best.TopLeft() != now.TopLeft())
        pane->SetWindowPos(nullptr, best.left, best.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    p.shown = best.TopLeft();
    p.moved = p.shown != p.wanted;
    // Where the room leaves a pane over part of the face, the pane shows whole: the face does not hide it.
    if (Overlap(best, face) > 0) pane->BringWindowToTop();
}

}  // namespace

void KeepPanesInView(const std::vector<CWnd*>& panes, const std::vector<CWnd*>& atDefault) {
    for (CWnd* pane : panes) {
        if (!pane || !pane->GetSafeHwnd()) continue;
        PanePlace& p = Places()[pane];
        CRect r;
        pane->GetNormalWindowRect(&r);
        p.wanted = p.shown = r.TopLeft();
        p.moved = false;
        p.chosen = std::find(atDefault.begin(), atDefault.end(), pane) == atDefault.end();
        platform::SetPanePlacer(pane, FitPane);
    }
}

bool PanePlaceToStore(const CWnd* pane, CPoint& place) {
    CRect now;
    pane->GetNormalWindowRect(&now);
    place = now.TopLeft();
    auto found = Places().find(pane);
    if (found == Places().end()) return true;
    const PanePlace& p = found->second;
    // Moved since it was last fitted: kept where the operator (or the program) put it.
    if (now.TopLeft() != p.shown) return true;
    // Never moved from its default place: nothing to keep, so that every start places it anew, clear of
    // the face; a default place stored would come back as a chosen one, which may cover the face.
    if (!p.chosen) return false;
    // A pane shown elsewhere only to stay in view keeps the place it was given: one fitted into a
    // maximised frame would otherwise grow the next run's normal frame.
    if (p.moved) place = p.wanted;
    return true;
}
