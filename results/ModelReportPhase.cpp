// The model report's phase sections: infiltration, geometry, source concentrations, the
// drainage blocks, the engineered barrier by liner type, sorption in the liner, the unsaturated
// zone, its sorption and the phase's aquifer path; and how the pagination counts them.
#include <cmath>

#include "base/DC.h"
#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "model/ProgramPi.h"
#include "results/ModelReport.h"
#include "results/ReportPrinter.h"

namespace {

std::string Text(int id) { return theLanguageTable.Lookup(id); }

// "1 in N" with its angle in degrees.
std::string SlopeText(double n) { return FormatText(Text(kTextReportSlope), n, std::atan(1 / n) * 180 / kProgramPi); }

// One text per drain layout code
constexpr int kFirstLayoutText = kTextDrainageNoDrainLayout;
// One text per drainage kind code
constexpr int kFirstDrainageKindText = kTextDrainageNoDrainage;

// The text id is the first layout's id plus the code, so the three layout texts must stay
// consecutive and in code order. A layout outside 0 to 2 prints nothing.
void LayoutLine(CReportPrinter& pr, CDC* dc, int layout) {
    if (layout >= 0 && layout <= 2) pr.PrintLine(dc, Text(kFirstLayoutText + layout));
}

}  // namespace

// ---- drawing ----

bool CModelReport::Infiltration(CPhase& phase) {
    // Infiltration is the first section of a phase, so the phase's name is printed here and the
    // sections after it carry only their own headings.
    Heading(m_printer.m_fontBoldItalic, FormatText(Text(kTextReportPhase), phase.m_name));
    Blank();
    Heading(m_printer.m_fontBold, Text(kTextReportInfiltration));
    // In the order of the infiltration dialog.
    Param(kTextReportInfiltrationBeforeChange, phase.m_infiltrationEarly);
    Param(kTextReportInfiltrationChangeYear, phase.m_infiltration);
    Int(kTextReportChangeYear, phase.m_infiltrationChangeYear);
    // The late infiltration and the two ramp years are inputs of the gradual change only, so
    // without a ramp they are left out.
    if (phase.m_infiltrationRamp) {
        Param(kTextReportInfiltrationAfterGradual, phase.m_infiltrationLate);
        Int(kTextReportGradualChangeStarts, phase.m_infiltrationRampStart);
        Int(kTextReportGradualChangeEnds, phase.m_infiltrationRampEnd);
    }
    Blank();
    // The call adds record 23 when the phase has none, so drawing a page, or only measuring it,
    // can change the phase.
    PrintPhaseJustification(m_dc, &phase, 23);
    Blank();
    Int(kTextReportPeriodFinancialProvision, phase.m_provisionYears);
    if (phase.m_hasHourlyInflow) Param(kTextReportLiquidInflowWaste, phase.m_hourlyInflow);
    // No break is asked for inside the section, so it is drawn whole and the page cannot end
    // part-way through it.
    return true;
}

bool CModelReport::Geometry(CPhase& phase) {
    const CGeometryRecord& g = phase.m_geometry;
    Heading(m_printer.m_fontBold, Text(kTextReportGeometry));
    Blank();
    // Square metres shown as hectares.
    // Length before width, as the geometry dialog has them.
    Double(kTextReportCellLength, g.m_cellLength);
    Double(kTextReportCellWidth, g.m_cellWidth);
    // One hectare is 10000 square metres, so an area of 25000 prints as 2.5.
    Double(kTextReportCellTopArea, g.m_cellTopArea * 0.0001);
    Double(kTextReportCellBaseArea, g.m_cellBaseArea * 0.0001);
    Int(kTextReportNumberIdenticalCells, g.m_cellCount);
    // The totals are the area of one cell times the number of identical cells: 4 cells of 25000
    // square metres give 10 hectares.
    Double(kTextReportAllCellsBase, g.m_cellCount * g.m_cellBaseArea * 0.0001);
    Double(kTextReportAllCellsTop, g.m_cellCount * g.m_cellTopArea * 0.0001);
    Param(kTextReportHeadLeachateBreaks, g.m_breakoutHead);
    Param(kTextReportPorosityWaste, g.m_porosity);
    Param(kTextReportWasteThickness, phase.m_waste.m_wasteThickness);
    Param(kTextReportFieldCapacityWaste, phase.m_waste.m_fieldCapacity);
    Param(kTextReportDensityWaste, g.m_wasteDensity);
    Blank();
    PrintPhaseJustification(m_dc, &phase, 6);
    return true;
}

