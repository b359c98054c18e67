/*
 * Keeps an edit box and its bound parameter in step while the user types. OnChange parses each new
 * text into the parameter and refreshes the colour, while texts that come from the parameter go
 * through ShowText, which records them first so that they are not parsed back. Key releases run
 * the completion of type names, which remembers what it inserted so that continued typing does not
 * double it. Gaining focus creates the "..." button, and losing it removes the button and shows
 * the parameter's own text again.
 */
#include "dialogs/DistributionEdit.h"

#include <array>

#include "base/DC.h"
#include "dialogs/DistributionDlg.h"
#include "model/Parameter.h"
#include "platform/DataExchange.h"

const COLORREF g_invalidParamTextColour = RGB(255, 255, 255);
const COLORREF g_invalidParamBkColour = RGB(255, 0, 0);
// Global because the brush is handed to the system when it asks for the colours and must outlive
// that message.
CBrush g_invalidParamBrush(RGB(255, 0, 0));
bool g_autoCompleteDistributions = true;

namespace {

struct Completion {
    const char* typed;
    const char* text;
    int caret;  // between the parentheses
};
// Each abbreviation must match the whole text, so "LOG" completes nothing until a fourth letter
// decides. UndoCompletion relies on the names being upper case and on the caret standing just
// before the final ")".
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
    // When the focus goes back to the box the button stays. In other cases it has to remove
    // itself, because the box lost the focus earlier and kept the button then.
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
    m_completed.clear();
    m_closeOwed = false;
    if (!m_parameter) return;
    m_valid = m_parameter->IsValid();
    ShowText(m_parameter->GetText());
}

// The parameter's own text: shown, not parsed again.
void CDistributionEdit::ShowText(const std::string& text) {
    // Recorded before the window text is set, because the change notification that follows would
    // otherwise parse the text again and could alter the stored values.
    m_parsedText = text;
    SetWindowText(text.c_str());
    m_keyText = text;
}

void CDistributionEdit::RefreshValidity() {
    if (m_parameter) m_valid = m_parameter->IsValid();
    RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CDistributionEdit::Enable(BOOL bEnable) { EnableWindow(bEnable); }

void CDistributionEdit::OnSetFocus(CWnd* pOldWnd) {
    CEdit::OnSetFocus(pOldWnd);
    // Nothing to create when the focus returns from the button or the button still exists.
    if (pOldWnd == &m_button || m_button.m_hWnd) return;
    // A square as high as the client area at its right end. Qt gives a child its parent's font.
    CRect r;
    GetClientRect(&r);
    // In a client area 100 wide and 20 high the button runs from 80 to 100.
    r.left = r.right - (r.bottom - r.top);
    m_button.Create("...", WS_CHILD | WS_VISIBLE, r, this, kButtonId);
}

void CDistributionEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    // Moving to the box's own button does not count as leaving.
    if (pNewWnd && pNewWnd == &m_button) return;
    // A popup (the context menu) takes the keyboard but leaves the focus with the box.
    if (pNewWnd && pNewWnd->m_hWnd == m_hWnd) return;
    m_button.DestroyWindow();
    m_completed.clear();
    m_closeOwed = false;
    // Once the user has left the box it shows what the parameter holds, in its own form.
    if (m_parameter) ShowText(m_parameter->GetText());
}

void CDistributionEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Completion runs first because it may change the text, and the colour should follow the final
    // one.
    AutoComplete();
    RefreshValidity();
    if (m_parameter) CEdit::OnKeyUp(nChar, nRepCnt, nFlags);
}

