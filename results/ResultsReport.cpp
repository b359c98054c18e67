/*
 * Prints the results report in two passes that must agree line for line. Paginate walks the
 * selected sections, phases, contaminants and time slices, counts the lines each block will take
 * and stores in the model where each page starts. PrintPage then draws one page from its stored
 * start until it meets the start of the next. Both passes read the results through the same helper
 * class, the same ordered section list and the same percentile rule. Paginate must run first, and
 * a change to what is printed needs the same change in the count.
 */
#include "results/ResultsReport.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "base/DC.h"
#include "base/PrintInfo.h"
#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/PhaseIdentity.h"
#include "model/ResultSeries.h"
#include "results/PercentileRule.h"
#include "results/ReportPrinter.h"

namespace {

// Slices prints one block for each contaminant and time slice, PerContaminant one for each
// contaminant; Hydraulic has no contaminant, and its sections share the pages of a phase.
enum class Block { Slices, PerContaminant, Hydraulic };

struct Section {
    int number;
    SeriesId series;
    Block block;
    int heading;  // language text of the section's own heading
    bool once;    // printed once, not for every phase
    int Bit() const { return SeriesOf(series).m_reportSection; }
};

// The sections of the series table in printing order: the receptor's once, then the rest for
// every phase.
const std::vector<Section>& Sections() {
    static const std::vector<Section> sections = [] {
        std::vector<const ResultSeries*> rows;
        for (const ResultSeries& s : AllResultSeries())
            if (s.m_reportNumber >= 0) rows.push_back(&s);
        // False sorts before true, so receptor series come first and the place decides within each
        // group; equal places keep the table's order.
        std::stable_sort(rows.begin(), rows.end(), [](const ResultSeries* a, const ResultSeries* b) {
            return std::pair(a->m_owner != SeriesOwner::Receptor, a->m_reportPlace) <
                   std::pair(b->m_owner != SeriesOwner::Receptor, b->m_reportPlace);
        });
        std::vector<Section> all;
        for (const ResultSeries* s : rows) {
            const Block block = s->m_kind == SeriesKind::Concentration ? Block::Slices
                                : s->m_kind == SeriesKind::PeakTime    ? Block::PerContaminant
                                                                       : Block::Hydraulic;
            all.push_back({s->m_reportNumber, s->m_id, block, s->m_reportHeading, s->m_owner == SeriesOwner::Receptor});
        }
        return all;
    }();
    return sections;
}

const Section* FindSection(int number) {
    for (const Section& s : Sections())
        if (s.number == number) return &s;
    return nullptr;
}

std::string Text(int id) { return theLanguageTable.Lookup(id); }

template <class T>
const T* At(const std::vector<T>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}

// Reads the model's results for one section; every index is checked, a missing record is null.
class Results {
public:
    explicit Results(const CLandfillModel& m) : m_m(m) {}

    bool Selected(const Section& s) const {
        // The section's bit must be set in the model's mask, and a series of the vertical pathway
        // also needs that pathway in the model.
        if (!(m_m.m_resultsReportSections & s.Bit())) return false;
        return !SeriesOf(s.series).m_verticalPathway || m_m.m_hasVerticalPathway;
    }
    int PhaseCount() const { return static_cast<int>(m_m.PhaseListSize()); }
    int SliceCount() const { return static_cast<int>(m_m.m_sliceIndices.size()); }
    // Section 10 after Calculate Head holds the one record of the largest head.
    bool MaxHeadOnly(const Section& s) const {
        return s.series == SeriesId::HeadOnEbs && m_m.m_runKind == RunKind::HeadOnly;
    }
    int BlockCount(const Section& s) const { return MaxHeadOnly(s) ? 1 : SliceCount(); }
    bool SliceBlocks(const Section& s) const { return !MaxHeadOnly(s); }
    std::vector<int> Included() const {
        // The values are places in the model's full list, which is what a page start stores for a
        // contaminant: entries 0 and 2 included give 0 and 2.
        std::vector<int> v;
        for (size_t i = 0; i < m_m.m_contaminants.size(); ++i)
            if (m_m.m_contaminants[i].m_included) v.push_back(static_cast<int>(i));
        return v;
    }
    int SliceYear(int k) const {
        // Two steps lead to the year: slice k gives an output time's index, and that index gives
        // the year. Either one out of range gives 0.
        const int* index = At(m_m.m_sliceIndices, k);
        const int* year = index ? At(m_m.m_outputTimes, *index) : nullptr;
        return year ? *year : 0;
    }
    const CPhaseIdentity* Phase(int p) const {
        return p >= 0 && p < PhaseCount() ? &m_m.PhaseIdentity(static_cast<size_t>(p)) : nullptr;
    }

