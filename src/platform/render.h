// Pictures of windows: any window with its children, as it shows on screen, rendered off-screen to a
// PNG file or to an image whose pixels can be read (for tests and for looking at).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/wintypes.h"

class CWnd;

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // row by row
    bool empty() const { return width <= 0 || height <= 0; }
    // CLR_INVALID (0xFFFFFFFF) outside the image.
    COLORREF at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
        return pixels[static_cast<size_t>(y) * width + x];
    }
};

// Paints what is pending and renders the window (outer rectangle, children included).
Image GrabWindow(CWnd* wnd);
// The client area only.
Image GrabClient(CWnd* wnd);
// The client area as the screen shows it now (what the toolkit last painted there; none while not shown).
Image GrabScreen(CWnd* wnd);
bool RenderWindowToPng(CWnd* wnd, const std::string& path);
Image LoadPng(const std::string& path);

// Calls `painted` each time the window's own widget begins to paint, for measuring how soon a change shows
// on the screen. A later call replaces the watcher; an empty function removes it.
void WatchPaints(CWnd* wnd, std::function<void()> painted);

}  // namespace platform
