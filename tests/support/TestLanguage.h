#pragma once
#include <string>

// A program folder of its own for a test, with Info/langs.txt and language files.
class TestProgramFolder {
public:
    TestProgramFolder();
    ~TestProgramFolder();
    const std::string& Path() const { return m_path; }
    std::string Info() const { return m_path + "/Info"; }
    void WriteFile(const std::string& relative, const std::string& content) const;

private:
    std::string m_path;
    std::string m_previous;
};

// Path of the English language file in the source tree.
std::string EnglishLanguageFile();

// Makes a test language "Test" from the English file: every id maps to "T<id>", followed by the
// printf conversions of the English text, so formatted texts still take their arguments.
std::string MakeTestLanguageText();

// Points the program folder at a fresh temporary folder holding English and Test, and loads the
// given language into theLanguageTable. Keep the returned object alive during the test.
TestProgramFolder* InstallTestLanguage(const std::string& language = "Test");