    const CResultStats* Record(const Section& s, int p, int c, int k) const {
        const int* slice = At(m_m.m_sliceIndices, k);
        const int t = slice ? *slice : -1;
        const ResultSeries& series = SeriesOf(MaxHeadOnly(s) ? SeriesId::MaxHead : s.series);
        return series.Record(m_m, p, c, t);
    }

private:
    const CLandfillModel& m_m;
};

bool Same(const PageStart& a, int section, int phase, int item, int step) {
    return a == PageStart{section, phase, item, step};
}

}  // namespace

int CResultsReport::StatisticsLines() const {
    const CLandfillModel& m = m_printer.Model();
    const bool deterministic = m.m_resultsRun.m_deterministic;
    int lines = 0;
    for (int i = 0; i < CResultStats::kPercentileCount; ++i)
        if (IsPercentileShown(g_percentiles[i], deterministic, m.m_resultsRun.m_realisations)) ++lines;
    // Besides the percentiles there is a line for minimum and maximum, a line for mean, deviation
    // and variance, and a closing blank; a deterministic run lacks the first two. Three
    // percentiles shown give 3 + 2 + 1 = 6. PrintStatistics must print exactly this many.
    return lines + (deterministic ? 0 : 2) + 1;
}

// Every line the renderer prints is counted, headings and time-slice lines included. A block
// goes on the page only when its last printed line stays within the line budget; otherwise the
// page breaks before it and the next page begins with the headings the renderer repeats there.
int CResultsReport::Paginate(CDC* pDC) {
    CLandfillModel& m = m_printer.Model();
    const Results r(m);
    const int H = m_printer.BeginPagination(pDC);
    const int P = m.m_linesPerPage;
    const int S = StatisticsLines();
    std::vector<PageStart> records;
    const std::vector<int> included = r.Included();
    int count = H;
    bool pageHasBlock = false;
    auto newPage = [&](PageStart at, int headings) {
        records.push_back(at);
        count = H + headings;
        pageHasBlock = false;
    };
    // lead: lines printed before the block in the flow of the page (a blank and a heading);
    // lines: the block's own, its closing blank line (never printed on) included.
    auto place = [&](PageStart at, int headings, int lead, int lines) {
        // The closing blank may fall off the page, hence the - 1: with P = 60 and 50 lines used,
        // 11 lines fit and 12 do not. A page that has no block yet takes the next one whatever its
        // length, so a block longer than a page causes no empty pages.
        if (pageHasBlock && count + lead + lines - 1 > P) {
            newPage(at, headings);
            // The new page's headings already hold the section heading, so the lead is dropped.
            lead = 0;
        }
        count += lead + lines;
        pageHasBlock = true;
    };
    const int phaseHeading = 2;  // bold phase line and a blank line
    auto sliceSection = [&](const Section& s, int p, bool perPhase) {
        // The extra line is the contaminant's heading, which PrintPage prints at the top of each
        // of these pages.
        const int headings = (perPhase ? phaseHeading : 0) + 1;
        for (int c : included) {
            // Each contaminant opens a page of its own; the first place call then finds the page
            // without a block and adds no second start.
            newPage({s.number, p, c, 0}, headings);
            for (int k = 0; k < r.SliceCount(); ++k) place({s.number, p, c, k}, headings, 0, 1 + S);
        }
    };
    auto contaminantSection = [&](const Section& s, int p, bool perPhase) {
        const int headings = perPhase ? phaseHeading : 0;
        // Item 0 stands for the first included contaminant, whichever it is, since PrintPage skips
        // only those below the item.
        newPage({s.number, p, 0, 0}, headings);
        for (int c : included) place({s.number, p, c, 0}, headings, 0, 1 + S);
    };

    for (const Section& s : Sections()) {
        if (!s.once || !r.Selected(s)) continue;
        if (s.block == Block::Slices)
            sliceSection(s, 0, false);
        else
            contaminantSection(s, 0, false);
    }
    for (int p = 0; p < r.PhaseCount(); ++p) {
        bool groupStarted = false;
        for (const Section& s : Sections()) {
            if (s.once || !r.Selected(s)) continue;
            if (s.block == Block::Slices) {
                sliceSection(s, p, true);
            } else if (s.block == Block::PerContaminant) {
                contaminantSection(s, p, true);
            } else {
                // The section's heading stays with its first block; a continued page repeats
                // the phase heading and the section heading.
                const int headings = phaseHeading + 1;
                const int lines = r.SliceBlocks(s) ? 1 + S : S;
                // Only the first hydraulic section of a phase opens a page here; the later ones
                // follow on. Its own heading comes in as the lead, so just the phase heading is
                // counted.
                if (!groupStarted) {
                    newPage({s.number, p, 0, 0}, phaseHeading);
                    groupStarted = true;
                }
                for (int k = 0; k < r.BlockCount(s); ++k) {
                    // A blank line between two sections of a page, and the section's heading.
                    const int lead = k > 0 ? 0 : pageHasBlock ? 2 : 1;
                    place({s.number, p, k, 0}, headings, lead, lines);
                }
            }
        }
    }
    // Without any block one page is still recorded, so that the report never has zero pages.
    if (records.empty()) {
        PageStart first{0, 0, 0, 0};
        bool found = false;
        for (const Section& s : Sections())
            if (!found && r.Selected(s)) first.m_section = s.number, found = true;
        records.push_back(first);
    }
    m.m_pageStarts = records;
    return static_cast<int>(records.size());
}

