#pragma once
// The optional vertical pathway below the whole site: whether there is one, and its layer. It
// works on a copy of the layer; OK (Back, Next in the new-model wizard) writes the copy back and
// then asks for the justification when the pathway changed. Switching the pathway off keeps the
// layer's values.
#include "dialogs/DistributionEdit.h"
#include "dialogs/PathwayDialog.h"
#include "model/PathwayLayer.h"
#include "platform/Controls.h"
#include "resources/PathwayIds.h"

class CLandfillModel;

class CVerticalPathwayDlg : public CPathwayDialog, public CVerticalPathwayIds {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr DWORD kHelpContext = 3020;

    CVerticalPathwayDlg(CLandfillModel* model, bool wizardMode, CWnd* pParent = nullptr);

    CPathwayLayer m_layer;
    int m_present = 0;

    CDistributionEdit m_thicknessBox, m_porosityBox;

    BOOL OnInitDialog() override;
    void OnPresent();
    void OnDispersion() override;
    void OnRetardation() override;

    // Reads the controls, writes the pathway back, asks for the justification when it changed.
    bool Apply() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void UpdateEnabling();
};
