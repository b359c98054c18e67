#pragma once
// The sorption of one transport pathway: for every contaminant either a direct Kd or a
// coefficient that the pathway's sorption factor multiplies, and the pathway's bulk density.
// It works on its parent's working copy; in the vertical-pathway and aquifer contexts the direct
// Kd and the Kd choice belong to the live contaminant records and are written there on OK.
#include <map>
#include <string>
#include <vector>

#include "base/CString.h"
#include "dialogs/DistributionEdit.h"
#include "dialogs/InputDialog.h"
#include "model/ContaminantMaps.h"
#include "model/Parameter.h"
#include "platform/Controls.h"
#include "resources/TransportIds.h"

struct CAquiferRecord;
class CContaminant;
class CLandfillModel;
class CPhase;
struct CPathwayLayer;

class CRetardationDlg : public CInputDialog, public CRetardationIds {
    DECLARE_MESSAGE_MAP()
public:
    enum Context { kUnsaturatedZone = 0, kVerticalPathway = 1, kAquifer = 2, kLiner = 3 };
    static constexpr DWORD kHelpContext = 3012;
    static constexpr int kNameWidth = 35;  // characters of a name in the list

    // Contexts 0 (the unsaturated zone of the phase) and 3 (its first mineral liner layer).
    CRetardationDlg(CLandfillModel* model, CPhase* phase, int context, CWnd* pParent = nullptr);
    CRetardationDlg(CLandfillModel* model, CPathwayLayer* verticalLayer, CWnd* pParent = nullptr);
    CRetardationDlg(CLandfillModel* model, CAquiferRecord* aquifer, CWnd* pParent = nullptr);

    CLandfillModel* m_model;
    int m_context;
    CPhase* m_phase = nullptr;
    CPathwayLayer* m_layer = nullptr;
    CAquiferRecord* m_aquifer = nullptr;

    // Working values, keyed by contaminant id.
    std::map<int, std::string> m_names;
    std::map<int, bool> m_included;
    std::map<int, CParameter> m_kd;
    std::map<int, CParameter> m_coefficients;
    std::map<int, bool> m_useFactor;
    std::vector<int> m_contaminantIds;  // of each list row
    CParameter m_factor;
    CParameter m_bulkDensity;
    int m_currentRow = -1;
    int m_check = 0;

    CListBox m_list;
    CDistributionEdit m_kdBox;
    CDistributionEdit m_coefficientBox;
    CDistributionEdit m_factorBox;
    CDistributionEdit m_bulkDensityBox;
    CString m_name;

    BOOL OnInitDialog() override;
    void OnSelchangeList();
    void OnUseFactor();
    // Writes the working values into the context's records and asks for the justification when
    // they changed.
    bool Apply() override;

    // The list row of the contaminant of row i, from the working values.
    CString RowText(int row) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Where the context keeps the per-contaminant values and the layer-wide ones.
    struct Places {
        CParameter* kd;
        CParameter* coefficient;
        bool* useFactor;
    };
    Places PlacesOf(CContaminant& contaminant, bool add);
    CPathwayLayer* TargetLayer();
    CParameter* TargetFactor();
    CParameter* TargetBulkDensity();
    bool HasTarget();
    void LoadWorkingValues();
    void UpdateEnabling();
    int ShownId() const;

    CParameter* m_shownKd = nullptr;
    CParameter* m_shownCoefficient = nullptr;
};
