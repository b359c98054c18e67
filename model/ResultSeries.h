#pragma once
// Every result series of a run, declared once: whose it is, where its statistics are kept, the
// spool file that feeds them, its place in the results file, its texts, the chart and statistics
// commands that show it and the report section that prints it. Charts, statistics, the report and
// its print choice, the spool files, the results file, the run's storage and kelmora-run walk this
// table.
#include <vector>

#include "base/CommandIds.h"
#include "model/PlanPoint.h"
#include "model/SeriesId.h"
#include "model/SeriesStats.h"

class CLandfillModel;

// Bits of CLandfillModel::m_resultsReportSections, as the model file stores them.
enum ReportSectionBit : int {
    kReportSource = 0x1,
    kReportUnsatBase = 0x2,
    kReportReceptor = 0x4,
    kReportTreatmentFlow = 0x8,
    kReportBreakout = 0x10,
    kReportLinerBase = 0x20,
    kReportUnsatPeakTime = 0x40,
    kReportPeakTimes = 0x80,  // the receptor's and each phase's own point's
    kReportHead = 0x100,      // the maximum head after Calculate Head
    kReportLeakage = 0x200,
    kReportAquiferFlow = 0x400,
    kReportOwnPoint = 0x800,
    kReportVerticalBase = 0x1000,
};

enum class SeriesOwner { Phase, PhasePoint, Receptor };

// Hydraulic: a record per output time. MaxHead: the one record of Calculate Head. Concentration:
// a record per contaminant and output time. PeakTime: a record per contaminant.
enum class SeriesKind { Hydraulic, MaxHead, Concentration, PeakTime };

struct ResultSeries {
    SeriesId m_id;
    const char* m_key;  // kelmora-run's name
    SeriesOwner m_owner;
    SeriesKind m_kind;
    // A phase's series are held in CPhase::m_stats by the series; a plan point's in one of these.
    StatsSeries CPlanPoint::*m_pointSeries = nullptr;
    StatsTable CPlanPoint::*m_pointTable = nullptr;
    // A CPhase::HydraulicFile or CPhase::ContaminantFile by kind, among a run's spool files; a
    // peak time is read from its concentration's file; the receptor has files of its own. -1 for
    // none.
    int m_spoolSlot = -1;
    // The results file holds the series in this order, a phase's before the receptor's; a run
    // of series of one kind interleaves its records by contaminant, then by output time.
    int m_filePlace;
    bool m_transportStage = false;   // a hydraulic series that the transport stage writes
    bool m_verticalPathway = false;  // only with a vertical pathway
    int m_nameText;                  // what the series is, with its unit
    int m_axisText = 0;              // the chart's quantity, with its unit; 0: made by the chart
    unsigned m_chartCommand;         // the Results menu's command that charts it
    unsigned m_statisticsId;         // its item in the statistics dialog's menu
    int m_menuText;                  // the text of its command in the Results menu
    // Its item in the statistics dialog: the item's text, with m_statsItemPlace put into it
    // where that is not 0, and the description of the dialog's title, likewise.
    int m_statsItemText = 0;
    int m_statsItemPlace = 0;
    int m_statsDescription = 0;
    int m_statsDescriptionPlace = 0;
    // The report: the bit that chooses it (a ReportSectionBit, 0 for none), its section's number
    // and place in the printing order (-1 for none: the largest head prints in the head's
    // section), the section's heading, and the print choice's check box with its label (0 where
    // another series of the bit has the box).
    int m_reportSection = 0;
    int m_reportNumber = -1;
    int m_reportPlace = -1;
    int m_reportHeading = 0;
    int m_printBox = 0;
    int m_printText = 0;

    // The record of output time t (or the one record) of contaminant c; phase is the index of
    // the owning phase, unused for the receptor. Null where the containers hold none.
    const CResultStats* Record(const CLandfillModel& model, int phase, int c, int t) const;
    // The records over the output times of contaminant c, or null for a series of one record
    // per contaminant (or per run).
    const StatsSeries* OverTime(const CLandfillModel& model, int phase, int c) const;
    StatsSeries* OverTime(CLandfillModel& model, int phase, int c) const;
    // The one record of contaminant c of a peak time or of the maximum head, or null.
    CResultStats* Single(CLandfillModel& model, int phase, int c) const;
    // The records of a peak time by contaminant or of a series over the output times, in the
    // owning phase's statistics or plan point; null for the other kinds.
    StatsSeries* Series(PerSeries<CSeriesStats>& phaseStats, CPlanPoint& point) const;
    // The records of a concentration by contaminant and output time, or null.
    StatsTable* Table(PerSeries<CSeriesStats>& phaseStats, CPlanPoint& point) const;

    bool PerContaminant() const { return m_kind == SeriesKind::Concentration || m_kind == SeriesKind::PeakTime; }
    bool PerOutputTime() const { return m_kind == SeriesKind::Hydraulic || m_kind == SeriesKind::Concentration; }
};

// Every series, in the order of SeriesId.
const std::vector<ResultSeries>& AllResultSeries();
const ResultSeries& SeriesOf(SeriesId id);
// The series in the order of m_filePlace.
std::vector<const ResultSeries*> SeriesInFileOrder();
// The series a chart command shows; the compliance-point commands show the receptor's series
// when receptor, else the phase's own point's. Null for a command that charts none.
const ResultSeries* ChartSeries(unsigned command, bool receptor);
const ResultSeries* StatisticsSeries(unsigned statisticsId);
