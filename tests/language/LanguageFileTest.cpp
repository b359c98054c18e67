// The English language file that ships with the program and the table of named text ids agree:
// every name has its text, every text has a name (or is listed as fetched by no code), and the
// code fetches by name, so no id it uses can be missing from the table.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "tests/support/TestLanguage.h"

namespace fs = std::filesystem;

namespace {

// Texts of the language file that no code fetches. They stay so that the translations keep the
// same ids; a code path that starts fetching one names it in the table and drops it from here.
const std::set<int> kNotFetched = {
    700004,  // "Vertical pathway hydraulics": no justification group uses it
    700028,  // "Source depletion": no justification group uses it
    800033,  // "Mineral layer thickness (m)": the model report prints the liner's thickness
};

const char* const kSourceFolders[] = {"kbase",     "language", "model",   "engine", "platform",
                                      "resources", "dialogs",  "results", "app",    "run"};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Loads the shipped English file the way the program does.
class EnglishFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder.WriteFile("Info/English.txt", ReadFile(EnglishLanguageFile()));
        m_folder.WriteFile("Info/langs.txt", "\"English\" \"English.txt\"\n");
        ASSERT_TRUE(m_table.Load("English"));
    }
    TestProgramFolder m_folder;
    CLanguageTable m_table;
};

// The code of a source file with its comments and its string and character literals blanked, so
// that only what compiles is searched.
std::string CodeOnly(const std::string& text) {
    std::string out = text;
    size_t i = 0;
    while (i < out.size()) {
        if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            size_t end = out.find("*/", i + 2);
            end = end == std::string::npos ? out.size() : end + 2;
            for (; i < end; ++i)
                if (out[i] != '\n') out[i] = ' ';
        } else if (out[i] == '"' || out[i] == '\'') {
            // A digit separator (1'000) is no character literal.
            if (out[i] == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(out[i - 1]))) {
                ++i;
                continue;
            }
            char quote = out[i++];
            while (i < out.size() && out[i] != quote && out[i] != '\n') {
                if (out[i] == '\\') out[i++] = ' ';
                if (i < out.size()) out[i++] = ' ';
            }
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

// Each program source file (not the table itself), by its path under the source tree.
std::map<std::string, std::string> ProgramSources() {
    std::map<std::string, std::string> sources;
    for (const char* dir : kSourceFolders) {
        fs::path root = fs::path(KELMORA_SOURCE_DIR) / dir;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            auto ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            if (entry.path().filename() == "TextIds.h") continue;
            sources[fs::relative(entry.path(), KELMORA_SOURCE_DIR).string()] = CodeOnly(ReadFile(entry.path()));
        }
    }
    return sources;
}

}  // namespace

TEST_F(EnglishFile, HoldsTheTextOfEveryName) {
    for (const auto& t : kTextIds) EXPECT_TRUE(m_table.Has(t.id)) << t.name << " (" << t.id << ") has no text";
}

TEST_F(EnglishFile, NamesEveryTextOrListsItAsNotFetched) {
    std::set<int> named;
    for (const auto& t : kTextIds) named.insert(t.id);
    for (const auto& [id, text] : m_table.m_texts)
        EXPECT_TRUE(named.count(id) != 0 || kNotFetched.count(id) != 0)
            << "text " << id << " \"" << text << "\" has no name in language/TextIds.inc";
    for (int id : kNotFetched) {
        EXPECT_TRUE(m_table.Has(id)) << "text " << id << " is listed as not fetched but is not in the file";
        EXPECT_EQ(named.count(id), 0u) << "text " << id << " is named, so it is fetched";
    }
}

TEST(TextIdTable, GivesEachTextOneName) {
    std::map<int, std::string> byId;
    std::set<std::string> names;
    for (const auto& t : kTextIds) {
        auto [at, fresh] = byId.emplace(t.id, t.name);
        EXPECT_TRUE(fresh) << t.id << " is named both " << at->second << " and " << t.name;
        EXPECT_TRUE(names.insert(t.name).second) << t.name << " names two texts";
    }
}

// A name nobody uses is a text no code fetches: it belongs in kNotFetched, not in the table.
TEST(TextIdTable, NamesOnlyTextsTheCodeFetches) {
    std::string all;
    for (const auto& [path, code] : ProgramSources()) all += code + "\n";
    std::set<std::string> words;
    static const std::regex word(R"([A-Za-z_]\w*)");
    for (auto it = std::sregex_iterator(all.begin(), all.end(), word); it != std::sregex_iterator(); ++it)
        words.insert(it->str());
    for (const auto& t : kTextIds) EXPECT_TRUE(words.count(t.name)) << t.name << " (" << t.id << ") is used nowhere";
}

// An id written as a number is one the table cannot see: the code must use its name.
TEST_F(EnglishFile, IsFetchedByNameOnly) {
    static const std::regex number(R"([A-Za-z_]\w*|[0-9][\w.]*)");
    static const std::regex fetch(R"((GetText|Lookup|LangText|TextOf|Text|SetCaption)\s*\(\s*(\d{5,7})\s*[,)])");
    for (const auto& [path, code] : ProgramSources()) {
        for (auto it = std::sregex_iterator(code.begin(), code.end(), fetch); it != std::sregex_iterator(); ++it)
            ADD_FAILURE() << path << ": text " << (*it)[2] << " fetched by number";
        for (auto it = std::sregex_iterator(code.begin(), code.end(), number); it != std::sregex_iterator(); ++it) {
            const std::string token = it->str();
            if (token.size() != 6 || token.find_first_not_of("0123456789") != std::string::npos) continue;
            if (m_table.Has(std::stoi(token))) ADD_FAILURE() << path << ": text id " << token << " written as a number";
        }
    }
}

TEST(EnglishLanguageFile, IsListedInTheShippedLanguageList) {
    std::ifstream list(std::string(KELMORA_SOURCE_DIR) + "/Info/langs.txt");
    std::stringstream content;
    content << list.rdbuf();
    EXPECT_NE(content.str().find("\"English\" \"English.txt\""), std::string::npos);
}

TEST(TestLanguage, MapsIdsToRecognisableTexts) {
    InstallTestLanguage();
    EXPECT_STREQ(theLanguageTable.GetText(kTextButtonOk), "T200001");
}