bool CModelReport::SourceConcentrations(CPhase& phase, int p) {
    CLandfillModel& m = m_model;
    Heading(m_printer.m_fontBold, Text(kTextReportSourceConcentrations));
    Heading(m_printer.m_fontItalic, Text(kTextReportAllContaminantsMg));
    Blank();
    // The introductory line is dropped only when this page opens in the section and the record
    // before it also lies in section 6 of the same phase. A list that started further down a page
    // opened by another section gets the line again on its next page.
    const bool continued = m_firstSection && m_previous && m_previous->m_section == 6 && m_previous->m_phase == p;
    if (!continued) {
        Heading(m_printer.m_fontBody,
                Text(m.m_useKappa ? kTextReportConcentrationsDepleted : kTextReportConcentrations));
        Blank();
    }
    // The remark column lies 8 character widths right of the middle: a page width of 600 and a
    // character width of 10 give 380.
    const int column = static_cast<int>(0.5 * m.m_pageWidth + 8 * m.m_charWidth);
    // List items are positions in m_contaminants with the excluded entries counted. ListStart and
    // StopsAt must both use this numbering, or a continued page would repeat or lose contaminants.
    for (size_t i = static_cast<size_t>(ListStart(6)); i < m.m_contaminants.size(); ++i) {
        const CContaminant& c = m.m_contaminants[i];
        // Excluded contaminants are passed over before StopsAt is asked, so they never become a
        // place to break.
        if (!c.m_included) continue;
        // Asked before the contaminant is drawn, so the one at i opens the next page. False tells
        // the caller that the section is unfinished.
        if (StopsAt(6, p, static_cast<int>(i), 0)) return false;
        // The concentration is looked up by the contaminant's id, not by its position i in the
        // list.
        Param(c.m_name, Entry(phase.m_sourceConcentrations, c.m_id));
        // When both flags are set, the fixed source remark wins.
        if (c.m_fixedSource || c.m_meanOfDraws) {
            m.m_printX = column;
            m_printer.PrintInFont(
                m_dc, m_printer.m_fontItalic,
                Text(c.m_fixedSource ? kTextInventoryFixedSourceConcentration : kTextInventoryUseMeanDraws));
        }
    }
    // After the list: the justification may go on a page of its own.
    if (StopsAt(6, p, static_cast<int>(m.m_contaminants.size()), 0)) return false;
    // The item of the break just above equals the contaminant count. A page starting there runs
    // the loop zero times and goes straight from the headings to the justification.
    Blank();
    PrintPhaseJustification(m_dc, &phase, 27);
    return true;
}

