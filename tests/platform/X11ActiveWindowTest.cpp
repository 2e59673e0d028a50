// SPDX-License-Identifier: GPL-3.0-or-later
// X11ActiveWindowTest: active window and titles on a real X server (Xvfb with openbox).
#include "ActiveWindow.h"
#include "XServer.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using WindowId = ActiveWindowTitles::WindowId;

// Sets or removes environment variables for one scope.
class Environment {
public:
    // The old value is saved before the new one is written; the other way round, the destructor
    // would restore the new one.
    void Set(const char* name, const QByteArray& value) {
        Remember(name);
        qputenv(name, value);
    }
    void Unset(const char* name) {
        Remember(name);
        qunsetenv(name);
    }
    // Undoes the changes from last to first, so a variable changed twice ends at its oldest value.
    // With DISPLAY ":0" set to ":5" and then ":6", the saved values are ":0" and ":5"; going
    // backwards writes ":5" and then ":0".
    ~Environment() {
        for (auto it = saved_.crbegin(); it != saved_.crend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }

private:
    // An unset variable is kept as nullopt, apart from one that is set but empty. qgetenv returns
    // an empty array for both, and the destructor has to remove the first and write back the
    // second.
    void Remember(const char* name) {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                      ? std::optional<QByteArray>(qgetenv(name))
                                      : std::nullopt);
    }
    // Only the pointer to the name is kept, so names must outlive this object; the callers here
    // pass string literals.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

class X11ActiveWindowTest : public ::testing::Test {
protected:
    // DISPLAY can be set only after the server has started and its number is known. No window
    // manager is started here, because one test needs the time before it; the others start it
    // themselves.
    void SetUp() override {
        const QString missing = MissingProgram({QStringLiteral("Xvfb"), QStringLiteral("openbox"),
                                                QStringLiteral("xdotool"), QStringLiteral("xprop"),
                                                QStringLiteral("xmessage")});
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString() << " is not installed";
        ASSERT_TRUE(server.Start()) << "Xvfb did not start";
        environment.Set("DISPLAY", server.Display().toLatin1());
    }

    // Declared before the environment, so it is destroyed after it: the old DISPLAY is back before
    // the server goes away.
    XServer server;
    Environment environment;
};

TEST_F(X11ActiveWindowTest, FindsTheActiveWindowAndReadsAndWritesItsTitle) {
    ASSERT_TRUE(server.StartWindowManager());
    const WindowId notes =
        server.OpenWindow(QStringLiteral("lingtidenotes"), QStringLiteral("Notes"));
    const WindowId mail = server.OpenWindow(QStringLiteral("lingtidemail"), QStringLiteral("Mail"));
    ASSERT_NE(notes, 0u);
    ASSERT_NE(mail, 0u);
    const auto titles = CreateActiveWindowTitles();
    EXPECT_EQ(titles->Unavailable(), QString());

    // Returns to notes at the end, so an answer kept from an earlier call would be noticed.
    for (const WindowId window : {notes, mail, notes}) {
        ASSERT_TRUE(server.Activate(window));
        EXPECT_EQ(titles->ActiveWindow(), window);
    }

    // xmessage sets only WM_NAME; _NET_WM_NAME comes first once it is there.
    EXPECT_EQ(titles->Title(notes), QStringLiteral("Notes"));
    server.SetNetWmName(notes, QStringLiteral("Notes (UTF-8)"));
    EXPECT_EQ(titles->Title(notes), QStringLiteral("Notes (UTF-8)"));

    // WM_NAME is STRING while the title is Latin-1 text and UTF8_STRING beyond it.
    const struct {
        QString title;
        const char* wmNameType;
    } cases[] = {
        {QStringLiteral("Grammar notes, café"), "STRING"},
        {QStringLiteral("你好[nǐ hǎo]hello-----Notes"), "UTF8_STRING"},
        {QStringLiteral("Über-----Notes"), "STRING"},
        {QString(), "STRING"},
    };
    // All titles go to the same window one after the other, so each write must fully replace the
    // one before. The empty title comes last and must clear a title that is there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        ASSERT_TRUE(titles->SetTitle(notes, c.title));
        EXPECT_EQ(titles->Title(notes), c.title);
        // xprop prints an empty value without quotes.
        const QString value =
            c.title.isEmpty() ? QString() : QLatin1Char('"') + c.title + QLatin1Char('"');
        const QString shown = server.Properties(notes);
        // The line break is part of the search, so the value must end there. For an empty title,
        // the text without it would match any value.
        EXPECT_TRUE(shown.contains(QStringLiteral("_NET_WM_NAME(UTF8_STRING) = %1\n").arg(value)))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(
            QStringLiteral("WM_NAME(%1) = %2\n").arg(QLatin1String(c.wmNameType), value)))
            << shown.toStdString();
    }
}

