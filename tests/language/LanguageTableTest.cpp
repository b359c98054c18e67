/*
 * Checks how the language table reads the list of languages and a language file, and what it does
 * when either is missing. The fixture writes a small program folder whose lines each try one rule
 * of the format, then loads English from it. The tests read texts back by id, switch languages, or
 * rewrite the list and load again. The list is read afresh at each load, so a rewritten one takes
 * effect on the same table.
 */
#include <gtest/gtest.h>

#include "base/Exception.h"
#include "language/LanguageTable.h"
#include "tests/support/TestLanguage.h"

namespace {

// Returns the message of the exception that f throws and checks that it is marked for showing. The
// fixed text returned otherwise equals none of the expected messages, so a call that doesn't throw
// fails the comparison.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const _Exception& e) {
        EXPECT_TRUE(e.show);
        return e.message;
    }
    return "(no exception)";
}

class LanguageTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A hash starts a comment only in the first column: Hidden is left out, while the line
        // with a blank before its hash lists a language. Words between or after the quoted parts
        // are ignored.
        m_folder.WriteFile("Info/langs.txt",
                           "# languages\r\n"
                           "\"English\" \"en.txt\"\r\n"
                           "#\"Hidden\" \"hidden.txt\"\n"
                           " #\"Blank hash\" \"de.txt\"\n"
                           "\"Deutsch\"  ignored \"de.txt\" trailing\n"
                           "\"Broken\"\n");
        // Five ids survive: 1, 2, 3, 4 and -7. The later line for 2 wins, an unclosed quote runs
        // to the end of the line, and an empty text still counts as present. A line without a
        // leading number or without a quote is dropped.
        m_folder.WriteFile("Info/en.txt",
                           "# comment\n"
                           "\n"
                           "1 \"one\"\r\n"
                           "2 \"first\"\n"
                           "2 \"second\" ignored after\n"
                           "  3 skipped words \"three\n"
                           "4 \"\"\n"
                           "  # 5 \"not a comment but no number\"\n"
                           "-7 \"negative\"\n"
                           "x \"no number\"\n"
                           "8 no quote at all\n");
        m_folder.WriteFile("Info/de.txt", "1 \"eins\"\n");
        m_table.Load("English");
    }

    TestProgramFolder m_folder;
    CLanguageTable m_table;
};

TEST_F(LanguageTableTest, LinesOfALanguageFile) {
    struct Case {
        int id;
        const char* text;
    };
    for (auto c : {Case{1, "one"}, Case{2, "second"}, Case{3, "three"}, Case{4, ""}, Case{-7, "negative"}})
        EXPECT_STREQ(m_table.GetText(c.id), c.text) << c.id;
    EXPECT_FALSE(m_table.Has(5));
    EXPECT_FALSE(m_table.Has(8));
    EXPECT_EQ(m_table.m_texts.size(), 5u);
}

TEST_F(LanguageTableTest, MissingIdThrowsWithTheLanguageName) {
    EXPECT_EQ(MessageOf([&] { m_table.GetText(99); }), "Corrupt data for the following language: English");
    EXPECT_EQ(MessageOf([&] { m_table.Lookup(99); }), "Corrupt data for the following language: English");
}

TEST_F(LanguageTableTest, LanguageChoice) {
    m_table.Load("Deutsch");
    EXPECT_STREQ(m_table.GetText(1), "eins");
    EXPECT_FALSE(m_table.Has(2));

    // Unlisted names and names differing in case fall back to English, keeping the asked name.
    for (const char* name : {"Klingon", "deutsch", "Hidden"}) {
        // Hidden takes this path too, since its line in the list is a comment.
        m_table.Load(name);
        EXPECT_STREQ(m_table.GetText(1), "one") << name;
        EXPECT_EQ(m_table.GetLanguageName(), name);
    }
    m_table.Load("Blank hash");
    EXPECT_STREQ(m_table.GetText(1), "eins");
}

TEST_F(LanguageTableTest, ListedLanguagesInFileOrder) {
    // Names are appended after what the vector already holds. Broken is listed although it names
    // no file, so a listed language need not be loadable.
    std::vector<std::string> names{"already"};
    EXPECT_TRUE(m_table.GetLanguages(names));
    EXPECT_EQ(names, (std::vector<std::string>{"already", "English", "Blank hash", "Deutsch", "Broken"}));
}

TEST_F(LanguageTableTest, FindLanguageFilePaths) {
    std::string path = "unchanged";
    EXPECT_TRUE(FindLanguageFile("Deutsch", path));
    EXPECT_EQ(path, m_folder.Path() + "/Info/de.txt");
    path = "unchanged";
    // A failed search must leave the caller's path alone, and names are compared with case.
    EXPECT_FALSE(FindLanguageFile("Broken", path));
    EXPECT_FALSE(FindLanguageFile("ENGLISH", path));
    EXPECT_EQ(path, "unchanged");
}

TEST_F(LanguageTableTest, FailedLoadsKeepTheTexts) {
    // With English gone from the list, Elvish has nothing to fall back to. Both messages name the
    // language asked for.
    m_folder.WriteFile("Info/langs.txt", "\"Deutsch\" \"missing.txt\"\n");
    EXPECT_EQ(MessageOf([&] { m_table.Load("Deutsch"); }), "Cannot find language file for Deutsch");
    EXPECT_STREQ(m_table.GetText(2), "second");
    EXPECT_EQ(MessageOf([&] { m_table.Load("Elvish"); }), "Cannot find language file for Elvish");
    EXPECT_STREQ(m_table.GetText(2), "second");
}

TEST(LanguageTableList, MissingListFile) {
    TestProgramFolder folder;
    CLanguageTable table;
    EXPECT_EQ(MessageOf([&] { table.Load("English"); }), "Cannot find language file for English");
    std::vector<std::string> names;
    EXPECT_EQ(MessageOf([&] { table.GetLanguages(names); }),
              "Error reading file " + folder.Path() + "/Info/langs.txt. Cannot display available languages");
}

}  // namespace
