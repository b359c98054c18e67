/*
 * Does the searching, slicing, trimming, case and replacing work on the byte string in m_s.
 * Positions and counts are byte offsets: slices clamp them into range, searches answer -1. Case
 * changes touch ASCII letters only, so the bytes of a multi-byte UTF-8 character pass through
 * unchanged.
 */
#include "base/CString.h"

#include <algorithm>

namespace {
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
}  // namespace

// Compares lower-cased bytes as unsigned, so bytes from 128 up sort after ASCII. Null counts as
// empty text.
int CString::CompareNoCase(const char* s) const {
    const char* a = m_s.c_str();
    const char* b = s ? s : "";
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(LowerAscii(*a));
        unsigned char y = static_cast<unsigned char>(LowerAscii(*b));
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
}

CString CString::Left(int n) const {
    n = std::clamp(n, 0, GetLength());
    return CString(m_s.substr(0, static_cast<size_t>(n)));
}

CString CString::Right(int n) const {
    n = std::clamp(n, 0, GetLength());
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(n)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// The start is clamped first because the room left for n depends on it: on "abcdef", Mid(4, 10)
// cuts n to 2 and gives "ef".
CString CString::Mid(int first, int n) const {
    first = std::clamp(first, 0, GetLength());
    n = std::clamp(n, 0, GetLength() - first);
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(n)));
}

int CString::Find(char c, int start) const {
    if (start < 0 || start >= GetLength()) return -1;
    auto p = m_s.find(c, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

// Unlike the character search, start may equal the length, where an empty s is still found.
int CString::Find(const char* s, int start) const {
    if (!s || start < 0 || start > GetLength()) return -1;
    auto p = m_s.find(s, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char c) const {
    auto p = m_s.rfind(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

CString& CString::MakeLower() {
    std::transform(m_s.begin(), m_s.end(), m_s.begin(), LowerAscii);
    return *this;
}

CString& CString::MakeUpper() {
    std::transform(m_s.begin(), m_s.end(), m_s.begin(), UpperAscii);
    return *this;
}

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_s.size() && IsBlank(m_s[i])) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    while (!m_s.empty() && IsBlank(m_s.back())) m_s.pop_back();
    return *this;
}

// The search resumes behind the inserted text, so replacing "a" with "aa" ends. An empty from is
// refused, as it would match everywhere.
int CString::Replace(const char* from, const char* to) {
    if (!from || !*from) return 0;
    std::string f(from), t(to ? to : "");
    int count = 0;
    for (size_t p = m_s.find(f); p != std::string::npos; p = m_s.find(f, p + t.size())) {
        m_s.replace(p, f.size(), t);
        ++count;
    }
    return count;
}