// Xt programs such as xmessage write titles beyond Latin-1 as compound text in national sets.
TEST_F(X11ActiveWindowTest, ReadsACompoundTextTitle) {
    ASSERT_TRUE(server.StartWindowManager());
    const WindowId window =
        server.OpenWindow(QStringLiteral("lingtidect"), QStringLiteral("你好 abc 학교"));
    ASSERT_NE(window, 0u);
    // Makes sure the program really wrote compound text; otherwise the title could be read
    // correctly without that decoding being used.
    ASSERT_TRUE(server.Properties(window).contains(QStringLiteral("WM_NAME(COMPOUND_TEXT)")));
    EXPECT_EQ(CreateActiveWindowTitles()->Title(window), QStringLiteral("你好 abc 학교"));
}

TEST_F(X11ActiveWindowTest, AClosedWindowIsAFailedReadAndWrite) {
    ASSERT_TRUE(server.StartWindowManager());
    const WindowId window =
        server.OpenWindow(QStringLiteral("lingtidegone"), QStringLiteral("Gone"));
    ASSERT_NE(window, 0u);
    const auto titles = CreateActiveWindowTitles();
    EXPECT_EQ(titles->Title(window), QStringLiteral("Gone"));

    server.CloseWindow(0);
    // The window does not vanish at the moment it is closed, so the test waits. A failed read
    // shows as an empty title.
    ASSERT_TRUE(WaitFor([&] { return titles->Title(window).isEmpty(); }));
    EXPECT_FALSE(titles->SetTitle(window, QStringLiteral("word-----Gone")));
    // One lost window is not a lost server: titles as a whole stay available.
    EXPECT_EQ(titles->Unavailable(), QString());
}

TEST_F(X11ActiveWindowTest, WithoutAWindowManagerTitlesAreUnavailableUntilOneStarts) {
    // Made before the window manager runs and used again after it has started, so Unavailable must
    // look afresh at each call and not keep its first answer.
    const auto titles = CreateActiveWindowTitles();
    const QString reason = titles->Unavailable();
    EXPECT_TRUE(reason.contains(QStringLiteral("window manager"))) << reason.toStdString();
    EXPECT_EQ(titles->ActiveWindow(), 0u);

    ASSERT_TRUE(server.StartWindowManager());
    EXPECT_EQ(titles->Unavailable(), QString());
}

// The server dies under an open connection: every call fails at once, none ends the program.
TEST_F(X11ActiveWindowTest, AServerThatHasGoneIsAFailureNotACrash) {
    ASSERT_TRUE(server.StartWindowManager());
    const WindowId window =
        server.OpenWindow(QStringLiteral("lingtidedead"), QStringLiteral("Dead"));
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(server.Activate(window));
    const auto titles = CreateActiveWindowTitles();
    ASSERT_EQ(titles->ActiveWindow(), window);

    server.Kill();
    EXPECT_FALSE(titles->SetTitle(window, QStringLiteral("word-----Dead")));
    // The same call again: the first is the first use after the server died, this one comes after
    // a failure has already been met.
    EXPECT_FALSE(titles->SetTitle(window, QStringLiteral("word-----Dead")));
    EXPECT_EQ(titles->Title(window), QString());
    EXPECT_EQ(titles->ActiveWindow(), 0u);
    // Unlike a closed window, a dead server does make titles unavailable.
    EXPECT_FALSE(titles->Unavailable().isEmpty());
}

// No X server here: the reason names what is missing.
TEST(X11ActiveWindowWithoutServerTest, SaysWhyTitlesAreUnavailable) {
    // Looks for a display number with neither a socket nor a lock file. If 4000 has a socket and
    // 4001 a lock file, it ends at 4002, and ":4002" then names a server that does not exist.
    int unused = 4000;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(unused)) ||
           QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(unused)))
        ++unused;
    const struct {
        const char* name;
        QByteArray display;
        QByteArray wayland;
        const char* reasonContains;
    } cases[] = {
        {"no display", {}, {}, "no X display"},
        {"Wayland without XWayland", {}, "wayland-0", "Wayland"},
        {"display without a server", ":" + QByteArray::number(unused), {}, "cannot be reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round, so a case starts from the real environment and not from what
        // the previous one left.
        Environment environment;
        // Removed so that the kind of session the tests run in cannot affect the reason given.
        environment.Unset("XDG_SESSION_TYPE");
        if (c.display.isEmpty())
            environment.Unset("DISPLAY");
        else
            environment.Set("DISPLAY", c.display);
        if (c.wayland.isEmpty())
            environment.Unset("WAYLAND_DISPLAY");
        else
            environment.Set("WAYLAND_DISPLAY", c.wayland);

        const auto titles = CreateActiveWindowTitles();
        const QString reason = titles->Unavailable();
        EXPECT_TRUE(reason.contains(QLatin1String(c.reasonContains))) << reason.toStdString();
        EXPECT_EQ(titles->ActiveWindow(), 0u);
        // The window number does not matter here: without a server the write has to fail for any
        // window.
        EXPECT_FALSE(titles->SetTitle(1, QStringLiteral("word")));
    }
}

} // namespace
