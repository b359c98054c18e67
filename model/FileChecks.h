#pragma once
// Checked reads for the model-file readers: a count, index or code that is out of its range
// refuses the file with the stream's read failure, as data that ran out would.
#include <cstddef>
#include <vector>

class CompFile;
class CJustification;

// Upper bounds of the record lists a model file may hold. They keep a damaged count from
// making the reader build records without end from a few bytes of run-length data.
constexpr int kMaxFilePhases = 1000;
constexpr int kMaxFilePlanPoints = 10000;
constexpr int kMaxFileContaminants = 10000;
constexpr int kMaxFileJustifications = 1000;

[[noreturn]] void RefuseFile(CompFile& file);
// Refuses the file unless lo <= value <= hi.
void CheckRange(CompFile& file, long long value, long long lo, long long hi);
// The next i32 as a count from 0 to max.
int ReadCount(CompFile& file, int max);

// A list of justification records read into records in place: records beyond the count are
// removed, new ones start as default records.
void ReadJustificationList(CompFile& file, std::vector<CJustification>& records);

// Reads count records with read(record) into the vector in place. The vector grows one record
// at a time, so a count larger than the data fails when the data end, not at allocation.
template <class Record, class Read>
void ReadRecordList(std::vector<Record>& records, int count, Read read) {
    for (int i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(i) == records.size()) records.emplace_back();
        read(records[static_cast<std::size_t>(i)]);
    }
    if (records.size() > static_cast<std::size_t>(count)) records.resize(static_cast<std::size_t>(count));
}
