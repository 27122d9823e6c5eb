#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The core and the layouts speak UTF-8; Windows speaks UTF-16.
std::wstring Utf16(std::string_view text);
std::string Utf8(std::wstring_view text);

// The text of a window or control.
std::wstring WindowText(HWND window);
