// The one reader of numbers in a radio's reply text, used by every reply section that reads one.
//
// The rule: from an offset, over at most `width` characters (0: to the reply's end), blanks are skipped,
// then one optional sign ("+" or "-"), then decimal digits up to the first character that is not one; no
// digits read as 0. The value is held to an eleven-digit field (a frequency in hertz, the longest number a
// radio sends); ReplyInt, for levels, menus and settings, holds it to six digits, so that a malformed long
// field overflows neither the reading nor a scaling applied to it.
#pragma once

inline constexpr long long kReplyNumberLimit = 99999999999LL;
inline constexpr int kReplyIntLimit = 999999;

long long ReplyNumber(const char* text, int len, int from, int width = 0);
int ReplyInt(const char* text, int len, int from, int width = 0);
