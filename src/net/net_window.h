// The window that receives the network radio's socket notices and the link's own timers.
#pragma once

#include "platform/wnd.h"

inline constexpr UINT WM_SOCK_FLEX_CONNECT = WM_USER + 5112;
inline constexpr UINT WM_SOCK_FLEX_READ = WM_USER + 5113;
inline constexpr UINT WM_SOCK_METER = WM_USER + 5114;
inline constexpr UINT WM_SOCK_DISCOVERY = WM_USER + 5118;

// Timers on the network window (not the main window).
// Split on: the new VFO B slice is created this long after the old one was removed.
inline constexpr UINT_PTR kNetSplitSliceTimer = 3;
void SplitSliceTimer();

// Created on first use; lives for the rest of the run.
CWnd* NetWindow();
// The link's timer branch.
void NetLinkTimer(UINT_PTR id);
// Closes the meter-stream socket (-1 afterwards) and forgets its bind address.
void CloseMeterSocket();
