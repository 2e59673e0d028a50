// SPDX-License-Identifier: GPL-3.0-or-later
// ProgramFolder: a temporary installation folder for one test, with settings, language files
// and a small dictionary, so that no test touches the staged build.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class ProgramContext;

// Sets config.ini [section] key to text, as a user editing the file would. A text key of the
// settings table goes through the context; any other text is written into the file beside it.
void SetConfigText(ProgramContext& context, const QString& section, const QString& key,
                   const QString& text);

class TestProgramFolder {
public:
    // Creates data/config.ini (with the vocabulary key), lang/English.lng from the sources
    // when present, and dict/cedict_ts.u8 and dict/hsk-levels.tsv from the test fixtures.
    TestProgramFolder();

    QString Path() const; // with a trailing slash
    QString DataFolder() const { return Path() + QStringLiteral("data"); }
    QString File(const QString& relative) const { return Path() + relative; }

    void Write(const QString& relative, const QByteArray& bytes) const;
    QByteArray Read(const QString& relative) const;

    static QString Key() { return QStringLiteral("mibako19970425"); }

private:
    QTemporaryDir dir_;
};
