// Settings save: the exit save's later stages and the one key written at once. SaveOper, the first stage,
// is declared in main_win.h.
#pragma once

#include <string>

void SaveOper2();
void SaveOper3(const std::string& path);
// Writes "MEMORY CRASH" straight into the settings file of the working directory.
void SetMemoryCrash(int n);
