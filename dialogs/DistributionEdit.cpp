#include "DistributionEdit.h"

#include <array>

#include "DC.h"
#include "DataExchange.h"
#include "DistributionDlg.h"
#include "Parameter.h"

const COLORREF g_invalidParamTextColour = RGB(255, 255, 255);
const COLORREF g_invalidParamBkColour = RGB(255, 0, 0);
CBrush g_invalidParamBrush(RGB(255, 0, 0));
bool g_autoCompleteDistributions = true;

namespace {

struct Completion {
    const char* typed;
    const char* text;
    int caret;  // between the parentheses
};
constexpr std::array<Completion, 10> kCompletions{{
    {"TR", "TRIANGULAR()", 11},
    {"SI", "SINGLE()", 7},
    {"LOGT", "LOGTRIANGULAR()", 14},
    {"LOGN", "LOGNORMAL()", 10},
    {"EX", "EXPONENTIAL()", 12},
    {"BI", "BINOMIAL()", 9},
    {"UN", "UNIFORM()", 8},
    {"LOGU", "LOGUNIFORM()", 11},
    {"PO", "POISSON()", 8},
    {"NO", "NORMAL()", 7},
}};

constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

}  // namespace

// ---- the "..." button ----

BEGIN_MESSAGE_MAP(CDistButton, CButton)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CDistButton::OnKillFocus(CWnd* pNewWnd) {
    CButton::OnKillFocus(pNewWnd);
    if (pNewWnd && pNewWnd == GetParent()) return;
    DestroyWindow();
}

// ---- the box ----

BEGIN_MESSAGE_MAP(CDistributionEdit, CEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYUP()
    ON_EN_CHANGE_REFLECT(&CDistributionEdit::OnChange)
    ON_WM_LBUTTONDBLCLK()
    ON_COMMAND(CDistributionEdit::kButtonId, &CDistributionEdit::OnDistributionButton)
END_MESSAGE_MAP()

BOOL CDistributionEdit::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID) {
    return CEdit::Create(dwStyle | ES_AUTOHSCROLL, rect, pParentWnd, nID);
}

void CDistributionEdit::SetParameter(CParameter* parameter) {
    m_parameter = parameter;
    if (!m_parameter) return;
    m_valid = m_parameter->IsValid();
    SetWindowText(m_parameter->GetText().c_str());
}

void CDistributionEdit::RefreshValidity() {
    if (m_parameter) m_valid = m_parameter->IsValid();
    RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CDistributionEdit::Enable(BOOL bEnable) { EnableWindow(bEnable); }

void CDistributionEdit::OnSetFocus(CWnd* pOldWnd) {
    CEdit::OnSetFocus(pOldWnd);
    if (pOldWnd == &m_button || m_button.m_hWnd) return;
    // A square as high as the client area at its right end. Qt gives a child its parent's font.
    CRect r;
    GetClientRect(&r);
    r.left = r.right - (r.bottom - r.top);
    m_button.Create("...", WS_CHILD | WS_VISIBLE, r, this, kButtonId);
}

void CDistributionEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    if (pNewWnd && pNewWnd == &m_button) return;
    m_button.DestroyWindow();
    // Once the user has left the box it shows what the parameter holds, in its own form.
    if (m_parameter) SetWindowText(m_parameter->GetText().c_str());
}

void CDistributionEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    AutoComplete();
    if (m_parameter) m_parameter->m_distribution.Parse(GetWindowText());
    RefreshValidity();
    if (m_parameter) CEdit::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CDistributionEdit::AutoComplete() {
    if (!g_autoCompleteDistributions) return;
    CString typed = GetWindowText();
    typed.MakeUpper();
    for (const Completion& c : kCompletions) {
        if (typed != c.typed) continue;
        SetWindowText(c.text);
        SendMessage(EM_SETSEL, static_cast<WPARAM>(c.caret), static_cast<LPARAM>(c.caret));
        SendMessage(EM_SCROLLCARET);
        return;
    }
}

void CDistributionEdit::OnChange() {
    // Scrolled text must not paint over the button.
    if (m_button.m_hWnd) m_button.RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CDistributionEdit::OnLButtonDblClk(UINT nFlags, CPoint point) {
    EditDistribution();
    CEdit::OnLButtonDblClk(nFlags, point);
}

void CDistributionEdit::OnDistributionButton() { EditDistribution(); }

void CDistributionEdit::EditDistribution() {
    if (!m_parameter) return;
    CDistributionDlg dlg(m_parameter, nullptr);
    if (dlg.DoModal() == IDOK) SetWindowText(m_parameter->GetText().c_str());
    m_valid = m_parameter->IsValid();
    SetFocus();
}

BOOL CDistributionEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_CTLCOLOREDIT && !m_valid) {
        CDC* dc = reinterpret_cast<CDC*>(wParam);
        if (dc) {
            dc->SetTextColor(g_invalidParamTextColour);
            dc->SetBkColor(g_invalidParamBkColour);
        }
        if (pResult) *pResult = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(g_invalidParamBrush));
        return TRUE;
    }
    return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}

void DDX_Distribution(CDataExchange* pDX, int nIDC, CDistributionEdit& box, CParameter* parameter) {
    DDX_Control(pDX, nIDC, box);
    if (!pDX->m_bSaveAndValidate && parameter && box.m_parameter != parameter) box.SetParameter(parameter);
}
