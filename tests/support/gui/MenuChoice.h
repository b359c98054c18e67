#pragma once
// A command of a dialog's menu bar chosen as a user chooses it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "platform/Dialog.h"
#include "platform/Menu.h"

// An enabled item of an enabled popup, its popup shown first so that it updates its items.
inline void Choose(CDialog& d, UINT id) {
    auto* bar = qobject_cast<QMenuBar*>(MenuBarSync::MenuBarOf(&d));
    ASSERT_NE(bar, nullptr);
    for (QAction* top : bar->actions()) {
        QMenu* popup = top->menu();
        if (!popup) continue;
        emit popup->aboutToShow();
        for (QAction* a : popup->actions()) {
            if (a->menu() || a->data().toUInt() != id) continue;
            ASSERT_TRUE(top->isEnabled() && a->isEnabled()) << "item " << id << " is greyed";
            a->trigger();
            QApplication::processEvents();
            return;
        }
    }
    FAIL() << "no menu item " << id;
}
