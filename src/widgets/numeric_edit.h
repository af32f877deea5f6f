// CNumericEdit: the digit cells of the VFO readouts (ids 5155-5162 VFO A, 5164-5171 VFO B), where every key
// goes to the panel's direct entry (g_digitkey, then WM_COMMAND 5163 or 5172 to the owner) and the cell's
// text stays as it is; and plain numeric fields, where k/K and m/M multiply the typed number by 1000 or
// 1,000,000 and Enter reports the field to its parent (WM_COMMAND own id).
// CSpecialEdit: an edit field that reports Enter to its parent (WM_COMMAND own id).
#pragma once

#include "platform/controls.h"

// The character code of the last key typed into a VFO digit cell; the panel reads it and sets it to 0.
extern int g_digitkey;

inline constexpr int ID_VFOA_DIGIT_FIRST = 5155;
inline constexpr int ID_VFOA_DIGIT_LAST = 5162;
inline constexpr int ID_VFOA_DIGIT_KEY = 5163;
inline constexpr int ID_VFOB_DIGIT_FIRST = 5164;
inline constexpr int ID_VFOB_DIGIT_LAST = 5171;
inline constexpr int ID_VFOB_DIGIT_KEY = 5172;

class CNumericEdit : public CEdit {
  public:
    // From 1000 on "%01.3f K" of the value / 1000, below 1000 "%01.0f".
    void ShowValue(double value);

  protected:
    void OnChar(UINT nChar, UINT repCnt, UINT flags) override;
};

class CSpecialEdit : public CEdit {
  protected:
    void OnChar(UINT nChar, UINT repCnt, UINT flags) override;
};
