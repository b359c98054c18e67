// The model report's structure, pagination, shared line forms and model-wide sections.
#include "results/ModelReport.h"

#include <algorithm>
#include <vector>

#include "base/DC.h"
#include "base/PrintInfo.h"
#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "results/ReportPrinter.h"

namespace {

std::string Text(int id) { return theLanguageTable.Lookup(id); }

// Sections 4 to 12 are printed once for each phase, the others once for the whole model.
bool InPhase(int section) { return section >= 4 && section <= 12; }

// The phase counts only for sections printed per phase. The line offset is left out on purpose:
// pages that continue one block by lines have the same place and differ in m_line alone.
bool Matches(const PageStart& r, int section, int phase, int item, int step) {
    return r.m_section == section && (!InPhase(section) || r.m_phase == phase) && r.m_item == item && r.m_step == step;
}

}  // namespace

CModelReport::CModelReport(CReportPrinter& printer) : m_printer(printer), m_model(printer.Model()) {}

// ---- line forms ----

void CModelReport::Heading(CFont& font, const std::string& text) { m_printer.PrintHeading(m_dc, font, text); }
void CModelReport::Line(int id) { m_printer.PrintLine(m_dc, Text(id)); }
void CModelReport::Line(const std::string& text) { m_printer.PrintLine(m_dc, text); }
void CModelReport::Blank() { m_printer.NewPrintLine(); }
void CModelReport::Param(int id, const CParameter& p) { Param(Text(id), p); }
void CModelReport::Param(const std::string& label, const CParameter& p) {
    m_printer.PrintLabelString(m_dc, label, p.GetText(), true, 0.5);
}
void CModelReport::Double(int id, double v) { m_printer.PrintLabelDouble(m_dc, Text(id), v, true, 0.5); }
void CModelReport::Int(int id, int v) { m_printer.PrintLabelInt(m_dc, Text(id), v, true, 0.5); }
void CModelReport::Range(int id, const CParameter& p, bool withMode) {
    // FormatParameterRange takes a pointer to a modifiable parameter, so it is given a copy of the
    // const one.
    CParameter copy = p;
    m_printer.PrintLabelValue(m_dc, Text(id), FormatParameterRange(&copy, withMode), true, 0.5);
}

CString CModelReport::FormatParameterRange(CParameter* parameter, bool withMode) {
    const CDistribution& d = parameter->m_distribution;
    if (withMode) return FormatText(Text(kTextReportMostLikely), d.GetMin(), d.GetMode(), d.GetMax());
    return FormatText(Text(kTextReport), d.GetMin(), d.GetMax());
}

void CModelReport::PrintPhaseJustification(CDC* pDC, CPhase* phase, int id) {
    const CJustification* j = phase->GetJustification(id, "");
    const CJustification record = *j;  // the list may grow while printing
    m_printer.PrintLine(pDC, FormatText(Text(kTextReportJustification), record.m_name));
    m_printer.PrintParagraph(pDC, record.m_text, true);
}

void CModelReport::PrintModelJustification(CDC* pDC, int id) {
    // Copied before printing for the same reason as the phase's record above.
    const CJustification record = *m_model.GetJustification(id, "");
    m_printer.PrintLine(pDC, FormatText(Text(kTextReportJustification), record.m_name));
    m_printer.PrintParagraph(pDC, record.m_text, true);
}

// ---- pagination ----

void CModelReport::AddRecord(int section, int phase, int item, int step) {
    const PageStart r{section, phase, item, step};
    // A record naming the position of the one before it would leave that page without a body.
    if (!m_model.m_pageStarts.empty() && m_model.m_pageStarts.back() == r) return;
    m_model.m_pageStarts.push_back(r);
}

namespace {

// Kd from the sorption factor, per pathway and contaminant.
bool FromFactor(const CLandfillModel&, const CPhase* phase, const CContaminant& c, int pathway) {
    // A contaminant missing from the map counts as having its Kd entered directly; find looks it
    // up without adding an entry.
    auto flag = [&](const SwitchMap& m) {
        auto it = m.find(c.m_id);
        return it != m.end() && it->second;
    };
    // SorptionBlock casts its Pathway to this number, so the cases depend on that enum's values.
    // Only the first two need a phase; the other flags are kept on the contaminant.
    switch (pathway) {
    case 0: return phase && flag(phase->m_linerKdFromOrganicCarbon);
    case 1: return phase && flag(phase->m_unsaturatedZone.m_useSorptionFactor);
    case 2: return c.m_verticalOrganic;
    default: return c.m_aquiferOrganic;
    }
}

}  // namespace

