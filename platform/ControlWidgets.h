#pragma once
// Internal: the Qt widgets behind the standard controls.
#include <QLabel>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <string>
#include <vector>

// List box rows drawn with their TAB-separated columns at the list's tab stops.
class TabStopDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::vector<int> m_stopsPixels;  // empty: every 32 dialog units
    int StopAfter(int x, int tabIndex) const;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class ListBoxWidget : public QListWidget {
public:
    explicit ListBoxWidget(QWidget* parent);
    TabStopDelegate* m_delegate;
    // The current row when it is selected, else -1.
    int SelectedRow() const {
        const int row = currentRow();
        return (row >= 0 && item(row) && item(row)->isSelected()) ? row : -1;
    }
    int m_toldRow = -1;  // the selection the program last knew of (set or told)
};

class CWnd;
// The temporary window object of a widget: the control class that fits it.
CWnd* MakeControlWrapper(QWidget* w);

// Control texts: what GetWindowText reads and SetWindowText writes for each kind of widget.
bool SetControlText(QWidget* w, const std::string& text);
bool GetControlText(const QWidget* w, std::string& text);

// The commands of a single-line edit's context menu (the window messages they stand for).
enum EditMenuCommand : unsigned {
    kEditUndo = 0x0304,
    kEditCut = 0x0300,
    kEditCopy = 0x0301,
    kEditPaste = 0x0302,
    kEditDelete = 0x0303,
    kEditSelectAll = 0x00B1,
};
