// Settings save: the exit save's later stages. SaveOper, the first stage, is declared in main_win.h.
#pragma once

#include <string>

void SaveOper2();
void SaveOper3(const std::string& path);
