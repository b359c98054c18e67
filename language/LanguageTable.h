#pragma once
// Language texts fetched by numeric id from the language file the user chose.
#include <map>
#include <string>
#include <vector>

class CLanguageTable {
public:
    CLanguageTable() = default;
    virtual ~CLanguageTable() = default;

    // Fills the table from the file listed for name in Info/langs.txt; throws _Exception.
    bool Load(const std::string& name);
    // The text of id; throws _Exception when the loaded language lacks it.
    const char* GetText(int id) const;
    const std::string& Lookup(int id) const;
    bool Has(int id) const { return m_texts.count(id) != 0; }
    // Appends every listed display name in file order; throws _Exception.
    bool GetLanguages(std::vector<std::string>& names) const;
    std::string GetLanguageName() const { return m_name; }

    std::map<int, std::string> m_texts;
    std::string m_name;
};

extern CLanguageTable theLanguageTable;

// The language file of a display name, from the list under the program folder.
bool FindLanguageFile(std::string name, std::string& path);
// Program folder + "/Info/langs.txt".
std::string LanguageListPath();
