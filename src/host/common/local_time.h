// The local time now as text.
#pragma once

#include <ctime>
#include <string>

// In strftime's `format` (at most 31 characters), by default "YYYY-MM-DD HH:MM:SS".
inline std::string local_time_text(const char* format = "%Y-%m-%d %H:%M:%S") {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}