void CModelReport::PrintDrainageSection(CDC* pDC, CPhase* phase, bool liner) {
    // Heading, Line, Param and the other line forms take no device context and draw on m_dc, so it
    // has to be set before the first of them.
    m_dc = pDC;
    CLandfillModel& m = m_model;
    CReportPrinter& pr = m_printer;
    const CDrainageRecord& d = liner ? phase->m_linerDrainage : phase->m_drainage;
    Heading(pr.m_fontBold, Text(liner ? kTextReportDrainageLayerLiner : kTextReportLeachateDrainage));
    Blank();
    // Only the leachate drainage can end here with a managed head. The liner's drainage layer goes
    // on to the calculated form whatever its m_calculateHead holds.
    if (!liner && !d.m_calculateHead) {
        Line(kTextReportLeachateHeadManaged);
        Param(kTextReportManagedHead, phase->m_drainage.m_managedHead);
        Blank();
        PrintPhaseJustification(pDC, phase, 16);
        return;
    }
    pr.PrintText(pDC, Text(kTextReportDrainageType));
    // The kind is added to the first text id, so the kind texts must follow the order of the codes
    // from kNone to kBlanket.
    if (d.m_drainageKind >= CDrainageRecord::kNone && d.m_drainageKind <= CDrainageRecord::kBlanket)
        Line(kFirstDrainageKindText + d.m_drainageKind);
    else
        Blank();  // the kind's line would have ended it
    Line(kTextReportHeadCalculatedDrainage);
    auto atX = [&](int x) { pr.SetX(x); };
    // The kind decides which fields are printed and which justification records go with them: kind
    // 2 uses 15, or 38 for the liner; kind 1 uses 12 to 14, or 35 to 37; kind 0 uses 17 for either
    // drainage. Another code prints nothing more.
    switch (d.m_drainageKind) {
    case 2:
        if (!liner) {
            atX(10);
            // A slope is held as the N of "1 in N": 20 gives atan(1 / 20), about 2.86 degrees.
            pr.PrintLabelString(pDC, Text(kTextReportSlopeBase), SlopeText(d.m_firstSlope), true, 0.5);
        }
        atX(10);
        LayoutLine(pr, pDC, d.m_layout);
        atX(10);
        Double(kTextReportDrainDiameter, 2 * d.m_pipeValue1);  // the diameter, as the dialog shows it
        atX(10);
        Double(kTextReportBlanketHeadLimit, d.m_pipeValue2);
        atX(10);
        Param(kTextReportDrainageMediumHydraulic, d.m_pipeParam2);
        Blank();
        PrintPhaseJustification(pDC, phase, liner ? 38 : 15);
        break;
    case 1:
        if (!liner) {
            // m_pipeValue1 is half the diameter, so 0.15 prints as 0.3.
            Double(kTextReportDrainDiameter, 2 * d.m_pipeValue1);
            // Piped drainage names its first slope as the one towards the drains.
            if (d.m_firstSlope > 0)
                pr.PrintLabelString(pDC, Text(kTextReportSlopeBaseTowards), SlopeText(d.m_firstSlope), true, 0.5);
            else
                Line(kTextReportBaseWithoutSlope);
        }
        // Zero or less means no slope along the drains. The test also keeps SlopeText from
        // dividing by zero.
        if (d.m_secondSlope > 0)
            pr.PrintLabelString(pDC, Text(kTextReportSlopeAlongDrains), SlopeText(d.m_secondSlope), true, 0.5);
        else
            Line(kTextReportDrainsWithoutSlope);
        Blank();
        PrintPhaseJustification(pDC, phase, liner ? 35 : 12);
        Blank();
        pr.PrintText(pDC, Text(kTextReportDrains));
        // Moves right on the line that the drains label has left open, so that the laid-to-fall or
        // laid-flat text ends it. For another option the Blank below ends it instead.
        m.m_printX = static_cast<int>(m.m_pageWidth * 0.3333333333333333 + 8 * m.m_charWidth);
        if (d.m_drainOption == 0 || d.m_drainOption == 1)
            Line(d.m_drainOption == 0 ? kTextReportLaidFall : kTextReportLaidFlat);
        else
            Blank();
        if (!liner) Double(kTextReportDrainCoefficient, d.m_drainValue);
        Double(kTextReportDrainSpacing, d.m_drainSpacing);
        Double(kTextReportProbabilityDrainFailing, d.m_drainFailureProbability);
        Blank();
        PrintPhaseJustification(pDC, phase, liner ? 36 : 13);
        Blank();
        // This field and m_pipeParam2 serve kind 2 as well, where m_pipeValue2 is printed as the
        // blanket head limit. Kind 0 takes its conductivity from m_pipeParam1.
        Double(kTextReportPipedHeadLimit, d.m_pipeValue2);
        Param(kTextReportDrainageMediumHydraulic, d.m_pipeParam2);
        Blank();
        PrintPhaseJustification(pDC, phase, liner ? 37 : 14);
        break;
    case 0:
        if (!liner) {
            atX(10);
            pr.PrintLabelString(pDC, Text(kTextReportSlopeBase), SlopeText(d.m_firstSlope), true, 0.5);
            atX(10);
            LayoutLine(pr, pDC, d.m_layout);
            atX(10);
            Double(kTextReportDrainDiameter, 2 * d.m_pipeValue1);
        }
        atX(10);
        Param(kTextReportDrainageLayerHydraulic, d.m_pipeParam1);
        Blank();
        PrintPhaseJustification(pDC, phase, 17);
        break;
    default: break;
    }
}

