#pragma once
// Phase properties: name, centre and size on the plan, time offset and the period of
// financial provision of the model's current phase. Edits the live phase; also the first
// page of the new-model wizard.
#include <string>

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "resources/SiteIds.h"

class CLandfillModel;
class CPhase;

class CPhaseDlg : public CDialog, public CPhaseIds, public CInputDialogIds {
public:
    CPhaseDlg(CLandfillModel* model, bool wizardMode, CWnd* pParent = nullptr);

    // Reads the fields and writes them into the phase; false (nothing stored) when a field
    // does not hold a number.
    bool ApplyToPhase();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPrev();
    void OnNext();
    void OnShowPhaseView();

    std::string m_name;
    double m_x = 0, m_y = 0;
    double m_lengthX = 0, m_lengthY = 0;
    int m_timeOffset = 0;
    int m_provisionYears = 0;
    CString m_area;
    // The position and lengths as the dialog showed them: a value typed again in another form
    // ("400.0" for "400") is not applied again.
    double m_shownGeometry[4] = {};

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The phase being edited; null when the current phase index names none.
    CPhase* Phase() const;
    void ApplyAndEnd(int result);

    CLandfillModel* m_model;
    int m_phaseIndex;
    bool m_wizardMode;
};
