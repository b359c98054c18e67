#pragma once
// The justification texts of a set of groups as one list, one row per group: from the menu with
// every group of the model and of every phase, from an input dialog's OK with the groups it
// changed. A double-click edits a row; OK writes every shown row back into its record.
#include <cstdint>

#include "base/CString.h"
#include "dialogs/InputDialog.h"
#include "dialogs/JustificationGroups.h"
#include "platform/Controls.h"
#include "resources/JustificationIds.h"

class CLandfillModel;
class CPhase;
class CJustification;

class CJustificationDlg : public CInputDialog, public CJustificationIds {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr DWORD kHelpContext = 1060;
    // Item data of a row: phase index (0xFFFF for a model row) above, record id (0xFFFF for the
    // header row of a phase) below.
    static constexpr unsigned kNoIndex = 0xFFFF;

    // phase null: the phase groups of every phase of the model; else those of this phase (the
    // live one or a dialog's working copy).
    CJustificationDlg(CLandfillModel* model, CPhase* phase, unsigned modelGroups, std::uint32_t phaseGroups,
                      CWnd* pParent = nullptr);

    CLandfillModel* m_model;
    CPhase* m_phase;
    unsigned m_modelGroups;
    std::uint32_t m_phaseGroups;
    CListBox m_list;

    BOOL OnInitDialog() override;
    // Writes every shown row back into its record.
    bool Apply() override;
    void OnDblclkList();

    // What a row shows of a record: its text, marked as changed when the dialog was opened for
    // changed groups and the text is the user's own.
    CString RowText(const CJustification& record) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void AddRow(const CString& label, const CJustification& record, DWORD_PTR data);
};

// An input dialog's OK asks for the justification of the groups it changed: the list runs on
// those groups when there is any (phase: the live phase or the dialog's working copy, whose
// records reach the model with the copy). Its result is of no consequence to the edit.
void JustifyChangedGroups(CLandfillModel& model, CPhase* phase, unsigned modelGroups, std::uint32_t phaseGroups);
