/*
 * Finds notes by id or by name with a linear search in which the first match wins, and appends a
 * record when none matches, so that both look-ups return a usable pointer.
 */
#include "model/Justification.h"

#include <algorithm>

#include "model/CompFile.h"

void CJustification::Read(CompFile& file) {
    file >> m_name >> m_text;
    m_id = file.ReadInt();
}

CJustification* GetJustification(std::vector<CJustification>& records, int id, const char* name,
                                 const std::string& defaultText) {
    for (CJustification& j : records)
        if (j.m_id == id) return &j;
    records.emplace_back(id, name ? name : "", defaultText);
    return &records.back();
}

CJustification* FindJustification(std::vector<CJustification>& records, const char* name, int id,
                                  const std::string& text) {
    const std::string key = name ? name : "";
    for (CJustification& j : records)
        if (j.m_name == key) return &j;
    // Ids 1, 4 and 2 give the new record 5; an id other than -1 is used as given, even if another
    // record has it.
    if (id == -1) {
        if (records.empty()) {
            id = 1;
        } else {
            id = std::max_element(records.begin(), records.end(),
                                  [](const auto& a, const auto& b) { return a.m_id < b.m_id; })
                     ->m_id +
                 1;
        }
    }
    records.emplace_back(id, key, text);
    return &records.back();
}

void SetJustificationText(std::vector<CJustification>& records, const std::string& name, const std::string& text) {
    // The assignment matters for a record that already existed, since the look-up leaves its text
    // alone.
    FindJustification(records, name.c_str(), -1, text)->m_text = text;
}
