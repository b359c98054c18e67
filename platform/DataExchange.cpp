/*
 * Moves values between a dialog's controls and variables, in the direction m_bSaveAndValidate
 * gives. The exchanges look their control up through PrepareCtrl or PrepareEditCtrl, which also
 * remember it as the one Fail will focus. Fail leaves by exception, so an exchange that fails
 * stops the ones after it. The range checks look up no control themselves, so each must directly
 * follow the exchange of its own field. Numbers are parsed into the widest type and tested against
 * the target's range before they are narrowed.
 */
#include "platform/DataExchange.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/Wnd.h"
#include "platform/WndRegistry.h"

const char* const kDdxEnterInteger = "Please enter an integer.";
const char* const kDdxEnterPositiveInteger = "Please enter a positive integer.";
const char* const kDdxEnterNumber = "Please enter a number.";

namespace {

const char* SkipBlanks(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

bool OnlyBlanksLeft(const char* p) { return *SkipBlanks(p) == '\0'; }

}  // namespace

// Writes value only on success: " +42 " gives 42, while "", "12a" and "--5" return false and leave
// value as it was.
bool ParseDialogInt(const char* text, long long& value) {
    const char* p = SkipBlanks(text ? text : "");
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p < '0' || *p > '9') return false;
    unsigned long long v = 0;
    auto r = std::from_chars(p, p + std::strlen(p), v);
    // Capping the magnitude at LLONG_MAX keeps both the cast to signed and the negation from
    // overflowing.
    if (r.ec != std::errc() || !OnlyBlanksLeft(r.ptr) || v > static_cast<unsigned long long>(LLONG_MAX)) return false;
    value = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    return true;
}

bool ParseDialogDouble(const char* text, double& value) {
    const char* p = SkipBlanks(text ? text : "");
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // from_chars would itself accept a minus sign, "inf" or "nan", so the first character after
    // the optional sign must be a digit or a point. This turns away "--5" and "-inf".
    if (!((*p >= '0' && *p <= '9') || *p == '.')) return false;
    double v = 0;
    auto r = std::from_chars(p, p + std::strlen(p), v, std::chars_format::general);
    // An out-of-range text such as "1e999" fails through ec; "1,5" fails because parsing stops at
    // the comma and leaves text behind.
    if (r.ec != std::errc() || !OnlyBlanksLeft(r.ptr) || !std::isfinite(v)) return false;
    value = negative ? -v : v;
    return true;
}

// digits counts significant digits, not decimals: with 6, 1234567 becomes "1.23457e+06", a form
// ParseDialogDouble can read back.
std::string FormatDialogDouble(double value, int digits) {
    return FormatText(("%." + std::to_string(digits) + "g").c_str(), value);
}

CWnd* CDataExchange::PrepareCtrl(int nIDC) {
    m_lastControl = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    m_editLast = false;
    return m_lastControl;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC) {
    CWnd* c = PrepareCtrl(nIDC);
    // Must come after PrepareCtrl, which clears the flag.
    m_editLast = true;
    return c;
}

// Moves the focus only when reading back; a failure while filling the controls just throws. The
// text is selected only if the control was prepared as an edit and really is a CEdit.
void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_lastControl && m_lastControl->m_hWnd) {
        m_lastControl->SetFocus();
        if (m_editLast)
            if (auto* e = dynamic_cast<CEdit*>(m_lastControl)) e->SetSel(0, -1);
    }
    throw DataExchangeFailure{};
}

