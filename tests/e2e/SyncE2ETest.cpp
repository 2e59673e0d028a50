// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end test of progress kept in step across machines: two real Lingtide installations,
// each with its sync folder inside a folder that one of two real Syncthing daemons keeps (the
// two talk only to each other, on 127.0.0.1). Answers on both bars reach both progress
// databases, which end with the same review log and the same cards.
#include "LingtideE2E.h"
#include "SyncthingPair.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>

namespace {

// The review log and the cards of a progress database, as text rows; empty when it cannot be
// read now.
QStringList ProgressRows(const QString& path) {
    static int serial = 0;
    const QString name = QStringLiteral("sync-e2e-%1").arg(++serial);
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=500"));
        if (QFile::exists(path) && db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT vocabulary, word, rating, reviewed_at, state FROM "
                                      "review_log ORDER BY vocabulary, word, reviewed_at"))) {
                while (q.next())
                    rows.append(QStringLiteral("log %1 %2 %3 %4 %5")
                                    .arg(q.value(0).toString(), q.value(1).toString(),
                                         q.value(2).toString(), q.value(3).toString(),
                                         q.value(4).toString()));
            }
            if (q.exec(QStringLiteral("SELECT vocabulary, word, state, step, due, stability,"
                                      " difficulty, reps, lapses, last_review, first_review"
                                      " FROM cards ORDER BY vocabulary, word"))) {
                while (q.next()) {
                    QString row = QStringLiteral("card");
                    for (int i = 0; i < 11; ++i)
                        row += u' ' + q.value(i).toString();
                    rows.append(row);
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

int Answers(const QString& path) {
    return static_cast<int>(
        ProgressRows(path).filter(QRegularExpression(QStringLiteral("^log"))).size());
}

class SyncE2ETest : public LingtideE2E {
protected:
    QStringList ExtraTools() const override { return {QStringLiteral("syncthing")}; }

    // A second installation of the same program: its own program and data folder, its own
    // version (so its own instance lock), its bar lower on the screen.
    QString MakeSecondInstallation(const QString& syncFolder) {
        const QString root = second.path();
        for (const char* sub : {"data", "lang", "img"})
            QDir().mkpath(root + u'/' + QLatin1String(sub));
        for (const char* file : {"Lingtide", "lang/English.lng", "data/E2E.qvl", "data/config.ini"})
            QFile::copy(Path(file), root + u'/' + QLatin1String(file));
        for (const QString& image : QDir(Path("img")).entryList(QDir::Files))
            QFile::copy(Path(QStringLiteral("img/") + image),
                        root + QStringLiteral("/img/") + image);
        IniFile config(root + QStringLiteral("/data/config.ini"));
        config.WriteString(QStringLiteral("App"), QStringLiteral("Version"), Version() + u'b');
        config.WriteString(QStringLiteral("Opt"), QStringLiteral("YPos"), QStringLiteral("420"));
        config.WriteString(QStringLiteral("Learn"), QStringLiteral("SyncFolder"), syncFolder);
        return root;
    }

    // The answers an installation wrote into its own device file.
    static int OwnAnswers(const QString& programFolder, const QString& syncFolder) {
        const QString device = IniFile(programFolder + QStringLiteral("/data/config.ini"))
                                   .ReadString(QStringLiteral("Learn"), QStringLiteral("DeviceId"));
        QFile file(syncFolder + QStringLiteral("/lingtide-progress/") + device +
                   QStringLiteral(".csv"));
        if (device.isEmpty() || !file.open(QIODevice::ReadOnly))
            return 0;
        return std::max(0, static_cast<int>(file.readAll().count('\n')) - 2);
    }

    // "I know it" by the bar's key (Ctrl+K) until the installation has answered `wanted` times.
    void AnswerOn(XServer::WindowId bar, const QString& programFolder, const QString& syncFolder,
                  int wanted) {
        const auto answered = [&] { return OwnAnswers(programFolder, syncFolder) >= wanted; };
        ASSERT_TRUE(WaitFor(
            [&] {
                if (answered())
                    return true;
                x.Activate(bar);
                Keys({QStringLiteral("ctrl+k")});
                return WaitFor(answered, 2000);
            },
            30000))
            << "windows: " <<
            [&] {
                QString titles;
                for (const auto w : x.WaitForWindows(QStringLiteral("."), 100))
                    titles += x.Title(w) + u'|';
                return titles.toStdString();
            }()
            << "answer " << wanted << " of " << programFolder.toStdString();
    }

    QTemporaryDir second;
};

TEST_F(SyncE2ETest, AnswersOnTwoMachinesReachBothDatabasesThroughSyncthing) {
    SyncthingPair syncthing;
    const QString started = syncthing.Start(Path("syncthing"));
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    WriteConfig({{"Learn", "SyncFolder", syncthing.Folder(0)}});
    const QString otherRoot = MakeSecondInstallation(syncthing.Folder(1));
    const QString dbA = Path("data/progress.sqlite");
    const QString dbB = otherRoot + QStringLiteral("/data/progress.sqlite");

    QProcess* a = Start();
    processes.push_back(x.StartProgram(otherRoot + QStringLiteral("/Lingtide"), {}));
    QProcess* b = processes.back().get();
    ASSERT_EQ(b->state(), QProcess::Running);
    const QList<XServer::WindowId> barsA = x.WaitForWindows(BarTitle(), 10000);
    const QList<XServer::WindowId> barsB = x.WaitForWindows(
        QStringLiteral("^Lingtide ") + QRegularExpression::escape(Version() + u'b') + u'$', 10000);
    ASSERT_EQ(barsA.size(), 1);
    ASSERT_EQ(barsB.size(), 1);

    // Both learn the same words at different moments: each word's answers come from both.
    const QString folderA = Path("."), syncA = syncthing.Folder(0), syncB = syncthing.Folder(1);
    AnswerOn(barsA[0], folderA, syncA, 1);
    AnswerOn(barsB[0], otherRoot, syncB, 1);
    AnswerOn(barsA[0], folderA, syncA, 2);
    AnswerOn(barsB[0], otherRoot, syncB, 2);
    QElapsedTimer sinceLast;
    sinceLast.start();
    const bool same = WaitFor(
        [&] {
            const QStringList rowsA = ProgressRows(dbA);
            return Answers(dbA) >= 4 && rowsA == ProgressRows(dbB);
        },
        90000);
    const qint64 convergedMs = sinceLast.elapsed();
    EXPECT_TRUE(same) << "A:\n"
                      << ProgressRows(dbA).join(u'\n').toStdString() << "\nB:\n"
                      << ProgressRows(dbB).join(u'\n').toStdString();
    std::printf("the two progress databases were the same %lld ms after the last answer\n",
                static_cast<long long>(convergedMs));
    RecordProperty("ConvergedMs", static_cast<int>(convergedMs));
    EXPECT_GE(Answers(dbA), 4);

    EXPECT_TRUE(Terminate(a));
    EXPECT_TRUE(Terminate(b));
    syncthing.Stop();
    EXPECT_FALSE(syncthing.Running());
}

} // namespace
