/*
 * Makes sure the Qt application exists before the tests run, and hands it out by reference.
 */
#include "tests/platform/QtTestApp.h"

#include <gtest/gtest.h>
#include <QApplication>

#include "tests/support/gui/TestApplication.h"

QApplication& TestApp() {
    EnsureTestApplication();
    return *qApp;
}

namespace {
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { TestApp(); }
};
// GoogleTest owns the environment and deletes it.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new QtEnvironment);
}  // namespace