bool CModelReport::Barrier(CPhase& phase) {
    const CLinerRecord& l = phase.m_liner;
    Heading(m_printer.m_fontBold, Text(kTextReportEngineeredBarrier));
    Blank();
    // Names the liner type only. Its inputs follow in BarrierBlock, after justification 32, and a
    // phase without a barrier has none there.
    switch (l.Type()) {
    case LinerType::None: Line(kTextReportNoBarrier); break;
    case LinerType::Mineral: Line(kTextReportMineralLiner); break;
    case LinerType::DoubleMineral: Line(kTextReportDoubleMineralLiner); break;
    case LinerType::Composite:
        Line(l.m_liningFlag ? kTextReportCompositeLinerLining : kTextReportCompositeLiner);
        break;
    case LinerType::Geomembrane: Line(kTextReportGeomembraneLiner); break;
    case LinerType::DoubleGeomembrane: Line(kTextReportDoubleGeomembraneLiner); break;
    case LinerType::DoubleComposite: Line(kTextReportDoubleCompositeLiner); break;
    default: break;
    }
    Blank();
    PrintPhaseJustification(m_dc, &phase, 32);
    Blank();
    BarrierBlock(phase);
    return true;
}

void CModelReport::Defects(int geomembrane, CPhase& phase, int x) {
    // The populations are stored by defect size, small, medium and large, and the labels below
    // rely on that order. Only the large one is printed with its mode.
    const auto& populations = phase.m_liner.m_geomembranes[static_cast<size_t>(geomembrane)].m_populations;
    m_printer.SetX(x);
    Range(kTextReportSmall, populations[0].m_density, false);
    m_printer.SetX(x);
    Range(kTextReportMedium, populations[1].m_density, false);
    m_printer.SetX(x);
    Range(kTextReportLarge, populations[2].m_density, true);
}

void CModelReport::Note() {
    m_dc->SelectObject(&m_printer.m_fontItalic);
    m_printer.SetX(10);
    m_printer.PrintParagraph(m_dc, Text(kTextLinerDefectDensitiesGiven), true);
    // A font stays selected on the device context until another replaces it, so the body font is
    // put back for the lines that follow.
    m_dc->SelectObject(&m_printer.m_fontBody);
}

