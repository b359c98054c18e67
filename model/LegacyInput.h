#pragma once
// Field reader of model files of versions 2.02 to 2.04: plain little-endian fields straight from
// the file. Running out of data, or a value that cannot be right, throws CompFileException with
// the read failure message, so a damaged file never loads as a model.
#include <climits>
#include <cstdio>
#include <string>

#include "base/CString.h"
#include "model/Contaminant.h"
#include "model/Distribution.h"

class LegacyInput {
public:
    LegacyInput(FILE* file, std::string path) : m_file(file), m_path(std::move(path)) {}

    int Int16();
    int Int32();
    int UInt8();
    double Float32();
    double Float64();
    bool Flag() { return Int16() != 0; }
    void Skip(int count);
    std::string Chars(int count);
    // A 30-byte field: the text up to the first NUL, trailing blanks removed.
    std::string Name30();
    // value when it lies within [0, limit]; otherwise the file is refused.
    int InRange(int value, int limit = INT_MAX);
    // A plan coordinate or length: refused unless finite.
    double Finite(double value);
    [[noreturn]] void Fail() const;
    const std::string& Path() const { return m_path; }

private:
    void Bytes(void* out, size_t count);

    FILE* m_file;
    std::string m_path;
};

// Length-prefixed text without terminator; a length of 0 or less reads nothing more.
CString ReadLegacyString(LegacyInput& in);
// True when word equals fixed, ASCII letters compared regardless of case.
bool LegacyKeywordIs(const CString& word, const char* fixed);
// One parameter record into out, replacing it whole. A defined record whose type code is
// outside the known types is refused.
void ReadLegacyParameter(LegacyInput& in, CDistribution& out);
// One contaminant record into out; the fields the record lacks keep out's values.
void ReadLegacyContaminant(LegacyInput& in, CContaminant& out);
