#pragma once
// The edit box of every distribution-valued input. It is bound to one parameter of its dialog's
// working copy, parses its text into it at every change (typing, paste, cut, undo), shows white on red while the
// parameter is not valid, completes abbreviated type names, and opens the distribution dialog
// from its "..." button (present while the box has the focus) or a double-click.
//
// A dialog subclasses an edit of its template (DDX_Control, or DDX_Distribution below) and binds
// the box in OnInitDialog with SetParameter; the box never writes into the model itself.
#include "base/GdiObjects.h"
#include "platform/Controls.h"

#include <string>

class CDataExchange;
class CParameter;

// The "..." button: a child of its box that removes itself when the focus leaves for anything
// but the box.
class CDistButton : public CButton {
    DECLARE_MESSAGE_MAP()
public:
    void OnKillFocus(CWnd* pNewWnd);
};

class CDistributionEdit : public CEdit {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT kButtonId = 10060;

    CDistributionEdit() = default;
    ~CDistributionEdit() override = default;

    // A box of its own (dialogs subclass a template edit instead); ES_AUTOHSCROLL is added.
    virtual BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID);

    void SetParameter(CParameter* parameter);
    void RefreshValidity();
    void EditDistribution();
    void AutoComplete();
    void Enable(BOOL bEnable);

    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChange();
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnDistributionButton();
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CDistButton m_button;
    bool m_valid = true;  // nothing bound yet: no reason to paint red
    CParameter* m_parameter = nullptr;

private:
    void ShowText(const std::string& text);
    bool UndoCompletion(const std::string& text);

    // The text the bound parameter was last read from or shown as: an unchanged text is not
    // parsed again, so the stored values stay as they are.
    std::string m_parsedText;
    // The last completion while the user may still be typing what it already holds.
    std::string m_typed;      // the abbreviation as typed
    std::string m_completed;  // what it became
    int m_completedCaret = -1;
    bool m_closeOwed = false;  // the completion's ")" is still the last character
    std::string m_keyText;     // the text at the last key release
};

extern const COLORREF g_invalidParamTextColour;
extern const COLORREF g_invalidParamBkColour;
extern CBrush g_invalidParamBrush;
extern bool g_autoCompleteDistributions;

// The box of edit nIDC: subclassed at the first exchange; when the data go to the controls and
// parameter is not the one the box is bound to, the box is bound to it (SetParameter). The
// parameter's value needs no reading back: the box parses into it at every change of its text.
void DDX_Distribution(CDataExchange* pDX, int nIDC, CDistributionEdit& box, CParameter* parameter);
