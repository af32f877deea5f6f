// The program's version text: the window title shows it and both logs start with it.
#pragma once

inline constexpr char kVersionText[] = "V4.55   ";
