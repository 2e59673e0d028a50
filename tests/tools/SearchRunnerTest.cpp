// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the search on its worker thread: batches in the store's order, Stop, a second
// Start, and a damaged vocabulary.
#include "SearchRunner.h"
#include "ProgramFolder.h"
#include "VocabularyStore.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

namespace {
// Each test writes its vocabularies into a folder of its own, lists them, and then runs a local
// SearchRunner. Being local, the runner is destroyed before the fields that its connected lambdas
// write to.
class SearchRunnerTest : public ::testing::Test {
protected:
    SearchRunnerTest() : store(folder.DataFolder(), TestProgramFolder::Key()) {}

    // The words are numbered from 0: three rows of 白 are 白0, 白1 and 白2. The ASSERT leaves only
    // this function, so a failed save is reported but the test goes on.
    void Save(const QString& name, int count, const QString& word) {
        EntryTable rows;
        for (int i = 0; i < count; ++i)
            rows.append({QString(),
                         word + QString::number(i),
                         QStringLiteral("p"),
                         QStringLiteral("e"),
                         {}});
        ASSERT_TRUE(store
                        .SaveEntryTable(folder.DataFolder() + QLatin1Char('/') + name +
                                            QStringLiteral(".qvl"),
                                        rows)
                        .Ok);
    }
    // Runs until Finished, collecting every batch.
    void Watch(SearchRunner& runner) {
        // Connected without a context object, the lambda runs directly in the thread that emits.
        // The fields have no lock and so rely on the runner emitting in the test's thread.
        QObject::connect(&runner, &SearchRunner::Hits, [this](const EntryTable& batch, int total) {
            hits.append(batch);
            lastTotal = total;
        });
        QObject::connect(&runner, &SearchRunner::Finished,
                         [this](bool wasStopped, const QString& text) {
                             // A count instead of a flag lets a test wait for its second search
                             // and notice a Finished too many. The other two fields hold the
                             // latest search's outcome only.
                             ++finished;
                             stopped = wasStopped;
                             error = text;
                         });
    }

    // Has to stand before the store, whose constructor call already uses the folder's path.
    TestProgramFolder folder;
    VocabularyStore store;
    EntryTable hits;
    int lastTotal = 0;
    int finished = 0;
    bool stopped = false;
    QString error;
};
} // namespace

TEST_F(SearchRunnerTest, HitsArriveNumberedAcrossVocabulariesInTheStoresOrder) {
    Save(QStringLiteral("a"), 3, QStringLiteral("白"));
    Save(QStringLiteral("b"), 2, QStringLiteral("黑"));
    Save(QStringLiteral("c"), 2, QStringLiteral("白"));
    // Called once the last file is written and before the search starts; the other tests keep this
    // order too.
    store.ListVocabularies();
    SearchRunner runner(store, TestProgramFolder::Key());
    Watch(runner);
    runner.Start(QStringLiteral("白"), false);
    ASSERT_TRUE(WaitFor([&] { return finished == 1; }));
    ASSERT_EQ(hits.size(), 5);
    EXPECT_EQ(lastTotal, 5);
    EXPECT_FALSE(stopped);
    EXPECT_TRUE(error.isEmpty());
    // Vocabulary a gives hits 1 to 3 and b none, so the first hit of c is number 4: numbering runs
    // on across vocabularies.
    EXPECT_EQ(hits[3].Number, QStringLiteral("4"));
    EXPECT_EQ(hits[3].Vocabulary, QStringLiteral("c"));
    EXPECT_EQ(hits[3].Word, QStringLiteral("白0"));

    // Watch only appends, so the first search's hits would be counted again.
    hits.clear();
    // 白1 occurs once in a and once in c, hence two hits.
    runner.Start(QStringLiteral("白1"), true);
    ASSERT_TRUE(WaitFor([&] { return finished == 2; }));
    EXPECT_EQ(hits.size(), 2);
}

TEST_F(SearchRunnerTest, StopAndASecondStartEndTheRunningSearch) {
    // Enough entries that the search outlasts its first batch many times over.
    for (int i = 0; i < 20; ++i)
        Save(QStringLiteral("v%1").arg(i, 2, 10, QLatin1Char('0')), 10000, QStringLiteral("白"));
    store.ListVocabularies();
    SearchRunner runner(store, TestProgramFolder::Key());
    Watch(runner);
    // Stopped at once: waiting for a first hit would let a fast search finish on its own.
    runner.Start(QStringLiteral("白"), false);
    runner.Stop();
    // Stop does not replace the report: Finished still arrives, once, with its flag set.
    ASSERT_TRUE(WaitFor([&] { return finished == 1; }));
    EXPECT_TRUE(stopped);
    // All 20 times 10000 entries match, so a search that ran to its end would have brought 200000.
    EXPECT_LT(hits.size(), 200000);
    // Whatever arrived before the stop is numbered without a gap.
    for (qsizetype i = 0; i < hits.size(); ++i)
        EXPECT_EQ(hits[i].Number, QString::number(i + 1));

    // A second Start while one runs: only the new search reports.
    hits.clear();
    runner.Start(QStringLiteral("白"), false);
    runner.Start(QStringLiteral("白9999"), true);
    // The count was 1 before these two starts, so 2 means that the replaced search sent no
    // Finished. Each of the 20 vocabularies holds 白9999 once; hits left over from the replaced
    // search would push the number above 20.
    ASSERT_TRUE(WaitFor([&] { return finished == 2; }, 60000));
    EXPECT_EQ(hits.size(), 20);
    EXPECT_FALSE(runner.Running());
}

TEST_F(SearchRunnerTest, DamagedVocabularyEndsWithItsErrorAndKeepsTheHits) {
    Save(QStringLiteral("a"), 2, QStringLiteral("白"));
    // The lengths are given because the data holds zero bytes, and QByteArray would otherwise stop
    // at the first.
    folder.Write(QStringLiteral("data/b.qvl"),
                 QByteArray("\xFF\xFE", 2) + QByteArray("!\0?\0\r\0\n\0", 8));
    Save(QStringLiteral("c"), 2, QStringLiteral("白"));
    store.ListVocabularies();
    SearchRunner runner(store, TestProgramFolder::Key());
    Watch(runner);
    runner.Start(QStringLiteral("白"), false);
    ASSERT_TRUE(WaitFor([&] { return finished == 1; }));
    // Only the hits of a: the search ends at b and never reaches c, which would have added two.
    EXPECT_EQ(hits.size(), 2);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(SearchRunnerTest, DestroyingTheRunnerDuringASearchWaitsForItsThread) {
    for (int i = 0; i < 5; ++i)
        Save(QStringLiteral("v%1").arg(i), 2000, QStringLiteral("白"));
    store.ListVocabularies();
    {
        // The inner block destroys the runner right after Start, while the store is still alive
        // for its thread.
        SearchRunner runner(store, TestProgramFolder::Key());
        Watch(runner);
        runner.Start(QStringLiteral("白"), false);
    }
    // Destroying the runner reports no Finished, neither as stopped nor as complete.
    EXPECT_EQ(finished, 0);
}
