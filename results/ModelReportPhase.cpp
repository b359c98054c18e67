// The model report's phase sections: infiltration, geometry, source concentrations, the
// drainage blocks, the engineered barrier by liner type, sorption in the liner, the unsaturated
// zone, its sorption and the phase's aquifer path; and how the pagination counts them.
#include <cmath>

#include "language/LanguageTable.h"
#include "model/LandfillModel.h"
#include "model/ProgramPi.h"
#include "platform/base/DC.h"
#include "platform/base/TextFormat.h"
#include "results/ModelReport.h"
#include "results/ReportPrinter.h"

namespace {

std::string Text(int id) { return theLanguageTable.Lookup(id); }

const CParameter& Entry(const ParameterMap& map, int id) {
    static const CParameter kNone;
    auto it = map.find(id);
    return it != map.end() ? it->second : kNone;
}

// "1 in N" with its angle in degrees.
std::string SlopeText(double n) { return FormatText(Text(800134), n, std::atan(1 / n) * 180 / kProgramPi); }

// One text per drain layout code; text ids: 210031-210033
constexpr int kFirstLayoutText = 210031;
// One text per drainage kind code; text ids: 210002-210004
constexpr int kFirstDrainageKindText = 210002;

void LayoutLine(CReportPrinter& pr, CDC* dc, int layout) {
    if (layout >= 0 && layout <= 2) pr.PrintLine(dc, Text(kFirstLayoutText + layout));
}

}  // namespace

// ---- drawing ----

bool CModelReport::Infiltration(CPhase& phase) {
    Heading(m_printer.m_fontBoldItalic, FormatText(Text(800017), phase.m_name));
    Blank();
    Heading(m_printer.m_fontBold, Text(800018));
    Param(800019, phase.m_infiltration);
    if (phase.m_infiltrationRamp) {
        Param(800125, phase.m_infiltrationEarly);
        Param(800126, phase.m_infiltrationLate);
        Int(800127, phase.m_infiltrationChangeYear);
        Int(800128, phase.m_infiltrationRampStart);
        Int(800130, phase.m_infiltrationRampEnd);
    } else {
        Param(800125, phase.m_infiltrationEarly);
        Int(800127, phase.m_infiltrationChangeYear);
    }
    Blank();
    PrintPhaseJustification(m_dc, &phase, 23);
    Blank();
    Int(800132, phase.m_provisionYears);
    if (phase.m_hasHourlyInflow) Param(800143, phase.m_hourlyInflow);
    return true;
}

bool CModelReport::Geometry(CPhase& phase) {
    const CGeometryRecord& g = phase.m_geometry;
    Heading(m_printer.m_fontBold, Text(800099));
    Blank();
    // Square metres shown as hectares.
    Double(800100, g.m_cellWidth);
    Double(800101, g.m_cellLength);
    Double(800102, g.m_cellTopArea * 0.0001);
    Double(800103, g.m_cellBaseArea * 0.0001);
    Int(800104, g.m_cellCount);
    Double(800105, g.m_cellCount * g.m_cellBaseArea * 0.0001);
    Double(800106, g.m_cellCount * g.m_cellTopArea * 0.0001);
    Param(800135, g.m_breakoutHead);
    Param(800136, g.m_porosity);
    Param(800110, phase.m_waste.m_wasteThickness);
    Param(800111, phase.m_waste.m_fieldCapacity);
    Param(800142, g.m_wasteDensity);
    Blank();
    PrintPhaseJustification(m_dc, &phase, 6);
    return true;
}

