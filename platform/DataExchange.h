#pragma once
// Dialog data exchange: UpdateData(FALSE) copies members to controls, UpdateData(TRUE) copies
// them back. A text that is no valid number fails the exchange: the class library's message is
// shown, the field gets the focus with its text selected, and UpdateData returns FALSE.
#include <string>

#include "base/CString.h"
#include "platform/WinTypes.h"

class CWnd;

// Thrown by CDataExchange::Fail, caught by UpdateData.
struct DataExchangeFailure {};

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_pDlgWnd(pDlgWnd), m_bSaveAndValidate(bSaveAndValidate) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;

    // The control of the exchange in progress (the one a failure focuses).
    CWnd* PrepareCtrl(int nIDC);
    CWnd* PrepareEditCtrl(int nIDC);
    [[noreturn]] void Fail();

private:
    CWnd* m_lastControl = nullptr;
    bool m_editLast = false;
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The radio group that starts at nIDC (a control marked WS_GROUP) and runs to the next group
// mark: the index of the checked button, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);

// Range checks; they act only when the data are read back, on the last exchanged field.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// The parses of the exchange: surrounding blanks allowed, the whole text must be the number;
// doubles are read independently of the locale and must be finite.
bool ParseDialogInt(const char* text, long long& value);
bool ParseDialogDouble(const char* text, double& value);
// How the exchange shows a double (as many digits as a double holds).
std::string FormatDialogDouble(double value, int digits = 15);

// The class library's own messages.
extern const char* const kDdxEnterInteger;
extern const char* const kDdxEnterPositiveInteger;
extern const char* const kDdxEnterNumber;