namespace {

// A missing control reads as empty text, which the number exchanges then reject.
CString ControlText(CDataExchange* pDX, int nIDC, bool edit) {
    CWnd* c = edit ? pDX->PrepareEditCtrl(nIDC) : pDX->PrepareCtrl(nIDC);
    return c ? c->GetWindowText() : CString();
}

void SetControlTextOf(CDataExchange* pDX, int nIDC, const char* text) {
    CWnd* c = pDX->PrepareEditCtrl(nIDC);
    if (c) c->SetWindowText(text);
}

template <class Int>
void ExchangeInt(CDataExchange* pDX, int nIDC, Int& value, long long lo, long long hi, const char* message) {
    if (pDX->m_bSaveAndValidate) {
        CString text = ControlText(pDX, nIDC, true);
        long long v = 0;
        // The limits are those of the target type, so the later cast loses nothing. For a UINT
        // field "-1" parses well but lies below lo = 0 and gets the message.
        if (!ParseDialogInt(text, v) || v < lo || v > hi) {
            AfxMessageBox(message, MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        value = static_cast<Int>(v);
    } else {
        // The formatted strings are temporaries that live until the whole call ends, so passing
        // their c_str() is valid.
        SetControlTextOf(pDX, nIDC,
                         std::is_signed_v<Int> ? FormatText("%lld", static_cast<long long>(value)).c_str()
                                               : FormatText("%llu", static_cast<unsigned long long>(value)).c_str());
    }
}

template <class Real>
void ExchangeReal(CDataExchange* pDX, int nIDC, Real& value, int digits) {
    if (pDX->m_bSaveAndValidate) {
        CString text = ControlText(pDX, nIDC, true);
        double v = 0;
        // A double beyond a float's range would become infinity in the field.
        if (!ParseDialogDouble(text, v) || std::abs(v) > static_cast<double>(std::numeric_limits<Real>::max())) {
            AfxMessageBox(kDdxEnterNumber, MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        value = static_cast<Real>(v);
    } else {
        SetControlTextOf(pDX, nIDC, FormatDialogDouble(static_cast<double>(value), digits).c_str());
    }
}

// The buttons of the radio group starting at the control nIDC, in template order.
std::vector<CWnd*> RadioGroup(CDataExchange* pDX, int nIDC) {
    std::vector<CWnd*> group;
    CWnd* first = pDX->PrepareCtrl(nIDC);
    // An empty group is the answer for a missing control; DDX_Radio then reads -1 and sets
    // nothing.
    if (!first || !first->m_hWnd || !first->m_hWnd->parentWidget()) return group;
    std::vector<QWidget*> siblings;
    for (QObject* o : first->m_hWnd->parentWidget()->children())
        if (o->isWidgetType() && o->property("kelmoraOrder").isValid()) siblings.push_back(static_cast<QWidget*>(o));
    // Qt's child list can change order, for instance when a widget is raised, so the stored order
    // number decides.
    std::sort(siblings.begin(), siblings.end(), [](QWidget* a, QWidget* b) {
        return a->property("kelmoraOrder").toInt() < b->property("kelmoraOrder").toInt();
    });
    auto at = std::find(siblings.begin(), siblings.end(), first->m_hWnd);
    for (auto it = at; it != siblings.end(); ++it) {
        DWORD style = static_cast<DWORD>((*it)->property(kStyleProperty).toULongLong());
        // The first control carries a group mark itself, so it is exempt from the test. Radio,
        // radio, label, radio, then a marked control gives a group of three: the label is passed
        // over and takes no index.
        if (it != at && (style & WS_GROUP)) break;
        if (qobject_cast<QRadioButton*>(*it)) group.push_back(CWnd::FromHandle(*it));
    }
    return group;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->m_bSaveAndValidate)
        value = ControlText(pDX, nIDC, true);
    else
        SetControlTextOf(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value) {
    if (pDX->m_bSaveAndValidate)
        value = ControlText(pDX, nIDC, true).str();
    else
        SetControlTextOf(pDX, nIDC, value.c_str());
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    ExchangeInt(pDX, nIDC, value, INT_MIN, INT_MAX, kDdxEnterInteger);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    ExchangeInt(pDX, nIDC, value, LONG_MIN, LONG_MAX, kDdxEnterInteger);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    ExchangeInt(pDX, nIDC, value, 0, UINT_MAX, kDdxEnterPositiveInteger);
}
// 15 and 6 significant digits are what a double and a float can carry from text and back
// unchanged.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { ExchangeReal(pDX, nIDC, value, 15); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { ExchangeReal(pDX, nIDC, value, 6); }

// A missing control leaves value untouched, unlike the text exchanges.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    CWnd* c = pDX->PrepareCtrl(nIDC);
    if (!c) return;
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(c->SendMessage(BM_GETCHECK));
    else
        c->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    std::vector<CWnd*> group = RadioGroup(pDX, nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]->SendMessage(BM_GETCHECK)) value = static_cast<int>(i);
    } else {
        // Each button gets an explicit state, so a value outside the group, such as -1, sends
        // every one of them BST_UNCHECKED.
        for (size_t i = 0; i < group.size(); ++i)
            group[i]->SendMessage(BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // An object already attached is left alone, so repeated UpdateData calls attach it only once.
    if (rControl.m_hWnd) return;
    CWnd* c = pDX->PrepareCtrl(nIDC);
    // Fails in both directions, since the dialog's code would otherwise go on with an unattached
    // object.
    if (!c || !rControl.SubclassWindow(c->m_hWnd)) pDX->Fail();
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    auto* box = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!box) return;
    if (pDX->m_bSaveAndValidate) {
        value = box->GetWindowText();
    } else if (box->SelectString(-1, value) < 0) {
        // Reached only when no item begins with the value; otherwise the matching item has been
        // selected.
        box->SetWindowText(value);
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    auto* box = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!box) return;
    if (pDX->m_bSaveAndValidate)
        index = box->GetCurSel();
    else
        box->SetCurSel(index);
}

// With no selection the value is emptied when read back. When filling, a value that matches no
// item is not treated as a failure.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    auto* list = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
    if (!list) return;
    if (pDX->m_bSaveAndValidate) {
        int sel = list->GetCurSel();
        if (sel >= 0)
            list->GetText(sel, value);
        else
            value.Empty();
    } else {
        list->SelectString(-1, value);
    }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    auto* list = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
    if (!list) return;
    if (pDX->m_bSaveAndValidate)
        index = list->GetCurSel();
    else
        list->SetCurSel(index);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    // Both limits are allowed values: with 1 to 10, 10 passes and 11 fails.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    AfxMessageBox(FormatText("Please enter an integer between %d and %d.", minVal, maxVal).c_str(), MB_ICONEXCLAMATION);
    pDX->Fail();
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    AfxMessageBox(FormatText("Please enter an integer between %u and %u.", minVal, maxVal).c_str(), MB_ICONEXCLAMATION);
    pDX->Fail();
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    // The limits are written in the form the exchange uses for doubles, so 0.5 appears as "0.5",
    // not "0.500000".
    AfxMessageBox(FormatText("Please enter a number between %s and %s.", FormatDialogDouble(minVal).c_str(),
                             FormatDialogDouble(maxVal).c_str())
                      .c_str(),
                  MB_ICONEXCLAMATION);
    pDX->Fail();
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    // A text of exactly nChars passes.
    if (!pDX->m_bSaveAndValidate || value.GetLength() <= nChars) return;
    AfxMessageBox(FormatText("Enter no more than %d characters.", nChars).c_str(), MB_ICONEXCLAMATION);
    pDX->Fail();
}
