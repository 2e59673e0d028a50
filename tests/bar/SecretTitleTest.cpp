// SPDX-License-Identifier: GPL-3.0-or-later
// SecretTitleTest: marking, writing and restoring window titles on a scripted set of windows.
#include "SecretTitle.h"

#include "ScriptedTitles.h"

#include <gtest/gtest.h>

namespace {

using WindowId = ActiveWindowTitles::WindowId;

using Write = ScriptedTitles::Write;

constexpr WindowId Editor = 0x1200007;
constexpr WindowId Terminal = 0x2400011;

class SecretTitleTest : public ::testing::Test {
protected:
    SecretTitleTest() {
        fake.Windows = {{Editor, QStringLiteral("notes.txt - Editor")},
                        {Terminal, QStringLiteral("~/src")}};
        fake.Active = Editor;
    }

    const QString first = QStringLiteral("你好[nǐ hǎo]hello");
    const QString second = QStringLiteral("谢谢[xiè xie]thank you");
    ScriptedTitles fake;
    SecretTitle secret{fake};
};

TEST_F(SecretTitleTest, StepsOnOneWindowShowTheWordBeforeItsOwnTitleWithoutNesting) {
    secret.ShowInActiveTitle(first);
    EXPECT_EQ(fake.Windows[Editor], first + QStringLiteral("-----notes.txt - Editor"));
    secret.ShowInActiveTitle(second);
    EXPECT_EQ(fake.Windows[Editor], second + QStringLiteral("-----notes.txt - Editor"));
}

TEST_F(SecretTitleTest, AnotherActiveWindowGetsTheWordAndThePreviousOneItsTitleBack) {
    secret.ShowInActiveTitle(first);
    fake.Active = Terminal;
    secret.ShowInActiveTitle(second);
    EXPECT_EQ(fake.Windows[Editor], QStringLiteral("notes.txt - Editor"));
    EXPECT_EQ(fake.Windows[Terminal], second + QStringLiteral("-----~/src"));

    // Back on the first window, its restored title is its own again.
    fake.Active = Editor;
    secret.ShowInActiveTitle(first);
    EXPECT_EQ(fake.Windows[Terminal], QStringLiteral("~/src"));
    EXPECT_EQ(fake.Windows[Editor], first + QStringLiteral("-----notes.txt - Editor"));
}

// The marked window usually stays the active one while the program's own menu is open, so
// switching off must restore rather than take another step.
TEST_F(SecretTitleTest, RestoreGivesTheTitleBackOnceAndForgetsTheWindow) {
    secret.ShowInActiveTitle(first);
    secret.Restore();
    EXPECT_EQ(fake.Windows[Editor], QStringLiteral("notes.txt - Editor"));

    fake.Writes.clear();
    secret.Restore();
    EXPECT_TRUE(fake.Writes.isEmpty());

    fake.Windows[Editor] = QStringLiteral("draft.txt - Editor");
    secret.ShowInActiveTitle(second);
    EXPECT_EQ(fake.Windows[Editor], second + QStringLiteral("-----draft.txt - Editor"));
}

TEST_F(SecretTitleTest, OnlyTheStartOfALongTitleIsShownButAllOfItComesBack) {
    const struct {
        const char* name;
        QString title;
        QString shown;
    } cases[] = {
        {"plain", QString(300, QLatin1Char('x')), QString(253, QLatin1Char('x'))},
        // U+20BB7 is a surrogate pair at characters 253 and 254: it is left out whole.
        {"pair at the cut", QString(252, QLatin1Char('y')) + QString::fromUtf8("\U00020BB7z"),
         QString(252, QLatin1Char('y'))},
        {"exactly 253", QString(253, QLatin1Char('w')), QString(253, QLatin1Char('w'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTitles titles;
        titles.Windows[Editor] = c.title;
        titles.Active = Editor;
        SecretTitle shown(titles);
        shown.ShowInActiveTitle(first);
        EXPECT_EQ(titles.Windows[Editor], first + QStringLiteral("-----") + c.shown);
        shown.Restore();
        EXPECT_EQ(titles.Windows[Editor], c.title);
    }
}

TEST_F(SecretTitleTest, UnavailableTitlesAreNeverWrittenAndTheReasonIsGivenOnce) {
    EXPECT_EQ(secret.TakeUnavailableNotice(), QString()); // available: nothing to say yet

    fake.Reason = QStringLiteral("No window manager.");
    secret.ShowInActiveTitle(first);
    secret.ShowInActiveTitle(second);
    secret.Restore();
    EXPECT_TRUE(fake.Writes.isEmpty());
    EXPECT_EQ(secret.TakeUnavailableNotice(), QStringLiteral("No window manager."));
    EXPECT_EQ(secret.TakeUnavailableNotice(), QString());
}

TEST_F(SecretTitleTest, NoActiveWindowLeavesEverythingAsItIs) {
    secret.ShowInActiveTitle(first);
    fake.Active = 0;
    fake.Writes.clear();
    secret.ShowInActiveTitle(second);
    EXPECT_TRUE(fake.Writes.isEmpty());

    // The mark survives: Restore still knows the window.
    secret.Restore();
    EXPECT_EQ(fake.Windows[Editor], QStringLiteral("notes.txt - Editor"));
}

TEST_F(SecretTitleTest, AClosedWindowIsForgotten) {
    // Closed while marked: nothing is written to its id any more, even if that id returns.
    secret.ShowInActiveTitle(first);
    fake.Closed.insert(Editor);
    secret.ShowInActiveTitle(second);
    fake.Closed.remove(Editor);
    fake.Windows[Editor] = QStringLiteral("another program");
    fake.Writes.clear();
    secret.Restore();
    EXPECT_TRUE(fake.Writes.isEmpty());

    // Closed while marked and another window active: the new window is written all the same.
    secret.ShowInActiveTitle(first);
    fake.Closed.insert(Editor);
    fake.Active = Terminal;
    secret.ShowInActiveTitle(second);
    EXPECT_EQ(fake.Windows[Terminal], second + QStringLiteral("-----~/src"));
}

TEST_F(SecretTitleTest, AWindowThatRetitlesItselfKeepsItsNewTitle) {
    fake.Active = Terminal;
    secret.ShowInActiveTitle(first);

    // Between steps: the next word goes in front of the new title.
    fake.Windows[Terminal] = QStringLiteral("~/docs");
    secret.ShowInActiveTitle(second);
    EXPECT_EQ(fake.Windows[Terminal], second + QStringLiteral("-----~/docs"));
    secret.Restore();
    EXPECT_EQ(fake.Windows[Terminal], QStringLiteral("~/docs"));

    // Between the last step and the restore: the new title is not overwritten.
    secret.ShowInActiveTitle(first);
    fake.Windows[Terminal] = QStringLiteral("~/music");
    secret.Restore();
    EXPECT_EQ(fake.Windows[Terminal], QStringLiteral("~/music"));
}

} // namespace