// Pages that always begin are the report's, the background concentrations' and, for each phase,
// its infiltration's and its source concentrations'; the geometry ends its page. The other
// breaks come from drawing the pages in measure: a block that would reach below the last body
// line begins the next page.
int CModelReport::Paginate(CDC* pDC) {
    // The line forms such as Heading and Param draw on m_dc, so it must be set before any section
    // is drawn.
    m_dc = pDC;
    CLandfillModel& m = m_model;
    const int H = m_printer.BeginPagination(pDC);
    AddRecord(0, 0, 0, 0);
    AddRecord(3, 0, 0, 0);
    // Two phases give six records to start with: sections 0 and 3, then 4 and 6 for each phase.
    // Sections 13 to 16 get no record here and follow on the last phase's pages until measuring
    // breaks them off.
    for (int p = 0; p < static_cast<int>(m.m_phases.size()); ++p) {
        AddRecord(4, p, 0, 0);
        AddRecord(6, p, 0, 0);
    }
    KeepPagesWithinBudget(pDC, H, m.m_linesPerPage);
    // Counted after the breaks are inserted, so it matches the page numbers PrintPage accepts.
    return static_cast<int>(m.m_pageStarts.size());
}

// Draws each page in measure and, when its text reaches too low, inserts a record right after it.
// The loop comes to that new record next and measures it in turn, so a long page is split from the
// top down. Pages already passed are not measured again.
void CModelReport::KeepPagesWithinBudget(CDC* pDC, int H, int P) {
    CLandfillModel& m = m_model;
    std::vector<PageStart>& records = m.m_pageStarts;
    // At least one line, because a page cut by lines moves on by this number and would otherwise
    // never advance.
    const int bodyLines = std::max(1, P - H);
    const int firstTop = m_printer.FirstBodyLineTop(pDC);
    const int lastTop = m_printer.LastBodyLineTop(pDC);
    // Every break moves on by at least one shown line, so this ends; the bound is for safety.
    constexpr size_t kMaxPages = 100000;
    size_t merges = 0;
    for (size_t i = 0; i < records.size() && records.size() < kMaxPages; ++i) {
        // StopsBefore and StopsAt refill this list while m_measuring is set, so it holds the
        // places of the current page only, in drawing order.
        m_breakPlaces.clear();
        m_measuring = true;
        m_printer.BeginMeasure();
        m.m_printY = firstTop - m.m_lineHeight;  // the body begins with a blank line
        DrawFrom(pDC, i);
        m_printer.EndMeasure();
        m_measuring = false;
        // A page of headings alone takes the next page's body up; the merged page is measured again.
        if (m_printer.TextsShown() > 0 && m_printer.ContentShown() == 0 && i + 1 < records.size() &&
            merges++ < kMaxPages) {
            // Without the next record nothing stops page i there, so it draws on to the record
            // after that one.
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            // The loop's increment brings i back to the same page. For page 0 the unsigned index
            // wraps round and returns to 0.
            --i;
            continue;
        }
        // The page fits, or shows no text at all, so its record stands.
        if (m_printer.TextsShown() == 0 || m_printer.LowestTextTop() <= lastTop) continue;
        // A heading stays with what follows it: no page ends on one.
        std::optional<PageStart> cut;
        // The last place that qualifies wins, which fills the page as far as possible. Each place
        // describes what was drawn before it, so the page must already show some content, must not
        // end on a heading and must reach no lower than the last body line.
        for (const BreakPlace& b : m_breakPlaces)
            if (b.contentShown > 0 && !b.endsWithHeading && b.lowestText <= lastTop) cut = b.at;
        if (!cut) {
            // Nothing breaks it before the page is full: the rest of it on the next page.
            cut = records[i];
            cut->m_line = records[i].m_line + bodyLines;
        }
        records.insert(records.begin() + static_cast<std::ptrdiff_t>(i) + 1, *cut);
    }
    pDC->SelectObject(&m_printer.m_fontBody);
}

// ---- drawing ----

