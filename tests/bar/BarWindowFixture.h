// SPDX-License-Identifier: GPL-3.0-or-later
// BarWindowFixture: the word bar's window over a small vocabulary, with recorded speech, titles,
// dialogs, shell and desktop canvas, for the tests of BarWindow.
#pragma once

#include "ActiveWindow.h"
#include "BarMenu.h"
#include "BarWindow.h"
#include "DesktopDrawing.h"
#include "DesktopShell.h"
#include "FindChild.h"
#include "IniFile.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "RecordingSpeech.h"
#include "ScriptedDialogs.h"
#include "ScriptedTitles.h"
#include "Skins.h"
#include "SliderPopup.h"
#include "TestHttpServer.h"
#include "TextTools.h"
#include "ToolWindows.h"
#include "UpdateCheck.h"
#include "VocabularyStore.h"
#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

inline VoiceInfo CharacterVoice() {
    return {QStringLiteral("sit/cmn"), QStringLiteral("Chinese (Mandarin, latin as English)"),
            QStringLiteral("cmn")};
}

// The voice the bar is expected to choose when both are present: its first field is the name seen
// in the "SetVoice:" calls.
inline VoiceInfo PinyinVoice() {
    return {QStringLiteral("sit/cmn-Latn-pinyin"),
            QStringLiteral("Chinese (Mandarin, latin as Pinyin)"),
            QStringLiteral("cmn-latn-pinyin")};
}

// Logs each request before returning the chosen result, so a refused one appears in the lists as
// well.
class RecordingShell : public DesktopShell {
public:
    QStringList Opened;
    QStringList Started; // program, then its arguments joined by spaces
    bool CanStart = true;
    bool Opens = true; // false: no browser or desktop handler
    bool Open(const QString& urlOrPath) override {
        Opened << urlOrPath;
        return Opens;
    }
    bool StartDetached(const QString& program, const QStringList& arguments) override {
        Started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return CanStart;
    }
};

// What the bar asked of its screen canvas; outlives the canvas, which the bar owns.
struct CanvasLog {
    QStringList Calls;
    // True from the canvas's construction to its destruction, which lets a test see whether the
    // bar still holds it.
    bool Alive = false;
};

class FakeCanvas : public DesktopDrawing {
public:
    explicit FakeCanvas(CanvasLog& log) : log_(log) { log_.Alive = true; }
    ~FakeCanvas() override { log_.Alive = false; }
    void DrawDesktopWord(const DesktopText& text) override {
        // The three texts go in with one call, which replaces %1 to %3 in a single pass; the two
        // later calls then fill the lowest marker left, %4 and then %5. The flags come out as 1 or
        // 0.
        log_.Calls << QStringLiteral("Word:%1|%2|%3|%4|%5")
                          .arg(text.Lead, text.Pinyin, text.Follow)
                          .arg(text.LeadIsChinese)
                          .arg(text.FollowNow);
    }
    void DrawDesktopExplanation() override { log_.Calls << QStringLiteral("Explanation"); }
    void RefreshDesktop() override { log_.Calls << QStringLiteral("Refresh"); }

private:
    CanvasLog& log_;
};

inline const QString Main = QStringLiteral("Main");

