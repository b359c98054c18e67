#pragma once
// The modal dialog every calculation runs in: it shows itself, posts itself a message, and
// runs the calculation from that message with stage, progress, remaining time and STOP. It
// ends itself with IDOK after a completed run and IDCANCEL after a stopped or failed one.
#include <cstdint>
#include <functional>

#include "engine/RunObserver.h"
#include "model/RunKind.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "resources/ShellIds.h"

// The clock of the remaining-time estimate, in whole seconds (tests set their own).
using RunClock = std::function<std::int64_t()>;
void SetRunClock(RunClock clock);  // empty: the system clock

class CRunProgressDlg : public CDialog, public CRunProgressIds, public RunObserver {
public:
    static constexpr UINT kStartRunMessage = 4025;

    CRunProgressDlg(RunKind kind, CWnd* pParent = nullptr);
    ~CRunProgressDlg() override;

    int m_count = 0;
    CButton m_stopButton;
    CString m_progress;
    CString m_stage;
    CString m_time;
    std::int64_t m_stageStart = 0;
    bool m_stop = false;
    RunKind m_kind;

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool Run();
    void SetStage(int textId);
    void ShowProgress(int done);
    void OnStop();
    // The run ends the dialog; Enter and Escape do not. The close box stops the run as STOP does.
    void OnOK() override {}
    void OnCancel() override {}
    void OnClose() { OnStop(); }

    // What the calculation asks of its window.
    void PumpMessages() override;
    bool StopRequested() override { return m_stop; }
    void SetStage(const std::string& text, bool newStage) override;
    void ShowProgress(const RunProgress& progress) override;
    bool AskYesNo(const std::string& text, int type) override;
    void ShowMessage(const std::string& text, int type) override;
    std::int64_t Now() override;

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