bool CModelReport::StopsBefore(int section, int phase) {
    // The place is noted before the stop is tested, so a place where the next record already
    // begins is also listed.
    if (m_measuring)
        m_breakPlaces.push_back(
            {{section, phase, 0, 0}, m_printer.ContentShown(), m_printer.EndsWithHeading(), m_printer.LowestTextTop()});
    return m_next && Matches(*m_next, section, phase, 0, 0);
}

bool CModelReport::StopsAt(int section, int phase, int item, int step) {
    // The page's own start is neither a stop nor a break place. When a block continues by lines,
    // the next record has the same place as this one, and without this test the page would end
    // before drawing anything.
    if (Matches(m_start, section, phase, item, step)) return false;
    if (m_measuring)
        m_breakPlaces.push_back({{section, phase, item, step},
                                 m_printer.ContentShown(),
                                 m_printer.EndsWithHeading(),
                                 m_printer.LowestTextTop()});
    return m_next && Matches(*m_next, section, phase, item, step);
}

// Only the first section on a page resumes a list part way. A page starting at section 3, item 7
// lists backgrounds from contaminant 7, while any later list on that page starts at 0. The
// sections draw their headings before their lists, so a continued list has its heading repeated.
int CModelReport::ListStart(int section) const {
    return m_firstSection && m_start.m_section == section ? m_start.m_item : 0;
}

void CModelReport::PrintPage(CDC* pDC, CPrintInfo* pInfo) {
    const unsigned n = pInfo->m_nCurPage;
    // Pages are numbered from 1 and records from 0; a number outside the paginated range draws
    // nothing.
    if (n < 1 || n > m_model.m_pageStarts.size()) return;
    CFont* previousFont = pDC->GetCurrentFont();
    DrawFrom(pDC, n - 1);
    if (previousFont) pDC->SelectObject(previousFont);
}

// Draws one page, for printing as well as for measuring, from the record at index until the next
// record's place is reached. It sets m_start, m_next and m_firstSection, on which StopsBefore,
// StopsAt and ListStart depend, so the sections must be drawn through it.
void CModelReport::DrawFrom(CDC* pDC, size_t index) {
    CLandfillModel& m = m_model;
    const std::vector<PageStart>& records = m.m_pageStarts;
    auto samePlace = [](const PageStart& a, const PageStart& b) {
        return Matches(a, b.m_section, b.m_phase, b.m_item, b.m_step);
    };
    m_dc = pDC;
    m_start = records[index];
    m_next = index + 1 < records.size() ? std::optional<PageStart>(records[index + 1]) : std::nullopt;
    // A page that continues a block line by line draws it as the page that began it did.
    m_previous.reset();
    // Walks back past the records that share this place, so a third page of one block finds the
    // same previous record as its first page did.
    for (size_t i = index; i-- > 0;)
        if (!samePlace(records[i], m_start)) {
            m_previous = records[i];
            break;
        }
    // An end line is given only when the next page continues this same place, for example 50 when
    // the next record's offset is 50. Otherwise it is -1 and the page ends where StopsBefore or
    // StopsAt finds the next record.
    const int endLine = m_next && samePlace(*m_next, m_start) ? m_next->m_line : -1;
    m_printer.BeginBody(pDC, m_start.m_line, endLine);

    const int phases = static_cast<int>(m.m_phases.size());
    std::vector<std::pair<int, int>> order;  // section, phase, in printing order from the page's start
    const int s0 = m_start.m_section;
    if (s0 <= 3)
        for (int s = s0; s <= 3; ++s) order.push_back({s, 0});
    // The starting phase resumes at the starting section and later phases begin at 4. With two
    // phases, a page starting at section 6 of phase 1 lists sections 6 to 12 of that phase, then
    // 13 to 16. A start beyond 12 lists no phase at all.
    for (int p = InPhase(s0) ? m_start.m_phase : 0; p < phases && s0 <= 12; ++p)
        for (int s = (InPhase(s0) && p == m_start.m_phase) ? s0 : 4; s <= 12; ++s) order.push_back({s, p});
    for (int s = s0 > 12 ? s0 : 13; s <= 16; ++s) order.push_back({s, 0});

    m_firstSection = true;
    for (const auto& [s, p] : order) {
        // The first section is not tested, since the next record may name the same place when a
        // block continues by lines, and the page would stay empty.
        if (!m_firstSection && StopsBefore(s, p)) break;
        if (!DrawSection(s, p)) break;
        m_firstSection = false;
        // The geometry closes its page. Section 6 of the same phase has its own record from
        // Paginate, so nothing is lost by stopping here.
        if (s == 5) break;
        BlanksAfter(s, p);
    }
}

