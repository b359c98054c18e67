#pragma once
// The cell geometry of one phase (number of identical cells, cell length and width, base and
// top area of one cell, with the totals of all cells) and its waste properties, beside a scaled
// picture of one cell. Leaving a geometry field recalculates the fields that follow from it.
#include "dialogs/CellPreviewWnd.h"
#include "dialogs/DistributionEdit.h"
#include "dialogs/InputDialog.h"
#include "model/Phase.h"
#include "platform/Controls.h"
#include "resources/PhaseInputIds.h"

class CLandfillModel;

class CGeometryDlg : public CInputDialog, public CGeometryIds {
    DECLARE_MESSAGE_MAP()
public:
    // What a recalculation starts from: the cell's sides, the number of cells, or an area.
    enum RecalculateMode { kFromSides = 0, kFromCount = 1, kFromArea = 2 };
    static constexpr DWORD kHelpContext = 2020;

    // model: the live model, whose justification records the list may show; phase: one of its
    // phases, written only by a successful Apply.
    CGeometryDlg(CLandfillModel* model, CPhase* phase, bool wizardMode, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnLeaveSide() { Leave(kFromSides); }
    void OnLeaveCount() { Leave(kFromCount); }
    void OnLeaveArea() { Leave(kFromArea); }

    bool Apply() override;
    // False when the fields did not read (a refused number keeps the dialog as it was).
    bool Recalculate(int mode);
    void UpdatePreview();

    CLandfillModel* m_model;
    CPhase* m_phase;
    CPhase m_copy;
    double m_baseArea = 0;  // ha, one cell
    double m_topArea = 0;   // ha, one cell
    double m_cellLength = 0;
    double m_cellWidth = 0;
    int m_cellCount = 0;
    double m_totalBaseArea = 0;
    double m_totalTopArea = 0;
    CDistributionEdit m_wasteThicknessBox;
    CDistributionEdit m_porosityBox;
    CDistributionEdit m_wasteDensityBox;
    CDistributionEdit m_fieldCapacityBox;
    CDistributionEdit m_breakoutHeadBox;
    CCellPreviewWnd m_preview;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Leaving a field recalculates only while every geometry field holds a number; one that
    // does not is reported when the page is accepted, not at each change of focus.
    void Leave(int mode);
    bool GeometryFieldsRead() const;
    // The focused geometry field's recalculation, as leaving it would run it.
    bool RecalculateFocusedField();
    // Showing the data again must not count as leaving a field.
    bool m_recalculating = false;
};
