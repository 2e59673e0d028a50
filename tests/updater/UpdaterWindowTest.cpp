// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the updater's window wiring (offscreen): texts, log and progress from the run, a
// second Upgrade during a run, and the close question during a run.
#include "UpdaterWindow.h"
#include "DesktopShell.h"
#include "Fetcher.h"
#include "FindChild.h"
#include "ProcessControl.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "ScriptedDialogs.h"
#include "Skins.h"
#include "UpdateRun.h"
#include "UpdaterSkin.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A transfer that fails unless broken off first; while it "waits", During runs as a click would.
class ScriptedFetcher : public Fetcher {
public:
    // Runs synchronously: it reports half of the transfer, calls During, then returns an error in
    // either case. The error text is chosen after During, so an Abort() made from there changes
    // it.
    Result Get(const QUrl& url, const Progress& progress) override {
        urls.append(url.toString());
        if (progress)
            progress(51200, 102400);
        // During is empty unless a test sets it, and calling an empty std::function throws.
        if (During)
            During();
        Result result;
        result.Error = aborted ? QStringLiteral("The transfer was broken off.")
                               : QStringLiteral("server down");
        return result;
    }
    // Only sets the flag; Get() returns by itself afterwards. The flag stays set until a test
    // clears it.
    void Abort() override { aborted = true; }

    QStringList urls;
    bool aborted = false;
    std::function<void()> During;
};

// Finds no process under any name, so the remaining answers only have to satisfy the interface.
class NoProcesses : public ProcessControl {
public:
    QList<qint64> FindByExecutableName(const QString&) override { return {}; }
    bool AskToEnd(qint64) override { return true; }
    bool ForceEnd(qint64) override { return true; }
    bool IsRunning(qint64) override { return false; }
};

// The window's widgets, found by name.
struct UpdaterWidgets {
    // The pointers belong to the window's widgets, so this struct must not be used after the
    // window is gone. The fixture declares it after the window for that reason.
    explicit UpdaterWidgets(const QWidget& w)
        : Log(Child<QPlainTextEdit>(&w, "Memo1")), UrlEdit(Child<QLineEdit>(&w, "UrlEdit")),
          ProgressBar1(Child<QProgressBar>(&w, "ProgressBar1")),
          UpgradeBtn(Child<QPushButton>(&w, "UpgradeBtn")),
          CloseBtn(Child<QPushButton>(&w, "CloseBtn")),
          SiteLabel(Child<DoubleClickLabel>(&w, "SiteLabel")) {}
    QPlainTextEdit* Log;
    QLineEdit* UrlEdit;
    QProgressBar* ProgressBar1;
    QPushButton *UpgradeBtn, *CloseBtn;
    DoubleClickLabel* SiteLabel;
};

class UpdaterWindowTest : public ::testing::Test {
protected:
    // The order matters: config.ini must exist before it is opened, and the language has to be set
    // before its file is opened. The window is shown last, when its texts and the address are
    // available.
    UpdaterWindowTest() {
        folder.Write(QStringLiteral("data/config.ini"),
                     "[App]\r\nLangId=en\r\nVersion=1.1.01\r\nUpdLink=http://127.0.0.1:9/upd/\r\n");
        context.OpenConfigFile();
        context.LangId = QStringLiteral("en");
        context.OpenLanguageFile(context.LangId);
        context.InfoCaption = Lang("Common", "Information");
        context.WarnCaption = Lang("Common", "Warning");
        run.SetUpdateFolderUrl(DefaultUpdateFolderUrl(context)); // now that config.ini is open
        window.show();
    }
    ~UpdaterWindowTest() override {
        // Runs while all members are still alive. Both files are closed before the temporary
        // folder, the first member and so the last to be destroyed, goes away.
        context.CloseLanguageFile();
        context.CloseConfigFile();
    }
    QString Lang(const char* section, const char* key) const {
        return context.LangText(QLatin1String(section), QLatin1String(key));
    }

    // The members are declared in the order they depend on each other: run uses context, fetcher
    // and processes, and window uses run, dialogs and shell. Destruction goes the other way, so
    // none outlives what it refers to.
    TestProgramFolder folder;
    ProgramContext context{folder.Path()};
    ScriptedFetcher fetcher;
    NoProcesses processes;
    UpdateRun run{context, fetcher, processes, UpdateRun::StartMode::FullCheck};
    ScriptedDialogs dialogs;
    // Records the address instead of opening a browser, and reports success.
    class NoShell : public DesktopShell {
    public:
        bool Open(const QString& url) override {
            opened.append(url);
            return true;
        }
        bool StartDetached(const QString&, const QStringList&) override { return false; }
        QStringList opened;
    } shell;
    UpdaterWindow window{context, run, dialogs, shell};
    UpdaterWidgets ui{window};
};

TEST_F(UpdaterWindowTest, ShowsTheLanguageFileTextsAndTheUpdateAddress) {
    EXPECT_EQ(window.windowTitle(), Lang("Upgrade", "UpdWin"));
    EXPECT_EQ(ui.UpgradeBtn->text(), Lang("Upgrade", "Upgrade"));
    EXPECT_EQ(ui.CloseBtn->text(), Lang("Common", "Close"));
    EXPECT_EQ(ui.SiteLabel->text(), Lang("Upgrade", "Site"));
    EXPECT_EQ(ui.UrlEdit->text(), QStringLiteral("http://127.0.0.1:9/upd/"));
    EXPECT_TRUE(ui.UrlEdit->isReadOnly());
    EXPECT_TRUE(ui.Log->isReadOnly());
    EXPECT_TRUE(ui.UpgradeBtn->isDefault());
    EXPECT_TRUE(ui.Log->toPlainText().isEmpty()) << "nothing happens before Upgrade";
    EXPECT_TRUE(fetcher.urls.isEmpty());

    // Emits the label's signal directly, which tests the connection in the window without
    // imitating mouse events.
    emit ui.SiteLabel->DoubleClicked();
    EXPECT_EQ(shell.opened, QStringList{Lang("Common", "DownLink")});
}

