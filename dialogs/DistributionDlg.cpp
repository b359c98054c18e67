/*
 * Lets the user choose a distribution type and fill in its values, working on a copy of the
 * parameter's distribution. The table behind Describe drives the form: the values of a type decide
 * which boxes are shown, how they are filled and in what order they are read back. Choosing
 * another type swaps the visible boxes and the preview without touching the parameter. OK reads
 * the boxes, validates the result and copies it into the parameter as the last step before
 * closing. Types that are not offered are handled as SINGLE throughout.
 */
#include "dialogs/DistributionDlg.h"

#include <array>
#include <cmath>
#include <locale>
#include <sstream>

#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"
#include "resources/Resources.h"
#include "resources/StringIds.h"

namespace {

using Dlg = CDistributionDlg;

// The string-table name of a type in the dialog's list; 0 for a type the list does not offer.
UINT ListNameId(DistributionType type) {
    switch (type) {
    case SINGLE: return IDS_SINGLE;
    case UNIFORM: return IDS_UNIFORM;
    case LOGUNIFORM: return IDS_LOG_UNIFORM;
    case TRIANGULAR: return IDS_TRIANGULAR;
    case LOGTRIANGULAR: return IDS_LOG_TRIANGULAR;
    case NORMAL: return IDS_NORMAL;
    case LOGNORMAL: return IDS_LOG_NORMAL;
    case POISSON: return IDS_POISSON;
    case BINOMIAL: return IDS_BINOMIAL;
    case EXPONENTIAL: return IDS_EXPONENTIAL;
    case UNDEFINED:
    case BOOLEAN: return 0;
    }
    // A value outside the enumeration ends here and gets the same 0 as a type the list does not
    // offer.
    return 0;
}

// The offered types in the order of their codes, the list's order.
std::vector<DistributionType> ListedTypes() {
    std::vector<DistributionType> types;
    // ShowFieldsForType uses positions in this vector as selection indexes, so the combo has to be
    // filled from this same list.
    for (const DistributionTypeInfo& t : DistributionTypes())
        if (t.offered) types.push_back(t.type);
    return types;
}

// Value boxes with their labels and the label texts.
struct Field {
    int edit;
    int label;
    int textId;
};
// Hiding, labelling and the refusal message all go through this table, so a new value box needs an
// entry here as well as in EditOf.
constexpr std::array<Field, 9> kFields{{
    {Dlg::IDC_SINGLE, Dlg::IDC_SINGLE_LABEL, kTextDistributionValue},
    {Dlg::IDC_MIN, Dlg::IDC_MIN_LABEL, kTextDistributionMinimum},
    {Dlg::IDC_MODE, Dlg::IDC_MODE_LABEL, kTextDistributionMostLikely},
    {Dlg::IDC_MAX, Dlg::IDC_MAX_LABEL, kTextDistributionMaximum},
    {Dlg::IDC_MEAN, Dlg::IDC_MEAN_LABEL, kTextDistributionMean},
    {Dlg::IDC_SD, Dlg::IDC_SD_LABEL, kTextDistributionStandardDeviation},
    {Dlg::IDC_RATE, Dlg::IDC_RATE_LABEL, kTextDistributionAverageRate},
    {Dlg::IDC_TRIALS, Dlg::IDC_TRIALS_LABEL, kTextDistributionNumberTrials},
    {Dlg::IDC_PROBABILITY, Dlg::IDC_PROBABILITY_LABEL, kTextDistributionProbability},
}};

// The box of each value.
int EditOf(DistributionValue value) {
    switch (value) {
    case DistributionValue::Value: return Dlg::IDC_SINGLE;
    case DistributionValue::Minimum: return Dlg::IDC_MIN;
    case DistributionValue::Mode: return Dlg::IDC_MODE;
    case DistributionValue::Maximum: return Dlg::IDC_MAX;
    case DistributionValue::Mean: return Dlg::IDC_MEAN;
    case DistributionValue::Deviation: return Dlg::IDC_SD;
    case DistributionValue::Rate: return Dlg::IDC_RATE;
    case DistributionValue::Trials: return Dlg::IDC_TRIALS;
    // Both kinds of probability share one box.
    case DistributionValue::SuccessProbability:
    case DistributionValue::TrueProbability: return Dlg::IDC_PROBABILITY;
    }
    return Dlg::IDC_SINGLE;
}

// The type whose boxes show a distribution: a type the list does not offer shows as SINGLE.
DistributionType ShownType(DistributionType type) { return Describe(type).offered ? type : SINGLE; }

// The boxes come in the order of the type's values, which lets ShowValues pair them by index with
// the texts of a failed input.
std::vector<int> EditsOf(DistributionType type) {
    std::vector<int> edits;
    for (DistributionValue v : Describe(ShownType(type)).Values()) edits.push_back(EditOf(v));
    return edits;
}

CString TypeName(DistributionType type) {
    CString text;
    LoadResourceString(ListNameId(type), text);
    return text;
}

// Six significant digits in general format, whatever the C locale says.
std::string NumberText(double v) {
    std::ostringstream out;
    // The classic locale gives a decimal point and no digit grouping: 1234567 becomes 1.23457e+06.
    out.imbue(std::locale::classic());
    out << v;
    return out.str();
}

// The texts of the values of a text that did not parse, in text order: what stands between the
// parentheses split at the commas, or the whole text when it has no parenthesis.
std::vector<std::string> FailedValueTexts(const std::string& text) {
    auto trimmed = [](std::string t) {
        const size_t a = t.find_first_not_of(" \t");
        if (a == std::string::npos) return std::string();
        return t.substr(a, t.find_last_not_of(" \t") - a + 1);
    };
    const size_t open = text.find('(');
    if (open == std::string::npos) return {trimmed(text)};
    std::string inner = text.substr(open + 1);
    // The last closing parenthesis ends the list, and a missing one is tolerated: "UNIFORM(1, x"
    // still gives "1" and "x".
    if (const size_t close = inner.rfind(')'); close != std::string::npos) inner.erase(close);
    std::vector<std::string> values;
    size_t from = 0;
    for (size_t comma; (comma = inner.find(',', from)) != std::string::npos; from = comma + 1)
        values.push_back(trimmed(inner.substr(from, comma - from)));
    // The piece after the last comma is added even when blank, so "UNIFORM(1,)" gives "1" and an
    // empty text, and the result has at least one entry.
    values.push_back(trimmed(inner.substr(from)));
    return values;
}

}  // namespace