namespace {

// Whether after is before with one character inserted at position at; that character.
bool OneInsertedAt(const std::string& before, const std::string& after, int at, char& inserted) {
    // With before "NORMAL()", at 7 and after "NORMAL(5)", the parts on both sides match and
    // inserted is '5'.
    const size_t pos = static_cast<size_t>(at);
    if (at < 0 || after.size() != before.size() + 1 || pos > before.size()) return false;
    if (after.compare(0, pos, before, 0, pos) != 0 || after.compare(pos + 1, std::string::npos, before, pos) != 0)
        return false;
    inserted = after[pos];
    return true;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// The user goes on typing what the last completion already put there: the name (the text becomes
// what was typed), its "(" or its ")" (taken as already there).
bool CDistributionEdit::UndoCompletion(const std::string& text) {
    char c = 0;
    if (!m_completed.empty() && OneInsertedAt(m_completed, text, m_completedCaret, c)) {
        const std::string name = m_completed.substr(0, m_completed.size() - 1);  // up to "("
        const size_t next = m_typed.size();
        const std::string own = m_typed + c;
        m_completed.clear();
        // After "tr" became "TRIANGULAR()", an "i" gives "TRIANGULAR(i)". It matches the third
        // letter of the name, so the text goes back to "tri" and the user can type on.
        if (next < name.size() && Upper(c) == name[next]) {
            m_closeOwed = false;
            SetWindowText(own.c_str());
            SetSel(static_cast<int>(own.size()), static_cast<int>(own.size()));
            return true;
        }
        if (c == '(') {
            // A typed "(" gives "TRIANGULAR(()". The extra one is cut out and the caret stays
            // between the parentheses; the closing one is still owed.
            const std::string restored = text.substr(0, static_cast<size_t>(m_completedCaret)) +
                                         text.substr(static_cast<size_t>(m_completedCaret) + 1);
            SetWindowText(restored.c_str());
            SetSel(m_completedCaret, m_completedCaret);
            return true;
        }
    }
    // The name and "(" are only taken back at the first text change after a completion.
    m_completed.clear();
    // A ")" typed just before the owed one is swallowed and the caret moves past it:
    // "NORMAL(1,2))" goes back to "NORMAL(1,2)".
    if (m_closeOwed && !m_keyText.empty() && m_keyText.back() == ')' &&
        OneInsertedAt(m_keyText, text, static_cast<int>(m_keyText.size()) - 1, c) && c == ')') {
        m_closeOwed = false;
        SetWindowText(m_keyText.c_str());
        SetSel(static_cast<int>(m_keyText.size()), static_cast<int>(m_keyText.size()));
        return true;
    }
    if (text.empty() || text.back() != ')') m_closeOwed = false;
    return false;
}

void CDistributionEdit::AutoComplete() {
    if (!g_autoCompleteDistributions) return;
    const std::string text = GetWindowText().str();
    // Releases that leave the text alone, such as arrow keys or Shift, must not end a pending
    // completion.
    if (text == m_keyText) return;
    if (UndoCompletion(text)) {
        // Read again because UndoCompletion has just rewritten the text.
        m_keyText = GetWindowText().str();
        return;
    }
    m_keyText = text;
    CString typed = GetWindowText();
    typed.MakeUpper();
    for (const Completion& c : kCompletions) {
        if (typed != c.typed) continue;
        m_typed = text;
        m_completed = c.text;
        m_completedCaret = c.caret;
        m_closeOwed = true;
        SetWindowText(c.text);
        m_keyText = c.text;
        SendMessage(EM_SETSEL, static_cast<WPARAM>(c.caret), static_cast<LPARAM>(c.caret));
        SendMessage(EM_SCROLLCARET);
        return;
    }
}

void CDistributionEdit::OnChange() {
    // Scrolled text must not paint over the button.
    if (m_button.m_hWnd) m_button.RedrawWindow(nullptr, nullptr, kRedrawNow);
    if (!m_parameter) return;
    const std::string text = GetWindowText().str();
    if (text == m_parsedText) return;
    m_parsedText = text;
    m_parameter->m_distribution.Parse(text.c_str());
    RefreshValidity();
}

void CDistributionEdit::OnLButtonDblClk(UINT nFlags, CPoint point) {
    EditDistribution();
    CEdit::OnLButtonDblClk(nFlags, point);
}

void CDistributionEdit::OnDistributionButton() { EditDistribution(); }

void CDistributionEdit::EditDistribution() {
    if (!m_parameter) return;
    CDistributionDlg dlg(m_parameter, nullptr);
    // The dialog has already stored the values, so the text is shown without being parsed, which
    // could lose digits.
    if (dlg.DoModal() == IDOK) ShowText(m_parameter->GetText());
    m_valid = m_parameter->IsValid();
    SetFocus();
}

BOOL CDistributionEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // An invalid parameter gets its own text colour, background and brush. TRUE marks the message
    // as handled, so the default colours are not applied.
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
    // Binding once per parameter keeps later exchanges from resetting the text. The box is
    // attached first because SetParameter writes to its window.
    if (!pDX->m_bSaveAndValidate && parameter && box.m_parameter != parameter) box.SetParameter(parameter);
}
