// Loading a model file: the version header, the dispatch by version and the current body.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <set>

#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/DefaultJustifications.h"
#include "model/FileChecks.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"

namespace {

// The header is three 16-bit numbers of two bytes each: major, minor and build.
constexpr unsigned kHeaderSize = 6;
constexpr int kTimeSliceCount = 5;
constexpr int kLastSliceYear = 20000;
// The preferences accept no more; the run's working tables are sized by it.
constexpr int kMaxRealisations = 1001;

std::string ReadFailure(const std::string& path) { return "Failed to read from file " + path; }

// NaN fails the first test and infinity the second, so what passes can be used as a divisor.
bool Positive(double v) { return v > 0 && std::isfinite(v); }

template <class Record>
void CheckUniqueIds(CompFile& file, const std::vector<Record>& records) {
    // An id that is already in the set makes insert report false, which refuses the file; an empty
    // list passes.
    std::set<int> ids;
    for (const Record& r : records)
        if (!ids.insert(r.m_id).second) RefuseFile(file);
}

}  // namespace

// The realisation count is taken over only here, after a successful read. IsModified calls
// ReadFile directly, because it needs the file's count apart from the model's own.
bool CLandfillModel::Load(const char* path, bool reportErrors) {
    if (!ReadFile(path, reportErrors)) return false;
    m_realisationCount = m_realisationsRead;
    return true;
}

// A file that can't be opened leaves the model as it was. Once it is open the records are reset,
// so any later failure returns false with the old content gone. A null path is treated as an empty
// name.
bool CLandfillModel::ReadFile(const char* path, bool reportErrors) {
    const std::string name = path ? path : "";
    FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) {
        if (reportErrors) Host().MessageBox("Can't open file " + name, ModelHost::BoxIconExclamation);
        return false;
    }
    if (!ResetRecords()) {
        std::fclose(f);
        return false;
    }
    // Set now, so that the readers' failure messages name the file.
    m_filePath = name;

    bool ok = false;
    std::string failure;
    bool showFailure = true;
    unsigned char raw[kHeaderSize];
    if (std::fread(raw, 1, kHeaderSize, f) != kHeaderSize) {
        failure = ReadFailure(name);
    } else {
        // The low byte comes first, and the cast through int16_t keeps the sign: bytes 02 00 give
        // 2, and FF FF give -1, which the version test then turns away as too old.
        auto field = [&](size_t i) {
            return static_cast<int>(static_cast<int16_t>(raw[2 * i] | (raw[2 * i + 1] << 8)));
        };
        const int major = field(0), minor = field(1), build = field(2);
        m_version = {major, minor, build};
        m_fileVersion = CVersion(major, minor, build);

        // Versions below 2.2 are refused, 2.2 to 2.4 go to ReadLegacy, and 2.5 upwards, including
        // higher major numbers, go to the current body. The minor number is shown with two digits,
        // so 2.1 appears as 2.01.
        if (major < 2 || (major == 2 && minor < 2)) {
            failure = FormatText("Can't open version %d.%02d files", major, minor);
        } else if (major == 2 && minor <= 4) {
            try {
                // The legacy reader continues on this same handle, which stands just behind the
                // header.
                ok = ReadLegacy(f);
                if (!ok) failure = ReadFailure(name);
            } catch (const _Exception& e) {
                failure = e.message;
                showFailure = e.show;
            } catch (const std::exception&) {
                failure = ReadFailure(name);
            }
        } else {
            // CompFile opens the file by name for itself, so this handle is closed first. Setting
            // it to null keeps the fclose near the end from closing it twice.
            std::fclose(f);
            f = nullptr;
            try {
                CompFile file;
                unsigned char header[kHeaderSize];
                if (!file.Open(name.c_str(), "rb", CompFile::kDefaultCapacity, header, kHeaderSize))
                    throw CompFileException(true, ReadFailure(name));
                // This must be set before Read, because the record readers choose their fields by
                // the file's version.
                file.m_fileVersion = m_fileVersion;
                Read(file);
                file.Close();
                // Reached only if no step up to Close threw, so an exception anywhere in between
                // leaves the load failed.
                ok = true;
            } catch (const _Exception& e) {
                failure = e.message;
                showFailure = e.show;
            } catch (const std::exception&) {
                failure = ReadFailure(name);
            }
        }
    }
    if (f) std::fclose(f);

    // ReadBody overwrites m_filePath with the path stored in the file, so the path actually opened
    // is put back.
    m_filePath = name;
    // From here the model carries the program's version, whether or not the read worked;
    // m_fileVersion still tells what the file was.
    m_version = {g_programVersion.m_major, g_programVersion.m_minor, g_programVersion.m_build};
    // An exception can ask for silence through its show flag, even when the caller wants errors
    // reported.
    if (!ok && reportErrors && showFailure) Host().MessageBox(failure, ModelHost::BoxOk);
    return ok;
}

void CLandfillModel::Read(CompFile& file) {
    try {
        ReadBody(file);
    } catch (...) {
        // The partly read lists keep their counts, so the failed model still holds together.
        m_phaseCount = static_cast<int>(m_phases.size());
        m_planPointCount = static_cast<int>(m_planPoints.size());
        m_contaminantCount = static_cast<int>(m_contaminants.size());
        throw;
    }
    // Cleared only when the whole body was read; a failed read rethrows before this.
    m_untitled = false;
}

