#include "LandfillModel.h"

// Files of versions 2.02 to 2.04 are not read yet: refused with the read failure.
bool CLandfillModel::ReadLegacy(FILE*) {
    throw CompFileException(true, "Failed to read from file " + m_filePath);
}