class BarWindowTest : public ::testing::Test {
protected:
    // The order matters: the configuration and the vocabulary have to be on disk before the
    // context opens them.
    void SetUp() override {
        folder_.Write(QStringLiteral("data/config.ini"),
                      "[App]\r\nLangId=en\r\nVersion=1.1.01\r\n"
                      "[Opt]\r\nSkinIndex=1\r\nPlaySpeed=2000\r\nReplayCount=7\r\n"
                      "PlaySpeakSpeed=3\r\nTransparent=200\r\n"
                      "[Init]\r\nDbName=Small\r\nDBIndex=1\r\nPlayMode=0\r\nDelayShow=0\r\n"
                      "Exchange=0\r\nBig5Show=0\r\n"
                      "[Vocab]\r\nCipherKey=mibako19970425\r\n");
        VocabularyStore store(folder_.DataFolder(), TestProgramFolder::Key());
        // The play index counts these rows from 0, so DBIndex=1 starts at the second one. The
        // third has brackets and a slash in its word, which must appear unchanged on the bar.
        const EntryTable rows = {
            {QStringLiteral("1"),
             QStringLiteral("你好"),
             QStringLiteral("nǐ hǎo"),
             QStringLiteral("hello"),
             {}},
            {QStringLiteral("2"),
             QStringLiteral("头发"),
             QStringLiteral("tóu fa"),
             QStringLiteral("hair"),
             {}},
            {QStringLiteral("3"),
             QStringLiteral("(一)点儿/一些"),
             QStringLiteral("yīdiǎnr"),
             QStringLiteral("a bit"),
             {}},
        };
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs without
        // its vocabulary.
        ASSERT_TRUE(store.SaveEntryTable(store.PathOf(QStringLiteral("Small")), rows).Ok);

        context_ = std::make_unique<ProgramContext>(folder_.Path());
        context_->OpenConfigFile();
        context_->OpenLanguageFile(QStringLiteral("en"));
        context_->SkinIndex = 1;
        context_->ScreenWidth = 1024;
        context_->ScreenHeight = 768;
        context_->AppName = QStringLiteral("Lingtide");
        context_->AppVersion = QStringLiteral("1.1.01");
        context_->InfoCaption = QStringLiteral("Information");
        context_->WarnCaption = QStringLiteral("Warning");
        speech_.VoiceList = {CharacterVoice(), PinyinVoice()};
        // Two windows, identified by 1 and 2, with the first active; a test changes Active to act
        // as if the user had switched windows.
        titles_.Windows = {{1, QStringLiteral("Editor")}, {2, QStringLiteral("Terminal")}};
        titles_.Active = 1;
    }

    // Returns the same window until a test resets bar_; the next call then builds a new one from
    // the current state of the recorders.
    BarWindow& Bar() {
        if (!bar_) {
            BarServices services;
            services.Speech = &speech_;
            services.Titles = &titles_;
            services.Dialog = &dialogs_;
            services.Shell = &shell_;
            // The bar owns the canvas it gets from this, while the log the canvas writes to stays
            // with the fixture.
            services.CreateScreenCanvas = [this](const DesktopPlacement&) {
                return std::make_unique<FakeCanvas>(canvas_);
            };
            services.ExampleOf = exampleOf_;
            bar_ = std::make_unique<BarWindow>(*context_, services);
        }
        return *bar_;
    }
    BarMenu& Menu() { return *Bar().findChild<BarMenu*>(QStringLiteral("PopupMenu1")); }
    QAction* Item(const char* key) { return Menu().Item(key); }
    // Looks by type as well as name and returns null when either does not match, so a child that
    // is not a QLabel needs its type given, as in Find<QFrame>("Panel1").
    template <class Widget = QLabel> Widget* Find(const char* name) {
        return Bar().findChild<Widget*>(QLatin1String(name));
    }

    QString Lang(const QString& section, const char* key) const {
        return context_->LangText(section, QLatin1String(key));
    }
    // Opens the file anew at each call, so it shows what was really stored and not what the
    // context holds in memory.
    QString Config(const char* section, const char* key) const {
        return IniFile(folder_.File(QStringLiteral("data/config.ini")))
            .ReadString(QLatin1String(section), QLatin1String(key));
    }

    TestProgramFolder folder_;
    // The example sentences' service the bar is made with; none unless a test sets it.
    std::function<QString(const QString&, bool)> exampleOf_;
    std::unique_ptr<ProgramContext> context_;
    RecordingSpeech speech_;
    ScriptedTitles titles_;
    ScriptedDialogs dialogs_;
    RecordingShell shell_;
    CanvasLog canvas_;
    // Declared last so that it is destroyed first: the window points to the recorders and the
    // context above, and its canvas writes to canvas_ while it is being destroyed. A new member
    // that the window uses belongs before this one.
    std::unique_ptr<BarWindow> bar_;
};
