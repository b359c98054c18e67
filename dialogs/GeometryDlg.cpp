/*
 * Edits the cell sizes and waste properties of a phase and keeps sides, areas and totals in step.
 * Leaving a box, or accepting with the focus still in one, ends in Recalculate, which reads all
 * boxes, derives the dependent values and shows them with the preview. The distributions are
 * edited in m_copy and the plain numbers in dialog members; Apply checks both and merges them into
 * the live phase. Areas are hectares on screen and square metres in the cell records.
 */
#include "dialogs/GeometryDlg.h"

#include <utility>

#include "dialogs/JustificationDlg.h"
#include "dialogs/PhaseWriteBack.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/Resources.h"

namespace {
// A cell of 100 m by 50 m has 5000 square metres and shows as 0.5 hectares.
constexpr double kHectaresPerSquareMetre = 0.0001;
constexpr double kSquareMetresPerHectare = 10000;

using Ids = CGeometryIds;
constexpr CInputDialog::Label kLabels[] = {{Ids::IDC_CELL_LENGTH_LABEL, kTextGeometryCellLength},
                                           {Ids::IDC_CELL_WIDTH_LABEL, kTextGeometryCellWidth},
                                           {Ids::IDC_CELLS_GROUP, kTextGeometryCells},
                                           {Ids::IDC_CELL_COUNT_LABEL, kTextGeometryNumberIdenticalCells},
                                           {Ids::IDC_ONE_CELL_GROUP, kTextGeometryCell},
                                           {Ids::IDC_BASE_AREA_LABEL, kTextGeometryBaseArea},
                                           {Ids::IDC_TOP_AREA_LABEL, kTextGeometryTopArea},
                                           {Ids::IDC_ALL_CELLS_GROUP, kTextGeometryAllCells},
                                           {Ids::IDC_TOTAL_BASE_LABEL, kTextGeometryBaseArea},
                                           {Ids::IDC_TOTAL_TOP_LABEL, kTextGeometryTopArea},
                                           {Ids::IDC_WASTE_THICKNESS_LABEL, kTextGeometryWasteThickness},
                                           {Ids::IDC_FIELD_CAPACITY_LABEL, kTextGeometryFieldCapacityWaste},
                                           {Ids::IDC_BREAKOUT_HEAD_LABEL, kTextGeometryHeadLeachateBreaks},
                                           {Ids::IDC_POROSITY_LABEL, kTextGeometryPorosityWaste},
                                           {Ids::IDC_WASTE_DENSITY_LABEL, kTextGeometryDensityWaste}};

}  // namespace

BEGIN_MESSAGE_MAP(CGeometryDlg, CInputDialog)
    ON_EN_KILLFOCUS(CGeometryDlg::IDC_CELL_LENGTH, &CGeometryDlg::OnLeaveSide)
    ON_EN_KILLFOCUS(CGeometryDlg::IDC_CELL_WIDTH, &CGeometryDlg::OnLeaveSide)
    ON_EN_KILLFOCUS(CGeometryDlg::IDC_CELL_COUNT, &CGeometryDlg::OnLeaveCount)
    ON_EN_KILLFOCUS(CGeometryDlg::IDC_BASE_AREA, &CGeometryDlg::OnLeaveArea)
    ON_EN_KILLFOCUS(CGeometryDlg::IDC_TOP_AREA, &CGeometryDlg::OnLeaveArea)
END_MESSAGE_MAP()

CGeometryDlg::CGeometryDlg(CLandfillModel* model, CPhase* phase, bool wizardMode, CWnd* pParent)
    : CInputDialog(IDD_GEOMETRY, pParent, kHelpContext, wizardMode), m_model(model), m_phase(phase), m_copy(*phase) {
    SetCaption(kTextGeometryTitle);
    SetLabels(kLabels);
}

void CGeometryDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CELL_LENGTH, m_cellLength);
    DDX_Text(pDX, IDC_CELL_WIDTH, m_cellWidth);
    DDX_Text(pDX, IDC_CELL_COUNT, m_cellCount);
    DDX_Text(pDX, IDC_BASE_AREA, m_baseArea);
    DDX_Text(pDX, IDC_TOP_AREA, m_topArea);
    DDX_Text(pDX, IDC_TOTAL_BASE, m_totalBaseArea);
    DDX_Text(pDX, IDC_TOTAL_TOP, m_totalTopArea);
    // The distribution boxes work on m_copy, which leaves the live values in place for Apply to
    // compare with.
    DDX_Distribution(pDX, IDC_WASTE_THICKNESS, m_wasteThicknessBox, &m_copy.m_waste.m_wasteThickness);
    DDX_Distribution(pDX, IDC_POROSITY, m_porosityBox, &m_copy.m_geometry.m_porosity);
    DDX_Distribution(pDX, IDC_WASTE_DENSITY, m_wasteDensityBox, &m_copy.m_geometry.m_wasteDensity);
    DDX_Distribution(pDX, IDC_FIELD_CAPACITY, m_fieldCapacityBox, &m_copy.m_waste.m_fieldCapacity);
    DDX_Distribution(pDX, IDC_BREAKOUT_HEAD, m_breakoutHeadBox, &m_copy.m_geometry.m_breakoutHead);
}

BOOL CGeometryDlg::OnInitDialog() {
    // The frame control only marks the place: its screen rectangle is converted to client
    // coordinates for the preview window. Without a frame no preview is created, hence the handle
    // test in UpdatePreview.
    if (CWnd* frame = GetDlgItem(IDC_PREVIEW_FRAME)) {
        CRect r;
        frame->GetWindowRect(&r);
        ScreenToClient(&r);
        m_preview.Create(WS_CHILD | WS_VISIBLE, r, this, CCellPreviewWnd::kControlId);
    }
    const CGeometryRecord& g = m_phase->m_geometry;
    m_baseArea = g.m_cellBaseArea * kHectaresPerSquareMetre;
    m_topArea = g.m_cellTopArea * kHectaresPerSquareMetre;
    // A stored side of 0 is replaced by half the phase's length in that direction, so 200 gives a
    // cell of 100.
    m_cellLength = g.m_cellLength != 0 ? g.m_cellLength : m_phase->m_lengthX / 2;
    m_cellWidth = g.m_cellWidth != 0 ? g.m_cellWidth : m_phase->m_lengthY / 2;
    m_cellCount = g.m_cellCount;
    m_totalBaseArea = m_cellCount * m_baseArea;
    m_totalTopArea = m_cellCount * m_topArea;

    CInputDialog::OnInitDialog();  // texts, then binds the boxes and shows the data
    UpdatePreview();
    // On opening, the sides win over the stored base area, which is worked out from them again.
    Recalculate(kFromSides);
    return TRUE;
}

// The flag turns away nested calls, since showing values or a message can move the focus and bring
// in another Leave. Such a call returns true without doing anything; false means that a box could
// not be read and nothing was derived.
bool CGeometryDlg::Recalculate(int mode) {
    if (m_recalculating) return true;
    m_recalculating = true;
    const bool read = UpdateData(TRUE) != FALSE;
    if (read) {
        if (mode == kFromSides) {
            // The ratio must be taken before the base area is overwritten. Areas of 0.4 and 0.6
            // give 1.5, so new sides of 100 by 50 make them 0.5 and 0.75. Without a base area the
            // top area is set equal to the base.
            const double ratio = m_baseArea != 0 ? m_topArea / m_baseArea : 1.0;
            m_baseArea = m_cellWidth * m_cellLength * kHectaresPerSquareMetre;
            m_topArea = m_baseArea * ratio;
        } else if (mode == kFromArea) {
            // The width is held and the length follows: 0.5 hectares at a width of 50 gives 100.
            // With a width of 0 the length is held instead, and with both at 0 neither changes.
            if (m_cellWidth != 0)
                m_cellLength = m_baseArea * kSquareMetresPerHectare / m_cellWidth;
            else if (m_cellLength != 0)
                m_cellWidth = m_baseArea * kSquareMetresPerHectare / m_cellLength;
        }
        // A new cell count needs only these totals, so kFromCount has no branch above: 4 cells of
        // 0.5 hectares make 2.
        m_totalBaseArea = m_cellCount * m_baseArea;
        m_totalTopArea = m_cellCount * m_topArea;
        UpdateData(FALSE);
        UpdatePreview();
    }
    // Cleared after a failed read too, or every later call would be turned away.
    m_recalculating = false;
    return read;
}

