// SettingsCheck: the unknown keys the settings layer met during a test turn into its failure.
#include "SettingsCheck.h"

#include "Settings.h"

void UnknownSettingsCheck::OnTestEnd(const ::testing::TestInfo&) {
    const QStringList unknown = TakeUnknownSettingKeys();
    if (!unknown.isEmpty())
        ADD_FAILURE() << "config.ini keys used outside the settings table (Settings.h): "
                      << unknown.join(QStringLiteral(", ")).toStdString();
}

void InstallSettingsCheck() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnknownSettingsCheck);
}
