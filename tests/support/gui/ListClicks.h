#pragma once
// A user's mouse click on a row of a dialog's list box, at the row's place in the viewport.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "platform/Dialog.h"

inline QListWidget* ListWidget(CDialog& d, int id) {
    CWnd* w = d.GetDlgItem(id);
    return w ? qobject_cast<QListWidget*>(w->m_hWnd) : nullptr;
}

inline void ClickRow(CDialog& d, int id, int row) {
    QListWidget* l = ListWidget(d, id);
    ASSERT_TRUE(l && row >= 0 && row < l->count());
    l->scrollToItem(l->item(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(row)).center());
}

inline void PressKey(CDialog& d, int id, Qt::Key key) {
    QListWidget* l = ListWidget(d, id);
    ASSERT_TRUE(l);
    QTest::keyClick(l, key);
}

// What the controls show: their texts and whether they are enabled.
inline std::map<int, std::string> ControlState(CDialog& d, const std::vector<int>& ids) {
    std::map<int, std::string> state;
    for (int id : ids) {
        CWnd* w = d.GetDlgItem(id);
        state[id] = w ? (w->IsWindowEnabled() ? "on " : "off ") + w->GetWindowText().str() : "missing";
    }
    return state;
}
