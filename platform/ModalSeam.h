#pragma once
// Every blocking interaction of the program goes through one seam. In the program it runs
// Qt's modal loop; in tests a script answers each interaction in the order they begin
// (a dialog's steps may open nested interactions, which take the next entries).
#include <functional>
#include <map>
#include <string>

#include "platform/WinTypes.h"

class CDialog;
class CMenu;
class CWnd;

enum class ModalKind { Dialog, MessageBox, ContextMenu, FileDialog, PrintPreview };
const char* ModalKindName(ModalKind kind);

struct ModalRequest {
    ModalKind kind = ModalKind::Dialog;
    UINT id = 0;       // dialog template id
    std::string text;  // message text; file dialog: the initial file name
    UINT type = 0;     // message box type; file dialog flags
    std::string caption;
    CDialog* dialog = nullptr;
    CMenu* menu = nullptr;  // popup of a context menu
    CPoint point;           // context menu position (screen)
    CWnd* owner = nullptr;
    bool open = false;   // file dialog: open (true) or save
    std::string filter;  // file dialog filter
    // The answer.
    int result = 0;          // message box result; chosen menu command (0: none); file dialog IDOK/IDCANCEL
    std::string answerText;  // file dialog: chosen path
};

class ModalHandler {
public:
    virtual ~ModalHandler() = default;
    // Runs the interaction and fills in its answer. A dialog request returns when the dialog has
    // ended (CDialog::EndDialog).
    virtual void Run(ModalRequest& request) = 0;
};

// The handler in use: the one of the innermost ModalScript, else the program's.
ModalHandler& CurrentModalHandler();
void SetModalHandler(ModalHandler* handler);  // nullptr: the program's handler
ModalHandler* InstalledModalHandler();        // nullptr while the program's handler is in use

// The program's handler runs each kind through a runner; the layer registers the kinds it
// knows, and other parts of the layer may add theirs.
using ModalRunner = std::function<void(ModalRequest&)>;
void RegisterModalRunner(ModalKind kind, ModalRunner runner);

// The dialogs running modally, innermost last; a dialog without a parent is owned by the
// innermost one (or the active window), so nested dialogs stay on top.
CDialog* InnermostModalDialog();
QWidget* ModalOwnerWidget();