TEST_F(UpdaterWindowTest, UpgradeLogsTheRunFeedsTheProgressAndIgnoresASecondPress) {
    // -1 cannot be taken for a real reading, so the test fails if During is never called.
    int progressValue = -1, progressMax = -1;
    fetcher.During = [&] {
        progressValue = ui.ProgressBar1->value();
        progressMax = ui.ProgressBar1->maximum();
        // This click arrives inside the first one, while the run is still in Get(). A second run
        // would add another address to fetcher.urls.
        ui.UpgradeBtn->click(); // a second press while the transfer waits
    };
    ui.UpgradeBtn->click();
    EXPECT_EQ(fetcher.urls, QStringList{QStringLiteral("http://127.0.0.1:9/upd/version.ini")});
    // The fetcher reports 51200 of 102400 bytes, which the window turns into 50 out of 100.
    EXPECT_EQ(progressValue, 50);
    EXPECT_EQ(progressMax, 100);
    const QString log = ui.Log->toPlainText();
    // The failure is one entry with several lines; toPlainText() gives every line break as a plain
    // newline.
    EXPECT_EQ(log, Lang("Upgrade", "Msg01") + u'\n' + Lang("Upgrade", "Msg02") + u'\n' +
                       Lang("Common", "ErrorMsg") + QStringLiteral("server down"));
    EXPECT_EQ(run.State(), UpdateRun::UpdateState::Finished);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(dialogs.Messages.isEmpty());

    // After a failed run Upgrade starts a new one, with a fresh log.
    fetcher.During = nullptr;
    // During is cleared first, or it would press Upgrade again within this run.
    ui.UpgradeBtn->click();
    EXPECT_EQ(fetcher.urls.size(), 2);
    // Equal to the first log, not twice as long: the new run emptied the field before writing.
    EXPECT_EQ(ui.Log->toPlainText(), log);
}

// Close is pressed from inside the transfer, the one moment at which the run is certainly busy.
// Cancel must leave both alone; Ok must abort the transfer, yet the window may only close once the
// run has ended.
TEST_F(UpdaterWindowTest, CloseDuringARunAsksAndOnlyOkBreaksOff) {
    const struct {
        const char* name;
        Dialogs::Answer answer;
        bool aborted;
        bool openAfterRun;
    } cases[] = {
        {"cancel keeps the window and the run", Dialogs::Answer::Cancel, false, true},
        {"ok breaks the transfer off and closes", Dialogs::Answer::Ok, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.show();
        dialogs.Messages.clear();
        dialogs.Answers.clear();
        // Exactly one answer is queued, to match the single question expected.
        dialogs.Answers.enqueue(c.answer);
        fetcher.aborted = false;
        bool visibleAfterQuestion = false;
        fetcher.During = [&] {
            ui.CloseBtn->click();
            // Read right after the click, before the transfer returns, so it shows the state
            // between the answer and the end of the run.
            visibleAfterQuestion = window.isVisible();
        };
        ui.UpgradeBtn->click();
        // An ASSERT, because Messages[0] is read next.
        ASSERT_EQ(dialogs.Messages.size(), 1);
        EXPECT_EQ(dialogs.Messages[0].Text, Lang("Upgrade", "Msg15"));
        EXPECT_EQ(dialogs.Messages[0].Caption, Lang("Common", "Warning"));
        EXPECT_TRUE(visibleAfterQuestion) << "the window waits for the run to end";
        EXPECT_EQ(fetcher.aborted, c.aborted);
        EXPECT_EQ(window.isVisible(), c.openAfterRun);
        EXPECT_EQ(run.State(), UpdateRun::UpdateState::Finished);
    }
    // Not running: Close closes without a question.
    window.show();
    // Clears the question from the last case, so an empty list proves that none was asked now.
    dialogs.Messages.clear();
    ui.CloseBtn->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

} // namespace

namespace {

// The updater shows the bar's skin; without one it keeps the system's look.
TEST_F(UpdaterWindowTest, TakesTheSkinOfTheBar) {
    // The system colour has to be read before any skin is applied, to have something to compare
    // with.
    const QColor system = window.palette().color(QPalette::Window);
    // -1 stands for no skin, so the palette must stay as it was.
    ApplyUpdaterSkin(&window, -1);
    QApplication::processEvents();
    EXPECT_EQ(window.palette().color(QPalette::Window), system);
    // Skin 1 follows directly on skin 2, so changing from one skin to another is covered as well
    // as applying the first.
    for (int skin : {2, 1}) {
        ApplyUpdaterSkin(&window, skin);
        QApplication::processEvents();
        EXPECT_EQ(window.palette().color(QPalette::Window), SkinWindowColour(skin)) << skin;
    }
    // ApplySkin() takes no window, so skin 0 is set at the end to keep skin 1 from carrying over
    // into later tests.
    ApplySkin(0);
}

} // namespace
