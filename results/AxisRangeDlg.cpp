/*
 * Lets the user edit the ends and the automatic scaling of a chart's two axes. OnInitDialog copies
 * the caller's record into the members, rounded as the edits show them, and keeps the texts the
 * edits then hold. OnOK reads the controls back, puts the stored ends in place of rounded ones
 * whose text is unchanged, refuses a backwards range and writes the record last. A refusal or
 * Cancel therefore leaves the record as it was.
 */
#include "results/AxisRangeDlg.h"

#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"

namespace {

// The edits show a range with up to 6 significant digits.
double Shown(double v) {
    // Formatting and parsing back gives the member the very number the edit displays: 0.12345678
    // becomes 0.123457. If the text does not parse, v itself is used.
    double shown = v;
    return ParseDialogDouble(FormatDialogDouble(v, 6).c_str(), shown) ? shown : v;
}

// The order is shared by m_shownTexts and by the stored, typed and values arrays in OnOK: each
// minimum is directly followed by its maximum, bottom axis first.
const int kRangeEdits[4] = {CAxisRangeDlg::IDC_BOTTOM_MIN, CAxisRangeDlg::IDC_BOTTOM_MAX, CAxisRangeDlg::IDC_LEFT_MIN,
                            CAxisRangeDlg::IDC_LEFT_MAX};

}  // namespace

BEGIN_MESSAGE_MAP(CAxisRangeDlg, CDialog)
END_MESSAGE_MAP()

CAxisRangeDlg::CAxisRangeDlg(AxisRanges* ranges, CWnd* pParent) : CDialog(IDD, pParent), m_ranges(ranges) {}

void CAxisRangeDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Check(pDX, IDC_AUTO_BOTTOM, m_autoBottom);
    DDX_Check(pDX, IDC_AUTO_LEFT, m_autoLeft);
    DDX_Text(pDX, IDC_BOTTOM_MIN_LABEL, m_bottomMinLabel);
    DDX_Text(pDX, IDC_BOTTOM_MAX_LABEL, m_bottomMaxLabel);
    DDX_Text(pDX, IDC_LEFT_MIN_LABEL, m_leftMinLabel);
    DDX_Text(pDX, IDC_LEFT_MAX_LABEL, m_leftMaxLabel);
    DDX_Text(pDX, IDC_BOTTOM_MIN, m_bottomMin);
    DDX_Text(pDX, IDC_BOTTOM_MAX, m_bottomMax);
    DDX_Text(pDX, IDC_LEFT_MIN, m_leftMin);
    DDX_Text(pDX, IDC_LEFT_MAX, m_leftMax);
}

BOOL CAxisRangeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_ranges) {
        m_autoBottom = m_ranges->autoBottom;
        m_autoLeft = m_ranges->autoLeft;
        m_bottomMin = Shown(m_ranges->bottomMin);
        m_bottomMax = Shown(m_ranges->bottomMax);
        m_leftMin = Shown(m_ranges->leftMin);
        m_leftMax = Shown(m_ranges->leftMax);
    }
    m_bottomMinLabel = theLanguageTable.GetText(kTextAxisBottomFrom);
    m_bottomMaxLabel = theLanguageTable.GetText(kTextAxisBottomTo);
    m_leftMinLabel = theLanguageTable.GetText(kTextAxisLeftFrom);
    m_leftMaxLabel = theLanguageTable.GetText(kTextAxisLeftTo);
    SetDlgItemText(IDC_AUTO_BOTTOM, theLanguageTable.GetText(kTextAxisBottomAutomatic));
    SetDlgItemText(IDC_AUTO_LEFT, theLanguageTable.GetText(kTextAxisLeftAutomatic));
    SetWindowText(theLanguageTable.GetText(kTextAxisRangesTitle));
    m_ok.SetWindowText(theLanguageTable.GetText(kTextButtonOk));
    m_cancel.SetWindowText(theLanguageTable.GetText(kTextButtonCancel));
    UpdateData(FALSE);
    // Read back only after UpdateData has filled the edits, so that OnOK compares control text
    // with control text.
    for (int i = 0; i < 4; ++i) GetDlgItemText(kRangeEdits[i], m_shownTexts[i]);
    return TRUE;
}

void CAxisRangeDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // A range the user left as shown keeps its value, not the rounded one the edit shows.
    const double* stored[4] = {nullptr, nullptr, nullptr, nullptr};
    if (m_ranges) {
        stored[0] = &m_ranges->bottomMin;
        stored[1] = &m_ranges->bottomMax;
        stored[2] = &m_ranges->leftMin;
        stored[3] = &m_ranges->leftMax;
    }
    const double typed[4] = {m_bottomMin, m_bottomMax, m_leftMin, m_leftMax};
    double values[4];
    CString texts[4];
    for (int i = 0; i < 4; ++i) {
        GetDlgItemText(kRangeEdits[i], texts[i]);
        // An edit still reading 0.123457 gives back the stored 0.12345678; retyping the same text
        // counts as unchanged too.
        values[i] = stored[i] && texts[i] == m_shownTexts[i] ? *stored[i] : typed[i];
    }
    // The chart would quietly swap a backwards range; an axis that scales itself does not use it.
    const struct {
        bool automatic;
        int from;
        int message;
    } axes[2] = {{m_autoBottom != 0, 0, kTextAxisBottomBackwards}, {m_autoLeft != 0, 2, kTextAxisLeftBackwards}};
    for (const auto& axis : axes) {
        // The entry at from is the axis's minimum and the next one its maximum. Equal ends pass,
        // as only a minimum above the maximum is refused.
        if (axis.automatic || !(values[axis.from] > values[axis.from + 1])) continue;
        AfxMessageBox(
            FormatText(theLanguageTable.Lookup(axis.message), texts[axis.from].str(), texts[axis.from + 1].str())
                .c_str(),
            MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(kRangeEdits[axis.from]));
        return;
    }
    // Reached only when both axes have passed, so the record never takes one axis's new range
    // without the other's.
    if (m_ranges) {
        m_ranges->bottomMin = values[0];
        m_ranges->bottomMax = values[1];
        m_ranges->leftMin = values[2];
        m_ranges->leftMax = values[3];
        m_ranges->autoBottom = m_autoBottom != 0;
        m_ranges->autoLeft = m_autoLeft != 0;
    }
    CDialog::OnOK();
}
