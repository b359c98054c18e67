#pragma once
// The user's note on why a group of inputs of the model or of a phase has its values.
#include <string>
#include <vector>

class CompFile;

class CJustification {
public:
    CJustification() = default;
    CJustification(int id, std::string name, std::string text)
        : m_id(id), m_name(std::move(name)), m_text(std::move(text)) {}
    virtual ~CJustification() = default;
    CJustification(const CJustification&) = default;
    CJustification& operator=(const CJustification&) = default;

    // Name, text, then the id (0 when the stream has none left).
    void Read(CompFile& file);
    // The id only numbers the record; the note itself is name and text.
    bool operator==(const CJustification& o) const { return m_name == o.m_name && m_text == o.m_text; }

    int m_id = 0;
    std::string m_name;
    std::string m_text;
};

// Look-ups shared by the model's and the phases' lists. The returned pointer stays valid
// until the list grows again.

// The record with that id; a missing one is appended as (id, name, defaultText). An existing
// record keeps its name.
CJustification* GetJustification(std::vector<CJustification>& records, int id, const char* name,
                                 const std::string& defaultText);
// The record with that name (exact case); a missing one is appended with id, or with the
// largest id present + 1 when id is -1 (1 for an empty list), and text.
CJustification* FindJustification(std::vector<CJustification>& records, const char* name, int id,
                                  const std::string& text);
// Sets the text of the record with that name, appending the record when it is missing.
void SetJustificationText(std::vector<CJustification>& records, const std::string& name, const std::string& text);
