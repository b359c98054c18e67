#pragma once
// The model report: every input of the model as text pages with the user's justification texts
// beside them. Sections 0 to 3 (run settings, source depletion, decay half-lives, background
// concentrations), then sections 4 to 12 for each phase (infiltration, geometry, source
// concentrations, leachate drainage, engineered barrier, liner sorption, liner drainage layer,
// unsaturated zone, its sorption and the aquifer path), then sections 13 to 16 (vertical
// pathway, its sorption, aquifer, its sorption).
#include <optional>
#include <string>
#include <vector>

#include "base/CString.h"
#include "model/PrintState.h"
#include "results/ReportBody.h"

class CDC;
class CFont;
class CLandfillModel;
class CParameter;
class CPhase;
class CPrintInfo;
class CReportPrinter;

class CModelReport : public CReportBody {
public:
    explicit CModelReport(CReportPrinter& printer);

    // Builds the model's page-start records; the page count.
    int Paginate(CDC* pDC) override;
    // The body of page m_nCurPage.
    void PrintPage(CDC* pDC, CPrintInfo* pInfo) override;

    // Justification block: heading and text of the record (a missing record is added).
    void PrintPhaseJustification(CDC* pDC, CPhase* phase, int id);
    void PrintModelJustification(CDC* pDC, int id);
    // "min - max" or "min - mode - max" of the parameter's distribution in display units.
    CString FormatParameterRange(CParameter* parameter, bool withMode);
    // The drainage block of the leachate drainage or of the liner's drainage layer.
    void PrintDrainageSection(CDC* pDC, CPhase* phase, bool linerDrainage);

private:
    enum class Pathway { Liner, Unsaturated, Vertical, Aquifer };

    // Pagination.
    void AddRecord(int section, int phase, int item, int step);
    // Draws the body of every page in measure and breaks a page again before the last place
    // where it may break when something would be drawn below its last body line.
    void KeepPagesWithinBudget(CDC* pDC, int H, int P);
    // Draws the body from record index to the next record.
    void DrawFrom(CDC* pDC, size_t index);

    // Drawing. Each section returns false when the page ended inside it. Whether the page ends
    // here; while measuring, each is also a place to break.
    bool StopsBefore(int section, int phase);
    bool StopsAt(int section, int phase, int item, int step);
    bool DrawSection(int section, int phase);
    void BlanksAfter(int section, int phase);
    bool RunSettings();
    bool SourceDepletion();
    bool DecayHalfLives();
    bool Backgrounds();
    bool Infiltration(CPhase& phase);
    bool Geometry(CPhase& phase);
    bool SourceConcentrations(CPhase& phase, int p);
    bool Barrier(CPhase& phase);
    void BarrierBlock(CPhase& phase);
    bool UnsaturatedZone(CPhase& phase);
    bool UnsaturatedSorption(CPhase& phase, int p);
    bool VerticalPathway();
    bool VerticalSorption();
    bool Aquifer();
    bool AquiferSorption();
    // The sorption block of a pathway; false when the page ended in its list.
    bool SorptionBlock(int section, int p, Pathway pathway, CPhase* phase);
    void Defects(int geomembrane, CPhase& phase, int x);
    void Note();

    // Line forms.
    void Heading(CFont& font, const std::string& text);
    void Line(int id);
    void Line(const std::string& text);
    void Blank();
    void Param(int id, const CParameter& p);
    void Param(const std::string& label, const CParameter& p);
    void Double(int id, double v);
    void Int(int id, int v);
    void Range(int id, const CParameter& p, bool withMode);
    int ListStart(int section) const;

    CReportPrinter& m_printer;
    CLandfillModel& m_model;
    CDC* m_dc = nullptr;
    // The page being drawn: where it begins, where the next begins, the record before it.
    PageStart m_start;
    std::optional<PageStart> m_next;
    std::optional<PageStart> m_previous;
    // The section in which the page begins is being drawn.
    bool m_firstSection = false;
    // While the pages are measured: the places where the page could break, each with what had
    // been drawn on the page before it.
    struct BreakPlace {
        PageStart at;
        int contentShown;
        bool endsWithHeading;
        int lowestText;
    };
    bool m_measuring = false;
    std::vector<BreakPlace> m_breakPlaces;
};
