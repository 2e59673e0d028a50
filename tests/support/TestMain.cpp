// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry: GoogleTest with a Qt application object, so that event loops and timers work.
#include "SettingsCheck.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    InstallSettingsCheck();
    return RUN_ALL_TESTS();
}
