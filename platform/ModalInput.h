#pragma once
// While a modal interaction runs (a dialog, a message box, the print preview) or work handles
// events as it goes (a run, the plan's plume), the user's input reaches only the window of the
// innermost one and the windows it owns: popups and the boxes it opens. Mouse, keys, shortcuts,
// the wheel, context menus and close boxes of every other window of the program are dropped, and
// menu commands posted to them meanwhile wait until the last interaction has ended. Qt's window
// modality does this for the window system's events only; this holds for every event.
class QWidget;

class ModalInputScope {
public:
    // window: the window that keeps the input; null: none does (work that only repaints).
    explicit ModalInputScope(QWidget* window);
    ~ModalInputScope();
    ModalInputScope(const ModalInputScope&) = delete;
    ModalInputScope& operator=(const ModalInputScope&) = delete;
};

// Some scope is open and no window of it takes input, so pumps leave the user's events queued.
bool ModalInputBlocksAll();
// The window of the innermost scope (null when none is open or it keeps none).
QWidget* ModalInputWindow();
