#pragma once
// The one landfill model of the program: phases, plan points, contaminants, pathways, run
// options, plan geometry, plume and print state, and the model-level justification records.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/CString.h"
#include "base/TempFile.h"
#include "model/AquiferRecord.h"
#include "model/CompFile.h"
#include "model/Contaminant.h"
#include "model/Justification.h"
#include "model/ModelHost.h"
#include "model/PathwayLayer.h"
#include "model/PlanPoint.h"
#include "model/PlumeState.h"
#include "model/PrintState.h"
#include "model/ResultsRun.h"
#include "model/RunKind.h"
#include "model/Version.h"

class CPhaseIdentity;
class CPhasePlacement;
class CSeriesStats;
template <class T>
class PerSeries;
enum class LinerType : int;

// The program's version, stored in every new model; the application sets it from its version
// text at start-up.
extern CVersion g_programVersion;

// A colour as 0x00BBGGRR.
constexpr uint32_t PlanColour(int r, int g, int b) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

class CLandfillModel : public PlanSite {
public:
    static constexpr int kPlumeClassCount = 16;
    // Plan of a model reset without a main window.
    static constexpr int kDefaultClientWidth = 1024;
    static constexpr int kDefaultClientHeight = 730;

    CLandfillModel();
    // Copies the stored content; run options of the last run, print and plume state start
    // afresh, and the copy talks to no window.
    CLandfillModel(const CLandfillModel& o);
    CLandfillModel& operator=(const CLandfillModel&) = delete;
    // Out of line, where the phases are complete.
    ~CLandfillModel() override;

    // The new default model; false (and nothing changed) when the contaminant database fails.
    // Also sets m_realisationCount to the default.
    bool Reset();
    int AddPlanPoint(double x, double y, std::string name);
    int AddPhase(double x, double y, double lx, double ly, std::string name);

    void MetresToPixels(double* x, double* y) const {
        *x /= m_metresPerPixelX;
        *y /= m_metresPerPixelY;
    }
    void PixelsToMetres(double* x, double* y) const {
        *x *= m_metresPerPixelX;
        *y *= m_metresPerPixelY;
    }
    double MetresToPixelsX(double x) const { return x / m_metresPerPixelX; }
    double MetresToPixelsY(double y) const { return y / m_metresPerPixelY; }
    double PixelsToMetresX(double x) const { return x * m_metresPerPixelX; }
    double PixelsToMetresY(double y) const { return y * m_metresPerPixelY; }

    // Model files. Load reads the header and hands the body to Read (2.05 and later) or to
    // ReadLegacy (2.02 to 2.04); false when the file cannot be opened, is refused or fails.
    // Only a model that loads sets m_realisationCount to the file's.
    bool Load(const char* path, bool reportErrors);
    void Read(CompFile& file);
    bool ReadLegacy(FILE* file);

    // Contaminant list and database.
    bool ReadContaminantDatabase(bool updateOnly);
    bool BuildContaminantList(const CString& path);
    void SortContaminants();
    int FindContaminant(std::string name) const;
    int FindContaminantById(int id) const;
    int AddContaminant(const char* name, bool quiet);

    // Model-level justification records.
    void ResetJustifications();
    CJustification* GetJustification(int id, const char* name);
    CJustification* FindJustification(const char* name, int id = -1);

    // Grows the plan so that the rectangle of that size centred on (x, y) fits.
    void ExtendPlan(double x, double y, double lengthX, double lengthY) override;

    // The plan as the phases and points see it.
    PlanScale GetPlanScale() const override;
    bool SnapToGrid() const override { return m_snapToGrid; }
    double GridSpacing() const override { return m_gridSpacing; }
    std::vector<CPlanPoint>& PlanPoints() override { return m_planPoints; }
    std::vector<CPhase>& Phases() override { return m_phases; }
    void ShiftPathwayLengths(double dx) override;
    void OnPlanEdited() override;

