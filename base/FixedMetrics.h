#pragma once
// Font metrics that need no font engine: every character as wide as half the cell. The recording
// device measures with them so that report tests know every position in advance.
#include <string>

#include "base/GdiObjects.h"

namespace fixedmetrics {

// Cell height: a positive font height is the cell, a negative one the character height, which
// is taken as 87 % of the cell; 0 means the 16-pixel default.
inline int CellHeight(const LOGFONT& f) {
    if (f.lfHeight > 0) return f.lfHeight;
    if (f.lfHeight < 0) return (-f.lfHeight * 115 + 50) / 100;
    return 16;
}

inline int CharWidth(const LOGFONT& f) {
    const int w = CellHeight(f) / 2;
    return w > 0 ? w : 1;
}

// Characters of UTF-8 text.
inline int CharCount(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

inline CSize Extent(const std::string& text, const LOGFONT& f) {
    return CSize(CharCount(text) * CharWidth(f), CellHeight(f));
}

inline TEXTMETRIC Metrics(const LOGFONT& f) {
    TEXTMETRIC tm;
    tm.tmHeight = CellHeight(f);
    tm.tmAscent = tm.tmHeight * 4 / 5;
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmInternalLeading = tm.tmHeight - (tm.tmHeight * 87 + 50) / 100;
    tm.tmAveCharWidth = CharWidth(f);
    tm.tmMaxCharWidth = CharWidth(f);
    tm.tmWeight = f.lfWeight;
    return tm;
}

}  // namespace fixedmetrics
