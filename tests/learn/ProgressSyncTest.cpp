// SPDX-License-Identifier: GPL-3.0-or-later
// Progress kept in step through a folder: two devices that exchange their files in pieces and
// in any order end with the same review log and cards as one device that got every answer;
// what the folder holds is outside input; a missing folder loses nothing; a cut line waits.
#include "ProgressSync.h"
#include "LearnFixture.h"
#include "ProgressSyncFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 T0 = 1'798'761'600'000; // 2027-01-01 00:00 UTC
constexpr qint64 Minute = FsrsScheduler::MinuteMs;

// One installation: its database, the folder its syncer keeps, and the sync over both.
struct Device {
    Device(const QString& root, const QString& id)
        : folder(root + u"/sync-"_s + id), store(OpenOrFail(root + u"/"_s + id + u".sqlite"_s)),
          sync(std::make_unique<ProgressSync>(*store, folder, id, [this] { return now; })) {
        QDir().mkpath(folder);
    }
    QString File(const QString& name) const { return folder + u"/lingtide-progress/"_s + name; }
    void Answer(const QString& word, int rating, qint64 at) {
        now = at;
        ASSERT_FALSE(store->Answer(u"HSK 1"_s, word, rating, at).Error);
    }

    qint64 now = T0;
    QString folder;
    std::unique_ptr<ProgressStore> store;
    std::unique_ptr<ProgressSync> sync;
};

// What a syncer does: the file as it stands (or its first `length` bytes) appears in the other
// folder under `name`, replacing what was there.
void Deliver(const QByteArray& bytes, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    ASSERT_TRUE(file.commit());
}

void ExpectSame(ProgressStore& a, ProgressStore& b) {
    EXPECT_EQ(a.ReviewLog(), b.ReviewLog());
    auto cardsA = a.Cards(u"HSK 1"_s);
    auto cardsB = b.Cards(u"HSK 1"_s);
    const auto byWord = [](const auto& x, const auto& y) { return x.first < y.first; };
    std::sort(cardsA.begin(), cardsA.end(), byWord);
    std::sort(cardsB.begin(), cardsB.end(), byWord);
    EXPECT_EQ(cardsA, cardsB);
}

class ProgressSyncTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(ProgressSyncTest, TwoDevicesEndWithTheCardsOfOneThatGotEveryAnswer) {
    for (const unsigned seed : {1u, 7u, 42u, 2027u}) {
        SCOPED_TRACE(seed);
        const QString root = dir.filePath(QString::number(seed));
        Device a(root, u"deva"_s), b(root, u"devb"_s), one(root, u"one"_s);
        ASSERT_FALSE(a.sync->Start());
        ASSERT_FALSE(b.sync->Start());
        std::mt19937 random(seed);
        const QStringList words = {u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五,六"_s, u"\"七\""_s};
        qint64 at = T0;
        QByteArray conflict; // an old version of a's file, kept by b's syncer beside the new one
        for (int i = 0; i < 120; ++i) {
            at += Minute * static_cast<qint64>(1 + random() % 600);
            const QString& word = words[static_cast<qsizetype>(random() % words.size())];
            const int rating = 1 + static_cast<int>(random() % 4);
            Device& who = random() % 2 ? a : b;
            who.Answer(word, rating, at);
            one.Answer(word, rating, at);
            // Now and then a piece of one device's file reaches the other, cut anywhere.
            if (random() % 3 == 0) {
                Device& from = random() % 2 ? a : b;
                Device& to = &from == &a ? b : a;
                const QByteArray bytes = FileBytes(from.sync->OwnFile());
                const auto length = static_cast<qsizetype>(random() % (bytes.size() + 1));
                Deliver(bytes.first(std::max(length, qsizetype(0))),
                        to.File(from.sync->Device() + u".csv"_s));
                if (&from == &a && conflict.isEmpty() && i > 40)
                    conflict = bytes;
                to.now = at;
                to.sync->Sync();
            }
        }
        Deliver(conflict, b.File(u"deva.sync-conflict-20270105-101010-ABCDEFG.csv"_s));
        Deliver(FileBytes(a.sync->OwnFile()), b.File(u"deva.csv"_s));
        Deliver(FileBytes(b.sync->OwnFile()), a.File(u"devb.csv"_s));
        a.sync->Sync();
        b.sync->Sync();
        ExpectSame(*a.store, *b.store);
        ExpectSame(*a.store, *one.store);
        EXPECT_EQ(a.store->ReviewLog().size(), 120u);
        EXPECT_EQ(a.sync->Status().Skipped, 0) << "a cut line is no bad line";
        EXPECT_EQ(b.sync->Status().Skipped, 0);
        EXPECT_EQ(b.sync->Status().Now, SyncStatus::State::Ok);
    }
}