    // The phases' parts for files that do not need a phase whole (model/Phase.h); the index is
    // checked as std::vector::at checks it.
    size_t PhaseListSize() const;
    CPhase& PhaseAt(size_t i);
    const CPhase& PhaseAt(size_t i) const;
    CPhaseIdentity& PhaseIdentity(size_t i);
    const CPhaseIdentity& PhaseIdentity(size_t i) const;
    CPhasePlacement& PhasePlacement(size_t i);
    const CPhasePlacement& PhasePlacement(size_t i) const;
    PerSeries<CSeriesStats>& PhaseStats(size_t i);
    const PerSeries<CSeriesStats>& PhaseStats(size_t i) const;
    LinerType PhaseLinerType(size_t i) const;
    // Recomputes every phase's screen rectangle for that plan scale.
    void UpdatePhaseRects(const PlanScale& scale);
    // CPhase::MoveTo and CPhase::SetSize of phase i on this plan.
    bool MovePhase(size_t i, double x, double y, bool extendPlan, bool avoidOverlap);
    void ResizePhase(size_t i, double lengthX, double lengthY, bool keepPathRange);

    // Runs: the check before a run and the results file.
    // Shows one message listing every input problem of a coming run of that kind; false when
    // there was any.
    bool ValidateForRun(RunKind kind);
    // Statistics of the output time at which each realisation's values of table
    // ([output time][realisation]) peak, over the run's realisation count.
    void PeakPerRealisation(CResultStats& out, const std::vector<std::vector<double>>& table,
                            int realisationCount) const;
    // The statistics of the last run with their output times. Loading accepts only a file
    // written for this model (same file name and footer) and changes nothing unless the whole
    // file reads.
    bool SaveResults(const char* path);
    bool LoadResults(const char* path);
    // The same through the file's open descriptor, never its name. Reading a file kept so
    // passes a failure to allocate on as std::bad_alloc.
    bool SaveResults(const CTempFile& kept);
    bool LoadResults(const CTempFile& kept);

    // Comparison with the model's file.
    bool IsEqual(const CLandfillModel& other) const;
    bool operator!=(const CLandfillModel& other) const { return !IsEqual(other); }
    // True when the model differs from its file (or, untitled, from a new model), or the file
    // cannot be read.
    bool IsModified() const;

    // Choosers and the plan view.
    // Runs the phase chooser, which sets m_currentPhase; false when it was cancelled.
    bool SelectCurrentPhase();
    // Runs the point chooser; the chosen point, or -1.
    int ChoosePlanPoint();
    int FindPhaseByPlanPoint(int pointIndex) const;
    // Centres the view on (x, y) and zooms out until width x height fits; false when it does
    // not fit even at the widest zoom.
    bool CentrePlanOn(double x, double y, double width, double height);
    // Moves everything to the low corner of a plan just large enough to hold it.
    void FitPlan();

    // The windows around the model; the silent host unless one is installed.
    ModelHost& Host() const { return *m_host; }
    void SetHost(ModelHost* host) { m_host = host ? host : &ModelHost::Silent(); }
    // Client area of the main window, or the default plan size when there is none.
    CSize ClientSize() const;

