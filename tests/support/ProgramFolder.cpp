// SPDX-License-Identifier: GPL-3.0-or-later
// ProgramFolder: builds the temporary installation folder of a test.
#include "ProgramFolder.h"

#include "IniFile.h"
#include "ProgramContext.h"
#include "Settings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Lays out a throwaway folder that the test then reads and changes through relative paths. The
// constructor makes the subfolders first, because Write and QFile::copy do not create them, and
// the folder goes away with the QTemporaryDir member. SetConfigText changes settings afterwards,
// through the context where the settings table knows the text key.
TestProgramFolder::TestProgramFolder() {
    EXPECT_TRUE(dir_.isValid());
    const QString root = Path();
    for (const char* sub : {"data", "lang", "dict", "img", "help"})
        QDir().mkpath(root + QLatin1String(sub));
    Write(QStringLiteral("data/config.ini"),
          "[App]\r\nLangId=en\r\nVersion=1.1.01\r\n[Vocab]\r\nCipherKey=mibako19970425\r\n");
    const QString english = QStringLiteral(LINGTIDE_SOURCE_DIR "/data-src/lang/English.lng");
    if (QFile::exists(english))
        QFile::copy(english, root + QStringLiteral("lang/English.lng"));
    // The small fixture takes the name cedict_ts.u8 in the test folder.
    QFile::copy(QStringLiteral(LINGTIDE_FIXTURE_DIR "/cedict_small.u8"),
                root + QStringLiteral("dict/cedict_ts.u8"));
    QFile::copy(QStringLiteral(LINGTIDE_FIXTURE_DIR "/hsk-levels.tsv"),
                root + QStringLiteral("dict/hsk-levels.tsv"));
}

QString TestProgramFolder::Path() const {
    return dir_.path() + QLatin1Char('/');
}

// Replaces the whole file and stores the bytes unchanged, so line endings such as \r\n must be in
// the argument.
void TestProgramFolder::Write(const QString& relative, const QByteArray& bytes) const {
    QFile file(Path() + relative);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << relative.toStdString();
    file.write(bytes);
}

QByteArray TestProgramFolder::Read(const QString& relative) const {
    QFile file(Path() + relative);
    // A file that cannot be opened reads as empty, just like one without content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SetConfigText(ProgramContext& context, const QString& section, const QString& key,
                   const QString& text) {
    for (const Setting* setting : AllSettings()) {
        // Section and key are compared without regard to case. Settings of other types do not
        // match here and reach the file write below.
        if (setting->Kind == Setting::Type::Text &&
            setting->SectionName().compare(section, Qt::CaseInsensitive) == 0 &&
            setting->KeyName().compare(key, Qt::CaseInsensitive) == 0) {
            WriteSetting(context, *setting, text);
            return;
        }
    }
    IniFile(context.ConfigPath()).WriteString(section, key, text);
}