TEST_F(ProgressSyncTest, TurningSyncOnWritesTheWholeLogOnce) {
    Device a(dir.path(), u"deva"_s), b(dir.path(), u"devb"_s);
    a.Answer(u"一"_s, 3, T0);
    a.Answer(u"二"_s, 1, T0 + Minute);
    ASSERT_FALSE(a.sync->Start());
    ASSERT_FALSE(b.sync->Start());
    a.Answer(u"一"_s, 4, T0 + 20 * Minute);
    // Started again on the same folder: nothing is written twice.
    a.sync = std::make_unique<ProgressSync>(*a.store, a.folder, u"deva"_s, [] { return T0; });
    ASSERT_FALSE(a.sync->Start());
    const QByteArray file = FileBytes(a.sync->OwnFile());
    EXPECT_TRUE(file.startsWith(SyncFile::Header()));
    EXPECT_EQ(file.count('\n'), 2 + 3);
    Deliver(file, b.File(u"deva.csv"_s));
    EXPECT_EQ(b.sync->Sync(), 3);
    ExpectSame(*a.store, *b.store);
}

// An import adds answers without the outbox: those that no device's file holds are shared,
// the ones that came from another device are not written again.
TEST_F(ProgressSyncTest, ImportedAnswersAreSharedOnce) {
    Device a(dir.path(), u"deva"_s), b(dir.path(), u"devb"_s);
    ASSERT_FALSE(a.sync->Start());
    ASSERT_FALSE(b.sync->Start());
    b.Answer(u"一"_s, 3, T0);
    Deliver(FileBytes(b.sync->OwnFile()), a.File(u"devb.csv"_s));
    a.sync->Sync();
    a.store->AddReviews({{u"HSK 1"_s, u"二"_s, 2, T0 - Minute}, {u"HSK 1"_s, u"三"_s, 4, T0}});
    EXPECT_EQ(a.sync->ShareMissing(), 2);
    EXPECT_EQ(a.sync->ShareMissing(), 0);
    EXPECT_EQ(FileBytes(a.sync->OwnFile()).count('\n'), 2 + 2);
    Deliver(FileBytes(a.sync->OwnFile()), b.File(u"deva.csv"_s));
    b.sync->Sync();
    ExpectSame(*a.store, *b.store);
}

TEST_F(ProgressSyncTest, AnswersMadeWhileTheFolderIsAwayAreWrittenWhenItIsBack) {
    Device a(dir.path(), u"deva"_s);
    ASSERT_TRUE(QDir(a.folder).removeRecursively());
    ASSERT_FALSE(a.sync->Start());
    EXPECT_EQ(a.sync->Status().Now, SyncStatus::State::Unreachable);
    a.Answer(u"一"_s, 3, T0);
    a.Answer(u"二"_s, 2, T0 + Minute);
    EXPECT_FALSE(QFileInfo::exists(a.folder)) << "a share that is not mounted is not made";
    EXPECT_EQ(a.sync->Status().Pending, 2);

    // Even across a restart of the program.
    a.sync = std::make_unique<ProgressSync>(*a.store, a.folder, u"deva"_s, [] { return T0; });
    ASSERT_FALSE(a.sync->Start());
    QDir().mkpath(a.folder);
    a.sync->Sync();
    EXPECT_EQ(a.sync->Status().Now, SyncStatus::State::Ok);
    EXPECT_EQ(a.sync->Status().Pending, 0);
    EXPECT_EQ(FileBytes(a.sync->OwnFile()), SyncFile::Header() +
                                                "HSK 1,一,3,1798761600000,deva\n"_ba +
                                                "HSK 1,二,2,1798761660000,deva\n"_ba);
}

// The process dies in the middle of an append: the answer is committed and still in the
// outbox, half of its line is in the file.
TEST_F(ProgressSyncTest, ACutLineWaitsUntilItIsWholeAndIsTakenOnce) {
    Device a(dir.path(), u"deva"_s), b(dir.path(), u"devb"_s);
    ASSERT_FALSE(a.sync->Start());
    ASSERT_FALSE(b.sync->Start());
    a.Answer(u"一"_s, 3, T0);
    const QString away = a.folder + u".away"_s;
    ASSERT_TRUE(QDir().rename(a.folder, away));
    a.Answer(u"二"_s, 2, T0 + Minute);
    ASSERT_TRUE(QDir().rename(away, a.folder));
    const QByteArray line = SyncFile::LineOf({u"HSK 1"_s, u"二"_s, 2, T0 + Minute}, u"deva"_s);
    {
        QFile file(a.sync->OwnFile());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(line.first(9));
    }
    Deliver(FileBytes(a.sync->OwnFile()), b.File(u"deva.csv"_s));
    EXPECT_EQ(b.sync->Sync(), 1);
    EXPECT_EQ(b.sync->Status().Skipped, 0);

    a.sync->Sync(); // the program starts again: the cut line goes, the answer is written whole
    const QByteArray repaired = FileBytes(a.sync->OwnFile());
    EXPECT_TRUE(repaired.endsWith('\n' + line)) << repaired.toStdString();
    Deliver(repaired, b.File(u"deva.csv"_s));
    EXPECT_EQ(b.sync->Sync(), 1);
    EXPECT_EQ(b.sync->Sync(), 0);
    EXPECT_EQ(b.sync->Status().Skipped, 0);
    ExpectSame(*a.store, *b.store);
}

