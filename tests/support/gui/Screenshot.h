#pragma once
// Saves what a window shows as a PNG (works headless, on the offscreen platform too).
#include <string>

class CWnd;
bool SaveWindowImage(const CWnd& wnd, const std::string& pngPath);
