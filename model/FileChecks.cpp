/*
 * Turns a value outside its bounds into the stream's own read failure, so that readers have one
 * way to fail.
 */
#include "model/FileChecks.h"

#include "model/CompFile.h"
#include "model/Justification.h"

namespace {
constexpr int kReadError = 2;
}

void RefuseFile(CompFile& file) { file.ThrowError(kReadError); }

void CheckRange(CompFile& file, long long value, long long lo, long long hi) {
    if (value < lo || value > hi) RefuseFile(file);
}

int ReadCount(CompFile& file, int max) {
    int count = 0;
    file >> count;
    CheckRange(file, count, 0, max);
    return count;
}

void ReadJustificationList(CompFile& file, std::vector<CJustification>& records) {
    // A refused count throws here, before the list has been changed.
    int count = ReadCount(file, kMaxFileJustifications);
    ReadRecordList(records, count, [&](CJustification& j) { j.Read(file); });
}