bool CModelReport::SourceConcentrations(CPhase& phase, int p) {
    CLandfillModel& m = m_model;
    Heading(m_printer.m_fontBold, Text(800107));
    Heading(m_printer.m_fontItalic, Text(800016));
    Blank();
    const bool continued = m_firstSection && m_previous && m_previous->m_section == 6 && m_previous->m_phase == p;
    if (!continued) {
        Heading(m_printer.m_fontBody, Text(m.m_useKappa ? 800109 : 800108));
        Blank();
    }
    const int column = static_cast<int>(0.5 * m.m_pageWidth + 8 * m.m_charWidth);
    for (size_t i = static_cast<size_t>(ListStart(6)); i < m.m_contaminants.size(); ++i) {
        const CContaminant& c = m.m_contaminants[i];
        if (!c.m_included) continue;
        if (StopsAt(6, p, static_cast<int>(i), 0)) return false;
        Param(c.m_name, Entry(phase.m_sourceConcentrations, c.m_id));
        if (c.m_fixedSource || c.m_meanOfDraws) {
            m.m_printX = column;
            m_printer.PrintInFont(m_dc, m_printer.m_fontItalic, Text(c.m_fixedSource ? 209001 : 209004));
        }
    }
    // After the list: the justification may go on a page of its own.
    if (StopsAt(6, p, static_cast<int>(m.m_contaminants.size()), 0)) return false;
    Blank();
    PrintPhaseJustification(m_dc, &phase, 27);
    return true;
}

void CModelReport::PrintDrainageSection(CDC* pDC, CPhase* phase, bool liner) {
    m_dc = pDC;
    CLandfillModel& m = m_model;
    CReportPrinter& pr = m_printer;
    const CDrainageRecord& d = liner ? phase->m_linerDrainage : phase->m_drainage;
    Heading(pr.m_fontBold, Text(liner ? 800052 : 800053));
    Blank();
    if (!liner && !d.m_calculateHead) {
        Line(800070);
        Param(800071, phase->m_drainage.m_managedHead);
        Blank();
        PrintPhaseJustification(pDC, phase, 16);
        return;
    }
    pr.PrintText(pDC, Text(800054));
    if (d.m_drainageKind >= CDrainageRecord::kNone && d.m_drainageKind <= CDrainageRecord::kBlanket)
        Line(kFirstDrainageKindText + d.m_drainageKind);
    else
        Blank();  // the kind's line would have ended it
    Line(800055);
    auto atX = [&](int x) { pr.SetX(x); };
    switch (d.m_drainageKind) {
    case 2:
        if (!liner) {
            atX(10);
            pr.PrintLabelString(pDC, Text(800056), SlopeText(d.m_firstSlope), true, 0.5);
        }
        atX(10);
        LayoutLine(pr, pDC, d.m_layout);
        atX(10);
        Double(800058, 2 * d.m_pipeValue1);  // the diameter, as the dialog shows it
        atX(10);
        Double(800060, d.m_pipeValue2);
        atX(10);
        Param(800061, d.m_pipeParam2);
        Blank();
        PrintPhaseJustification(pDC, phase, liner ? 38 : 15);
        break;
    case 1:
        if (!liner) {
            Double(800058, 2 * d.m_pipeValue1);
            // Piped drainage names its first slope as the one towards the drains.
            if (d.m_firstSlope > 0)
                pr.PrintLabelString(pDC, Text(800144), SlopeText(d.m_firstSlope), true, 0.5);
            else
                Line(800062);
        }
        if (d.m_secondSlope > 0)
            pr.PrintLabelString(pDC, Text(800063), SlopeText(d.m_secondSlope), true, 0.5);
        else
            Line(800064);
        Blank();
        PrintPhaseJustification(pDC, phase, liner ? 35 : 12);
        Blank();
        pr.PrintText(pDC, Text(800065));
        m.m_printX = static_cast<int>(m.m_pageWidth * 0.3333333333333333 + 8 * m.m_charWidth);
        if (d.m_drainOption == 0 || d.m_drainOption == 1)
            Line(d.m_drainOption == 0 ? 800072 : 800073);
        else
            Blank();
        if (!liner) Double(800066, d.m_drainValue);
        Double(800067, d.m_drainSpacing);
        Double(800068, d.m_drainFailureProbability);
        Blank();
        PrintPhaseJustification(pDC, phase, liner ? 36 : 13);
        Blank();
        Double(800069, d.m_pipeValue2);
        Param(800061, d.m_pipeParam2);
        Blank();
        PrintPhaseJustification(pDC, phase, liner ? 37 : 14);
        break;
    case 0:
        if (!liner) {
            atX(10);
            pr.PrintLabelString(pDC, Text(800056), SlopeText(d.m_firstSlope), true, 0.5);
            atX(10);
            LayoutLine(pr, pDC, d.m_layout);
            atX(10);
            Double(800058, 2 * d.m_pipeValue1);
        }
        atX(10);
        Param(800059, d.m_pipeParam1);
        Blank();
        PrintPhaseJustification(pDC, phase, 17);
        break;
    default: break;
    }
}

