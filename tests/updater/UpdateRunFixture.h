// SPDX-License-Identifier: GPL-3.0-or-later
// UpdateRunFixture: an update folder served inside the test, a temporary program folder and
// the running copies of the main program, for the tests of the update run.
#pragma once

#include "HttpFetcher.h"
#include "IniFile.h"
#include "ProcessControl.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "ReleaseKeys.h"
#include "ReleaseServer.h"
#include "Settings.h"
#include "UpdateRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Running copies of the main program, as the run sees them.
class FakeProcesses : public ProcessControl {
public:
    QList<qint64> FindByExecutableName(const QString& name) override {
        // The name is recorded but not used as a filter: a test sees what was searched for, and
        // the answer is the whole list whatever the name.
        searched.append(name);
        return running;
    }
    bool AskToEnd(qint64 pid) override {
        // Called while the pid is still listed, so a test can act or look around at the moment the
        // program is asked to end.
        if (onAsk)
            onAsk();
        running.removeAll(pid);
        return true;
    }
    // Leaves the list alone: a pid that was asked to end has already gone from it.
    bool ForceEnd(qint64) override { return true; }
    bool IsRunning(qint64 pid) override { return running.contains(pid); }

    QList<qint64> running;
    QStringList searched;
    std::function<void()> onAsk;
};

using Snapshot = QMap<QString, QByteArray>;

// A test prepares the folder, the server and the processes, calls Run(), and then compares
// Files(), the log and the requests with what it expects. All members live through several runs of
// one test.
class UpdateRunTest : public ::testing::Test {
protected:
    UpdateRunTest() {
        // Uses the server address and the public key. Both members are complete by now, as members
        // are built before the constructor body runs.
        WriteConfig(QStringLiteral("en"));
        QFile::copy(QStringLiteral(LINGTIDE_SOURCE_DIR "/data-src/lang/German.lng"),
                    folder.File(QStringLiteral("lang/German.lng")));
        // Known old contents, by which a test can tell a replaced or restored file from an
        // untouched one.
        folder.Write(QStringLiteral("data/words.qvl"), "old words");
        folder.Write(QStringLiteral("help/index.html"), "old help");
        folder.Write(QStringLiteral("data/version.ini"), "[App]\r\nVersion=1.1.01\r\n");
    }

    void WriteConfig(const QString& lang, const QString& key = QString()) {
        // A null key stands for the fixture's own key, while an empty but non-null string is
        // written as it is and gives a configuration without a key. The three values are filled in
        // by one arg() call, so a "%1" inside a value is not replaced again.
        folder.Write(QStringLiteral("data/config.ini"),
                     QStringLiteral("[App]\r\nLangId=%1\r\nVersion=1.1.01\r\nUpdKey=%2\r\n"
                                    "UpdLink=%3\r\n\r\n[Opt]\r\nSkinIndex=0\r\n")
                         .arg(lang, key.isNull() ? releaseKey.PublicBase64() : key, server.Folder())
                         .toUtf8());
    }

    // One Upgrade run; setup may connect to the run before it starts.
    UpdateRun::Outcome Run(UpdateRun::StartMode startMode = UpdateRun::StartMode::FullCheck,
                           const std::function<void(UpdateRun&)>& setup = nullptr) {
        // The context is opened anew for each run, so changes by WriteConfig() count if they are
        // made before Run().
        ProgramContext context(folder.Path());
        context.OpenConfigFile();
        // The language comes from the configuration, which must therefore be open first.
        context.OpenLanguageFile(ReadSettingText(context, Settings::LangId));
        HttpFetcher fetcher;
        fetcher.SetIdleTimeout(5000);
        UpdateRun run(context, fetcher, processes, startMode);
        QObject::connect(&run, &UpdateRun::Logged, &run,
                         [this](const QString& text) { log.append(text); });
        // Runs after the log is connected and before Upgrade(), so that handlers added here miss
        // no signal.
        if (setup)
            setup(run);
        const UpdateRun::Outcome outcome = run.Upgrade();
        // Holds for every outcome, so failed and cancelled runs are checked for it too.
        EXPECT_EQ(run.State(), UpdateRun::UpdateState::Finished);
        return outcome;
    }

    // Every file of the program folder; the saved release description left out on request.
    Snapshot Files(bool withReleaseDescription = true) const {
        Snapshot files;
        // Hidden and system files are included, so that leftovers of a run cannot escape the
        // comparison.
        QDirIterator it(folder.Path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = it.next().mid(folder.Path().size());
            // Matches by beginning, which also leaves out names such as "data/version.ini.sig".
            if (!withReleaseDescription && relative.startsWith(QLatin1String("data/version.ini")))
                continue;
            files.insert(relative, folder.Read(relative));
        }
        return files;
    }

    // Requests for release files, leaving out the release description and its signature.
    QStringList EntryRequests() const {
        QStringList names = server.Requests();
        // Works on a copy: the server's own record stays whole, and the remaining names keep their
        // order and repeats.
        names.removeAll(QStringLiteral("version.ini"));
        names.removeAll(QStringLiteral("version.ini.sig"));
        return names;
    }

    static QString Text(const char* section, const char* key) {
        // Expected texts come from the language file itself, so tests follow a changed wording.
        // They fit runs whose LangId is "en", which the constructor sets.
        const IniFile english(QStringLiteral(LINGTIDE_SOURCE_DIR "/data-src/lang/English.lng"));
        return english.ReadString(QLatin1String(section), QLatin1String(key));
    }
    static QString Msg(const char* key) { return Text("Upgrade", key); }
    static QString MsgFor(const char* key, const QString& name) {
        return Msg(key).replace(QLatin1String("%s"), name);
    }

    QString Installed(const char* key) const {
        // Reads the file again from disk, so it shows what a run really saved.
        const IniFile config(folder.File(QStringLiteral("data/config.ini")));
        return config.ReadString(QStringLiteral("App"), QLatin1String(key));
    }

    TestProgramFolder folder;
    ReleaseServer server;
    ReleaseKey releaseKey;
    FakeProcesses processes;
    QStringList log;
};