void CModelReport::BlanksAfter(int section, int phase) {
    int blanks = 0;
    switch (section) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 9:
    case 12:
    case 14: blanks = 2; break;
    case 8:
    case 11:
    case 13:
    case 15: blanks = 1; break;
    // Section 10 draws only for some liners, so its blanks hang on the same test that DrawSection
    // makes.
    case 10: {
        blanks = HasLinerDrainage(m_model.m_phases[static_cast<size_t>(phase)].m_liner.Type()) ? 2 : 0;
        break;
    }
    default: break;
    }
    for (int i = 0; i < blanks; ++i) Blank();
}

// Draws one section. False means that the next page's start was met inside it, and DrawFrom then
// ends the page; a section that does not apply returns true, so the page goes on with the next
// one.
bool CModelReport::DrawSection(int section, int p) {
    CLandfillModel& m = m_model;
    // Set for sections 4 to 12 only, which are the cases below that use it.
    CPhase* phase = InPhase(section) ? &m.m_phases[static_cast<size_t>(p)] : nullptr;
    switch (section) {
    case 0: return RunSettings();
    // When kappa is not in use the section is skipped and counts as finished.
    case 1: return !m.m_useKappa || SourceDepletion();
    case 2: return DecayHalfLives();
    case 3: return Backgrounds();
    case 4: return Infiltration(*phase);
    case 5: return Geometry(*phase);
    case 6: return SourceConcentrations(*phase, p);
    case 7: PrintDrainageSection(m_dc, phase, false); return true;
    case 8: return Barrier(*phase);
    case 9: {
        // SorptionBlock reads the first mineral layer of the liner, so a liner without one must
        // return before that call.
        if (!HasMineralLayer(phase->m_liner.Type())) return true;
        Heading(m_printer.m_fontItalic, Text(kTextReportSorptionLiner));
        return SorptionBlock(9, p, Pathway::Liner, phase);
    }
    case 10: {
        if (HasLinerDrainage(phase->m_liner.Type())) PrintDrainageSection(m_dc, phase, true);
        return true;
    }
    case 11: return UnsaturatedZone(*phase);
    case 12: return UnsaturatedSorption(*phase, p);
    case 13: return VerticalPathway();
    case 14: return !m.m_hasVerticalPathway || VerticalSorption();
    case 15: return Aquifer();
    case 16: return AquiferSorption();
    default: return true;
    }
}

// ---- model-wide sections ----

bool CModelReport::RunSettings() {
    CLandfillModel& m = m_model;
    const bool deterministic = m.m_deterministicRun != 0;
    Heading(m_printer.m_fontBold, Text(kTextReportRunSettings));
    // A deterministic run is reported as one realisation, whatever count the model holds.
    Line(FormatText("%s%d", Text(kTextReportNumberRealisations), deterministic ? 1 : m.m_realisationCount));
    Line(deterministic ? kTextReportDeterministicRun : kTextReportMonteCarloRun);
    Line(m.m_runKind == RunKind::HeadOnly         ? kTextReportCalculateHeadOnly
         : m.m_runKind == RunKind::HydraulicsOnly ? kTextReportCalculateHydraulicsOnly
                                                  : kTextReportFullCalculation);
    Blank();
    struct Group {
        int heading;
        bool noSorption;
        bool decay;
        bool absent;
    };
    // Only the vertical pathway can be absent; its row then prints a single line in place of the
    // sorption and decay lines.
    const Group groups[4] = {
        {kTextReportLiner, m.m_linerNoSorption, m.m_linerDecay, false},
        {kTextReportUnsaturatedZone, m.m_unsaturatedNoSorption, m.m_unsaturatedDecay, false},
        {kTextReportVerticalPathway, m.m_verticalNoSorption, m.m_verticalDecay, !m.m_hasVerticalPathway},
        {kTextReportAquifer, m.m_aquiferNoSorption, m.m_aquiferDecay, false},
    };
    for (const Group& g : groups) {
        Line(g.heading);
        if (g.absent) {
            m_printer.SetX(16);
            Line(kTextReportNoVerticalPathway);
        } else {
            m_printer.SetX(16);
            Line(g.noSorption ? kTextReportSettingsNoSorption : kTextReportSorptionIncluded);
            m_printer.SetX(16);
            Line(g.decay ? kTextReportDecayIncluded : kTextReportNoDecay);
        }
        Blank();
    }
    long slices[4] = {0, 0, 0, 0};
    // Fewer than four time slices leave the rest at 0, and any beyond the fourth are not printed.
    for (size_t i = 0; i < 4 && i < m.m_timeSlices.size(); ++i) slices[i] = m.m_timeSlices[i];
    Line(FormatText("%s %ld, %ld, %ld, %ld", Text(kTextReportTimeSlices), slices[0], slices[1], slices[2], slices[3]));
    return true;
}

