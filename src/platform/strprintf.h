// printf-style formatting into std::string; the one formatting helper of the program.
#pragma once

#include <cstdarg>
#include <string>

std::string strprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vstrprintf(const char* fmt, va_list ap);
