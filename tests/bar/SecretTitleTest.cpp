// SecretTitleTest: marking, writing and restoring window titles on a scripted set of windows.
#include "SecretTitle.h"

#include <QList>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using WindowId = ActiveWindowTitles::WindowId;

struct Write {
    WindowId Window;
    QString Title;
    bool operator==(const Write&) const = default;
};

// Windows by id with their titles; a closed window can be neither read nor written.
class FakeTitles : public ActiveWindowTitles {
public:
    QString Unavailable() override { return reason; }
    WindowId ActiveWindow() override { return active; }
    QString Title(WindowId window) override {
        return closed.contains(window) ? QString() : titles.value(window);
    }
    bool SetTitle(WindowId window, const QString& title) override {
        writes.append({window, title});
        if (closed.contains(window) || !titles.contains(window))
            return false;
        titles[window] = title;
        return true;
    }

    QString reason;
    WindowId active = 0;
    QMap<WindowId, QString> titles;
    QSet<WindowId> closed;
    QList<Write> writes;
};

constexpr WindowId Editor = 0x1200007;
constexpr WindowId Terminal = 0x2400011;

class SecretTitleTest : public ::testing::Test {
protected:
    SecretTitleTest() {
        fake.titles = {{Editor, QStringLiteral("notes.txt - Editor")},
                       {Terminal, QStringLiteral("~/src")}};
        fake.active = Editor;
    }

    const QString first = QStringLiteral("你好[nǐ hǎo]hello");
    const QString second = QStringLiteral("谢谢[xiè xie]thank you");
    FakeTitles fake;
    SecretTitle secret{fake};
};

TEST_F(SecretTitleTest, StepsOnOneWindowShowTheWordBeforeItsOwnTitleWithoutNesting) {
    secret.ShowInActiveTitle(first);
    EXPECT_EQ(fake.titles[Editor], first + QStringLiteral("-----notes.txt - Editor"));
    secret.ShowInActiveTitle(second);
    EXPECT_EQ(fake.titles[Editor], second + QStringLiteral("-----notes.txt - Editor"));
}

TEST_F(SecretTitleTest, AnotherActiveWindowGetsTheWordAndThePreviousOneItsTitleBack) {
    secret.ShowInActiveTitle(first);
    fake.active = Terminal;
    secret.ShowInActiveTitle(second);
    EXPECT_EQ(fake.titles[Editor], QStringLiteral("notes.txt - Editor"));
    EXPECT_EQ(fake.titles[Terminal], second + QStringLiteral("-----~/src"));

    // Back on the first window, its restored title is its own again.
    fake.active = Editor;
    secret.ShowInActiveTitle(first);
    EXPECT_EQ(fake.titles[Terminal], QStringLiteral("~/src"));
    EXPECT_EQ(fake.titles[Editor], first + QStringLiteral("-----notes.txt - Editor"));
}

// The marked window usually stays the active one while the program's own menu is open, so
// switching off must restore rather than take another step.
TEST_F(SecretTitleTest, RestoreGivesTheTitleBackOnceAndForgetsTheWindow) {
    secret.ShowInActiveTitle(first);
    secret.Restore();
    EXPECT_EQ(fake.titles[Editor], QStringLiteral("notes.txt - Editor"));

    fake.writes.clear();
    secret.Restore();
    EXPECT_TRUE(fake.writes.isEmpty());

    fake.titles[Editor] = QStringLiteral("draft.txt - Editor");
    secret.ShowInActiveTitle(second);
    EXPECT_EQ(fake.titles[Editor], second + QStringLiteral("-----draft.txt - Editor"));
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
        FakeTitles titles;
        titles.titles[Editor] = c.title;
        titles.active = Editor;
        SecretTitle shown(titles);
        shown.ShowInActiveTitle(first);
        EXPECT_EQ(titles.titles[Editor], first + QStringLiteral("-----") + c.shown);
        shown.Restore();
        EXPECT_EQ(titles.titles[Editor], c.title);
    }
}

TEST_F(SecretTitleTest, UnavailableTitlesAreNeverWrittenAndTheReasonIsGivenOnce) {
    EXPECT_EQ(secret.TakeUnavailableNotice(), QString()); // available: nothing to say yet

    fake.reason = QStringLiteral("No window manager.");
    secret.ShowInActiveTitle(first);
    secret.ShowInActiveTitle(second);
    secret.Restore();
    EXPECT_TRUE(fake.writes.isEmpty());
    EXPECT_EQ(secret.TakeUnavailableNotice(), QStringLiteral("No window manager."));
    EXPECT_EQ(secret.TakeUnavailableNotice(), QString());
}

TEST_F(SecretTitleTest, NoActiveWindowLeavesEverythingAsItIs) {
    secret.ShowInActiveTitle(first);
    fake.active = 0;
    fake.writes.clear();
    secret.ShowInActiveTitle(second);
    EXPECT_TRUE(fake.writes.isEmpty());

    // The mark survives: Restore still knows the window.
    secret.Restore();
    EXPECT_EQ(fake.titles[Editor], QStringLiteral("notes.txt - Editor"));
}

TEST_F(SecretTitleTest, AClosedWindowIsForgotten) {
    // Closed while marked: nothing is written to its id any more, even if that id returns.
    secret.ShowInActiveTitle(first);
    fake.closed.insert(Editor);
    secret.ShowInActiveTitle(second);
    fake.closed.remove(Editor);
    fake.titles[Editor] = QStringLiteral("another program");
    fake.writes.clear();
    secret.Restore();
    EXPECT_TRUE(fake.writes.isEmpty());

    // Closed while marked and another window active: the new window is written all the same.
    secret.ShowInActiveTitle(first);
    fake.closed.insert(Editor);
    fake.active = Terminal;
    secret.ShowInActiveTitle(second);
    EXPECT_EQ(fake.titles[Terminal], second + QStringLiteral("-----~/src"));
}

TEST_F(SecretTitleTest, AWindowThatRetitlesItselfKeepsItsNewTitle) {
    fake.active = Terminal;
    secret.ShowInActiveTitle(first);

    // Between steps: the next word goes in front of the new title.
    fake.titles[Terminal] = QStringLiteral("~/docs");
    secret.ShowInActiveTitle(second);
    EXPECT_EQ(fake.titles[Terminal], second + QStringLiteral("-----~/docs"));
    secret.Restore();
    EXPECT_EQ(fake.titles[Terminal], QStringLiteral("~/docs"));

    // Between the last step and the restore: the new title is not overwritten.
    secret.ShowInActiveTitle(first);
    fake.titles[Terminal] = QStringLiteral("~/music");
    secret.Restore();
    EXPECT_EQ(fake.titles[Terminal], QStringLiteral("~/music"));
}

} // namespace
