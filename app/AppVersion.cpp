// The program version from the version resource of the program file, and its captions.
#include <cctype>
#include <cstdlib>
#include <vector>

#include "app/KelmoraApp.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "platform/Version.h"

namespace {

// One decimal field of "2, 5, 14, 2": leading blanks, then digits up to the comma or the end.
bool ParseField(const std::string& text, size_t& pos, int& value) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    // The start is kept in front of the sign so that the conversion sees it, while digits is taken
    // behind the sign so that a lone "-" counts as no number.
    size_t start = pos;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) ++pos;
    size_t digits = pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
    // Nine digits at most, since 999999999 still fits an int and a ten-digit number may not.
    if (pos == digits || pos - digits > 9) return false;
    value = std::atoi(text.substr(start, pos - start).c_str());
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    // Stepping over the comma leaves pos at the next field. The end of the text is accepted too,
    // but a further call then finds no digits and fails.
    if (pos < text.size()) {
        if (text[pos] != ',') return false;
        ++pos;
    }
    return true;
}

}  // namespace

// The three members change together or not at all: a missing file, a missing text or a bad field
// leaves them as they were. "2, 5, 14, 2" gives 2, 5 and 14, and the fourth field is not looked
// at.
void CKelmoraApp::ReadProgramVersion() {
    const std::string file = ProgramModuleName() + ".exe";
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
    if (size == 0) return;
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(file.c_str(), handle, size, block.data())) return;
    // Version texts are filed under a key for language and code page, so several keys are tried in
    // this order and the first one present wins.
    static const char* const kQueries[] = {
        "\\StringFileInfo\\040904E4\\FileVersion", "\\StringFileInfo\\04090000\\FileVersion",
        "\\StringFileInfo\\040904B0\\FileVersion", "\\StringFileInfo\\080904E4\\FileVersion",
        "\\StringFileInfo\\08090000\\FileVersion", "\\StringFileInfo\\080904B0\\FileVersion",
    };
    std::string text;
    for (const char* query : kQueries) {
        void* value = nullptr;
        UINT length = 0;
        if (VerQueryValueA(block.data(), query, &value, &length) && value) {
            // The value lies inside block, so the text is copied out of it.
            text = static_cast<const char*>(value);
            break;
        }
    }
    if (text.empty()) return;
    int fields[3] = {0, 0, 0};
    size_t pos = 0;
    for (int& field : fields)
        if (!ParseField(text, pos, field)) return;
    m_versionMajor = fields[0];
    m_versionMinor = fields[1];
    m_versionBuild = fields[2];
}

std::string CKelmoraApp::GetVersionText(bool longPrefix, bool withBuild) const {
    // The prefix comes first in both formats, so a translated format must take a string and then
    // two integers, or three with the build number.
    const char* prefix = theLanguageTable.GetText(longPrefix ? kTextVersionLong : kTextVersionShort);
    std::string text =
        withBuild ? FormatText(theLanguageTable.GetText(kTextVersionFormatFull), prefix, m_versionMajor, m_versionMinor,
                               m_versionBuild)
                  : FormatText(theLanguageTable.GetText(kTextVersionFormat), prefix, m_versionMajor, m_versionMinor);
    return text + theLanguageTable.GetText(kTextVersionSuffix);
}
