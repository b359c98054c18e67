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
};

class ListBoxWidget : public QListWidget {
public:
    explicit ListBoxWidget(QWidget* parent);
    TabStopDelegate* m_delegate;
};

class CWnd;
// The temporary window object of a widget: the control class that fits it.
CWnd* MakeControlWrapper(QWidget* w);

// Control texts: what GetWindowText reads and SetWindowText writes for each kind of widget.
bool SetControlText(QWidget* w, const std::string& text);
bool GetControlText(const QWidget* w, std::string& text);