bool ParseNumber(CString& text, double& value) {
    std::string compact;
    for (char c : text.str())
        if (c != ' ') compact += c;
    // The text is replaced before parsing, so the caller gets it without spaces even on failure:
    // "1 000" becomes "1000".
    text = compact;
    value = 0.0;
    if (compact.empty()) return true;
    return ParseDialogDouble(compact.c_str(), value);
}

BEGIN_MESSAGE_MAP(CDistributionDlg, CDialog)
    ON_CBN_SELENDOK(CDistributionDlg::IDC_TYPE, &CDistributionDlg::OnSelendokType)
END_MESSAGE_MAP()

CDistributionDlg::CDistributionDlg(CParameter* parameter, CWnd* pParent)
    : CDialog(IDD_DISTRIBUTION, pParent), m_parameter(parameter) {
    if (m_parameter) m_distribution = m_parameter->m_distribution;
}

void CDistributionDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // OnInitDialog uses the combo, the buttons and other members through these attachments, so
    // they have to be in place before it fills them.
    DDX_Control(pDX, IDC_TYPE, m_typeCombo);
    DDX_Control(pDX, IDC_SINGLE, m_singleEdit);
    DDX_Control(pDX, IDC_MIN, m_minEdit);
    DDX_Control(pDX, IDC_MODE, m_modeEdit);
    DDX_Control(pDX, IDC_MAX, m_maxEdit);
    DDX_Control(pDX, IDC_MEAN, m_meanEdit);
    DDX_Control(pDX, IDC_SD, m_sdEdit);
    DDX_Control(pDX, IDC_RATE, m_rateEdit);
    DDX_Control(pDX, IDC_TRIALS, m_trialsEdit);
    DDX_Control(pDX, IDC_PROBABILITY, m_probabilityEdit);
    DDX_Control(pDX, IDC_SINGLE_LABEL, m_singleLabel);
    DDX_Control(pDX, IDC_MIN_LABEL, m_minLabel);
    DDX_Control(pDX, IDC_MODE_LABEL, m_modeLabel);
    DDX_Control(pDX, IDC_MAX_LABEL, m_maxLabel);
    DDX_Control(pDX, IDC_MEAN_LABEL, m_meanLabel);
    DDX_Control(pDX, IDC_SD_LABEL, m_sdLabel);
    DDX_Control(pDX, IDC_RATE_LABEL, m_rateLabel);
    DDX_Control(pDX, IDC_TRIALS_LABEL, m_trialsLabel);
    DDX_Control(pDX, IDC_PROBABILITY_LABEL, m_probabilityLabel);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, IDHELP, m_help);
}

