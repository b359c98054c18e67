#pragma once
// The test side of the modal seam: a script of expected interactions with their answers.
//
//   ModalScript script;
//   script.Dialog(142).SetText(1008, "x").Click(1017).Ok();
//   script.MessageBox("T401000").Answer(IDYES);
//   ... run the code under test ...
//   EXPECT_TRUE(script.Finished()) << script.Report();
//
// Dialog steps act on the real widgets as a user would, so notifications follow user rules.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ModalSeam.h"

class CDialog;

class ModalScript : public ModalHandler {
public:
    class DialogSteps {
    public:
        // Typing replaces the edit's text key by key (each key pressed and released).
        DialogSteps& Type(int id, const std::string& text);
        // Sets an edit's (or an editable combo box's) text at once, as a paste would.
        DialogSteps& SetText(int id, const std::string& text);
        DialogSteps& Click(int id);
        DialogSteps& Select(int id, int index);       // list box, combo box or tab control
        DialogSteps& DoubleClick(int id, int index);  // list box row
        DialogSteps& Focus(int id);
        DialogSteps& Key(int qtKey, int id = 0);  // pressed and released on a control (0: focus)
        DialogSteps& Help(int id = 0);            // F1
        DialogSteps& Do(std::function<void(CDialog&)> step);
        // Handles the events waiting (posted messages, deferred updates) as the modal loop would.
        DialogSteps& Pump();
        // Saves a PNG of the dialog as it looks at this step.
        DialogSteps& Screenshot(const std::string& pngPath);
        DialogSteps& Ok() { return Click(IDOK); }
        DialogSteps& Cancel() { return Click(IDCANCEL); }
        DialogSteps& Escape() { return Key(0x01000000 /* Qt::Key_Escape */); }
        DialogSteps& Close();  // the window's close box
        // The dialog is expected to stay open after its steps; the script then ends it.
        DialogSteps& LeaveOpen();

    private:
        friend class ModalScript;
        struct Step {
            std::string name;
            std::function<void(CDialog&)> run;
        };
        std::vector<Step> m_steps;
        bool m_leaveOpen = false;
    };

    class MessageBoxAnswer {
    public:
        MessageBoxAnswer& Answer(int result) {
            m_result = result;
            return *this;
        }
        MessageBoxAnswer& Type(UINT type) {
            m_type = static_cast<int>(type);
            return *this;
        }

    private:
        friend class ModalScript;
        std::string m_text;
        bool m_exact = false;
        int m_result = IDOK;
        int m_type = -1;
    };

    ModalScript();
    ~ModalScript() override;
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    DialogSteps& Dialog(UINT id);
    // A message box whose text begins with text (exactly text with MessageBoxExactly).
    MessageBoxAnswer& MessageBox(const std::string& textStart);
    MessageBoxAnswer& MessageBoxExactly(const std::string& text);
    // A context menu whose popup holds command expectId (0: any); chooses command (0: none).
    ModalScript& ContextMenu(UINT choose, UINT expectId = 0);
    // Any other kind (file dialog, print preview): the answer is filled in by the function.
    ModalScript& Expect(ModalKind kind, std::function<void(ModalRequest&)> answer);

    // Every entry was used and nothing unexpected happened.
    bool Finished() const { return m_errors.empty() && m_next == m_entries.size(); }
    std::string Report() const;
    const std::vector<std::string>& Errors() const { return m_errors; }
    // The interactions seen, one line each ("dialog 142", "message box: T401000 ...").
    const std::vector<std::string>& Log() const { return m_log; }

    void Run(ModalRequest& request) override;

private:
    struct Entry {
        ModalKind kind;
        UINT id = 0;
        std::unique_ptr<DialogSteps> dialog;
        std::unique_ptr<MessageBoxAnswer> box;
        UINT choose = 0;
        std::function<void(ModalRequest&)> answer;
    };
    void RunDialog(Entry& e, ModalRequest& request);
    void Fail(std::string what);

    std::vector<std::unique_ptr<Entry>> m_entries;
    size_t m_next = 0;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_log;
    ModalHandler* m_previous = nullptr;
};
