// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the Preferences window's wiring, offscreen: keyboard and buddies, reasons beside the
// inputs, and what OK stores where.
#include "PreferencesWindow.h"
#include "Autostart.h"
#include "PreferencesHost.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// Stands in for the program behind the window: it answers from plain fields and writes what the
// window applies back into them, so a later question gets the new value, as with a real host.
class FakeHost : public PreferencesHost {
public:
    // The ids begin alike, sit/cmn and sit/cmn-Latn-pinyin. A test picks entry 2 of the voice box
    // and expects sit/cmn, the second voice here, so the box holds an entry besides these two.
    QList<VoiceInfo> SpeechVoices() const override {
        return {{QStringLiteral("sit/cmn-Latn-pinyin"), QStringLiteral("Chinese (pinyin)"),
                 QStringLiteral("cmn-latn-pinyin")},
                {QStringLiteral("sit/cmn"), QStringLiteral("Chinese"), QStringLiteral("cmn")}};
    }
    QString ChosenVoiceId() const override { return Voice; }
    int SpeechRate() const override { return Rate; }
    void ApplySpeech(const QString& voiceId, int rate) override {
        Voice = voiceId;
        Rate = rate;
        // Counts calls, so that a refused Store() can be told from one that applied the same
        // values again.
        ++Applied;
    }
    SyncView ProgressSync() const override { return Sync; }
    // Keeps the folder as the current one as well as in the list. The window can then see through
    // ProgressSync() that a folder is unchanged, and the list shows whether it called again. An
    // empty folder means off.
    void ApplySyncFolder(const QString& folder) override {
        Sync.Folder = folder;
        Sync.Now = folder.isEmpty() ? SyncView::State::Off : SyncView::State::Ok;
        SyncFolders.append(folder);
    }
    void ApplyToneScheme(int scheme) override { Scheme = scheme; }
    QString Voice;
    // No scheme has been applied yet; the default scheme is 0, so 0 here could not be told from a
    // call.
    int Scheme = -1;
    // Differs from 0 so that the test of the labels can see that the box starts from the host's
    // rate.
    int Rate = 2;
    int Applied = 0;
    SyncView Sync;
    QStringList SyncFolders;
};

// An autostart entry held in memory; Fails makes the next change go wrong on demand.
class FakeAutostart : public Autostart {
public:
    bool Enabled() const override { return On; }
    // On failure the state stays as it was and the reason goes to error, which must then point to
    // a string; on success error is left alone.
    bool SetEnabled(bool enabled, QString* error) override {
        if (Fails) {
            *error = QStringLiteral("read-only");
            return false;
        }
        On = enabled;
        return true;
    }
    bool On = false;
    bool Fails = false;
};

// Each test gets its own folder, config and window. The window is built but not shown, and tests
// mostly drive it by setting its inputs and calling Store().
class PreferencesWindowTest : public ::testing::Test {
protected:
    PreferencesWindowTest() : context_(folder_.Path()) {
        // Written before the window is built, so that the language box finds French as well as
        // English: the tests count two entries and choose French by index 1.
        folder_.Write(QStringLiteral("lang/French.lng"), "[Prefs]\n");
        context_.OpenConfigFile();
        context_.OpenLanguageFile(QStringLiteral("en"));
        window_ =
            std::make_unique<PreferencesWindow>(context_, dialogs_, host_, autostart_, nullptr);
    }
    // Looks a widget up by object name and type, so a name on a widget of another class counts as
    // missing. The EXPECT only reports; the null pointer is still returned, and a caller that uses
    // it directly ends the run there.
    template <typename T> T* Find(const char* name) const {
        T* widget = window_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The order matters: the context is built from the folder's path, and the window refers to the
    // members above it. Members are destroyed in reverse, so the window goes first and the folder
    // last.
    TestProgramFolder folder_;
    ProgramContext context_;
    ScriptedDialogs dialogs_;
    FakeHost host_;
    FakeAutostart autostart_;
    std::unique_ptr<PreferencesWindow> window_;
};

TEST_F(PreferencesWindowTest, EveryInputHasALabelThatNamesIt) {
    for (const char* name : {"Language", "SourceAddress1", "SourceAddress4", "Engine",
                             "TranslateUrl", "ApiKey", "Voice", "Rate", "SyncFolder"}) {
        QWidget* input = Find<QWidget>(name);
        const QList<QLabel*> labels = window_->findChildren<QLabel*>();
        // A buddy is what ties a label to its input for mnemonics and screen readers; a label
        // merely placed next to the input would not pass.
        EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(),
                                [&](const QLabel* l) { return l->buddy() == input; }))
            << name << " has no label";
    }
    EXPECT_EQ(Find<QLineEdit>("ApiKey")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Find<QComboBox>("Language")->count(), 2) << "English and French files are there";
    EXPECT_EQ(Find<QSpinBox>("Rate")->value(), 2) << "the bar's rate, not the stored one";
}