void CGeometryDlg::UpdatePreview() {
    m_preview.m_length = m_cellLength;
    m_preview.m_width = m_cellWidth;
    // RDW_UPDATENOW paints before the call returns, so the drawing keeps step with the numbers.
    if (m_preview.m_hWnd) m_preview.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Parses the text of the five boxes without UpdateData, which would show a message for a bad
// entry. Leave can so give up quietly on a half-filled box, and the message waits until the dialog
// is accepted.
bool CGeometryDlg::GeometryFieldsRead() const {
    for (int id : {IDC_CELL_LENGTH, IDC_CELL_WIDTH, IDC_BASE_AREA, IDC_TOP_AREA}) {
        double value = 0;
        if (!ParseDialogDouble(GetDlgItem(id)->GetWindowText().GetString(), value)) return false;
    }
    long long count = 0;
    return ParseDialogInt(GetDlgItem(IDC_CELL_COUNT)->GetWindowText().GetString(), count);
}

void CGeometryDlg::Leave(int mode) {
    if (m_recalculating || IsEnded() || !GeometryFieldsRead()) return;
    Recalculate(mode);
}

// Windows are matched by handle, which works even if two CWnd objects stand for the same window.
// With the focus elsewhere nothing is pending and the result is true; a false from Recalculate
// stops Apply.
bool CGeometryDlg::RecalculateFocusedField() {
    CWnd* focus = GetFocus();
    if (!focus || !focus->m_hWnd) return true;
    const std::pair<int, RecalculateMode> fields[] = {{IDC_CELL_LENGTH, kFromSides},
                                                      {IDC_CELL_WIDTH, kFromSides},
                                                      {IDC_CELL_COUNT, kFromCount},
                                                      {IDC_BASE_AREA, kFromArea},
                                                      {IDC_TOP_AREA, kFromArea}};
    for (const auto& [id, mode] : fields) {
        CWnd* field = GetDlgItem(id);
        if (field && field->m_hWnd == focus->m_hWnd) return Recalculate(mode);
    }
    return true;
}

// Each refusal returns before the first write to m_phase, so a rejected entry leaves the phase as
// it was.
bool CGeometryDlg::Apply() {
    // Enter accepts without leaving the field typed last; its dependants follow it first.
    if (!RecalculateFocusedField() || !UpdateData(TRUE)) return false;
    // Equal areas are refused as well, and the negated comparison also catches a value that is not
    // a number.
    if (!(m_topArea > m_baseArea)) {
        AfxMessageBox(theLanguageTable.GetText(kTextCheckTopAreaCell), MB_ICONEXCLAMATION);
        return false;
    }
    // A negative number of cells would make negative volumes of every cell's water.
    if (m_cellCount <= 0) {
        AfxMessageBox(theLanguageTable.GetText(kTextCheckNumberCellsMust), MB_ICONEXCLAMATION);
        return false;
    }
    const CGeometryRecord& g = m_phase->m_geometry;
    const double baseArea = m_baseArea * kSquareMetresPerHectare;
    const double topArea = m_topArea * kSquareMetresPerHectare;
    const CPhase& live = *m_phase;
    // The plain numbers are compared from the members, because m_copy still has the old ones. A
    // side that OnInitDialog filled in for a stored 0 counts as a change.
    const bool changed = baseArea != g.m_cellBaseArea || topArea != g.m_cellTopArea || m_cellLength != g.m_cellLength ||
                         m_cellWidth != g.m_cellWidth || m_cellCount != g.m_cellCount ||
                         m_copy.m_waste.m_wasteThickness != live.m_waste.m_wasteThickness ||
                         m_copy.m_waste.m_fieldCapacity != live.m_waste.m_fieldCapacity ||
                         m_copy.m_geometry.m_porosity != g.m_porosity ||
                         m_copy.m_geometry.m_wasteDensity != g.m_wasteDensity ||
                         m_copy.m_geometry.m_breakoutHead != g.m_breakoutHead;
    // The request gets the copy, so it has to come before the copy's inputs are written back.
    if (changed) JustifyChangedGroups(*m_model, &m_copy, 0, JustificationGroups::kGeometry);

    // The sizes and count are set after this call: m_copy holds their old values, and a later
    // write-back could put those over the new ones.
    WritePhaseInputsBack(*m_phase, m_copy);
    CGeometryRecord& out = m_phase->m_geometry;
    out.m_cellBaseArea = baseArea;
    out.m_cellTopArea = topArea;
    // The plan area is stored in hectares, as shown, unlike the two cell areas above.
    out.m_planArea = m_baseArea;
    out.m_cellLength = m_cellLength;
    out.m_cellWidth = m_cellWidth;
    out.m_cellCount = m_cellCount;
    return true;
}
