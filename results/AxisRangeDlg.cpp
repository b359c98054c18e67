#include "AxisRangeDlg.h"

#include "DataExchange.h"
#include "LanguageTable.h"

namespace {

// The edits show a range with up to 6 significant digits; that is then the value OK returns.
double Shown(double v) {
    double shown = v;
    return ParseDialogDouble(FormatDialogDouble(v, 6).c_str(), shown) ? shown : v;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAxisRangeDlg, CDialog)
END_MESSAGE_MAP()

CAxisRangeDlg::CAxisRangeDlg(AxisRanges* ranges, CWnd* pParent) : CDialog(IDD, pParent), m_ranges(ranges) {}

void CAxisRangeDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Check(pDX, 1417, m_autoBottom);
    DDX_Check(pDX, 1418, m_autoLeft);
    DDX_Text(pDX, 1427, m_bottomMinLabel);
    DDX_Text(pDX, 1429, m_bottomMaxLabel);
    DDX_Text(pDX, 1428, m_leftMinLabel);
    DDX_Text(pDX, 1430, m_leftMaxLabel);
    DDX_Text(pDX, 1431, m_bottomMin);
    DDX_Text(pDX, 1432, m_bottomMax);
    DDX_Text(pDX, 1433, m_leftMin);
    DDX_Text(pDX, 1434, m_leftMax);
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
    m_bottomMinLabel = theLanguageTable.GetText(230201);
    m_bottomMaxLabel = theLanguageTable.GetText(230202);
    m_leftMinLabel = theLanguageTable.GetText(230203);
    m_leftMaxLabel = theLanguageTable.GetText(230204);
    SetDlgItemText(1417, theLanguageTable.GetText(230205));
    SetDlgItemText(1418, theLanguageTable.GetText(230206));
    SetWindowText(theLanguageTable.GetText(230200));
    m_ok.SetWindowText(theLanguageTable.GetText(200001));
    m_cancel.SetWindowText(theLanguageTable.GetText(200002));
    UpdateData(FALSE);
    return TRUE;
}

void CAxisRangeDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_ranges) {
        m_ranges->autoBottom = m_autoBottom != 0;
        m_ranges->autoLeft = m_autoLeft != 0;
        m_ranges->bottomMin = m_bottomMin;
        m_ranges->bottomMax = m_bottomMax;
        m_ranges->leftMin = m_leftMin;
        m_ranges->leftMax = m_leftMax;
    }
    CDialog::OnOK();
}