// The fields carry no tags, so each read starts where the last one stopped. The order of the reads
// and the version conditions must match the stored layout exactly, or everything after the
// mismatch is misread.
void CLandfillModel::ReadBody(CompFile& file) {
    file >> m_filePath >> m_footerText;

    int count = ReadCount(file, kMaxFilePhases);
    if (count < 1) RefuseFile(file);
    ReadRecordList(m_phases, count, [&](CPhase& p) { file >> p; });
    m_phaseCount = count;
    CheckUniqueIds(file, m_phases);

    // Since there is at least one phase and its index must lie from 1 to count - 1, a file with a
    // single point can't pass the check below.
    count = ReadCount(file, kMaxFilePlanPoints);
    if (count < 1) RefuseFile(file);
    ReadRecordList(m_planPoints, count, [&](CPlanPoint& p) { file >> p; });
    m_planPointCount = count;
    // Point 0 is the receptor; every phase owns one of the others.
    for (const CPhase& p : m_phases) CheckRange(file, p.m_planPointIndex, 1, m_planPointCount - 1);

    for (std::string& text : m_projectInfo) file >> text;
    file >> m_hasVerticalPathway >> m_verticalPathway >> m_aquifer;
    file >> m_deterministicRun;
    // Older files lack these two flags, which then keep the values they had before the read.
    if (file.m_fileVersion > CVersion(2, 5, 3)) file >> m_linerNoSorption >> m_linerDecay;
    bool headOnly = false, hydraulicsOnly = false;
    file >> m_unsaturatedNoSorption >> m_unsaturatedDecay >> m_verticalNoSorption >> m_verticalDecay >>
        m_aquiferNoSorption >> m_aquiferDecay >> headOnly;
    if (file.m_fileVersion > CVersion(2, 5, 7)) file >> hydraulicsOnly;
    m_runKind = RunKindFromFileFlags(headOnly, hydraulicsOnly);
    file >> m_detailedTimeGrid >> m_timeSlicePreset;

    count = ReadCount(file, kTimeSliceCount);
    if (count != kTimeSliceCount) RefuseFile(file);
    m_timeSlices.assign(kTimeSliceCount, 0);
    for (int& t : m_timeSlices) {
        file >> t;
        CheckRange(file, t, 0, kLastSliceYear);
    }

    // The number of contaminants is stored twice and both must agree. The database count is a part
    // of it, so it can't be larger.
    int contaminantCount = 0, databaseCount = 0;
    file >> contaminantCount >> databaseCount;
    count = ReadCount(file, kMaxFileContaminants);
    if (contaminantCount != count) RefuseFile(file);
    CheckRange(file, databaseCount, 0, count);
    ReadRecordList(m_contaminants, count, [&](CContaminant& c) { file >> c; });
    m_contaminantCount = count;
    m_databaseContaminantCount = databaseCount;
    CheckUniqueIds(file, m_contaminants);

    file >> m_defaultContaminant;
    // -1 is accepted besides the valid indexes, so a model without contaminants can pass: its
    // range is -1 to -1.
    CheckRange(file, m_defaultContaminant, -1, m_contaminantCount - 1);
    file >> m_inventoryOption >> m_useKappa;

    ReadJustificationList(file, m_justifications);
    if (file.m_fileVersion < CVersion(2, 5, 9)) {
        // Older files had no records for the aquifer's and the vertical pathway's retardation.
        for (auto [id, label] :
             {std::pair{20, kTextJustifyAquiferRetardation}, std::pair{4, kTextJustifyVerticalPathwayRetardation}}) {
            // The name and text are overwritten even if the list already held a record with this
            // id.
            CJustification* j = GetJustification(id, theLanguageTable.GetText(label));
            j->m_name = theLanguageTable.GetText(label);
            j->m_text = DefaultJustificationText();
        }
    }

    // The stored order is Y before X and height before width for the view, but width before height
    // for the world.
    file >> m_viewOriginY >> m_viewOriginX >> m_viewHeight >> m_viewWidth >> m_worldWidth >> m_worldHeight;
    file >> m_metresPerPixelX >> m_metresPerPixelY;
    file >> m_defaultPhasePos[0] >> m_defaultPhasePos[1] >> m_defaultReceptorPos[0] >> m_defaultReceptorPos[1];
    file >> m_gridSpacing;
    // The metres per pixel are divisors when phases are laid out on screen. The grid spacing needs
    // its own finiteness test, because NaN < 1 is false and would slip through.
    if (!Positive(m_worldWidth) || !Positive(m_worldHeight) || !Positive(m_metresPerPixelX) ||
        !Positive(m_metresPerPixelY) || !std::isfinite(m_gridSpacing) || m_gridSpacing < 1)
        RefuseFile(file);

    // For files up to 2.5.0 m_realisationsRead keeps the value it had before the body was read.
    if (file.m_fileVersion > CVersion(2, 5, 0)) {
        int realisations = 0;
        file >> realisations;
        CheckRange(file, realisations, 0, kMaxRealisations);
        m_realisationsRead = realisations;
    }
}