    std::vector<CPhase> m_phases;
    std::vector<CPlanPoint> m_planPoints;
    int m_phaseCount = 0;
    int m_planPointCount = 0;
    double m_viewOriginY = 0;
    double m_viewOriginX = 0;
    double m_viewHeight = 0;
    double m_viewWidth = 0;
    double m_worldWidth = 0;
    double m_worldHeight = 0;
    double m_metresPerPixelX = 1;
    double m_metresPerPixelY = 1;
    std::array<double, 2> m_defaultPhasePos = {0, 0};
    std::array<double, 2> m_defaultReceptorPos = {0, 0};
    double m_gridSpacing = 100;
    CPathwayLayer m_verticalPathway;
    CAquiferRecord m_aquifer;
    bool m_hasVerticalPathway = false;
    std::string m_untitledName;
    std::string m_filePath;
    std::string m_footerText;
    std::array<std::string, 4> m_projectInfo;
    std::array<int, 3> m_version = {0, 0, 0};
    int m_deterministicRun = 0;
    bool m_linerNoSorption = false;
    bool m_linerDecay = false;
    bool m_unsaturatedNoSorption = false;
    bool m_unsaturatedDecay = false;
    bool m_verticalNoSorption = false;
    bool m_verticalDecay = false;
    bool m_aquiferNoSorption = false;
    bool m_aquiferDecay = false;
    // The kind of the last run, which the result menus, the statistics and the reports follow
    // and the spool files of a run are made for.
    RunKind m_runKind = RunKind::MonteCarlo;
    // The run that made the statistics held; kept in memory only, as the results file has no
    // count of its own.
    CResultsRun m_resultsRun;
    bool m_detailedTimeGrid = false;
    int m_timeSlicePreset = 0;
    std::vector<int> m_outputTimes;
    std::vector<int> m_timeSlices;
    std::vector<int> m_sliceIndices;
    int m_currentPhase = 0;
    std::vector<CContaminant> m_contaminants;
    std::vector<int> m_legacyContaminantIds;
    int m_contaminantCount = 0;
    int m_databaseContaminantCount = 0;
    int m_legacyIdCount = 0;
    int m_defaultContaminant = -1;
    int m_inventoryOption = 0;
    int m_useKappa = 0;
    bool m_snapToGrid = false;
    bool m_showGrid = true;

    // Print state.
    int m_printSelection = 0;
    PrintFont m_fontSmall;
    PrintFont m_fontBody;
    PrintFont m_fontBold;
    PrintFont m_fontItalic;
    PrintFont m_fontBoldItalic;
    int m_resultsReportSections = 0;
    bool m_printToPrinter = false;
    int m_linesPerPage = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_charWidth = 0;
    int m_lineHeight = 0;

    // Plume settings and plume run state; the grid is [x index][y index] of classes, -1 none.
    int m_plumeYear = 0;
    int m_plumeTimeIndex = 0;
    int m_plumeContaminant = 0;
    int m_plumeCellSize = 100;
    std::vector<std::vector<int>> m_plumeGrid;
    PlumeState m_plumeState = PlumeState::None;
    std::array<uint32_t, kPlumeClassCount> m_plumeColours = DefaultPlumeColours();
    std::array<double, 2> m_plumeOrigin = {0, 0};

    std::vector<CJustification> m_justifications;
    bool m_untitled = true;
    // Realisations of a Monte Carlo run: the model's setting, which its file carries and the
    // preferences change. A run takes it at its start.
    int m_realisationCount = 100;
    // Realisation count of the file (or the default) the model was last read from; only Load and
    // Reset pass it on to m_realisationCount, so that a failed load leaves the setting alone.
    int m_realisationsRead = 100;
    // Version in the header of the file last loaded, kept until the next load.
    CVersion m_fileVersion;

    // Report paging state.
    std::vector<PageStart> m_pageStarts;
    int m_printX = 0;
    int m_printY = 0;

    // Red rises from 15 by 16, green falls from 120 by 8, blue rises from 26 by 26 up to class 7
    // and falls by 26 to 0 at class 15.
    static std::array<uint32_t, kPlumeClassCount> DefaultPlumeColours();

private:
    // Reset and Load without touching m_realisationCount.
    bool ResetRecords();
    bool ReadFile(const char* path, bool reportErrors);
    // The view extents for a client area of w x h pixels showing 2000 m in height.
    void SetPlanForClient(int w, int h, bool wholeMetreWidth);
    // The fields of the current body in file order; Read keeps the counts in step on a failure.
    void ReadBody(CompFile& file);
    // By the path alone when descriptor is negative.
    bool SaveResultsAt(const char* path, int descriptor);
    bool LoadResultsAt(const char* path, int descriptor);

    ModelHost* m_host = &ModelHost::Silent();
};
