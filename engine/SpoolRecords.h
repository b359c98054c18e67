#pragma once
// Where the spool values of each realisation go in the run's files. Every realisation writes
// the same files in the same order, so realisation r's values in a file take r records of that
// file's length past the file's start, and realisations can be written each on its own, on any
// thread, into files that come out as the serial run's.
#include <cstddef>
#include <cstdint>
#include <vector>

class CLandfillModel;
class CRunContext;
class CTempFile;

class SpoolRecords {
public:
    // The open files a realisation of the run writes now, in the order it writes them.
    SpoolRecords(CRunContext& run, const CLandfillModel& model);

    // Writes realisation r's values, in the order a realisation hands them out, into its
    // records. False, with nothing written, when the values do not have this layout or one
    // bound for a file is not finite: the run's own append then says where. A failed write
    // throws the spool failure. Different realisations may be written at once.
    bool Write(const std::vector<double>& values, size_t r, std::vector<double>& buffer) const;
    // Every file at the end of the records of realisations 0 .. r - 1, where the run's own
    // append goes on; only while nothing writes.
    void AppendAfter(size_t r) const;

private:
    struct File {
        CTempFile* m_file = nullptr;
        int64_t m_start = 0;
        std::vector<size_t> m_values;  // indices among a realisation's values
    };
    std::vector<File> m_files;
    size_t m_valueCount = 0;
};
