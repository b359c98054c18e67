#pragma once
// Fixed groups of parameters that the records and dialogs handle as one.
#include <array>

#include "model/Parameter.h"

class CompFile;

struct CParameterTriple {
    std::array<CParameter, 3> m_params;
    bool operator==(const CParameterTriple& o) const { return m_params == o.m_params; }
};

// Read only to step over fields of older files.
struct CParameterPair {
    std::array<CParameter, 2> m_params;
    bool operator==(const CParameterPair& o) const { return m_params == o.m_params; }
};

CompFile& operator>>(CompFile& file, CParameterTriple& t);
CompFile& operator>>(CompFile& file, CParameterPair& p);
