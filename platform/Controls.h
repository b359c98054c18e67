#pragma once
// The standard controls: static text and group box, buttons, edits, list box, combo box,
// tab control and status bar. Their notifications follow the Win32 rules the program relies
// on: a selection or check notification comes only from a user action, EN_CHANGE also comes
// when the program sets the text, and radio buttons form groups by the template's group marks.
#include <vector>

#include "platform/Wnd.h"

struct DialogControl;

class CStatic : public CWnd {
public:
    BOOL Create(const char* text, DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CButton : public CWnd {
public:
    // A push button, check box or radio button by BS_ style.
    BOOL Create(const char* text, DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID);
    int GetCheck() const;
    void SetCheck(int nCheck);
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const { return m_bitmap; }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HBITMAP m_bitmap = nullptr;
};

class CEdit : public CWnd {
public:
    BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(const char* text, BOOL bCanUndo = FALSE);
    void SetReadOnly(BOOL bReadOnly = TRUE);
    void LimitText(int nChars);
    BOOL IsMultiLine() const;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFocusChanged(bool gained) override;
    // Before each paint the edit asks for its colours (EditColours.cpp).
    bool HandleQtEvent(QEvent* event) override;

private:
    void ApplyColours();
};

class CListBox : public CWnd {
public:
    int AddString(const char* text);  // sorted in place when the list has LBS_SORT
    int InsertString(int nIndex, const char* text);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);  // -1 clears the selection
    int GetText(int nIndex, CString& text) const;
    int GetTextLen(int nIndex) const;
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR data);
    int FindString(int nStartAfter, const char* prefix) const;
    int FindStringExact(int nStartAfter, const char* text) const;
    int SelectString(int nStartAfter, const char* prefix);
    // Tab stops in dialog units (none: every 32 units; one: every n units).
    BOOL SetTabStops(int nTabStops, const int* rgTabStops);
    BOOL SetTabStops(const std::vector<int>& stops) {
        return SetTabStops(static_cast<int>(stops.size()), stops.data());
    }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFocusChanged(bool gained) override;
};

class CComboBox : public CWnd {
public:
    int AddString(const char* text);
    int InsertString(int nIndex, const char* text);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    void GetLBText(int nIndex, CString& text) const;
    int GetLBTextLen(int nIndex) const;
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR data);
    // Case-insensitive prefix search that begins after nStartAfter and wraps round to it
    // (-1: from the top); the find selects nothing, the select form selects the match.
    int FindString(int nStartAfter, const char* prefix) const;
    int FindStringExact(int nStartAfter, const char* text) const;
    int SelectString(int nStartAfter, const char* prefix);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFocusChanged(bool gained) override;
};

class CTabCtrl : public CWnd {
public:
    BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID);
    int InsertItem(int nItem, const char* text);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    int SetCurSel(int nItem);
    CString GetItemText(int nItem) const;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CStatusBar : public CWnd {
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per indicator id (0: a plain pane without a text resource).
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    BOOL SetPaneText(int nIndex, const char* text, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    void SetPaneWidth(int nIndex, int pixels);

private:
    std::vector<QWidget*> m_panes;
};

// Makes the widget of one template control as a child of a dialog's client area.
QWidget* CreateDialogControl(QWidget* client, const DialogControl& c, int order);

// A control class of its own for Custom template entries (for instance a chart).
using CustomControlFactory = QWidget* (*)(QWidget* parent);
void RegisterCustomControl(const std::string& className, CustomControlFactory factory);
