#pragma once
// Print Results: the result sets that the results report contains, as check boxes that the
// kind of the last run allows. OK stores them in the model's report bit set.
#include <array>
#include <iterator>

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "resources/PrintIds.h"

class CLandfillModel;
struct ResultSeries;

class CPrintResultsDlg : public CDialog, public CPrintResultsIds {
public:
    static constexpr int kBoxCount = static_cast<int>(std::size(kBoxIds));

    struct Box {
        int id;
        int text;
        int bit;
    };
    // The check boxes top to bottom with their label texts and report bits, from the series table.
    static const std::array<Box, kBoxCount> kBoxes;

    CPrintResultsDlg(CLandfillModel* model, CWnd* pParent = nullptr);

    std::array<CButton, kBoxCount> m_boxes;
    CButton m_selectAll;
    CButton m_clearAll;
    CButton m_ok;
    CButton m_cancel;
    std::array<int, kBoxCount> m_checks{};
    CLandfillModel* m_model;
    bool m_hasLinerResults = false;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectAll() { SetAllChecks(true); }
    void OnClearAll() { SetAllChecks(false); }
    void SetAllChecks(bool checked);

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Whether the last run lets the box be chosen: it keeps a series of the box's bit.
    bool Choosable(int id) const;
    bool Available(const ResultSeries& s) const;
    int Index(int id) const;
};
