/*
 * Routes typed characters by the field's control id. Digit cells store the character in g_digitkey
 * before sending their command, because the send is synchronous and the owner's handler runs
 * before OnChar returns. Other fields edit normally, apart from Enter and the multiplier letters.
 * A handler run by a notification may destroy the field, so the window is tested before it is used
 * again.
 */
#include "widgets/numeric_edit.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "core/trace_log.h"
#include "memories/memories.h"
#include "platform/strprintf.h"

int g_digitkey = 0;

namespace {

void NotifyParent(CWnd* edit) {
    GiveFocusToParent(edit);
    if (!IsWindow(edit)) return;
    if (CWnd* parent = edit->GetParent())
        parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(edit->GetDlgCtrlID()), 0);
}

void SendDigit(CWnd* edit, UINT nChar, const char* trace, int command) {
    WriteTrace(trace);
    g_digitkey = static_cast<int>(nChar);
    if (CWnd* owner = edit->GetOwner()) owner->SendMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
}

}  // namespace

void CNumericEdit::ShowValue(double value) {
    // 1500 is shown as "1.500 K" and 250 as "250".
    SetWindowText(value >= 1000 ? strprintf("%01.3f K", value / 1000) : strprintf("%01.0f", value));
}

void CNumericEdit::OnChar(UINT nChar, UINT repCnt, UINT flags) {
    WriteTrace(strprintf("cnum key digit %d", static_cast<int>(nChar)));
    const int id = GetDlgCtrlID();
    if (id >= ID_VFOA_DIGIT_FIRST && id <= ID_VFOA_DIGIT_LAST) {
        SendDigit(this, nChar, "key vfoadigi1", ID_VFOA_DIGIT_KEY);
        return;
    }
    if (id >= ID_VFOB_DIGIT_FIRST && id <= ID_VFOB_DIGIT_LAST) {
        SendDigit(this, nChar, "key vfobdigi1", ID_VFOB_DIGIT_KEY);
        return;
    }
    if (nChar == 13) {
        NotifyParent(this);
        if (IsWindow(this)) CEdit::OnChar(nChar, repCnt, flags);
        return;
    }
    // isalpha is defined only for unsigned char values and EOF, so larger character codes go
    // straight to the base class.
    if (nChar < 128 && std::isalpha(static_cast<int>(nChar))) {
        float factor = 0;
        if (nChar == 'k' || nChar == 'K') factor = 1000.0f;
        if (nChar == 'm' || nChar == 'M') factor = 1000000.0f;
        if (factor != 0) {
            // Single precision, as the field has always computed it.
            double typed = std::atof(GetWindowTextString().c_str());
            // The negated comparison also catches NaN, for which <= is false. An entry such as
            // 1e39 becomes 0 as well, which keeps the cast to float within range.
            if (!(std::fabs(typed) <= FLT_MAX)) typed = 0;  // beyond a float: no number the field can show
            const float product = static_cast<float>(typed) * factor;
            // The letter itself is not inserted: k after 2.5 shows "2.500 K". atof stops at the
            // space, so a second k reads 2.500 and gives 2500 again.
            ShowValue(product);
            NotifyParent(this);
            return;
        }
    }
    CEdit::OnChar(nChar, repCnt, flags);
}

void CSpecialEdit::OnChar(UINT nChar, UINT repCnt, UINT flags) {
    if (nChar == 13) {
        NotifyParent(this);
        if (!IsWindow(this)) return;
    }
    CEdit::OnChar(nChar, repCnt, flags);
}
