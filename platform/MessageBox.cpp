/*
 * Turns a message box call into a ModalRequest, passes it to the current modal handler and returns
 * the result left in the request. The request starts out with the answer that declines the
 * question, so a handler that sets nothing still gives a usable answer. The function that shows a
 * real QMessageBox is registered for this kind of request by a static object, during static
 * initialization.
 */
#include "platform/MessageBox.h"

#include <QMessageBox>

#include "platform/Dialog.h"
#include "platform/DialogFrame.h"
#include "platform/ModalInput.h"
#include "platform/ModalSeam.h"
#include "platform/WinApp.h"

int MessageBoxCancelResult(UINT nType) {
    // The type shares its value with the icon bits, so only the masked part is compared: MB_YESNO
    // | MB_ICONQUESTION selects MB_YESNO and gives IDNO.
    switch (nType & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
    }
}

int AfxMessageBox(const char* text, UINT nType, UINT) {
    ModalRequest request;
    request.kind = ModalKind::MessageBox;
    request.text = text ? text : "";
    request.type = nType;
    request.caption = AfxGetAppName();
    request.result = MessageBoxCancelResult(nType);
    CurrentModalHandler().Run(request);
    return request.result;
}

namespace {

void RunMessageBox(ModalRequest& request) {
    QMessageBox box(DialogOwner(ModalOwnerWidget()));
    MakeDialogFrame(&box);
    box.setWindowTitle(QString::fromUtf8(request.caption.c_str()));
    box.setText(QString::fromUtf8(request.text.c_str()));
    switch (request.type & MB_ICONMASK) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int result;
    };
    // Order matters here: the first choice becomes the default button, so Enter answers IDYES for
    // MB_YESNO.
    std::vector<Choice> choices;
    switch (request.type & MB_TYPEMASK) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
        choices = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices) buttons |= c.button;
    box.setStandardButtons(buttons);
    box.setDefaultButton(choices.front().button);
    int pressed = box.exec();
    // Set before the search, so that a value from exec() that matches no choice still declines,
    // for example with IDABORT for MB_ABORTRETRYIGNORE.
    request.result = MessageBoxCancelResult(request.type);
    for (const Choice& c : choices)
        if (pressed == c.button) request.result = c.result;
}

struct Registration {
    Registration() { RegisterModalRunner(ModalKind::MessageBox, RunMessageBox); }
} g_registration;

}  // namespace