// Null statistics print the no-value text but take the same number of lines, so the count made by
// Paginate still holds.
void CResultsReport::PrintStatistics(CDC* pDC, const CResultStats* stats) {
    CReportPrinter& pr = m_printer;
    CLandfillModel& m = pr.Model();
    const bool deterministic = m.m_resultsRun.m_deterministic;
    auto value = [&](double v) { return stats ? FormatText("%.6G", v) : std::string(kNoValueText); };
    auto item = [&](int label, double v) { return CString(FormatText("%s %s", Text(label), value(v))); };
    for (int i = 0; i < CResultStats::kPercentileCount; ++i) {
        const int level = g_percentiles[i];
        if (!IsPercentileShown(level, deterministic, m.m_resultsRun.m_realisations)) continue;
        const std::string label =
            deterministic ? Text(kTextStatsDeterministicValue) : FormatText(Text(kTextStatsPercentile), level);
        const bool held = stats && static_cast<size_t>(i) < stats->m_percentiles.size();
        pr.SetX(10);
        pr.PrintLine(pDC, CString(label + " " +
                                  (held ? FormatText("%.6G", stats->GetPercentile(i)) : std::string(kNoValueText))));
    }
    if (!deterministic) {
        // The columns stand at a third and two thirds of the page width plus eight characters: a
        // width of 2400 and characters of 20 give 960 and 1760.
        const int w = m.m_pageWidth;
        const int cw = m.m_charWidth;
        pr.SetX(10);
        pr.PrintText(pDC, item(kTextStatsMinimum, stats ? stats->GetMin() : 0));
        m.m_printX = w / 3 + 8 * cw;
        pr.PrintText(pDC, item(kTextStatsMaximum, stats ? stats->GetMax() : 0));
        pr.NewPrintLine();
        pr.SetX(10);
        pr.PrintText(pDC, item(kTextStatsMean, stats ? stats->GetMean() : 0));
        m.m_printX = w / 3 + 8 * cw;
        pr.PrintText(pDC, item(kTextStatsStandardDeviation, stats ? stats->GetSD() : 0));
        m.m_printX = (2 * w) / 3 + 8 * cw;
        pr.PrintText(pDC, item(kTextStatsVariance, stats ? stats->GetVariance() : 0));
        pr.NewPrintLine();
    }
    pr.NewPrintLine();
}