// Prints the inputs of the liner type in a layout of its own, built from the small lambdas below.
// Each justification follows the group of inputs it belongs to, so moving an input across a just()
// call puts it under another text.
void CModelReport::BarrierBlock(CPhase& phase) {
    const CLinerRecord& l = phase.m_liner;
    const CPathwayLayer& L0 = l.m_mineralLayers[0];
    // Layer 1 supplies only its thickness. The other properties of a two-layer liner are printed
    // from layer 0 and hold for both layers.
    const CPathwayLayer& L1 = l.m_mineralLayers[1];
    // States the basis of the defect densities, so each liner with a geomembrane prints it ahead
    // of them.
    auto lining = [&] { Line(l.m_liningOption != 0 ? kTextReportDensitiesPerHectare : kTextReportDensitiesPer30); };
    auto just = [&](int id) { PrintPhaseJustification(m_dc, &phase, id); };
    auto growth = [&] {
        Int(kTextReportDefectsGrowYear, l.m_defectGrowthStart);
        Int(kTextReportDoublingTimeDefect, l.m_defectDoublingTime);
    };
    auto defects = [&](int geomembrane, int x) {
        Line(kTextReportDefectDensities);
        Defects(geomembrane, phase, x);
    };
    // The clay liners, one layer or two: hydraulic inputs, then the transport ones.
    auto mineral = [&](bool two, int hydraulicsJustification, int transportJustification) {
        Param(two ? kTextReportThicknessUpperLayer : kTextReportLinerThickness, L0.m_thickness);
        Param(kTextReportLinerBulkDensity, L0.m_bulkDensity);
        if (two) Param(kTextReportThicknessLowerLayer, L1.m_thickness);
        Param(kTextReportLinerPorosity, L0.m_porosity);
        Blank();
        just(hydraulicsJustification);
        Blank();
        Param(two ? kTextReportHydraulicConductivityBoth : kTextReportLinerConductivity, L0.m_hydraulicConductivity);
        Param(kTextReportDispersivity, L0.m_dispersivity);
        Blank();
        just(transportJustification);
    };
    // The geomembrane liners, one sheet or two.
    auto geomembranes = [&](bool two, int justification) {
        lining();
        defects(0, 11);
        // Two sheets still print the densities of sheet 0 only, with a remark in place of a second
        // list.
        if (two) {
            m_printer.SetX(10);
            m_printer.PrintInFont(m_dc, m_printer.m_fontItalic, Text(kTextReportDefectsEnteredApply));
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
        Param(kTextReportLinerThickness, L0.m_thickness);
        Param(kTextReportLinerBulkDensity, L0.m_bulkDensity);
        Param(kTextReportLinerPorosity, L0.m_porosity);
        // The same two lines as growth(), written out because the dispersivity stands between
        // them.
        Int(kTextReportDefectsGrowYear, l.m_defectGrowthStart);
        Param(kTextReportDispersivity, L0.m_dispersivity);
        Int(kTextReportDoublingTimeDefect, l.m_defectDoublingTime);
        Blank();
        defects(0, 11);
        Note();
        Blank();
        just(7);
        Blank();
        // The conductivity stands apart from the other clay inputs because it has its own
        // justification, record 8.
        Param(kTextReportCompositeConductivity, L0.m_hydraulicConductivity);
        Blank();
        just(8);
        break;
    case LinerType::Geomembrane: geomembranes(false, 24); break;
    case LinerType::DoubleGeomembrane: geomembranes(true, 11); break;
    case LinerType::DoubleComposite:
        lining();
        Line(kTextReportUpperCompositeLiner);
        m_printer.SetX(11);
        Param(kTextReportThicknessUpperLayer, L0.m_thickness);
        Param(kTextReportLinerBulkDensity, L0.m_bulkDensity);
        Param(kTextReportLinerPorosity, L0.m_porosity);
        Param(kTextReportDispersivity, L0.m_dispersivity);
        Line(kTextReportLowerCompositeLiner);
        m_printer.SetX(11);
        Param(kTextReportThicknessLowerLayer, L1.m_thickness);
        Blank();
        growth();
        Blank();
        just(34);
        // The upper and lower titles come a second time: the first round gives the layers'
        // dimensions and transport inputs with justification 34, this one the conductivity and
        // defects with 33.
        Line(kTextReportUpperCompositeLiner);
        Param(kTextReportHydraulicConductivityBoth, L0.m_hydraulicConductivity);
        m_printer.SetX(11);
        defects(0, 12);
        Note();
        Blank();
        Line(kTextReportLowerCompositeLiner);
        m_printer.SetX(11);
        // Unlike the double geomembrane liner, this type lists the densities of sheet 1
        // separately.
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
    Heading(m_printer.m_fontBold, FormatText(Text(kTextReportPathway), layer.m_name));
    Heading(m_printer.m_fontItalic, Text(kTextReportUnsaturatedZoneBelow));
    Param(kTextReportThickness, layer.m_thickness);
    // Both forms use justifications 29 to 31, but the porosity differs: one value for a single
    // porosity zone, a matrix and a fissure value otherwise. The flux limit belongs to the second
    // form only.
    if (phase.ZoneType() == UnsaturatedZoneType::SinglePorosity) {
        m_printer.PrintLabelString(m_dc, Text(kTextReportZoneType), Text(kTextReportFlowThroughPore), true, 0.5);
        Param(kTextReportLinerPorosity, z.m_porosity);
        Param(kTextReportBulkDensity, layer.m_bulkDensity);
        Blank();
        just(29);
        Blank();
        Param(kTextReportConductivity, layer.m_hydraulicConductivity);
        Blank();
        just(30);
    } else {
        m_printer.PrintLabelString(m_dc, Text(kTextReportZoneType), Text(kTextReportFlowThroughMatrix), true, 0.5);
        Line(kTextReportBulkDensity);
        m_printer.SetX(11);
        Line(layer.m_bulkDensity.GetText());
        Blank();
        just(29);
        Blank();
        Param(kTextReportFluxLimit, z.FluxLimit());
        Blank();
        just(30);
        Param(kTextReportPorosityCarryingFlux, z.MatrixPorosity());
        Param(kTextReportPorosityCarryingExcess, z.FissurePorosity());
    }
    Blank();
    Param(kTextReportDispersivity, layer.m_dispersivity);
    Blank();
    just(31);
    return true;
}

bool CModelReport::UnsaturatedSorption(CPhase& phase, int p) {
    Heading(m_printer.m_fontItalic, FormatText(Text(kTextReportSorption), phase.m_unsaturatedZone.m_layer.m_name));
    Heading(m_printer.m_fontItalic, Text(kTextReportUnsaturatedZoneBelow));
    // When the page ends within the sorption list, the aquifer path waits for the page on which
    // the list is finished.
    if (!SorptionBlock(12, p, Pathway::Unsaturated, &phase)) return false;
    Blank();
    Heading(m_printer.m_fontBold, Text(kTextReportAquiferPathPhase));
    Param(kTextReportPathwayLengthCompliance, phase.m_aquiferPathLength);
    Param(kTextReportPathwayWidth, phase.m_aquiferPathWidth);
    return true;
}
