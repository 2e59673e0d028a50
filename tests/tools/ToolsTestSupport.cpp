// SPDX-License-Identifier: GPL-3.0-or-later
// ToolsTestSupport: fixture pages and printing of texts.
#include "ToolsTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

// GoogleTest finds this overload by its name and argument type when a comparison fails.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *os << (i ? ", " : "");
        PrintTo(list[i], os);
    }
    *os << '}';
}

QByteArray FixtureBytes(const QString& relative) {
    QFile file(QStringLiteral(LINGTIDE_FIXTURE_DIR "/") + relative);
    // EXPECT, as ASSERT cannot be used in a function that returns a value; a missing fixture fails
    // the test and yields empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}
