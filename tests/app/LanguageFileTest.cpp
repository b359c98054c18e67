// The English language file that ships with the program holds every text the code fetches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "language/LanguageTable.h"
#include "tests/support/TestLanguage.h"

namespace fs = std::filesystem;

namespace {

// Ids the code fetches: literal ids in GetText/Lookup calls, and the ids declared in
// "text ids:" comments (single ids and ranges a-b) beside code that computes them.
std::set<int> IdsInSources() {
    std::set<int> ids;
    // The digits must be followed by a comma or a closing bracket, so a computed id such as
    // GetText(200000 + i) does not match and needs a "text ids:" comment beside it.
    static const std::regex call(R"((GetText|Lookup|LangText|TextOf|Text)\s*\(\s*(\d{5,7})\s*[,)])");
    static const std::regex marker(R"(text ids:([0-9 ,\-]+))");
    static const std::regex item(R"((\d{5,7})(\s*-\s*(\d{5,7}))?)");
    for (const char* dir : {"model", "engine", "app", "dialogs", "results", "platform"}) {
        fs::path root = fs::path(KELMORA_SOURCE_DIR) / dir;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            auto ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream content;
            content << in.rdbuf();
            std::string text = content.str();
            // The iterator keeps pointers into the string it searches, so text, and list below,
            // have to be named variables that outlive their loops.
            for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it)
                ids.insert(std::stoi((*it)[2].str()));
            for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator();
                 ++it) {
                std::string list = (*it)[1].str();
                for (auto jt = std::sregex_iterator(list.begin(), list.end(), item); jt != std::sregex_iterator();
                     ++jt) {
                    int first = std::stoi((*jt)[1].str());
                    // Group 3 is matched only for a range. Both ends count: "211000-211003" adds
                    // four ids, while a single id is a range of one.
                    int last = (*jt)[3].matched ? std::stoi((*jt)[3].str()) : first;
                    for (int id = first; id <= last; ++id) ids.insert(id);
                }
            }
        }
    }
    return ids;
}

}  // namespace

// The shipped file is copied into a temporary program folder with a list naming it, so it is read
// by the same Load the program uses. A local table leaves the global one alone, and EXPECT in the
// loop reports every missing id in one run.
TEST(EnglishLanguageFile, HoldsEveryIdTheCodeFetches) {
    TestProgramFolder folder;
    std::ifstream english(EnglishLanguageFile(), std::ios::binary);
    std::stringstream content;
    content << english.rdbuf();
    folder.WriteFile("Info/English.txt", content.str());
    folder.WriteFile("Info/langs.txt", "\"English\" \"English.txt\"\n");
    CLanguageTable table;
    ASSERT_TRUE(table.Load("English"));
    for (int id : IdsInSources()) EXPECT_TRUE(table.Has(id)) << "missing text id " << id;
}

// This reads the list in the source tree, not one written by a test. If it cannot be opened the
// content is empty and the check fails.
TEST(EnglishLanguageFile, IsListedInTheShippedLanguageList) {
    std::ifstream list(std::string(KELMORA_SOURCE_DIR) + "/Info/langs.txt");
    std::stringstream content;
    content << list.rdbuf();
    EXPECT_NE(content.str().find("\"English\" \"English.txt\""), std::string::npos);
}

// Other tests rely on this mapping when they expect texts such as "T200001".
TEST(TestLanguage, MapsIdsToRecognisableTexts) {
    InstallTestLanguage();
    EXPECT_STREQ(theLanguageTable.GetText(200001), "T200001");
}