BOOL CDistributionDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The frame control only marks the place of the preview. Its rectangle comes in screen
    // coordinates and has to be converted before it can position a child window.
    if (CWnd* frame = GetDlgItem(IDC_PREVIEW_FRAME)) {
        CRect r;
        frame->GetWindowRect(&r);
        ScreenToClient(&r);
        m_preview.Create(WS_CHILD | WS_VISIBLE, r, this, CDistributionPreviewWnd::kControlId);
    }
    SetWindowText(theLanguageTable.GetText(kTextDistributionTitle));
    SetDlgItemText(IDC_TYPE_LABEL, theLanguageTable.GetText(kTextDistributionType));
    for (const Field& f : kFields) SetDlgItemText(f.label, theLanguageTable.Lookup(f.textId).c_str());
    m_ok.SetWindowText(theLanguageTable.GetText(kTextButtonOk));
    m_cancel.SetWindowText(theLanguageTable.GetText(kTextButtonCancel));
    m_help.SetWindowText(theLanguageTable.GetText(kTextButtonHelp));

    m_typeCombo.ResetContent();
    for (DistributionType type : ListedTypes()) m_typeCombo.AddString(TypeName(type));

    ShowFieldsForType(m_distribution.m_type);
    ShowValues();
    // A parameter without a name keeps the dialog's own title.
    if (!m_distribution.m_name.empty()) SetWindowText(m_distribution.m_name.c_str());
    return TRUE;
}

// Hides every value box and label, then shows those of the type, so nothing of the previous type
// stays visible. The texts in the boxes are left alone.
void CDistributionDlg::ShowFieldsForType(DistributionType type) {
    for (const Field& f : kFields) {
        if (CWnd* w = GetDlgItem(f.edit)) w->ShowWindow(SW_HIDE);
        if (CWnd* w = GetDlgItem(f.label)) w->ShowWindow(SW_HIDE);
    }
    // Replaced once here so that the list selection, the boxes and the preview agree on the same
    // type.
    type = ShownType(type);
    const std::vector<DistributionType> listed = ListedTypes();
    for (size_t i = 0; i < listed.size(); ++i)
        if (listed[i] == type) m_typeCombo.SetCurSel(static_cast<int>(i));
    for (int edit : EditsOf(type)) {
        if (CWnd* w = GetDlgItem(edit)) w->ShowWindow(SW_SHOW);
        for (const Field& f : kFields)
            if (f.edit == edit)
                if (CWnd* w = GetDlgItem(f.label)) w->ShowWindow(SW_SHOW);
    }
    m_preview.SetType(type);
}