TEST_F(ProgressSyncTest, AFileReplacedOrShrunkIsReadAgainFromItsStart) {
    Device a(dir.path(), u"deva"_s), b(dir.path(), u"devb"_s);
    ASSERT_FALSE(b.sync->Start());
    const QByteArray first = SyncFile::LineOf({u"HSK 1"_s, u"一"_s, 3, T0}, u"deva"_s);
    const QByteArray second = SyncFile::LineOf({u"HSK 1"_s, u"二"_s, 3, T0 + Minute}, u"deva"_s);
    const QByteArray third = SyncFile::LineOf({u"HSK 1"_s, u"三"_s, 1, T0 + 2 * Minute}, u"deva"_s);
    Deliver(SyncFile::Header() + first + second, b.File(u"deva.csv"_s));
    EXPECT_EQ(b.sync->Sync(), 2);
    Deliver(SyncFile::Header() + third, b.File(u"deva.csv"_s)); // shrunk
    EXPECT_EQ(b.sync->Sync(), 1);
    Deliver(SyncFile::Header() + second + first + third, b.File(u"deva.csv"_s)); // replaced
    EXPECT_EQ(b.sync->Sync(), 0);
    EXPECT_EQ(b.store->ReviewLog().size(), 3u);
}

TEST_F(ProgressSyncTest, WhatTheFolderHoldsIsCheckedAndBounded) {
    Device b(dir.path(), u"devb"_s);
    ASSERT_FALSE(b.sync->Start());
    const QByteArray good = "HSK 1,一,3,1798761600000,deva\n";
    const QByteArray bad[] = {
        "HSK 1,一,5,1798761600000,deva\n",             // no such rating
        "HSK 1,一,3,-1798761600000,deva\n",            // a sign
        "HSK 1,一,3,99999999999999,deva\n",            // beyond 2100
        "HSK 1,一,3,1798761600000\n",                  // a column short
        "HSK 1,一,3,1798761600000,deva,x\n",           // one too many
        "HSK 1,,3,1798761600000,deva\n",               // no word
        "HSK 1,\"一,3,1798761600000,deva\n",           // a stray quote
        "HSK 1,\xff\xfe,3,1798761600000,deva\n",       // not UTF-8
        "HSK 1,一,3,1798761600000,../../etc/passwd\n", // no device id
        "HSK 1," + QByteArray(2000, 'x') + ",3,1798761600000,deva\n",
    };
    QByteArray file = SyncFile::Header() + good;
    for (const QByteArray& line : bad)
        file += line;
    Deliver(file + "HSK 1,\"二,\"\"三\"\"\",2,1798761660000,deva\n", b.File(u"deva.csv"_s));
    Deliver("lingtide-progress,2\nsomething,new\nHSK 1,四,3,1798761600000,devc\n",
            b.File(u"devc.csv"_s));
    Deliver("word,rating\n五,3\n", b.File(u"notes.csv"_s));
    {
        QFile huge(b.File(u"devd.csv"_s));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        huge.write(SyncFile::Header() + good);
        huge.resize(SyncFile::MaxFileBytes + 1); // sparse: nothing is written
    }
    Deliver(SyncFile::Header() + "HSK 1,六,3,1798761600000,deve\n", dir.filePath(u"outside.csv"_s));
    ASSERT_TRUE(QFile::link(dir.filePath(u"outside.csv"_s), b.File(u"deve.csv"_s)));

    EXPECT_EQ(b.sync->Sync(), 2);
    const SyncStatus status = b.sync->Status();
    EXPECT_EQ(status.Skipped, static_cast<int>(std::size(bad)));
    EXPECT_EQ(status.Newer, QStringList{u"devc.csv"_s});
    EXPECT_EQ(status.Foreign, (QStringList{u"devd.csv"_s, u"notes.csv"_s}));
    const std::vector<ReviewEntry> expected = {{u"HSK 1"_s, u"一"_s, 3, T0},
                                               {u"HSK 1"_s, u"二,\"三\""_s, 2, T0 + Minute}};
    EXPECT_EQ(b.store->ReviewLog(), expected);
    // Read once: the bad lines are not counted again.
    b.sync->Sync();
    EXPECT_EQ(b.sync->Status().Skipped, static_cast<int>(std::size(bad)));
}

TEST_F(ProgressSyncTest, TwoAnswersWithOneKeyKeepTheLowerRatingOnBothDevices) {
    Device a(dir.path(), u"deva"_s), b(dir.path(), u"devb"_s);
    ASSERT_FALSE(a.sync->Start());
    ASSERT_FALSE(b.sync->Start());
    a.Answer(u"一"_s, 4, T0);
    b.Answer(u"一"_s, 2, T0);
    Deliver(FileBytes(a.sync->OwnFile()), b.File(u"deva.csv"_s));
    Deliver(FileBytes(b.sync->OwnFile()), a.File(u"devb.csv"_s));
    a.sync->Sync();
    b.sync->Sync();
    ExpectSame(*a.store, *b.store);
    EXPECT_EQ(a.store->ReviewLog().at(0).Rating, 2);
}

} // namespace