TEST_F(PreferencesWindowTest, BadInputIsRefusedBesideItsFieldAndNothingIsStored) {
    // The whole file is kept, so the comparison further down notices any setting written, not only
    // the two refused ones.
    const QByteArray before = folder_.Read(QStringLiteral("data/config.ini"));
    Find<QLineEdit>("SourceAddress2")->setText(QStringLiteral("javascript:alert(1)"));
    // Entry 1 is LibreTranslate and its address is still empty, which makes a second mistake: both
    // reasons have to appear from one Store(), not just the first found.
    Find<QComboBox>("Engine")->setCurrentIndex(1);
    EXPECT_FALSE(window_->Store());
    const QLabel* problem = Find<QLabel>("SourceProblem2");
    EXPECT_FALSE(problem->isHidden());
    EXPECT_EQ(problem->text(),
              context_.LangText(QStringLiteral("Prefs"), QStringLiteral("BadAddress")));
    EXPECT_FALSE(Find<QLabel>("TranslateUrlProblem")->isHidden()) << "LibreTranslate's address";
    EXPECT_TRUE(Find<QLabel>("SourceProblem1")->isHidden());
    EXPECT_EQ(folder_.Read(QStringLiteral("data/config.ini")), before);
    // A refusal has to come before anything is handed on: the host must not take a new rate while
    // the settings stay old.
    EXPECT_EQ(host_.Applied, 0);

    // Mended, the reasons go and the values are stored.
    Find<QLineEdit>("SourceAddress2")->setText(QStringLiteral("https://search.example"));
    // Both mistakes have to be mended, since one is enough for Store() to refuse.
    Find<QLineEdit>("TranslateUrl")->setText(QStringLiteral("https://lt.example"));
    EXPECT_TRUE(window_->Store());
    EXPECT_TRUE(Find<QLabel>("SourceProblem2")->isHidden());
}

TEST_F(PreferencesWindowTest, OkStoresSettingsAutostartAndSpeech) {
    Find<QComboBox>("Language")->setCurrentIndex(1);
    Find<QLineEdit>("SourceAddress1")->setText(QStringLiteral("https://dict.example"));
    Find<QLineEdit>("SourceName1")->setText(QStringLiteral("My dictionary"));
    Find<QComboBox>("Voice")->setCurrentIndex(2);
    Find<QSpinBox>("Rate")->setValue(-4);
    Find<QCheckBox>("StartWithDesktop")->setChecked(true);
    Find<QCheckBox>("CheckUpdates")->setChecked(true);
    ASSERT_TRUE(window_->Store());
    const QByteArray ini = folder_.Read(QStringLiteral("data/config.ini"));
    // Some stored forms differ from what the window shows: the second language becomes its id fr,
    // and a ticked box becomes -1.
    for (const char* line :
         {"LangId=fr", "DictSite=https://dict.example", "DictSiteName=My dictionary",
          "Voice=sit/cmn", "PlaySpeakSpeed=-4", "CheckUpdates=-1"})
        EXPECT_TRUE(ini.contains(line)) << line << "\n" << ini.data();
    EXPECT_TRUE(autostart_.On);
    // Compared exactly, because the two voice ids share the beginning sit/cmn.
    EXPECT_EQ(host_.Voice, QStringLiteral("sit/cmn"));
    EXPECT_EQ(host_.Rate, -4);

    // An autostart entry that cannot be written is said, not taken for success.
    autostart_.Fails = true;
    // Autostart is on from the first Store(), so clearing the box asks for a real change, and that
    // change now fails.
    Find<QCheckBox>("StartWithDesktop")->setChecked(false);
    EXPECT_FALSE(window_->Store());
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_TRUE(dialogs_.Messages[0].Text.contains(QStringLiteral("read-only")));
}

