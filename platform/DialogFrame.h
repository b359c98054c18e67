#pragma once
// The window of a dialog or a message box: a transient window of the window it opens over (in
// the end the main window), with a title and a close box and nothing to minimise or maximise.
// Window managers that draw those buttons on every dialog (openbox does, whatever the hints
// say) and minimise the whole family of windows with it would leave the user a screen with
// no window of the program; such a dialog and its owners return to normal at once.
class QWidget;

// owner, or the program's main window when there is none, so no dialog stands alone.
QWidget* DialogOwner(QWidget* owner);
// Sets the dialog frame's flags on window and keeps it (and its owners) from being minimised
// or maximised.
void MakeDialogFrame(QWidget* window);
