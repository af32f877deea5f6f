// Mouse cursors: the standard shapes (LoadCursor with IDC_*), cursors drawn from small bitmaps, the
// current cursor (SetCursor; a window's default WM_SETCURSOR processing restores the arrow) and the
// wait cursor shown while BeginWaitCursor calls outnumber EndWaitCursor calls.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

struct CursorObj;
using HCURSOR = CursorObj*;
using HINSTANCE = void*;
class CBitmap;

// Standard cursor names (resource numbers as Windows has them).
inline const LPCTSTR IDC_ARROW = reinterpret_cast<LPCTSTR>(std::uintptr_t{32512});
inline const LPCTSTR IDC_IBEAM = reinterpret_cast<LPCTSTR>(std::uintptr_t{32513});
inline const LPCTSTR IDC_WAIT = reinterpret_cast<LPCTSTR>(std::uintptr_t{32514});
inline const LPCTSTR IDC_CROSS = reinterpret_cast<LPCTSTR>(std::uintptr_t{32515});
inline const LPCTSTR IDC_UPARROW = reinterpret_cast<LPCTSTR>(std::uintptr_t{32516});
inline const LPCTSTR IDC_SIZENWSE = reinterpret_cast<LPCTSTR>(std::uintptr_t{32642});
inline const LPCTSTR IDC_SIZENESW = reinterpret_cast<LPCTSTR>(std::uintptr_t{32643});
inline const LPCTSTR IDC_SIZEWE = reinterpret_cast<LPCTSTR>(std::uintptr_t{32644});
inline const LPCTSTR IDC_SIZENS = reinterpret_cast<LPCTSTR>(std::uintptr_t{32645});
inline const LPCTSTR IDC_SIZEALL = reinterpret_cast<LPCTSTR>(std::uintptr_t{32646});
inline const LPCTSTR IDC_NO = reinterpret_cast<LPCTSTR>(std::uintptr_t{32648});
inline const LPCTSTR IDC_HAND = reinterpret_cast<LPCTSTR>(std::uintptr_t{32649});
inline const LPCTSTR IDC_APPSTARTING = reinterpret_cast<LPCTSTR>(std::uintptr_t{32650});
inline const LPCTSTR IDC_HELP = reinterpret_cast<LPCTSTR>(std::uintptr_t{32651});

// A standard cursor (instance null) or one registered under a name with platform::RegisterCursor.
// Unknown names give null.
HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// A monochrome cursor from AND and XOR masks (rows padded to 16 bits), as Win32 CreateCursor.
HCURSOR CreateCursor(HINSTANCE instance, int xHot, int yHot, int width, int height, const void* andMask,
                     const void* xorMask);
BOOL DestroyCursor(HCURSOR cursor);

namespace platform {
// A colour cursor from a bitmap; pixels of the bitmap equal to transparent are see-through.
HCURSOR CreateCursorFromBitmap(const CBitmap& bitmap, COLORREF transparent, int xHot, int yHot);
// Makes a cursor loadable by name (LoadCursor(AfxGetInstanceHandle(), "IDC_RIGHTARROW")).
void RegisterCursor(const std::string& name, HCURSOR cursor);
void BeginWaitCursor();
void EndWaitCursor();
bool IsWaitCursorShown();
// The standard shape a cursor stands for (the IDC_ number), or 0 for a drawn cursor.
int CursorShape(HCURSOR cursor);
}  // namespace platform