// The sync folder: chosen, refused while it is not there, and turned off again.
TEST_F(PreferencesWindowTest, TheSyncFolderIsChosenCheckedAndTurnedOff) {
    EXPECT_FALSE(Find<QLabel>("SyncStatus")->text().isEmpty()) << "the device line";
    const QString there = folder_.Path() + QStringLiteral("/data");
    // The answer is queued before the click, because the dialog takes it while click() is still
    // running.
    dialogs_.Files.enqueue(there);
    Find<QPushButton>("SyncChoose")->click();
    // The field shows the folder with the system's separators, while the host below receives it
    // with '/'. On Windows the two differ, so the window has to convert it back.
    EXPECT_EQ(Find<QLineEdit>("SyncFolder")->text(), QDir::toNativeSeparators(there));
    ASSERT_TRUE(window_->Store());
    EXPECT_EQ(host_.SyncFolders, QStringList{there});
    ASSERT_TRUE(window_->Store());
    EXPECT_EQ(host_.SyncFolders.size(), 1) << "an unchanged folder is not started again";

    // A path inside the test's folder that nobody creates, so the refusal comes from the folder's
    // absence and not from the form of the path.
    Find<QLineEdit>("SyncFolder")->setText(folder_.Path() + QStringLiteral("/not-mounted"));
    EXPECT_FALSE(window_->Store());
    EXPECT_FALSE(Find<QLabel>("SyncProblem")->isHidden());
    // The refused folder never reached the host, which goes on with the one it had.
    EXPECT_EQ(host_.SyncFolders.size(), 1);

    Find<QPushButton>("SyncOff")->click();
    ASSERT_TRUE(window_->Store());
    EXPECT_TRUE(Find<QLabel>("SyncProblem")->isHidden());
    // Turning off is handed over as one more call with an empty folder, and only two calls were
    // made in four Store() calls.
    EXPECT_EQ(host_.SyncFolders, (QStringList{there, QString()}));
}

// The tone colours start as the scheme most learners know, are stored, and reach every window
// at once through the host.
TEST_F(PreferencesWindowTest, ToneColoursAreStoredAndTakenAtOnce) {
    QComboBox* scheme = Find<QComboBox>("ToneScheme");
    EXPECT_EQ(scheme->currentData().toInt(), 0);
    EXPECT_EQ(scheme->count(), 4);
    // Entry and scheme number agree here: the index chosen is 3, and 3 is also the value stored,
    // applied and read back.
    scheme->setCurrentIndex(3);
    ASSERT_TRUE(window_->Store());
    EXPECT_TRUE(folder_.Read(QStringLiteral("data/config.ini")).contains("ToneColours=3"));
    EXPECT_EQ(host_.Scheme, 3);
    // A second window on the same context takes its choice from the stored setting, as it shares
    // no widgets with the first.
    PreferencesWindow again(context_, dialogs_, host_, autostart_, nullptr);
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("ToneScheme"))->currentData().toInt(), 3);
}