bool CModelReport::Barrier(CPhase& phase) {
    const CLinerRecord& l = phase.m_liner;
    Heading(m_printer.m_fontBold, Text(800020));
    Blank();
    switch (l.Type()) {
    case LinerType::None: Line(800021); break;
    case LinerType::Mineral: Line(800022); break;
    case LinerType::DoubleMineral: Line(800026); break;
    case LinerType::Composite: Line(l.m_liningFlag ? 800029 : 800030); break;
    case LinerType::Geomembrane: Line(800040); break;
    case LinerType::DoubleGeomembrane: Line(800041); break;
    case LinerType::DoubleComposite: Line(800044); break;
    default: break;
    }
    Blank();
    PrintPhaseJustification(m_dc, &phase, 32);
    Blank();
    BarrierBlock(phase);
    return true;
}

void CModelReport::Defects(int geomembrane, CPhase& phase, int x) {
    const auto& populations = phase.m_liner.m_geomembranes[static_cast<size_t>(geomembrane)].m_populations;
    m_printer.SetX(x);
    Range(800037, populations[0].m_density, false);
    m_printer.SetX(x);
    Range(800038, populations[1].m_density, false);
    m_printer.SetX(x);
    Range(800039, populations[2].m_density, true);
}

void CModelReport::Note() {
    m_dc->SelectObject(&m_printer.m_fontItalic);
    m_printer.SetX(10);
    m_printer.PrintParagraph(m_dc, Text(212306), true);
    m_dc->SelectObject(&m_printer.m_fontBody);
}

