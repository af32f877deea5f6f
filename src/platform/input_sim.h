// Synthesised input for tests: toolkit events sent to a window's widget, so they take the same path as
// real input (translation to messages, PreTranslateMessage, hit testing, capture, HTCAPTION dragging).
#pragma once

#include <string>
#include <vector>

#include "platform/wintypes.h"

class CWnd;

namespace platform {

// msg is one of WM_LBUTTONDOWN/UP/DBLCLK, WM_RBUTTON*, WM_MBUTTON*, WM_MOUSEMOVE; the point is in the
// window's client coordinates at the time of the call; keys are MK_* flags held besides the button.
void SimulateMouse(CWnd* wnd, UINT msg, CPoint clientPoint, UINT keys = 0);
// Press and release of a virtual key with FSHIFT / FCONTROL / FALT modifiers, to wnd or (null) the
// focus window. Letter, digit, space, Enter, Escape, Backspace and punctuation keys also type their
// character.
void SimulateKey(CWnd* wnd, UINT vk, BYTE modifiers = 0);
void SimulateKeyDown(CWnd* wnd, UINT vk, BYTE modifiers = 0);
void SimulateKeyUp(CWnd* wnd, UINT vk, BYTE modifiers = 0);
// A wheel turn of delta (WHEEL_DELTA = 120 per notch) over the client point.
void SimulateWheel(CWnd* wnd, CPoint clientPoint, int delta, UINT keys = 0);
// The user picking item index in a combo box or list box (notifications as for a real choice).
void SimulateSelect(CWnd* ctrl, int index);
// The words a list box's row shows (its shown text; in a list that shows the end of long rows, cut as it
// is drawn).
std::string ListRowShown(CWnd* list, int index);
// The caption a check box, radio button, push button, static or closed drop-down list shows, or the text
// of an edit: the room its text has and the width the whole text takes in the font it is drawn with (both 0
// for others).
struct CaptionRoom {
    int room = 0;
    int width = 0;
};
CaptionRoom CaptionRoomOf(CWnd* control);
// The shown drop-down list of a combo box, in screen coordinates; empty while it is closed.
CRect DroppedListRectOf(CWnd* combo);
// Lets the toolkit deliver what the window system queued (activation, focus, exposure), as the real
// event loop does between two inputs.
void ProcessToolkitEvents();
// The user typing text into an edit control (one WM_CHAR per character, through the normal path).
void SimulateTyping(CWnd* edit, const char* text);

// What the window system is told about top-level windows, for tests.
// Visible top-level windows from bottom to top, as the layer stacked them.
std::vector<CWnd*> TopLevelStack();
// The window the window system keeps w above (w is transient for it); null when none.
CWnd* TransientOwnerOf(CWnd* w);
// True when w's top-level window has the window system's keyboard focus.
bool HasSystemFocus(CWnd* w);
// The window system's id of w's top-level window (an X11 window id under X).
unsigned long long NativeWindowId(CWnd* w);
struct Decorations {
    bool title = false, close = false, minimize = false, maximize = false, frameless = false, dialog = false;
};
// The decorations w asks the window system for (top-level windows) or draws itself (child windows).
Decorations DecorationsOf(CWnd* w);
// The close box a child window draws in its caption, in its window rectangle's coordinates; empty when it
// has none.
CRect CloseBoxOf(CWnd* w);

}  // namespace platform
