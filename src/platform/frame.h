// CFrameWnd: the main window: a top-level window with a menu bar, control bars docked at the top
// (CDialogBar, dialog.h) and a client area in which child windows float with z-order and clipping.
// Keyboard accelerators from a table of {modifiers, key, command} turn key presses into WM_COMMAND
// before any window sees them. A frame deletes itself when its window is destroyed.
#pragma once

#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/wnd.h"

struct ACCEL {
    BYTE fVirt = 0;  // FVIRTKEY, FSHIFT, FCONTROL, FALT, FNOINVERT
    WORD key = 0;    // a virtual key (with FVIRTKEY) or a character
    WORD cmd = 0;
};

class CFrameWnd : public CWnd {
  public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    static const CRect rectDefault;

    // menuName: a menu registered with platform::RegisterMenu (name or MAKEINTRESOURCE number), or null.
    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCTSTR menuName = nullptr,
                DWORD exStyle = 0, void* context = nullptr);
    // A table registered with platform::RegisterAccelTable.
    BOOL LoadAccelTable(LPCTSTR name);
    void SetAccelTable(std::vector<ACCEL> table);
    // Sends WM_COMMAND for a key message that matches an entry; TRUE when it did.
    BOOL TranslateAccelerator(const MSG* msg);
    // The entry a key message (WM_KEYDOWN/WM_SYSKEYDOWN with a virtual key, WM_CHAR/WM_SYSCHAR with a
    // character) matches with these modifiers held, or null.
    const ACCEL* FindAccelerator(UINT message, WPARAM key, bool shift, bool ctrl, bool alt) const;

    BOOL PreTranslateMessage(MSG* msg) override;
    void PostNcDestroy() override;
    // Lays out menu bar, visible control bars and the client area again.
    void RecalcLayout(BOOL notify = TRUE);
    void ShowControlBar(CWnd* bar, BOOL show, BOOL delay);

    CMenu m_menu;  // the menu bar loaded by Create

  protected:
    void PreCreateWindowImpl() override;
    std::vector<ACCEL> m_accel;
};

namespace platform {
void RegisterAccelTable(const std::string& name, std::vector<ACCEL> table);
void RegisterAccelTable(UINT id, std::vector<ACCEL> table);
// The registry key of a resource name: the text, or the number of a MAKEINTRESOURCE name.
std::string ResourceKey(LPCTSTR name);
}  // namespace platform
