/*
 * Reads a group's parameters in array order; no count is stored, so the array size decides.
 */
#include "model/ParameterGroups.h"

#include "model/CompFile.h"

CompFile& operator>>(CompFile& file, CParameterTriple& t) {
    for (CParameter& p : t.m_params) file >> p;
    return file;
}

CompFile& operator>>(CompFile& file, CParameterPair& pair) {
    for (CParameter& p : pair.m_params) file >> p;
    return file;
}