bool CModelReport::SourceDepletion() {
    CLandfillModel& m = m_model;
    Heading(m_printer.m_fontBold, Text(kTextReportSourceDepletion));
    const int from = ListStart(1);
    const int column = static_cast<int>(0.5 * m.m_pageWidth + 8 * m.m_charWidth);
    for (size_t i = static_cast<size_t>(from); i < m.m_contaminants.size(); ++i) {
        const CContaminant& k = m.m_contaminants[i];
        if (!k.m_included) continue;
        // Asked before a contaminant's first line, so no break is offered between its two lines.
        // The item is the index in the full contaminant list, not a count of those printed, and
        // ListStart hands it back as such.
        if (StopsAt(1, 0, static_cast<int>(i), 0)) return false;
        Blank();
        m_printer.SetX(12);
        m_printer.PrintText(m_dc, k.m_name);
        // Moves to the value column on the line that already holds the name.
        m.m_printX = column;
        if (k.m_exponentialDepletion) {
            Line(kTextReportExponentialDepletion);
            m_printer.SetX(12);
            Line(FormatText(Text(kTextReportDepletionHalfLife), k.m_depletionHalfLife));
        } else {
            Line(kTextReportDepletionKappaRelation);
            m_printer.SetX(12);
            m_printer.PrintText(m_dc, FormatText(Text(kTextReportKappaC), k.m_kappaC));
            m.m_printX = column;
            Line(FormatText(Text(kTextReportKappaM), k.m_kappaM));
        }
    }
    return true;
}

bool CModelReport::DecayHalfLives() {
    CLandfillModel& m = m_model;
    struct SubBlock {
        bool printed;
        int heading;
        // A pointer to member lets one loop print a different half-life of each contaminant for
        // each block.
        CParameter CContaminant::*halfLife;
    };
    const SubBlock blocks[4] = {
        {m.m_linerDecay, kTextReportLiner, &CContaminant::m_linerHalfLife},
        {m.m_unsaturatedDecay, kTextReportUnsaturatedZone, &CContaminant::m_unsaturatedHalfLife},
        {m.m_hasVerticalPathway && m.m_verticalDecay, kTextReportVerticalPathway, &CContaminant::m_saturatedHalfLife},
        {m.m_aquiferDecay, kTextReportAquifer, &CContaminant::m_aquiferHalfLife},
    };
    bool any = false;
    for (const SubBlock& b : blocks) any = any || b.printed;
    // With no decay in any pathway not even the heading is printed.
    if (!any) return true;
    Heading(m_printer.m_fontBold, Text(kTextReportDecayHalfLives));
    const bool continued = m_firstSection && m_start.m_section == 2;
    // In this section a record's step is the block and its item the contaminant. A start with step
    // 2 and item 5 resumes in the vertical pathway block at contaminant 5, with that block's
    // heading drawn again.
    const int firstBlock = continued ? m_start.m_step : 0;
    for (int k = firstBlock; k < 4; ++k) {
        const SubBlock& b = blocks[k];
        if (!b.printed) continue;
        Blank();
        Heading(m_printer.m_fontBody, Text(b.heading));
        // Only the resumed block starts part way; the blocks after it list their contaminants from
        // the first.
        const int from = continued && k == firstBlock ? m_start.m_item : 0;
        for (size_t i = static_cast<size_t>(from); i < m.m_contaminants.size(); ++i) {
            const CContaminant& c = m.m_contaminants[i];
            if (!c.m_included) continue;
            // The step is needed because the same contaminant index occurs in each printed block.
            if (StopsAt(2, 0, static_cast<int>(i), k)) return false;
            m_printer.SetX(12);
            Param(c.m_name, c.*b.halfLife);
        }
    }
    return true;
}

