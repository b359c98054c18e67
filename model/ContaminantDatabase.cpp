// The contaminant database (Info/contam.dat) and the model's contaminant list.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

#include "base/ProgramFolder.h"
#include "base/TextFormat.h"
#include "base/TextLines.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"

namespace {

constexpr int kFieldCount = 10;

// atof without the locale: leading blanks skipped, the longest decimal prefix taken, 0 when
// there is none or when the number is not finite.
double NumberOf(const std::string& field) {
    size_t i = 0;
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i]))) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    const char* first = field.data() + i;
    const char* last = field.data() + field.size();
    if (first == last || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '.')) return 0;
    double value = 0;
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc() || end == first || !std::isfinite(value)) return 0;
    return negative ? -value : value;
}

// atoi without undefined overflow: leading blanks skipped, digits taken, 0 when out of range.
int IntegerOf(const std::string& field) {
    size_t i = 0;
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i]))) ++i;
    if (i < field.size() && field[i] == '+') ++i;
    int value = 0;
    auto [end, ec] = std::from_chars(field.data() + i, field.data() + field.size(), value);
    return ec == std::errc() ? value : 0;
}

bool IsYes(const std::string& field) { return field == "y" || field == "Y"; }

// A line of text holds no control character other than a tab; binary data nearly always does.
bool IsTextLine(const std::string& line) {
    for (char ch : line) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
    }
    return true;
}

// Splits one database line into its ten fields. Fields after the first start two characters
// after the comma that ends the one before ("a, b"); missing fields are empty, and found
// counts those there were.
std::vector<std::string> SplitLine(const std::string& line, int& found) {
    std::vector<std::string> fields(kFieldCount);
    found = 0;
    size_t searchFrom = 0;
    if (!line.empty() && line[0] == '"') {
        size_t quote = line.find('"', 1);
        // A name without its closing quote ends at the first comma, as an unquoted one.
        if (quote != std::string::npos) searchFrom = quote;
    }
    size_t comma = line.find(',', searchFrom);
    if (comma == std::string::npos) return fields;  // no comma: no name
    fields[0] = line.substr(0, comma);
    found = 1;
    for (int f = 1; f < kFieldCount; ++f) {
        size_t start = comma + 2;
        if (start > line.size()) break;
        found = f + 1;
        if (f == kFieldCount - 1) {
            fields[f] = line.substr(start);
            break;
        }
        comma = line.find(',', start);
        if (comma == std::string::npos) {
            fields[f] = line.substr(start);
            break;
        }
        fields[f] = line.substr(start, comma - start);
    }
    return fields;
}

