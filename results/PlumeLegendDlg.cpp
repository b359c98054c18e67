/*
 * Explains the colours of the plume map. OnInitDialog names the contaminant in the caption and the
 * heading, then for each class creates a swatch in its colour over a placeholder of the template
 * and writes the range from ClassLabel into the matching label.
 */
#include "results/PlumeLegendDlg.h"

#include <cmath>

#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "resources/Resources.h"

namespace {

// Class 0 holds everything below 1e-12, shown from 1e-30; class k from 10^(k-13) to 10^(k-12).
double LowerBound(int i) { return i == 0 ? 1e-30 : std::pow(10.0, i - 13); }
// Equals LowerBound of the next class, so the ranges join without a gap: class 12 runs from 0.1 to
// 1 and class 13 starts at 1.
double UpperBound(int i) { return std::pow(10.0, i - 12); }

}  // namespace

CPlumeLegendDlg::CPlumeLegendDlg(CLandfillModel* model, CWnd* pParent)
    : CDialog(IDD_PLUME_LEGEND, pParent), m_model(model) {}

std::string CPlumeLegendDlg::ClassLabel(int i) {
    const std::string& unit = theLanguageTable.Lookup(kTextPlumeMgL);
    // The last class is open upwards. Its lower bound, 10^(15-13), is the 100 written here, so a
    // change of the bounds must change both.
    if (i >= kClassCount - 1) return FormatText("%s %g %s", theLanguageTable.Lookup(kTextPlumeAbove), 100.0, unit);
    return FormatText("%g - %g %s", LowerBound(i), UpperBound(i), unit);
}

BOOL CPlumeLegendDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CLandfillModel& model = *m_model;
    const int c = model.m_plumeContaminant;
    // An index outside the contaminants, such as -1, gives an empty name.
    const std::string name = c >= 0 && c < static_cast<int>(model.m_contaminants.size())
                                 ? model.m_contaminants[static_cast<size_t>(c)].m_name
                                 : "";
    SetWindowText(FormatText("%s %s", name, theLanguageTable.Lookup(kTextPlumeConcentration)).c_str());
    // The caption may be cut by the title bar: the legend itself says what the map shows.
    SetDlgItemText(IDC_HEADING,
                   FormatText(theLanguageTable.Lookup(kTextPlumeHeading), name, model.m_plumeYear).c_str());
    if (CWnd* ok = GetDlgItem(IDOK)) ok->SetWindowText(theLanguageTable.GetText(kTextButtonOk));

    // The vector gets its full size before the first Create, so no swatch moves in memory once it
    // has a window.
    m_swatches = std::vector<CColorSwatchWnd>(kClassCount);
    for (int i = 0; i < kClassCount; ++i) {
        CColorSwatchWnd& swatch = m_swatches[static_cast<size_t>(i)];
        swatch.m_colour = model.m_plumeColours[static_cast<size_t>(i)];
        if (CWnd* placeholder = GetDlgItem(IDC_FIRST_PLACEHOLDER + i)) {
            CRect r;
            placeholder->GetWindowRect(&r);
            ScreenToClient(&r);
            swatch.Create(WS_CHILD | WS_VISIBLE, r, this, IDC_SWATCH);
        }
        SetDlgItemText(IDC_FIRST_LABEL + i, ClassLabel(i).c_str());
    }
    return TRUE;
}