bool CModelReport::Backgrounds() {
    CLandfillModel& m = m_model;
    Heading(m_printer.m_fontBold, Text(kTextReportBackgroundConcentrations));
    Heading(m_printer.m_fontItalic, Text(kTextReportAllContaminantsMg));
    Blank();
    for (size_t i = static_cast<size_t>(ListStart(3)); i < m.m_contaminants.size(); ++i) {
        const CContaminant& c = m.m_contaminants[i];
        // Skipped before the break test, so no page is made to start at a contaminant that prints
        // nothing.
        if (!c.m_included || !c.m_addBackground) continue;
        if (StopsAt(3, 0, static_cast<int>(i), 0)) return false;
        Param(c.m_name, c.m_background);
    }
    return true;
}

bool CModelReport::VerticalPathway() {
    CLandfillModel& m = m_model;
    const CPathwayLayer& v = m.m_verticalPathway;
    Heading(m_printer.m_fontBold, FormatText(Text(kTextReportPathway), v.m_name));
    Blank();
    // The heading and this one line are then the whole section, and DrawSection leaves out the
    // sorption section that follows.
    if (!m.m_hasVerticalPathway) {
        Line(kTextReportModelNoVertical);
        return true;
    }
    Line(kTextReportVerticalPathwaySaturated);
    Param(kTextReportThickness, v.m_thickness);
    Param(kTextReportPorosity, v.m_porosity);
    Blank();
    PrintModelJustification(m_dc, 3);
    Blank();
    Param(kTextReportVerticalDispersivity, v.m_dispersivity);
    Blank();
    PrintModelJustification(m_dc, 5);
    return true;
}

bool CModelReport::VerticalSorption() {
    Heading(m_printer.m_fontItalic, FormatText(Text(kTextReportSorption), m_model.m_verticalPathway.m_name));
    Heading(m_printer.m_fontItalic, Text(kTextReportVerticalPathwaySaturated));
    return SorptionBlock(14, 0, Pathway::Vertical, nullptr);
}

bool CModelReport::Aquifer() {
    CLandfillModel& m = m_model;
    const CAquiferRecord& a = m.m_aquifer;
    Heading(m_printer.m_fontBold, FormatText(Text(kTextReportPathway), a.m_name));
    Heading(m_printer.m_fontItalic, Text(kTextReportAquiferBelowSite));
    Blank();
    m_printer.PrintText(m_dc, Text(kTextReportMixingZoneThickness));
    // A calculated mixing zone has no entered thickness, so the aquifer's own thickness is printed
    // on a line below; an entered one goes on the same line as the label.
    if (a.m_calculateMixingZone) {
        Blank();
        m_printer.SetX(11);
        Param(kTextReportAquiferThickness, a.m_thickness);
    } else {
        m.m_printX = static_cast<int>(0.5 * m.m_pageWidth + 8 * m.m_charWidth);
        Line(a.m_mixingZoneThickness.GetText());
    }
    Blank();
    PrintModelJustification(m_dc, 0);
    Blank();
    // A Darcy flux given directly takes the place of the gradient and conductivity.
    if (a.m_useDarcyFlux) {
        Param(kTextReportDarcyFluxGiven, a.m_darcyFlux);
    } else {
        Param(kTextReportRegionalHydraulicGradient, a.m_hydraulicGradient);
        Param(kTextReportConductivity, a.m_hydraulicConductivity);
    }
    Param(kTextReportPorosity, a.m_porosity);
    Blank();
    PrintModelJustification(m_dc, 1);
    Blank();
    Param(kTextReportDispersivity, a.m_longitudinalDispersivity);
    Param(kTextReportTransverseDispersivity, a.m_transverseDispersivity);
    Blank();
    PrintModelJustification(m_dc, 2);
    Blank();
    return true;
}