void CDistributionDlg::ShowValues() {
    const CDistribution& d = m_distribution;
    // A text that did not parse holds no values: its boxes show what was typed, to be mended.
    if (d.m_parseErrorBits != 0) {
        // With an UNDEFINED type the failed text is not split but goes whole into the first box;
        // otherwise its parts are spread over the boxes of the type.
        const std::vector<std::string> typed =
            d.m_type == UNDEFINED ? std::vector<std::string>{d.m_failedText} : FailedValueTexts(d.m_failedText);
        const std::vector<int> edits = EditsOf(d.m_type);
        // Boxes without a text are emptied and surplus texts are dropped: a failed
        // "TRIANGULAR(1,2)" fills the first two boxes and leaves the third blank.
        for (size_t i = 0; i < edits.size(); ++i) SetDlgItemText(edits[i], i < typed.size() ? typed[i].c_str() : "");
        return;
    }
    for (DistributionValue v : Describe(ShownType(d.m_type)).Values())
        SetDlgItemText(EditOf(v), NumberText(d.Shown(v)).c_str());
}

void CDistributionDlg::OnSelendokType() {
    const int sel = m_typeCombo.GetCurSel();
    if (sel < 0) return;
    CString chosen;
    m_typeCombo.GetLBText(sel, chosen);
    for (DistributionType type : ListedTypes()) {
        // The type is found by its displayed name and not by its index, which requires the names
        // of the offered types to differ.
        if (TypeName(type) != chosen) continue;
        // Only the type changes here. OnOK later reads the values from the boxes, so text in a box
        // that both types use carries over.
        m_distribution.m_type = type;
        ShowFieldsForType(type);
        m_preview.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
}

void CDistributionDlg::OnOK() {
    // A box whose text is no number in range is named and keeps the dialog open: it never
    // stands for another number.
    bool readable = true;
    auto number = [this, &readable](int id) {
        // After the first refused box the rest are not read, so the user gets one message at a
        // time.
        if (!readable) return 0.0;
        CString text;
        GetDlgItemText(id, text);
        double v = 0;
        // The number of trials is checked after truncation against the 16-bit range: 32767.9
        // passes, 32768 is refused.
        if (!ParseNumber(text, v) || (id == IDC_TRIALS && (std::trunc(v) < INT16_MIN || std::trunc(v) > INT16_MAX))) {
            readable = false;
            RefuseBox(id);
        }
        return v;
    };
    CDistribution& d = m_distribution;
    const DistributionType type = ShownType(d.m_type);
    std::vector<double> values;
    // The values are collected in the order Describe lists them for this type, and Set receives
    // them in that order.
    for (DistributionValue v : Describe(type).Values()) values.push_back(number(EditOf(v)));
    // Set works on the dialog's copy, so the return below leaves the parameter as it was, and the
    // next OK reads the boxes again.
    d.Set(type, values);
    if (!readable) return;
    // Validation judges the values once each of them is a number. On failure EndDialog is not
    // reached and the dialog stays open.
    if (!d.Validate()) {
        AfxMessageBox(d.GetErrorText().c_str(), MB_OK);
        return;
    }
    if (m_parameter) m_parameter->m_distribution = d;
    EndDialog(IDOK);
}

void CDistributionDlg::RefuseBox(int id) {
    CString text;
    GetDlgItemText(id, text);
    std::string label;
    for (const Field& f : kFields)
        if (f.edit == id) label = theLanguageTable.Lookup(f.textId);
    AfxMessageBox(FormatText(theLanguageTable.Lookup(kTextDistributionNotNumberProgram), label, text.str()).c_str(),
                  MB_ICONEXCLAMATION);
    if (CWnd* box = GetDlgItem(id)) {
        // Focus goes to the box first, then its whole text is selected so that typing replaces it.
        box->SetFocus();
        if (auto* edit = dynamic_cast<CEdit*>(box)) edit->SetSel(0, -1);
    }
}
