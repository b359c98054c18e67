#include "tests/platform/QtTestApp.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <clocale>

QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        return a;
    }();
    return *app;
}

namespace {
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { TestApp(); }
};
const auto* g_env = ::testing::AddGlobalTestEnvironment(new QtEnvironment);
}  // namespace