void CModelReport::BarrierBlock(CPhase& phase) {
    const CLinerRecord& l = phase.m_liner;
    const CPathwayLayer& L0 = l.m_mineralLayers[0];
    const CPathwayLayer& L1 = l.m_mineralLayers[1];
    auto lining = [&] { Line(l.m_liningOption != 0 ? 800031 : 800032); };
    auto just = [&](int id) { PrintPhaseJustification(m_dc, &phase, id); };
    auto growth = [&] {
        Int(800137, l.m_defectGrowthStart);
        Int(800138, l.m_defectDoublingTime);
    };
    auto defects = [&](int geomembrane, int x) {
        Line(800036);
        Defects(geomembrane, phase, x);
    };
    // The clay liners, one layer or two: hydraulic inputs, then the transport ones.
    auto mineral = [&](bool two, int hydraulicsJustification, int transportJustification) {
        Param(two ? 800027 : 800023, L0.m_thickness);
        Param(800024, L0.m_bulkDensity);
        if (two) Param(800028, L1.m_thickness);
        Param(800078, L0.m_porosity);
        Blank();
        just(hydraulicsJustification);
        Blank();
        Param(two ? 800047 : 800025, L0.m_hydraulicConductivity);
        Param(800084, L0.m_dispersivity);
        Blank();
        just(transportJustification);
    };
    // The geomembrane liners, one sheet or two.
    auto geomembranes = [&](bool two, int justification) {
        lining();
        defects(0, 11);
        if (two) {
            m_printer.SetX(10);
            m_printer.PrintInFont(m_dc, m_printer.m_fontItalic, Text(800043));
        }
        Note();
        growth();
        Blank();
        just(justification);
    };
    switch (l.Type()) {
    case LinerType::Mineral: mineral(false, 25, 26); break;
    case LinerType::DoubleMineral: mineral(true, 9, 10); break;
    case LinerType::Composite:
        lining();
        Param(800023, L0.m_thickness);
        Param(800024, L0.m_bulkDensity);
        Param(800078, L0.m_porosity);
        Int(800137, l.m_defectGrowthStart);
        Param(800084, L0.m_dispersivity);
        Int(800138, l.m_defectDoublingTime);
        Blank();
        defects(0, 11);
        Note();
        Blank();
        just(7);
        Blank();
        Param(800035, L0.m_hydraulicConductivity);
        Blank();
        just(8);
        break;
    case LinerType::Geomembrane: geomembranes(false, 24); break;
    case LinerType::DoubleGeomembrane: geomembranes(true, 11); break;
    case LinerType::DoubleComposite:
        lining();
        Line(800045);
        m_printer.SetX(11);
        Param(800027, L0.m_thickness);
        Param(800024, L0.m_bulkDensity);
        Param(800078, L0.m_porosity);
        Param(800084, L0.m_dispersivity);
        Line(800046);
        m_printer.SetX(11);
        Param(800028, L1.m_thickness);
        Blank();
        growth();
        Blank();
        just(34);
        Line(800045);
        Param(800047, L0.m_hydraulicConductivity);
        m_printer.SetX(11);
        defects(0, 12);
        Note();
        Blank();
        Line(800046);
        m_printer.SetX(11);
        defects(1, 12);
        Blank();
        just(33);
        break;
    default: break;
    }
}

bool CModelReport::UnsaturatedZone(CPhase& phase) {
    const CUnsaturatedZoneRecord& z = phase.m_unsaturatedZone;
    const CPathwayLayer& layer = z.m_layer;
    auto just = [&](int id) { PrintPhaseJustification(m_dc, &phase, id); };
    Heading(m_printer.m_fontBold, FormatText(Text(800074), layer.m_name));
    Heading(m_printer.m_fontItalic, Text(800075));
    Param(800076, layer.m_thickness);
    if (phase.ZoneType() == UnsaturatedZoneType::SinglePorosity) {
        m_printer.PrintLabelString(m_dc, Text(800133), Text(800077), true, 0.5);
        Param(800078, z.m_porosity);
        Param(800093, layer.m_bulkDensity);
        Blank();
        just(29);
        Blank();
        Param(800079, layer.m_hydraulicConductivity);
        Blank();
        just(30);
    } else {
        m_printer.PrintLabelString(m_dc, Text(800133), Text(800080), true, 0.5);
        Line(800093);
        m_printer.SetX(11);
        Line(layer.m_bulkDensity.GetText());
        Blank();
        just(29);
        Blank();
        Param(800081, z.FluxLimit());
        Blank();
        just(30);
        Param(800082, z.MatrixPorosity());
        Param(800083, z.FissurePorosity());
    }
    Blank();
    Param(800084, layer.m_dispersivity);
    Blank();
    just(31);
    return true;
}

bool CModelReport::UnsaturatedSorption(CPhase& phase, int p) {
    Heading(m_printer.m_fontItalic, FormatText(Text(800085), phase.m_unsaturatedZone.m_layer.m_name));
    Heading(m_printer.m_fontItalic, Text(800075));
    if (!SorptionBlock(12, p, Pathway::Unsaturated, &phase)) return false;
    Blank();
    Heading(m_printer.m_fontBold, Text(800096));
    Param(800097, phase.m_aquiferPathLength);
    Param(800098, phase.m_aquiferPathWidth);
    return true;
}
