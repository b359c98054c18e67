/*
 * Turns a file dialog request into a chosen path. DoModal packs the constructor's arguments and
 * m_ofn into a ModalRequest, hands it to the current modal handler and reads the answer back;
 * RunFileDialog, registered for this kind of request, answers one with a Qt dialog. The filter
 * string is converted on the way in, and the default extension is added on the way out. The name
 * getters cut their answers from the stored path, so they are empty until a run has ended in IDOK.
 */
#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "platform/ModalSeam.h"

namespace {

void RunFileDialog(ModalRequest& r) {
    QFileDialog dlg(ModalOwnerWidget());
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Saving needs AnyFile, because ExistingFile would refuse a name that is not on disk yet;
    // opening insists on an existing file only when the flag asks for it.
    dlg.setFileMode(r.open && (r.type & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!(r.type & OFN_OVERWRITEPROMPT)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    const std::string filter = CFileDialog::QtFilter(r.filter);
    if (!filter.empty()) dlg.setNameFilter(QString::fromStdString(filter));
    if (!r.caption.empty()) dlg.setWindowTitle(QString::fromUtf8(r.caption.c_str()));
    if (!r.text.empty()) {
        const QFileInfo initial(QString::fromUtf8(r.text.c_str()));
        // A folder that does not exist leaves the dialog's starting directory alone, but the file
        // name is still proposed.
        if (initial.dir().exists()) dlg.setDirectory(initial.absoluteDir());
        dlg.selectFile(initial.fileName());
    }
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
        r.result = IDOK;
        r.answerText = dlg.selectedFiles().first().toUtf8().toStdString();
    } else {
        r.result = IDCANCEL;
    }
}

// The constructor of this global registers the runner during static initialisation, so no caller
// has to do it.
struct Registration {
    Registration() { RegisterModalRunner(ModalKind::FileDialog, RunFileDialog); }
} g_registration;

// Strips spaces only, not tabs; a string of nothing but spaces becomes empty.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    const size_t b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : m_open(bOpenFileDialog != FALSE),
      m_defExt(lpszDefExt ? lpszDefExt : ""),
      m_initial(lpszFileName ? lpszFileName : ""),
      m_filter(lpszFilter ? lpszFilter : ""),
      m_parent(pParentWnd) {
    // DoModal reads the flags and the title from m_ofn when it runs, so they can be changed after
    // construction. The extension it adds comes from m_defExt, the copy taken here.
    m_ofn.Flags = dwFlags;
    m_ofn.lpstrDefExt = lpszDefExt;
}

INT_PTR CFileDialog::DoModal() {
    ModalRequest r;
    r.kind = ModalKind::FileDialog;
    r.open = m_open;
    r.text = m_initial;
    r.type = m_ofn.Flags;
    r.filter = m_filter;
    r.owner = m_parent;
    if (m_ofn.lpstrTitle) r.caption = m_ofn.lpstrTitle;
    // Cancel is the starting answer, so a handler that leaves the result untouched counts as
    // cancelled.
    r.result = IDCANCEL;
    CurrentModalHandler().Run(r);
    // IDOK without a path is treated as a cancel too. Clearing m_path keeps the getters from
    // returning the choice of an earlier run.
    if (r.result != IDOK || r.answerText.empty()) {
        m_path.clear();
        return IDCANCEL;
    }
    m_path = WithDefaultExtension(r.answerText, m_defExt);
    return IDOK;
}

CString CFileDialog::GetFileName() const {
    const size_t slash = m_path.find_last_of("/\\");
    return CString(slash == std::string::npos ? m_path : m_path.substr(slash + 1));
}

CString CFileDialog::GetFileExt() const {
    const std::string name = GetFileName().str();
    const size_t dot = name.find_last_of('.');
    return CString(dot == std::string::npos ? std::string() : name.substr(dot + 1));
}

// Cuts at the last dot only: "a.tar.gz" gives the title "a.tar" and the extension "gz".
CString CFileDialog::GetFileTitle() const {
    const std::string name = GetFileName().str();
    const size_t dot = name.find_last_of('.');
    return CString(dot == std::string::npos ? name : name.substr(0, dot));
}

// Splits at each '|' and then reads the parts in pairs. "Models|*.kmr; *.bak||" gives the parts
// "Models", "*.kmr; *.bak" and an empty one, and so the single pair ("Models", "*.kmr *.bak"). A
// last text without a pattern part is dropped.
std::vector<std::pair<std::string, std::string>> CFileDialog::ParseFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty()) break;  // the closing "||"
        std::string patterns;
        std::string p;
        // The added ';' ends the last pattern, so the loop needs no separate step for it.
        for (char c : parts[i + 1] + ";") {
            if (c == ';') {
                p = Trim(p);
                if (!p.empty()) patterns += (patterns.empty() ? "" : " ") + p;
                p.clear();
            } else {
                p += c;
            }
        }
        out.emplace_back(Trim(parts[i]), patterns);
    }
    return out;
}

std::string CFileDialog::QtFilter(const std::string& filter) {
    std::string out;
    for (const auto& [text, patterns] : ParseFilter(filter)) {
        if (!out.empty()) out += ";;";
        // A text that already names its patterns ("Models (*.kmr)") keeps them once.
        const size_t open = text.rfind('(');
        // "Models (*.kmr)" with the pattern "*.kmr" is cut back to "Models" and comes out as
        // "Models (*.kmr)", not with the brackets twice.
        const bool named = open != std::string::npos && !text.empty() && text.back() == ')';
        out += (named ? Trim(text.substr(0, open)) : text) + " (" + patterns + ")";
    }
    return out;
}

std::string CFileDialog::WithDefaultExtension(const std::string& path, const std::string& ext) {
    if (ext.empty() || path.empty()) return path;
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Any dot in the name counts as an extension, while dots in folder names do not: with "kmr",
    // "/a.b/part" becomes "/a.b/part.kmr" and "part.v2" stays as it is.
    if (name.empty() || name.find('.') != std::string::npos) return path;
    return path + "." + ext;
}
