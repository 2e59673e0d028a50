// SPDX-License-Identifier: GPL-3.0-or-later
// ChallengeFixture: a numbered vocabulary, a data folder, scripted random draws and a set clock
// for the challenge's tests.
#pragma once

#include "ChallengeFiles.h"
#include "ChallengeWords.h"
#include "Clock.h"
#include "NumberBag.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toUtf8().constData() << '"';
}

namespace challengetest {

using namespace Qt::StringLiterals;

inline QString Num(int i) {
    return u"%1"_s.arg(i, 2, 10, QLatin1Char('0'));
}

// Words "w00" ..., pinyin "p00" ..., explanations "e00" ...: sorted names that say their place.
inline WordLists Vocabulary(int count) {
    WordLists v;
    for (int i = 0; i < count; ++i) {
        v.Words << u"w"_s + Num(i);
        v.Pinyins << u"p"_s + Num(i);
        v.Explanations << u"e"_s + Num(i);
    }
    return v;
}

// The challenge-file line of vocabulary word i.
inline QString Line(int i) {
    return ChallengeLineText(u"w"_s + Num(i), u"p"_s + Num(i), u"e"_s + Num(i));
}

// Hands out the given positions in turn, then always position 0. Shared by every bag made from
// it, like the program's generator.
inline NumberBag::RandomSource Script(QList<int> draws = {}) {
    auto queue = std::make_shared<QList<int>>(std::move(draws));
    return [queue](int) { return queue->isEmpty() ? 0 : queue->takeFirst(); };
}
// Every draw takes the first number left: a bag of 1..N yields 1, 2, 3, ...
inline NumberBag::RandomSource First() {
    return Script();
}
// Every draw takes the last number left: a bag of 1..N yields N, N - 1, ...
inline NumberBag::RandomSource Last() {
    return [](int bound) { return bound - 1; };
}

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime now) : Time(std::move(now)) {}
    QDateTime Now() const override { return Time; }
    QDateTime Time;
};

// A writer that fails for files whose name ends with failingSuffix and writes the others.
struct FailingWriter {
    QString FailingSuffix;
    bool operator()(const QString& path, const QByteArray& bytes, QString* error) const {
        if (path.endsWith(FailingSuffix)) {
            if (error)
                *error = u"Cannot write \"%1\": No space left on device"_s.arg(path);
            return false;
        }
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
};

// An empty data folder of its own for each test.
class DataFolderTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool Exists(const QString& name) const { return QFile::exists(Path(name)); }
    ChallengeFolder Folder(FileWriter writer = {}) const {
        return ChallengeFolder(dir.path(), std::move(writer));
    }

    QTemporaryDir dir;
};

} // namespace challengetest
