#pragma once
// Input to a dialog as the window system delivers it: to the dialog's native window (QTest's
// QWindow overloads), which hands a click to the control under the mouse and a key to the
// control with the focus.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>

#include "platform/Dialog.h"

inline QWindow* NativeWindow(CDialog& d) { return d.m_hWnd ? d.m_hWnd->window()->windowHandle() : nullptr; }

// A point of a widget in the coordinates of its native window.
inline QPoint InWindow(QWidget* w, QPoint local) { return w->mapTo(w->window(), local); }

inline void ClickAt(CDialog& d, QWidget* w, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
    QWindow* window = NativeWindow(d);
    ASSERT_TRUE(window && w);
    QTest::mouseClick(window, button, Qt::NoModifier, InWindow(w, local));
}

inline void ClickControl(CDialog& d, int id) {
    CWnd* c = d.GetDlgItem(id);
    ASSERT_TRUE(c && c->m_hWnd) << "no control " << id;
    ClickAt(d, c->m_hWnd, c->m_hWnd->rect().center());
}

inline void KeyToWindow(CDialog& d, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* window = NativeWindow(d);
    ASSERT_TRUE(window);
    QTest::keyClick(window, key, modifiers);
}

// Clicks into the edit, selects its text with Ctrl+A and types the new one key by key.
inline void TypeIntoControl(CDialog& d, int id, const std::string& text) {
    ClickControl(d, id);
    KeyToWindow(d, Qt::Key_A, Qt::ControlModifier);
    QWindow* window = NativeWindow(d);
    if (text.empty()) QTest::keyClick(window, Qt::Key_Delete);
    for (char c : text) QTest::keyClick(window, c);
}
