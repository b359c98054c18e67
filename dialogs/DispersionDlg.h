#pragma once
// The dispersivity of one transport pathway: one value for the unsaturated zone and the
// vertical pathway, the longitudinal and transverse values for the aquifer. It works on what its
// parent dialog gives it (the parent's working copy) and writes into it on OK.
#include <array>

#include "base/CString.h"
#include "dialogs/DistributionEdit.h"
#include "dialogs/InputDialog.h"
#include "model/Parameter.h"
#include "platform/Controls.h"
#include "resources/TransportIds.h"

class CLandfillModel;
class CPhase;

class CDispersionDlg : public CInputDialog, public CDispersionIds {
public:
    enum Mode { kUnsaturatedZone = 0, kVerticalPathway = 1, kAquifer = 2 };
    static constexpr DWORD kHelpContext = 3013;

    // The live model takes the justification texts (model groups directly, phase groups through
    // the given phase copy). Parents are passed explicitly, so the three forms stay apart.
    CDispersionDlg(CLandfillModel* model, CPhase* phase, CParameter* value, CWnd* pParent);
    CDispersionDlg(CLandfillModel* model, CParameter* value, CWnd* pParent);
    CDispersionDlg(CLandfillModel* model, CParameter* first, CParameter* second, CWnd* pParent);

    CLandfillModel* m_model;
    int m_mode;
    CPhase* m_phase = nullptr;
    std::array<CParameter*, 2> m_targets{};
    std::array<CParameter, 2> m_values;
    CDistributionEdit m_firstBox;
    CDistributionEdit m_secondBox;

    BOOL OnInitDialog() override;
    // Writes the values into the targets and asks for the justification when they changed.
    bool Apply() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
