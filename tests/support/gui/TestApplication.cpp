/*
 * The first call builds the one QApplication through a static initialiser; later calls find it
 * made and do nothing.
 */
#include "tests/support/gui/TestApplication.h"

#include <QApplication>
#include <clocale>

void EnsureTestApplication() {
    // Static because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "kelmora-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        // Comes after the constructor, which on Unix takes the locale from the environment.
        std::setlocale(LC_NUMERIC, "C");
        return a;
    }();
    (void)app;
}
