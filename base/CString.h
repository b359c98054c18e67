/*
 * Wraps a std::string in an interface that takes C strings and int positions. Null pointers are
 * read as empty text and negative lengths as zero, so callers need not test for them first. The
 * one data member is m_s; the operators work on it directly, and the longer searches and edits are
 * defined out of line. Lengths and indexes count bytes, not characters.
 */
#pragma once
// The class library's string, over std::string. Text is bytes (UTF-8 inside the program).
#include <cstring>
#include <string>

#include "base/TextFormat.h"

class CString {
public:
    CString() = default;
    CString(const char* s) : m_s(s ? s : "") {}
    // Copies exactly n bytes without looking for a terminator, so s must have that many readable.
    CString(const char* s, int n) : m_s(s ? std::string(s, static_cast<size_t>(n < 0 ? 0 : n)) : std::string()) {}
    CString(const std::string& s) : m_s(s) {}
    CString(std::string&& s) : m_s(std::move(s)) {}
    CString(char c, int repeat = 1) : m_s(static_cast<size_t>(repeat < 0 ? 0 : repeat), c) {}

    // The pointer belongs to m_s and is good only until the string is next changed or destroyed.
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    std::string& str() { return m_s; }

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    // An index out of range reads as '\0', and SetAt ignores one, so loops may look one past the
    // end.
    char GetAt(int i) const { return (i >= 0 && i < GetLength()) ? m_s[static_cast<size_t>(i)] : '\0'; }
    void SetAt(int i, char c) {
        if (i >= 0 && i < GetLength()) m_s[static_cast<size_t>(i)] = c;
    }
    char operator[](int i) const { return GetAt(i); }

    CString& operator=(const char* s) {
        m_s = s ? s : "";
        return *this;
    }
    CString& operator=(const std::string& s) {
        m_s = s;
        return *this;
    }
    CString& operator+=(const CString& s) {
        m_s += s.m_s;
        return *this;
    }
    CString& operator+=(const char* s) {
        if (s) m_s += s;
        return *this;
    }
    CString& operator+=(const std::string& s) {
        m_s += s;
        return *this;
    }
    CString& operator+=(char c) {
        m_s += c;
        return *this;
    }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_s); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }

    // Stops at the first zero byte, while operator== between two strings compares their full
    // lengths.
    int Compare(const char* s) const { return std::strcmp(m_s.c_str(), s ? s : ""); }
    int CompareNoCase(const char* s) const;

    CString Left(int n) const;
    CString Right(int n) const;
    CString Mid(int first) const;
    CString Mid(int first, int n) const;
    int Find(char c, int start = 0) const;
    int Find(const char* s, int start = 0) const;
    int ReverseFind(char c) const;
    CString& MakeLower();
    CString& MakeUpper();
    CString& TrimLeft();
    CString& TrimRight();
    // The right end goes first, so TrimLeft has fewer bytes to move; text that is all blanks is
    // already empty by then.
    CString& Trim() {
        TrimRight();
        return TrimLeft();
    }
    int Replace(const char* from, const char* to);

    // printf-style, checked against the argument types (see TextFormat.h).
    template <class... Args>
    void Format(const char* fmt, const Args&... args) {
        // The old text is replaced only after FormatText returns, so this string may be one of its
        // own arguments.
        m_s = FormatText(fmt, args...);
    }

private:
    std::string m_s;
};