std::string Trimmed(const std::string& field) {
    size_t first = 0, last = field.size();
    while (first < last && std::isspace(static_cast<unsigned char>(field[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(field[last - 1]))) --last;
    return field.substr(first, last - first);
}

// The whole field, blanks around it aside, is one finite decimal number.
bool IsNumber(const std::string& field) {
    const std::string t = Trimmed(field);
    size_t i = t.size() > 0 && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    if (i >= t.size() || !(std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.')) return false;
    double value = 0;
    auto [end, ec] = std::from_chars(t.data() + i, t.data() + t.size(), value, std::chars_format::general);
    return ec == std::errc() && end == t.data() + t.size() && std::isfinite(value);
}

bool IsInteger(const std::string& field) {
    const std::string t = Trimmed(field);
    size_t i = t.size() > 0 && t[0] == '+' ? 1 : 0;
    int value = 0;
    auto [end, ec] = std::from_chars(t.data() + i, t.data() + t.size(), value);
    return i < t.size() && ec == std::errc() && end == t.data() + t.size();
}

// A record cut short or damaged: a field missing, an empty name or switch, or a number that
// does not fill its field.
bool IsCompleteRecord(const std::vector<std::string>& fields, int found) {
    if (found < kFieldCount || fields[0].empty()) return false;
    for (int f : {1, 6, 7})
        if (Trimmed(fields[static_cast<size_t>(f)]).empty()) return false;
    for (int f : {2, 3, 4, 8, 9})
        if (!IsNumber(fields[static_cast<size_t>(f)])) return false;
    return IsInteger(fields[5]);
}

std::string NameOf(const std::string& field) {
    if (field.empty() || field[0] != '"') return field;
    size_t end = field.size() > 1 && field.back() == '"' ? field.size() - 1 : field.size();
    return field.substr(1, end - 1);
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = LowerAscii(c);
    return out;
}

void ResetKd(CParameter& p, const char* name) {
    p.m_distribution.Reset();
    p.m_distribution.m_name = name;
}

}  // namespace

bool CLandfillModel::ReadContaminantDatabase(bool /*updateOnly*/) {
    return BuildContaminantList(ProgramFilePath("info\\contam.dat"));
}

bool CLandfillModel::BuildContaminantList(const CString& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path.str(), ec)) {
        Host().MessageBox(std::string(theLanguageTable.GetText(kTextRunDatabaseMissing)) + path.str(),
                          ModelHost::BoxIconStop);
        return false;
    }
    // A folder, an unreadable or empty file, or one that is not text gives no database at all;
    // the list is built aside so that the one there stays.
    auto refuse = [&] {
        Host().MessageBox(std::string(theLanguageTable.GetText(kTextRunDatabaseEmpty)) + path.str(),
                          ModelHost::BoxIconStop);
        return false;
    };
    if (!std::filesystem::is_regular_file(path.str(), ec)) return refuse();
    std::ifstream in(path.str(), std::ios::binary);
    if (!in) return refuse();

    std::vector<CContaminant> list;
    auto listed = [&list](const std::string& name) {
        const CString wanted(name);
        for (const CContaminant& c : list)
            if (wanted.CompareNoCase(c.m_name.c_str()) == 0) return true;
        return false;
    };
    auto refuseLine = [&](int id, int number) {
        Host().MessageBox(FormatText(theLanguageTable.GetText(id), path.str(), number), ModelHost::BoxIconStop);
        return false;
    };
    std::string line;
    int number = 0;
    int emptyLine = 0;  // the first empty line; only empty lines may follow it
    // The first line at fault; the rest is still read, since a file that is not text at all
    // is refused as such.
    int faultLine = 0;
    int faultText = 0;
    while (ReadTextLine(in, line)) {
        ++number;
        if (line.empty()) {
            if (emptyLine == 0) emptyLine = number;
            continue;
        }
        if (!IsTextLine(line)) return refuse();
        if (faultLine != 0) continue;
        if (emptyLine != 0) {
            faultLine = emptyLine;
            faultText = kTextRunDatabaseEmptyLine;
            continue;
        }
        int found = 0;
        std::vector<std::string> fields = SplitLine(line, found);
        std::string name = NameOf(fields[0]);
        if (name.empty() || !IsCompleteRecord(fields, found)) {
            faultLine = number;
            faultText = kTextRunDatabaseShortRecord;
            continue;
        }
        if (listed(name)) continue;

        CContaminant c;
        c.m_name = name;
        c.m_id = IntegerOf(fields[5]);
        c.m_included = IsYes(fields[1]);
        double minimum = NumberOf(fields[2]);
        CDistribution& source = c.m_sourceConcentration.m_distribution;
        if (minimum == -1) {
            source.m_type = UNDEFINED;
            source.m_min = source.m_mode = source.m_max = 1000000;
        } else {
            source.SetLogTriangular(minimum, NumberOf(fields[3]), NumberOf(fields[4]));
        }
        ResetKd(c.m_unsaturatedKd, "Unsaturated Pathway Kd Value");
        ResetKd(c.m_saturatedKd, "Saturated Pathway Kd Value");
        ResetKd(c.m_aquiferKd, "Aquifer Pathway Kd Value");
        c.m_linerHalfLife.m_distribution.SetSingle(1e9);
        c.m_unsaturatedHalfLife.m_distribution.SetSingle(1e9);
        c.m_saturatedHalfLife.m_distribution.SetSingle(1e9);
        c.m_aquiferHalfLife.m_distribution.SetSingle(1e9);
        c.m_fixedSource = IsYes(fields[6]);
        c.m_exponentialDepletion = IsYes(fields[7]);
        c.m_kappaM = NumberOf(fields[8]);
        c.m_kappaC = NumberOf(fields[9]);
        list.push_back(c);
    }
    if (in.bad()) return refuse();
    if (faultLine != 0) return refuseLine(faultText, faultLine);
    if (list.empty()) return refuse();

    m_contaminants = std::move(list);
    m_contaminantCount = static_cast<int>(m_contaminants.size());
    m_databaseContaminantCount = m_contaminantCount;
    SortContaminants();
    m_defaultContaminant = FindContaminant(theLanguageTable.GetText(kTextMainChloride));
    return true;
}

void CLandfillModel::SortContaminants() {
    int count = static_cast<int>(m_contaminants.size());
    int gap = 3;
    while (gap > 0) {
        bool exchanged = false;
        for (int i = 0; i < count - gap; ++i) {
            std::string a = LowerAscii(m_contaminants[i].m_name);
            std::string b = LowerAscii(m_contaminants[i + gap].m_name);
            if (std::strcmp(a.c_str(), b.c_str()) > 0) {
                std::swap(m_contaminants[i], m_contaminants[i + gap]);
                exchanged = true;
            }
        }
        if (!exchanged) --gap;
    }
}

int CLandfillModel::FindContaminant(std::string name) const {
    CString wanted(name);
    for (size_t i = 0; i < m_contaminants.size(); ++i)
        if (wanted.CompareNoCase(m_contaminants[i].m_name.c_str()) == 0) return static_cast<int>(i);
    return -1;
}

int CLandfillModel::FindContaminantById(int id) const {
    for (size_t i = 0; i < m_contaminants.size(); ++i)
        if (m_contaminants[i].m_id == id) return static_cast<int>(i);
    return -1;
}

int CLandfillModel::AddContaminant(const char* name, bool /*quiet*/) {
    CContaminant c;
    c.m_name = name ? name : "";
    c.m_linerHalfLife.m_distribution.SetSingle(1e9);
    c.m_unsaturatedHalfLife.m_distribution.SetSingle(1e9);
    c.m_saturatedHalfLife.m_distribution.SetSingle(1e9);
    c.m_aquiferHalfLife.m_distribution.SetSingle(1e9);
    c.m_notInDatabase = true;

    std::set<int> used;
    for (const CContaminant& other : m_contaminants) used.insert(other.m_id);
    int id = m_contaminantCount;
    while (used.count(id) && id < std::numeric_limits<int>::max()) ++id;
    c.m_id = id;

    m_contaminants.push_back(c);
    m_contaminantCount = static_cast<int>(m_contaminants.size());
    return m_contaminantCount - 1;
}