void CResultsReport::PrintPage(CDC* pDC, CPrintInfo* pInfo) {
    CReportPrinter& pr = m_printer;
    CLandfillModel& m = pr.Model();
    const Results r(m);
    const unsigned n = pInfo->m_nCurPage;
    if (n < 1 || n > m.m_pageStarts.size()) return;
    const PageStart R = m.m_pageStarts[n - 1];
    // The last page has no successor, so nothing stops it but the end of its section or group.
    const std::optional<PageStart> Q =
        n < m.m_pageStarts.size() ? std::optional<PageStart>(m.m_pageStarts[n]) : std::nullopt;
    const Section* section = FindSection(R.m_section);
    // The one page of an empty report may name a section that is not selected, and then nothing is
    // printed.
    if (!section || !r.Selected(*section)) return;
    // The arguments must have the same meaning and order as the starts Paginate records, or a page
    // would run past its end.
    auto stopsAt = [&](int s, int p, int item, int step) { return Q && Same(*Q, s, p, item, step); };

    CFont* previous = pDC->GetCurrentFont();
    pr.BeginBody(pDC);
    const int p = R.m_phase;
    const CPhaseIdentity* phase = r.Phase(p);
    auto phaseHeading = [&] {
        pr.PrintHeading(pDC, pr.m_fontBold,
                        CString(FormatText(Text(kTextReportPhase), phase ? phase->m_name : std::string())));
        pr.NewPrintLine();
    };
    auto contaminantName = [&](int c) { return m.m_contaminants[static_cast<size_t>(c)].m_name; };
    auto sliceBlock = [&](const Section& s, int c, int k) {
        const int year = r.SliceYear(k);
        // Output time 20000 stands for the end of the run and gets its own wording.
        pr.PrintLine(pDC, CString(year == 20000 ? Text(kTextReportResultsEndRun)
                                                : FormatText(Text(kTextReportResultsYear), year)));
        PrintStatistics(pDC, r.Record(s, p, c, k));
    };
    const bool perPhase = !section->once;

    // Draws from the page's start until the next page's start or the end of the section (of
    // the hydraulic group).
    [&] {
        // The lambda lets a return leave nested loops and still reach the line below that restores
        // the font.
        if (section->block == Block::Slices) {
            bool firstBlock = true;
            for (int c : r.Included()) {
                if (c < R.m_item) continue;
                // Only the contaminant the page starts with resumes part way. A start at
                // contaminant 2 and slice 3 prints from slice 3, and any later one would begin at
                // slice 0.
                const int startSlice = firstBlock ? R.m_step : 0;
                for (int k = startSlice; k < r.SliceCount(); ++k) {
                    // The page's first block is not tested, so a page cannot stop before printing
                    // it.
                    if (!firstBlock && stopsAt(section->number, p, c, k)) return;
                    if (k == startSlice) {
                        if (perPhase) phaseHeading();
                        pr.PrintHeading(pDC, pr.m_fontItalic,
                                        CString(FormatText(Text(section->heading), contaminantName(c))));
                    }
                    sliceBlock(*section, c, k);
                    firstBlock = false;
                }
            }
        } else if (section->block == Block::PerContaminant) {
            if (perPhase) phaseHeading();
            bool firstBlock = true;
            for (int c : r.Included()) {
                if (c < R.m_item) continue;
                if (!firstBlock && stopsAt(section->number, p, c, 0)) break;
                pr.PrintHeading(pDC, pr.m_fontItalic, CString(FormatText(Text(section->heading), contaminantName(c))));
                PrintStatistics(pDC, r.Record(*section, p, c, 0));
                firstBlock = false;
            }
        } else {
            phaseHeading();
            bool firstBlock = true;
            bool started = false;
            for (const Section& s : Sections()) {
                if (s.once || s.block != Block::Hydraulic || !r.Selected(s)) continue;
                if (!started && s.number != section->number) continue;
                if (started) {
                    // Stops before the blank line and the heading, since this section then opens
                    // the next page.
                    if (stopsAt(s.number, p, 0, 0)) break;
                    pr.NewPrintLine();
                }
                const int startBlock = started ? 0 : R.m_item;
                started = true;
                const int heading = r.MaxHeadOnly(s) ? kTextReportResultsMaximumLeachateHead : s.heading;
                // Printed on a continued page too, which is why Paginate counts a section heading
                // there.
                pr.PrintLine(pDC, CString(Text(heading)));
                for (int k = startBlock; k < r.BlockCount(s); ++k) {
                    if (!firstBlock && stopsAt(s.number, p, k, 0)) return;
                    if (r.SliceBlocks(s))
                        sliceBlock(s, 0, k);
                    else
                        PrintStatistics(pDC, r.Record(s, p, 0, k));
                    firstBlock = false;
                }
            }
        }
    }();
    if (previous) pDC->SelectObject(previous);
}
