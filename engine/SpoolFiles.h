#pragma once
// Spool files of a run: one temporary file per result series, holding one double per output
// time and realisation, realisation after realisation. The run context holds them from the
// run's set-up until the statistics are read back; they go with it at the latest.
#include <array>
#include <string>
#include <vector>

#include "base/TempFile.h"
#include "model/PhaseFileIds.h"

class CLandfillModel;
class CRunContext;

// Where the values of one realisation go: by default straight into the spool files. A
// realisation calculated on a copy of the run collects them, and the run writes them into
// its own files in the same order.
class SpoolSink {
public:
    virtual ~SpoolSink() = default;
    virtual void Put(CTempFile& file, double value) { Write(file, value); }
    // The value the next Put writes when it is given this one.
    virtual double Outgoing(double value) const { return value; }

    // Writes the value into an open file; a failed write ends the run with SpoolFailure. A
    // file that is not open belongs to no spool of this run.
    static void Write(CTempFile& file, double value);
    // Throws FolderFailure's message.
    [[noreturn]] static void SpoolFailure();
    // The message that the run's files could not be kept, naming the temporary folder and
    // saying whether it is full, read-only or missing.
    static std::string FolderFailure();
};

class CSpoolFiles {
public:
    struct PhaseFiles {
        std::array<CTempFile, PhaseFileIds::kHydraulicFileCount> m_hydraulic;
        // [file][c]: by contaminant index.
        std::array<std::vector<CTempFile>, PhaseFileIds::kContaminantFileCount> m_contaminant;
    };

    CSpoolFiles() = default;
    CSpoolFiles(const CSpoolFiles&) = delete;
    CSpoolFiles& operator=(const CSpoolFiles&) = delete;
    ~CSpoolFiles() { Remove(); }

    // Closes and deletes every file with a name, whatever run kind made it; the shape stays.
    void Remove();
    // The shape of other without its files: appends then hand out their values in the order
    // other's files take them, and nothing is written.
    void TakeShape(const CSpoolFiles& other);

    // The receptor's files, by contaminant index.
    std::vector<CTempFile> m_receptor;
    // One per phase of the model, in its order.
    std::vector<PhaseFiles> m_phases;
};

// The spool files the model's run kind opens, counted without making any.
long long SpoolFilesNeeded(const CLandfillModel& model);
// False, with the message OpenSpoolFiles would give at the end, when the run needs more files
// open than the limit leaves beside the files open now; made before anything of the run is
// allocated.
bool SpoolFilesFit(const CLandfillModel& model);
// Removes what files held, then opens a file for every result series of the model's run kind;
// false (with a message through the model's host) when any could not be created. The others
// are still opened.
bool OpenSpoolFiles(CSpoolFiles& files, const CLandfillModel& model);

// Append the current realisation's values to the run's spool files, through sink.
void AppendHydraulicResults(CRunContext& run, const CLandfillModel& model, SpoolSink& sink);
void AppendTransportResults(CRunContext& run, const CLandfillModel& model, SpoolSink& sink);
