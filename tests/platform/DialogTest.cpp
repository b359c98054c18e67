#include <QApplication>
#include <gtest/gtest.h>

#include "Controls.h"
#include "DataExchange.h"
#include "Dialog.h"
#include "DialogTemplate.h"
#include "MessageBox.h"
#include "ModalScript.h"
#include "QtTestApp.h"

namespace {

constexpr UINT kSampleDialog = 9001;

const DialogTemplateRegistration kSampleTemplate{{kSampleDialog, "Sample", 220, 160, 0, {
    dlg::Static(1001, "Name", 7, 7, 40, 8),
    dlg::Edit(1002, 50, 5, 80, 12),
    dlg::Static(1003, "Count", 7, 22, 40, 8),
    dlg::Edit(1004, 50, 20, 80, 12),
    dlg::Check(1005, "Enabled", 7, 36, 60, 10),
    dlg::Group(1006, "Kind", 7, 48, 100, 40),
    dlg::Radio(1007, "One", 12, 58, 40, 10, WS_GROUP | WS_TABSTOP),
    dlg::Radio(1008, "Two", 12, 70, 40, 10),
    dlg::Radio(1009, "Other group", 60, 58, 40, 10, WS_GROUP),
    dlg::List(1010, 110, 36, 100, 50, WS_TABSTOP | LBS_NOTIFY | LBS_SORT),
    dlg::Combo(1011, 7, 92, 100, 60),
    dlg::Edit(1012, 110, 92, 100, 30, WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL),
    dlg::Tabs(1013, 7, 125, 200, 14),
    dlg::Button(IDOK, "OK", 110, 142, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
    dlg::Button(IDCANCEL, "Cancel", 165, 142, 50, 14),
    dlg::Hidden(dlg::Button(1014, "Next", 7, 142, 50, 14)),
}}};

class SampleDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    SampleDlg() : CDialog(kSampleDialog) {}
    CString m_name = "first";
    int m_count = 3;
    double m_factor = 0;
    int m_enabled = 1;
    int m_kind = 1;
    CListBox m_list;
    std::vector<std::string> m_events;

    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, 1010, m_list);
        DDX_Text(pDX, 1002, m_name);
        DDX_Text(pDX, 1004, m_count);
        DDV_MinMaxInt(pDX, m_count, 0, 100);
        DDX_Check(pDX, 1005, m_enabled);
        DDX_Radio(pDX, 1007, m_kind);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_list.AddString("beta");
        m_list.AddString("Alpha");
        m_list.AddString("gamma");
        m_list.SetCurSel(1);
        CheckDlgButton(1005, 1);
        auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(1013));
        tabs->InsertItem(0, "A");
        tabs->InsertItem(1, "B");
        SetDlgItemText(1012, "x");
        m_events.clear();
        return TRUE;
    }
    void OnNameChange() { m_events.push_back("EN_CHANGE"); }
    void OnEnabledClicked() { m_events.push_back("BN_CLICKED"); }
    void OnListChange() { m_events.push_back("LBN_SELCHANGE"); }
    void OnTab(NMHDR*, LRESULT*) { m_events.push_back("TCN_SELCHANGE"); }
    void OnCancel() override {
        m_events.push_back("OnCancel");
        CDialog::OnCancel();
    }
};

BEGIN_MESSAGE_MAP(SampleDlg, CDialog)
    ON_EN_CHANGE(1002, &SampleDlg::OnNameChange)
    ON_BN_CLICKED(1005, &SampleDlg::OnEnabledClicked)
    ON_LBN_SELCHANGE(1010, &SampleDlg::OnListChange)
    ON_NOTIFY(TCN_SELCHANGE, 1013, &SampleDlg::OnTab)
END_MESSAGE_MAP()

TEST(DialogTest, DataExchangeRoundTrip) {
    ModalScript script;
    SampleDlg dlg;
    script.Dialog(kSampleDialog)
        .Do([](CDialog& d) {
            CString text;
            d.GetDlgItemText(1002, text);
            EXPECT_EQ(text, "first");
            EXPECT_EQ(d.IsDlgButtonChecked(1008), 1u);
        })
        .SetText(1002, "second")
        .SetText(1004, "42")
        .Click(1005)
        .Click(1007)
        .Ok();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(dlg.m_name, "second");
    EXPECT_EQ(dlg.m_count, 42);
    EXPECT_EQ(dlg.m_enabled, 0);
    EXPECT_EQ(dlg.m_kind, 0);
}

}  // namespace
