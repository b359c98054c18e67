#pragma once
// The file dialog, through the modal seam. The filter is the class library's
// "text|pattern|text|pattern||" form (patterns separated by ';'); a name chosen without an
// extension gets the default one.
#include <string>
#include <vector>

#include "base/CString.h"
#include "platform/WinTypes.h"

inline constexpr DWORD OFN_READONLY = 0x1;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
inline constexpr DWORD OFN_HIDEREADONLY = 0x4;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x8;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;

struct OPENFILENAME {
    DWORD Flags = 0;
    const char* lpstrDefExt = nullptr;
    const char* lpstrTitle = nullptr;
};

class CWnd;

class CFileDialog {
public:
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK with a chosen path, or IDCANCEL.
    virtual INT_PTR DoModal();
    CString GetPathName() const { return CString(m_path); }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    OPENFILENAME m_ofn;

    // (text, patterns) pairs of a filter string; patterns as Qt writes them ("*.a *.b").
    static std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& filter);
    // The filter in Qt's form: "text (patterns);;...".
    static std::string QtFilter(const std::string& filter);
    // Adds the default extension to a name that has none.
    static std::string WithDefaultExtension(const std::string& path, const std::string& ext);

private:
    bool m_open;
    std::string m_defExt;
    std::string m_initial;
    std::string m_filter;
    std::string m_path;
    CWnd* m_parent;
};
