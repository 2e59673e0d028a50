// SPDX-License-Identifier: GPL-3.0-or-later
// SettingsCheck: the unknown keys the settings layer met during a test turn into its failure.
#include "SettingsCheck.h"

#include "LangKeys.h"
#include "Settings.h"

// Turns two lists of names into test failures after each test: setting keys first, language-file
// texts second. ADD_FAILURE does not stop the function, so one test can report both.
void UnknownSettingsCheck::OnTestEnd(const ::testing::TestInfo&) {
    const QStringList unknown = TakeUnknownSettingKeys();
    if (!unknown.isEmpty())
        ADD_FAILURE() << "config.ini keys used outside the settings table (Settings.h): "
                      << unknown.join(QStringLiteral(", ")).toStdString();
    const QStringList unlisted = TakeUnlistedLangKeys();
    if (!unlisted.isEmpty())
        ADD_FAILURE() << "language-file texts asked for that no window lists (LangKeys.cpp), so "
                         "the language-file test cannot check them: "
                      << unlisted.join(QStringLiteral(", ")).toStdString();
}

// GoogleTest's listener list owns what is appended and deletes it, so the bare new needs no
// matching delete.
void InstallSettingsCheck() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnknownSettingsCheck);
}