bool CModelReport::AquiferSorption() {
    Heading(m_printer.m_fontItalic, FormatText(Text(kTextReportSorption), m_model.m_aquifer.m_name));
    Heading(m_printer.m_fontItalic, Text(kTextReportAquiferBelowSite));
    return SorptionBlock(16, 0, Pathway::Aquifer, nullptr);
}

// Prints the partition coefficients and what belongs to them for one pathway. The phase must be
// given for the liner and the unsaturated zone, whose data it holds; the vertical pathway and the
// aquifer pass null and read from the model.
bool CModelReport::SorptionBlock(int section, int p, Pathway pathway, CPhase* phase) {
    CLandfillModel& m = m_model;
    const bool noSorption = pathway == Pathway::Liner         ? m.m_linerNoSorption
                            : pathway == Pathway::Unsaturated ? m.m_unsaturatedNoSorption
                            : pathway == Pathway::Vertical    ? m.m_verticalNoSorption
                                                              : m.m_aquiferNoSorption;
    if (noSorption) {
        Line(kTextReportNoSorption);
        Line(kTextReportContaminantsMoveWithout);
        return true;
    }
    // Only the first mineral layer of the liner is reported. The aquifer is not a CPathwayLayer,
    // so a null layer sends the two lookups below to its own record.
    const CPathwayLayer* layer = pathway == Pathway::Liner         ? &phase->m_liner.m_mineralLayers[0]
                                 : pathway == Pathway::Unsaturated ? &phase->m_unsaturatedZone.m_layer
                                 : pathway == Pathway::Vertical    ? &m.m_verticalPathway
                                                                   : nullptr;
    const ParameterMap& coefficients = layer ? layer->m_sorptionCoefficients : m.m_aquifer.m_sorptionCoefficients;
    const CParameter& factor = layer ? layer->m_sorptionFactor : m.m_aquifer.m_sorptionFactor;

    Heading(m_printer.m_fontBody, Text(kTextReportPartitionCoefficientsKd));
    bool any = false;
    // Found over the whole list before any row is drawn, not while drawing: a page that starts
    // after the rows must still know whether to print the sorption factor.
    for (const CContaminant& c : m.m_contaminants)
        if (c.m_included && FromFactor(m, phase, c, static_cast<int>(pathway))) any = true;
    // The break after the list has the contaminant count as its item, so a page starting there
    // prints no rows and goes straight on to the factor and the justification.
    for (size_t i = static_cast<size_t>(ListStart(section)); i < m.m_contaminants.size(); ++i) {
        const CContaminant& c = m.m_contaminants[i];
        if (!c.m_included) continue;
        if (StopsAt(section, p, static_cast<int>(i), 0)) return false;
        // A Kd derived from the factor is shown by its sorption coefficient; the others print the
        // Kd entered for this pathway.
        if (FromFactor(m, phase, c, static_cast<int>(pathway))) {
            Line(FormatText(Text(kTextReportKdSorptionFactor), c.m_name));
            m_printer.SetX(11);
            Param(kTextReportSorptionCoefficient, Entry(coefficients, c.m_id));
        } else {
            const CParameter& kd = pathway == Pathway::Liner         ? Entry(phase->m_linerKd, c.m_id)
                                   : pathway == Pathway::Unsaturated ? Entry(phase->m_unsaturatedKd, c.m_id)
                                   : pathway == Pathway::Vertical    ? c.m_saturatedKd
                                                                     : c.m_aquiferKd;
            Param(c.m_name, kd);
        }
    }
    // After the list: the rest of the block may go on a page of its own.
    if (StopsAt(section, p, static_cast<int>(m.m_contaminants.size()), 0)) return false;
    if (any) {
        Blank();
        Param(kTextReportSorptionFactor, factor);
    }
    Blank();
    switch (pathway) {
    case Pathway::Liner: PrintPhaseJustification(m_dc, phase, 19); break;
    case Pathway::Unsaturated: PrintPhaseJustification(m_dc, phase, 18); break;
    case Pathway::Vertical: PrintModelJustification(m_dc, 4); break;
    case Pathway::Aquifer: PrintModelJustification(m_dc, 20); break;
    }
    Blank();
    if (pathway == Pathway::Vertical) Param(kTextReportBulkDensity, m.m_verticalPathway.m_bulkDensity);
    if (pathway == Pathway::Aquifer) Param(kTextReportBulkDensity, m.m_aquifer.m_bulkDensity);
    return true;
}
