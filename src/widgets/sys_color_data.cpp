/*
 * Fills one global record during static initialisation and owns its five brushes until the
 * destructor deletes them. UpdateSysColors renews the colours and their three brushes together,
 * whereas the letter height waits for the first LetterHeight call and is then kept.
 */
#include "widgets/sys_color_data.h"

SysColorData g_syscolordata;

SysColorData::SysColorData() {
    cxVScroll = GetSystemMetrics(SM_CXVSCROLL);
    cyHScroll = GetSystemMetrics(SM_CYHSCROLL);
    cxIcon = GetSystemMetrics(SM_CXICON);
    cyIcon = GetSystemMetrics(SM_CYICON);
    cxPixelsPerInch = 96;
    cyPixelsPerInch = 96;
    hbrSilver = ::CreateSolidBrush(RGB(192, 192, 192));
    hbrGrey = ::CreateSolidBrush(RGB(128, 128, 128));
    UpdateSysColors();
}

SysColorData::~SysColorData() {
    for (HBRUSH* b : {&hbrSilver, &hbrGrey, &hbrBtnFace, &hbrBtnShadow, &hbrBtnHilite}) {
        if (*b) ::DeleteObject(*b);
        *b = nullptr;
    }
}

void SysColorData::UpdateSysColors() {
    clrBtnFace = GetSysColor(COLOR_BTNFACE);
    clrBtnShadow = GetSysColor(COLOR_BTNSHADOW);
    clrBtnHilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    clrBtnText = GetSysColor(COLOR_BTNTEXT);
    clrWindowFrame = GetSysColor(COLOR_WINDOWFRAME);
    // When the constructor calls this, the handles are still null and nothing is deleted. A later
    // call deletes the old brushes, so a handle copied earlier must not be used after it.
    for (HBRUSH* b : {&hbrBtnHilite, &hbrBtnFace, &hbrBtnShadow})
        if (*b) ::DeleteObject(*b);
    hbrBtnHilite = ::CreateSolidBrush(clrBtnHilite);
    hbrBtnFace = ::CreateSolidBrush(clrBtnFace);
    hbrBtnShadow = ::CreateSolidBrush(clrBtnShadow);
}

int SysColorData::LetterHeight() {
    // Zero means not measured yet.
    if (cySysFont == 0) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectStockObject(DEFAULT_GUI_FONT);
        cySysFont = dc.GetTextExtent("M").cy;
    }
    return cySysFont;
}
