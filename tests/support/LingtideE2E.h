// SPDX-License-Identifier: GPL-3.0-or-later
// LingtideE2E: the fixture of the end-to-end tests. The real Lingtide runs from a temporary
// program folder on a private X display with openbox, and the test drives it from outside
// with xdotool, as a user would: the bar's context menu by keyboard, keys into its windows.
#pragma once

#include "IniFile.h"
#include "VocabularyStore.h"
#include "WaitFor.h"
#include "XServer.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

class LingtideE2E : public ::testing::Test {
protected:
    struct Word {
        const char* word;
        const char* pinyin;
        const char* meaning;
    };
    // Five short words, saved as data/E2E.qvl by SetUp.
    static const std::vector<Word>& DefaultWords();
    // The cipher key of the test vocabularies.
    static QString Key() { return QStringLiteral("mibako19970425"); }

    struct Value {
        const char* section;
        const char* key;
        QString value;
    };

    // Skips when a tool is missing; else starts the display and openbox and fills the
    // program folder: the binary, English.lng, the pictures, data/E2E.qvl and a config.ini
    // that plays E2E at 1.5 s in English.
    void SetUp() override;
    // Tools a test needs beyond Xvfb, openbox, xdotool and xwd.
    virtual QStringList ExtraTools() const { return {}; }

    QString Path(const QString& relative) const;
    QString Path(const char* relative) const { return Path(QLatin1String(relative)); }

    // Writes data/config.ini from the defaults with these values changed or added. The
    // version is unique to the test, so the instance lock stays apart from any other copy.
    void WriteConfig(std::initializer_list<Value> changes = {});
    IniFile Config() const { return IniFile(Path("data/config.ini")); }
    QString Version() const { return version_; }
    // A vocabulary of these words saved as data/<name>.qvl.
    void SaveVocabulary(const QString& name, const std::vector<Word>& words);
    // A file of the staged program (lang/German.lng, data/LingtideLevel1.qvl) copied in.
    void CopyStaged(const char* relative);
    // The cipher key of the shipped vocabularies.
    static QString ShippedKey();

    QProcess* Start(const QStringList& arguments = {});
    // The bar's window once it is shown; 0 when it never is.
    XServer::WindowId WaitForBar() const;
    // The bar's title: "Lingtide" and [App] Version of the config.ini written.
    QString BarTitle() const;
    // The program's windows now on the screen (the bar, its menus, boxes).
    int VisibleWindowsOf(const QProcess* process) const;
    // The bar's picture changed this many times, each change waited for on its own.
    bool WaitForSteps(XServer::WindowId bar, int steps) const;
    int WidthOf(XServer::WindowId window) const;

    void Keys(const QStringList& keys) const;
    void Type(const QString& text) const;
    void RightClick(XServer::WindowId window, int x, int y) const;
    // Chooses the bar's menu item of this caption key ([Menu] Menu403 is Vocabulary > Make) by
    // keyboard: its submenu opens, then the item. Where it stands comes from the bar's menu
    // table; the keyboard passes over separators, and over the items named in hidden, which
    // the bar does not offer at that moment.
    void ChooseItem(QProcess* lingtide, XServer::WindowId bar, const char* key,
                    std::initializer_list<const char*> hidden = {}) const;
    // The Bookmark submenu's item of the bookmark file's line `line` (0 is the first), after
    // the submenu's fixed items.
    void ChooseBookmark(QProcess* lingtide, XServer::WindowId bar, int line,
                        std::initializer_list<const char*> hidden = {}) const;
    // Exit, the menu's last item; the program ends with status 0.
    void ExitFromMenu(QProcess* lingtide, XServer::WindowId bar) const;
    // Ends the program the way the updater does and waits for it.
    static bool Terminate(QProcess* process);
    // The program's visible windows the window manager manages (its menus left out).
    QList<XServer::WindowId> ManagedWindowsOf(const QProcess* process) const;
    // The one managed window of the program that is not in before, once it alone has shown up;
    // 0 when none does.
    XServer::WindowId WaitForNewWindow(const QProcess* process,
                                       const QList<XServer::WindowId>& before,
                                       int timeoutMs = 8000) const;
    // The one window whose title matches, activated; 0 when it does not show.
    XServer::WindowId WaitForWindow(const QString& titlePattern, int timeoutMs = 8000) const;

    XServer x;
    QTemporaryDir dir;
    std::vector<Process> processes; // ended before the display goes

private:
    // Opens the bar's menu and the submenu of that key by keyboard; its first item is active.
    void OpenSubmenu(QProcess* lingtide, XServer::WindowId bar, const char* submenu) const;
    // Down from the submenu's first item to the position-th item the keyboard reaches (1 is
    // the first), then Enter.
    void ChooseInSubmenu(QProcess* lingtide, XServer::WindowId bar, const char* submenu,
                         int position) const;

    QString version_;
};
