// SPDX-License-Identifier: GPL-3.0-or-later
// The bar's side of the sync folder: a device id made once, answers written to the folder,
// another device's answers taken when the folder changes, a folder that goes away told once
// and nothing lost, and turning it off.
#include "BarCore.h"

#include "IniFile.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "ProgressSyncFile.h"
#include "RecordingSpeech.h"
#include "VocabularyStore.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs a real BarCore on a temporary program folder whose settings name a sync folder. The tests
// control the clock and collect the notices, so they can compare exact lines and count what the
// user is told.
class BarSyncTest : public ::testing::Test {
protected:
    // The vocabulary, the shared folder and the settings are written first because the context and
    // the core read them. Create comes last, after the notice handler and the clock are in place,
    // so nothing it does can miss either.
    void SetUp() override {
        VocabularyStore store(folder.DataFolder(), TestProgramFolder::Key());
        EntryTable rows;
        for (const char* word : {"一", "二", "三"})
            rows.append(
                {QString::number(rows.size() + 1), QString::fromUtf8(word), u"yī"_s, u"one"_s, {}});
        ASSERT_TRUE(store.SaveEntryTable(store.PathOf(u"Three"_s), rows).Ok);
        shared = folder.Path() + u"/shared"_s;
        QDir().mkpath(shared);
        folder.Write(u"data/config.ini"_s, "[Vocab]\r\nCipherKey=mibako19970425\r\n"
                                           "[Init]\r\nDbName=Three\r\n[Learn]\r\nSyncFolder=" +
                                               shared.toUtf8() + "\r\n");
        context = std::make_unique<ProgramContext>(folder.Path());
        context->OpenConfigFile();
        context->OpenLanguageFile(u"en"_s);
        BarServices services;
        services.Speech = &speech;
        core = std::make_unique<BarCore>(*context, services);
        QObject::connect(&core->Sync(), &BarSync::Notice, core.get(),
                         [this](const QString& text, bool) { notices << text; });
        core->Learning().SetClock([this] { return now; });
        core->Create();
    }
    // Opens the settings file anew on each call, so it gives the id that was really stored and not
    // one held in memory.
    QString Device() const {
        return IniFile(folder.Path() + u"/data/config.ini"_s).ReadString(u"Learn"_s, u"DeviceId"_s);
    }
    // Gives empty bytes when the file can't be opened, so a missing file counts as zero lines.
    QByteArray OwnFile() const {
        QFile file(shared + u"/lingtide-progress/"_s + Device() + u".csv"_s);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Moves the clock on by a minute, so no two answers share a time, and then handles the pending
    // events so that work queued by the answer is done before the test looks.
    void Answer(const QString& word) {
        now += 60'000;
        ASSERT_TRUE(core->Learning().Answer(u"Three"_s, word, ReviewRating::Good, now));
        QCoreApplication::processEvents();
    }

    TestProgramFolder folder;
    QString shared;
    std::unique_ptr<ProgramContext> context;
    RecordingSpeech speech;
    std::unique_ptr<BarCore> core;
    QStringList notices;
    qint64 now = 1'798'761'600'000; // 2027-01-01 00:00 UTC
};

TEST_F(BarSyncTest, AnswersGoToTheFolderAndTheOtherDevicesComeBack) {
    const QString device = Device();
    EXPECT_TRUE(SyncFile::IsDeviceId(device)) << device.toStdString();
    Answer(u"一"_s);
    // The 3 is the Good rating given by Answer, and now is the time it has just moved to.
    EXPECT_EQ(OwnFile(),
              SyncFile::Header() + SyncFile::LineOf({u"Three"_s, u"一"_s, 3, now}, device));

    // Another device's file arrives: the watcher has the bar read it a moment later.
    int merged = 0;
    QObject::connect(&core->Sync(), &BarSync::Merged, core.get(), [&merged] { ++merged; });
    // QSaveFile writes to a temporary file and renames it on commit, so the other device's file
    // appears under its name complete.
    QSaveFile other(shared + u"/lingtide-progress/otherdevice.csv"_s);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(SyncFile::Header() +
                SyncFile::LineOf({u"Three"_s, u"二"_s, 1, now + 1000}, u"otherdevice"_s));
    ASSERT_TRUE(other.commit());
    // The limit is the settling delay plus five seconds; the wait ends as soon as a merge is
    // counted.
    EXPECT_TRUE(WaitFor([&] { return merged > 0; }, BarSync::SettleMs + 5000));
    // One answer from here and one from the other device.
    EXPECT_EQ(core->Learning().Store()->ReviewLog().size(), 2u);
    EXPECT_EQ(core->Sync().Status().Now, SyncStatus::State::Ok);
    EXPECT_GT(core->Sync().Status().LastSyncMs, 0);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();

    // Restarted, the id stays and nothing is written twice.
    core->Sync().Start();
    EXPECT_EQ(Device(), device);
    // Two header lines and one answer. A fourth line would mean the start had written the answer
    // again, or had copied the other device's answer into this file.
    EXPECT_EQ(OwnFile().count('\n'), 3);
}

TEST_F(BarSyncTest, AFolderThatGoesAwayIsToldOnceAndLosesNothing) {
    const QString away = shared + u".away"_s;
    // Renaming the folder makes its path vanish while the contents survive for the return.
    ASSERT_TRUE(QDir().rename(shared, away));
    Answer(u"一"_s);
    Answer(u"二"_s);
    // Two answers failed to reach the folder but only the first failure is told; both stay counted
    // as pending.
    EXPECT_EQ(notices.size(), 1) << notices.join(u'\n').toStdString();
    EXPECT_EQ(core->Sync().Status().Now, SyncStatus::State::Unreachable);
    EXPECT_EQ(core->Sync().Status().Pending, 2);

    ASSERT_TRUE(QDir().rename(away, shared));
    // Asks for the sync directly, so the test needn't wait for the return to be noticed. The file
    // then has its two header lines and both pending answers.
    core->Sync().SyncNow();
    EXPECT_EQ(core->Sync().Status().Now, SyncStatus::State::Ok);
    EXPECT_EQ(OwnFile().count('\n'), 2 + 2);

    // Off: the answers stay here.
    core->Sync().SetFolder(QString());
    Answer(u"三"_s);
    EXPECT_EQ(core->Sync().Status().Now, SyncStatus::State::Off);
    EXPECT_EQ(OwnFile().count('\n'), 2 + 2);
    // Still the one notice from the loss; neither the return nor turning it off has added another.
    EXPECT_EQ(notices.size(), 1);
}

} // namespace
