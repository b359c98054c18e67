/*
 * Finds the language file listed under a display name and loads its numbered texts for lookup by
 * id. A line of the list holds two quoted fields, display name and file name; a line of a language
 * file holds a number and one quoted text. Load has to succeed before a lookup can, and an id the
 * table lacks raises an exception instead of giving an empty text.
 */
#include "language/LanguageTable.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "base/Exception.h"
#include "base/ProgramFolder.h"
#include "base/TextLines.h"

CLanguageTable theLanguageTable;

namespace {

// Text between the n-th and (n+1)-th double quote (n counted from 0 in pairs), if both exist.
bool QuotedField(const std::string& line, int pair, std::string& out) {
    size_t pos = 0;
    // Each round steps over one complete quoted pair. On the line "English" "en.txt", pair 0 gives
    // English; for pair 1 the search resumes after the second quote and gives en.txt.
    for (int skip = 0; skip < pair; ++skip) {
        size_t open = line.find('"', pos);
        if (open == std::string::npos) return false;
        size_t close = line.find('"', open + 1);
        if (close == std::string::npos) return false;
        pos = close + 1;
    }
    size_t open = line.find('"', pos);
    if (open == std::string::npos) return false;
    size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return false;
    out = line.substr(open + 1, close - open - 1);
    return true;
}

// Parses one language-file line into id and text; false for a malformed line.
bool ParseTextLine(const std::string& line, int& id, std::string& text) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const char* start = line.c_str() + i;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(start, &end, 10);
    // A long can be wider than an int, so the range is tested before the cast below. A line that
    // does not begin with a number also ends here.
    if (end == start || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    size_t after = static_cast<size_t>(end - line.c_str());
    size_t limit = std::min(line.size(), after + 99999);
    size_t quote = line.find('"', after);
    if (quote == std::string::npos || quote >= limit) return false;
    size_t close = line.find('"', quote + 1);
    // A text without its closing quote runs to the end of the line, where QuotedField would reject
    // it.
    text = close == std::string::npos ? line.substr(quote + 1) : line.substr(quote + 1, close - quote - 1);
    id = static_cast<int>(value);
    return true;
}

}  // namespace

std::string LanguageListPath() { return GetProgramFolder() + "/Info/langs.txt"; }

bool FindLanguageFile(std::string name, std::string& path) {
    std::string listPath = LanguageListPath();
    std::ifstream list(listPath, std::ios::binary);
    if (!list) return false;
    std::string line;
    while (ReadTextLine(list, line)) {
        if (!line.empty() && line[0] == '#') continue;
        std::string display, file;
        // The name has to match exactly, case included. The first match that also has a file field
        // wins; without one, path stays as the caller passed it.
        if (!QuotedField(line, 0, display) || display != name) continue;
        if (!QuotedField(line, 1, file)) continue;
        path = listPath.substr(0, listPath.size() - std::string("langs.txt").size()) + file;
        return true;
    }
    return false;
}

bool CLanguageTable::Load(const std::string& name) {
    m_name = name;
    std::string path;
    // An unlisted language falls back to English, while m_name keeps the name asked for. If
    // English is not listed either, path stays empty, no file is opened and the test below throws.
    if (!FindLanguageFile(name, path)) FindLanguageFile("English", path);
    std::ifstream file;
    if (!path.empty()) file.open(path, std::ios::binary);
    if (!file.is_open()) throw _Exception(true, "Cannot find language file for " + name);
    std::map<int, std::string> texts;
    std::string line;
    while (ReadTextLine(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        int id;
        std::string text;
        // A malformed line is skipped, and of two lines with the same id the later one counts.
        if (ParseTextLine(line, id, text)) texts[id] = std::move(text);
    }
    // Replaced only after the whole file is read, so a Load that finds no file leaves the earlier
    // texts in place.
    m_texts = std::move(texts);
    return true;
}

const std::string& CLanguageTable::Lookup(int id) const {
    auto it = m_texts.find(id);
    if (it == m_texts.end()) throw _Exception(true, "Corrupt data for the following language: " + m_name);
    return it->second;
}

// The pointer leads into the table's own string, so it must not be kept across a Load, which
// replaces the texts.
const char* CLanguageTable::GetText(int id) const { return Lookup(id).c_str(); }

bool CLanguageTable::GetLanguages(std::vector<std::string>& names) const {
    std::string listPath = LanguageListPath();
    std::ifstream list(listPath, std::ios::binary);
    if (!list) throw _Exception(true, "Error reading file " + listPath + ". Cannot display available languages");
    std::string line;
    while (ReadTextLine(list, line)) {
        if (!line.empty() && line[0] == '#') continue;
        std::string display;
        if (QuotedField(line, 0, display)) names.push_back(display);
    }
    return true;
}