// Every setting and the buttons stay within reach on a screen lower than the settings are tall:
// the settings scroll, OK and Cancel stay inside the screen.
TEST_F(PreferencesWindowTest, TheWindowFitsTheScreenAndItsButtonsStayInSight) {
    // Geometry is only settled once the window has been shown; before that the sizes below would
    // say nothing about the layout.
    window_->show();
    const QRect screen = window_->screen()->availableGeometry();
    EXPECT_LE(window_->frameGeometry().height(), screen.height());
    auto* ok = Find<QWidget>("Buttons");
    // The lower edge of the button row in the window's own coordinates; beyond the window's height
    // it would be cut off.
    EXPECT_LE(ok->mapTo(window_.get(), QPoint(0, ok->height())).y(), window_->height());
    auto* page = Find<QScrollArea>("Page");
    ASSERT_TRUE(page);
    // Scrolling is needed only where the page is taller than the screen. On a tall screen a
    // maximum of 0 is right, so the check is left out there.
    if (page->widget()->sizeHint().height() > screen.height()) {
        EXPECT_GT(page->verticalScrollBar()->maximum(), 0) << "the settings scroll";
    }
    EXPECT_GE(Find<QLineEdit>("SourceAddress1")->height(),
              Find<QLineEdit>("SourceAddress1")->sizeHint().height())
        << "no input is squeezed";
}

TEST_F(PreferencesWindowTest, EnterStoresAndEscapeLeavesEverythingAsItWas) {
    window_->show();
    const QByteArray before = folder_.Read(QStringLiteral("data/config.ini"));
    // A change is pending when Escape arrives, so an unchanged file shows that it was dropped
    // rather than that there was nothing to store.
    Find<QCheckBox>("CheckUpdates")->setChecked(true);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the result can be checked at once without
    // running an event loop.
    QApplication::sendEvent(window_.get(), &escape);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(folder_.Read(QStringLiteral("data/config.ini")), before);

    window_->show();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent to an input and not to the window, as when someone presses Enter while typing an
    // address: the key has to get from there to the window and store.
    QApplication::sendEvent(Find<QLineEdit>("SourceAddress3"), &enter);
    EXPECT_FALSE(window_->isVisible());
    // The box was not ticked again after the window was reopened, so this is the tick made before
    // Escape.
    EXPECT_TRUE(folder_.Read(QStringLiteral("data/config.ini")).contains("CheckUpdates=-1"));
}

} // namespace

namespace {

// The learning group: new words per day (0 ... 9999) and the desired retention (0.70 ... 0.97,
// FSRS's 0.90 by default), each labelled, stored in the settings table.
TEST_F(PreferencesWindowTest, TheLearningSettingsAreStoredWithinTheirRanges) {
    auto* newPerDay = Find<QSpinBox>("NewPerDay");
    auto* retention = Find<QDoubleSpinBox>("DesiredRetention");
    // Both are dereferenced below, and Find only reports a missing widget, so the test has to stop
    // here.
    ASSERT_TRUE(newPerDay && retention);
    const QList<QLabel*> labels = window_->findChildren<QLabel*>();
    for (QWidget* input : {static_cast<QWidget*>(newPerDay), static_cast<QWidget*>(retention)})
        EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(), [&](const QLabel* l) {
            return l->buddy() == input;
        })) << input->objectName().toStdString();
    EXPECT_EQ(newPerDay->value(), 20);
    EXPECT_DOUBLE_EQ(retention->value(), 0.90);
    EXPECT_EQ(newPerDay->minimum(), 0);
    EXPECT_EQ(newPerDay->maximum(), 9999);
    // The box itself pulls a value into its range: 0.5 becomes 0.70 and 0.99 becomes 0.97, so no
    // such value can reach Store().
    retention->setValue(0.5);
    EXPECT_DOUBLE_EQ(retention->value(), 0.70) << "below the range";
    retention->setValue(0.99);
    EXPECT_DOUBLE_EQ(retention->value(), 0.97) << "above the range";

    newPerDay->setValue(35);
    retention->setValue(0.85);
    ASSERT_TRUE(window_->Store());
    const QByteArray ini = folder_.Read(QStringLiteral("data/config.ini"));
    EXPECT_TRUE(ini.contains("NewPerDay=35")) << ini.data();
    // Retention is stored as a whole percentage: 0.85 in the box is 85 in the file. A reader of
    // the setting has to divide by 100.
    EXPECT_TRUE(ini.contains("DesiredRetention=85")) << ini.data();
}

} // namespace
