/*
 * Gives a test its own program folder on disk and fills it with the English texts and a language
 * derived from them. TestProgramFolder redirects the global program folder while it lives and
 * restores the former one when destroyed. InstallTestLanguage keeps one such folder in a static,
 * writes the files into it and then loads the language table.
 */
#include "tests/support/TestLanguage.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "base/ProgramFolder.h"
#include "base/TextLines.h"
#include "language/LanguageTable.h"

namespace fs = std::filesystem;

TestProgramFolder::TestProgramFolder() {
    std::string pattern = (fs::temp_directory_path() / "kelmora-testXXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create test folder");
    m_path = pattern;
    fs::create_directories(Info());
    m_previous = GetProgramFolder();
    SetProgramFolder(m_path);
}

TestProgramFolder::~TestProgramFolder() {
    SetProgramFolder(m_previous);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

// Creates missing parent folders and replaces a file that is already there.
void TestProgramFolder::WriteFile(const std::string& relative, const std::string& content) const {
    fs::path p = fs::path(m_path) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
}

std::string EnglishLanguageFile() { return std::string(KELMORA_SOURCE_DIR) + "/Info/English.txt"; }

std::string MakeTestLanguageText() {
    std::ifstream in(EnglishLanguageFile(), std::ios::binary);
    std::ostringstream out;
    std::string line;
    static const std::regex entry(R"(^\s*(-?\d+)[^"]*"([^"]*))");
    static const std::regex conversion(R"(%[-+ #0]*(\*|\d+)?(\.\d+)?(hh|h|ll|l|L|z|j|t)?[diouxXeEfFgGaAcsp])");
    while (ReadTextLine(in, line)) {
        std::smatch m;
        // Blank lines, # lines and lines without an id and a quoted text are left out of the
        // result.
        if (line.empty() || line[0] == '#' || !std::regex_search(line, m, entry)) continue;
        std::string text = "T" + m[1].str();
        std::string english = m[2].str();
        for (auto it = std::sregex_iterator(english.begin(), english.end(), conversion); it != std::sregex_iterator();
             ++it)
            text += " " + it->str();
        out << m[1].str() << " \"" << text << "\"\n";
    }
    return out.str();
}

// The static keeps ownership, so the next call makes the pointer returned earlier invalid.
TestProgramFolder* InstallTestLanguage(const std::string& language) {
    // The program folder's own statics must exist before ours, so that ours is destroyed first.
    GetProgramFolder();
    static std::unique_ptr<TestProgramFolder> folder;
    // The old folder goes before the new one is made. Otherwise the new one would save the old
    // path as its previous folder, and the old destructor would then undo the new redirection.
    folder.reset();
    folder = std::make_unique<TestProgramFolder>();
    std::ifstream english(EnglishLanguageFile(), std::ios::binary);
    std::stringstream content;
    content << english.rdbuf();
    folder->WriteFile("Info/English.txt", content.str());
    folder->WriteFile("Info/Test.txt", MakeTestLanguageText());
    folder->WriteFile("Info/langs.txt", "\"English\" \"English.txt\"\n\"Test\" \"Test.txt\"\n");
    // Comes after the writes, so the language files are in place when the table loads.
    theLanguageTable.Load(language);
    return folder.get();
}
