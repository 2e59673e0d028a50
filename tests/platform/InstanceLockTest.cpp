// InstanceLock: any version text gives a usable lock, one per name.
#include "InstanceLock.h"

#include <QUuid>

#include <gtest/gtest.h>

// A "/" in the version made the lock fail, and the program claimed it was already running.
TEST(InstanceLockTest, AnyVersionTextGivesAWorkingLockOfItsOwn) {
    const QString unique = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString versions[] = {QStringLiteral("1.0/beta"),
                                QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"),
                                QString(300, QChar(u'9')), QStringLiteral("../..")};
    for (const QString& version : versions) {
        const QString name = QStringLiteral("LINGTIDE") + unique + version;
        const QString file = InstanceLock::FileName(name);
        EXPECT_FALSE(file.contains(QChar(u'/')));
        EXPECT_FALSE(file.contains(QChar(u'\0')));
        EXPECT_LT(file.size(), 64);
        InstanceLock first(name);
        ASSERT_TRUE(first.TryLock()) << version.size();
        InstanceLock second(name);
        EXPECT_FALSE(second.TryLock());
        InstanceLock other(name + QStringLiteral("x"));
        EXPECT_TRUE(other.TryLock());
        other.Release();
        first.Release();
        EXPECT_TRUE(second.TryLock());
        second.Release();
    }
}
