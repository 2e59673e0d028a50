// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end test: on a desktop with no browser and no handler for addresses, the help items
// name what they could not open instead of doing nothing.
#include "LingtideE2E.h"

#include <QDir>

namespace {

class NoBrowserE2ETest : public LingtideE2E {
protected:
    // Lingtide with nothing on its search path (no xdg-open, no browser), no browser named in
    // the environment and no desktop environment to ask.
    QProcess* StartWithoutBrowser() {
        const QString empty = Path("no-programs");
        QDir().mkpath(empty);
        QStringList arguments;
        for (const char* name : {"BROWSER", "DEFAULT_BROWSER", "XDG_CURRENT_DESKTOP",
                                 "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            arguments << QStringLiteral("-u") << QLatin1String(name);
        arguments << QStringLiteral("PATH=") + empty << Path("Lingtide");
        processes.push_back(x.StartProgram(QStringLiteral("env"), arguments));
        EXPECT_EQ(processes.back()->state(), QProcess::Running);
        return processes.back().get();
    }
};

TEST_F(NoBrowserE2ETest, TheManualItemNamesThePathItCouldNotOpen) {
    QProcess* lingtide = StartWithoutBrowser();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    ChooseItem(lingtide, bar, "Menu101"); // Manual
    const XServer::WindowId box = WaitForWindow(QStringLiteral("^Warning$"));
    ASSERT_NE(box, 0u) << "a message instead of nothing at all";

    // Its text, the path of help/index.html, is checked by the bar's window tests: a message box
    // on X11 offers no way to read its text from outside.
    Keys({QStringLiteral("Return")});
    EXPECT_TRUE(
        WaitFor([&] { return x.WaitForWindows(QStringLiteral("^Warning$"), 0).isEmpty(); }, 5000));
    EXPECT_EQ(lingtide->state(), QProcess::Running);
    EXPECT_TRUE(Terminate(lingtide));
}

} // namespace
