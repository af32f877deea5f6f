// The shared system metrics, button colours and brushes from which the owner-drawn buttons paint their
// faces and edges. One program-wide record, built before the application starts; the colours are read once
// per run.
#pragma once

#include "platform/gdi.h"

class SysColorData {
  public:
    SysColorData();
    ~SysColorData();
    SysColorData(const SysColorData&) = delete;
    SysColorData& operator=(const SysColorData&) = delete;

    // Reads the five system colours and remakes the highlight, face and shadow brushes.
    void UpdateSysColors();
    // Height of "M" in the screen's default font, measured at the first call (fonts need the toolkit,
    // which does not exist yet when the record is built).
    int LetterHeight();

    int cxVScroll = 0;
    int cyHScroll = 0;
    int cxIcon = 0;
    int cyIcon = 0;
    int cxPixelsPerInch = 0;
    int cyPixelsPerInch = 0;
    int cySysFont = 0;
    HBRUSH hbrSilver = nullptr;  // RGB(192,192,192)
    HBRUSH hbrGrey = nullptr;    // RGB(128,128,128)
    HBRUSH hbrBtnHilite = nullptr;
    HBRUSH hbrBtnFace = nullptr;
    HBRUSH hbrBtnShadow = nullptr;
    COLORREF clrBtnFace = 0;
    COLORREF clrBtnShadow = 0;
    COLORREF clrBtnHilite = 0;
    COLORREF clrBtnText = 0;
    COLORREF clrWindowFrame = 0;
};

extern SysColorData g_syscolordata;
