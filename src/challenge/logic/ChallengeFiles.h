// SPDX-License-Identifier: GPL-3.0-or-later
// ChallengeFiles: the bytes and lines of the challenge files (<name>.tst) and the score file
// (score.hst), their case-blind sorted order, and where they lie.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The lines of a file's bytes: a UTF-8 byte-order mark is skipped if present, and CR, LF or
// CR LF each end a line. A line end at the very end starts no further line. A line that is not
// UTF-8 text or holds a NUL cannot be shown: it is left out, and its bytes (without the line
// end) go to unreadable when given.
QStringList DecodeLines(QByteArrayView bytes, QList<QByteArray>* unreadable = nullptr);
// The bytes to write: the UTF-8 byte-order mark, then every line followed by CR LF.
QByteArray EncodeLines(const QStringList& lines);

// Text order ignoring letter case (simple case folding, then code units): the same on every
// machine, whatever its locale.
bool LessIgnoringCase(const QString& a, const QString& b);
// Sorts in that order; lines equal but for case keep their order.
void SortIgnoringCase(QStringList& lines);
// Inserts line at its place in a sorted list unless a line equal to it ignoring case is there;
// false when it was not added.
bool AddSortedUnique(QStringList& sorted, const QString& line);
// A sorted list built by adding the lines one by one with AddSortedUnique.
QStringList SortedUnique(const QStringList& lines);
// The first position of text in list, ignoring case; -1 when absent.
qsizetype IndexIgnoringCase(const QStringList& list, const QString& text);

// One line of a challenge file: word, pinyin and explanation joined by "#".
struct ChallengeLine {
    QString Word;
    QString Pinyin;
    QString Explanation;
    bool operator==(const ChallengeLine&) const = default;
};
// Missing pieces are empty; everything after the second "#" is the explanation, so that an
// explanation holding "#" reads back as it was written.
ChallengeLine ParseChallengeLine(QStringView line);
QString ChallengeLineText(const QString& word, const QString& pinyin, const QString& explanation);
// Every line of a challenge file's bytes, in file order.
QList<ChallengeLine> ParseChallengeFile(QByteArrayView bytes);

// What reading a challenge or score file found.
struct LinesRead {
    bool Exists = false; // false: no such file, which is not an error
    bool Ok = true;      // false: the file is there but could not be read; Error says why
    QStringList Lines;
    QString Error;
    // The lines that cannot be shown, as they are in the file; a rewrite keeps them.
    QList<QByteArray> Unreadable;
};

// Writes a whole file or nothing: true, or false with a message naming the file and the
// system's reason, the old file left as it was.
using FileWriter =
    std::function<bool(const QString& path, const QByteArray& bytes, QString* error)>;

// The data folder that holds the challenge files and the score file.
class ChallengeFolder {
public:
    // Without a writer, files are written atomically through a temporary file and a rename.
    explicit ChallengeFolder(QString dataFolder, FileWriter writer = {});

    QString ChallengePath(const QString& vocabulary) const;
    QString ScorePath() const;

    LinesRead Read(const QString& path) const;
    // Writes the lines, then the kept bytes of lines that cannot be shown, each followed by
    // CR LF, so that a rewrite loses none of them.
    bool Write(const QString& path, const QStringList& lines, QString* error,
               const QList<QByteArray>& keep = {}) const;

private:
    QString folder_;
    FileWriter writer_;
};
