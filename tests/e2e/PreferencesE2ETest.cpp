// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end test of Options > Preferences: the real Lingtide in a temporary program folder on a
// private X display, its Preferences window driven by keyboard as a user would.
#include "LingtideE2E.h"

namespace {

class PreferencesE2ETest : public LingtideE2E {
protected:
    void SetUp() override {
        LingtideE2E::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CopyStaged("lang/French.lng");
    }
};

// The language and a lookup address chosen in the window are in config.ini as soon as OK is
// pressed, and the window is gone.
TEST_F(PreferencesE2ETest, TheLanguageAndALookupAddressReachConfigIni) {
    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);

    ChooseItem(lingtide, bar, "Menu608"); // Options > Preferences…
    const XServer::WindowId window = WaitForWindow(QStringLiteral("^Preferences$"));
    ASSERT_NE(window, 0u) << "the Preferences window opens";
    x.Activate(window);
    // The language list has the focus: typing picks Français; Tab goes on to the first
    // source's address.
    Keys({QStringLiteral("F"), QStringLiteral("Tab")});
    Type(QStringLiteral("https://dict.example.org/word"));
    Keys({QStringLiteral("Return")});
    ASSERT_TRUE(WaitFor(
        [&] {
            return Config().ReadString(QStringLiteral("Lookup"), QStringLiteral("DictSite")) ==
                   QStringLiteral("https://dict.example.org/word");
        },
        8000))
        << "the address is stored";
    EXPECT_EQ(Config().ReadString(QStringLiteral("App"), QStringLiteral("LangId")),
              QStringLiteral("fr"));
    EXPECT_TRUE(x.WaitForWindows(QStringLiteral("^Preferences$"), 500).isEmpty())
        << "OK closes the window";
    ExitFromMenu(lingtide, bar);
    // Exit keeps what the window stored.
    EXPECT_EQ(Config().ReadString(QStringLiteral("App"), QStringLiteral("LangId")),
              QStringLiteral("fr"));
}

} // namespace
