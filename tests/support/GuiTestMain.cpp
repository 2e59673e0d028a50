// SPDX-License-Identifier: GPL-3.0-or-later
// Entry of window tests: a QApplication, used instead of TestMain's QCoreApplication.
#include "SettingsCheck.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // Window tests never need a screen; also when CTest lists the cases without the test's
    // environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    InstallSettingsCheck();
    return RUN_ALL_TESTS();
}
