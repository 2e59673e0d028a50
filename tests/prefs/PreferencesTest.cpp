// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the Preferences logic: what is refused and why, what is stored, and the Test request.
#include "Preferences.h"
#include "HttpWebFetch.h"
#include "LookupRequests.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "TestHttpServer.h"

#include <gtest/gtest.h>

namespace {

// The languages on offer for CheckPreferences: "fr" of Usable() is among them, "xx" of the refused
// case is not.
const QList<LanguageChoice> Languages = {{QStringLiteral("en"), QStringLiteral("English")},
                                         {QStringLiteral("fr"), QStringLiteral("Français")}};

// Values that pass every check, from which each refused case departs in one place. The blanks
// around the first source and the slash at its end are there on purpose: the read-back test
// expects them gone. The named engine is what makes TranslateUrl required.
PreferenceValues Usable() {
    PreferenceValues values;
    values.LangId = QStringLiteral("fr");
    values.Sources[0] = {QStringLiteral(" https://dict.example/word/ "), QStringLiteral(" Dict ")};
    values.Engine = QStringLiteral("libretranslate");
    values.TranslateUrl = QStringLiteral("http://127.0.0.1:5000");
    values.ApiKey = QStringLiteral("k-123");
    values.SpeakRate = -3;
    values.CheckUpdatesAtStart = true;
    return values;
}

TEST(Preferences, RefusesWhatTheProgramCouldNotUseAndSaysWhere) {
    const struct {
        const char* name;
        // Applied to a fresh copy of Usable(), so no case sees the change of another.
        std::function<void(PreferenceValues&)> change;
        PreferenceField field;
        // Zero-based source row for the source fields, so Sources[2] is reported as 2; it is 0 for
        // fields that exist once.
        int index;
        const char* key;
    } cases[] = {
        {"unknown language", [](PreferenceValues& v) { v.LangId = QStringLiteral("xx"); },
         PreferenceField::Language, 0, "NoLanguage"},
        {"file address",
         [](PreferenceValues& v) { v.Sources[2].Address = QStringLiteral("file:///etc/passwd"); },
         PreferenceField::SourceAddress, 2, "BadAddress"},
        {"address with a query",
         [](PreferenceValues& v) {
             // A source address is a base to which the looked-up text is added, as the probe test
             // below shows with '/' and the encoded word.
             v.Sources[1].Address = QStringLiteral("https://a.example/?q=");
         },
         PreferenceField::SourceAddress, 1, "BadAddress"},
        {"line break in a name",
         [](PreferenceValues& v) { v.Sources[3].Name = QStringLiteral("Web\n[App]"); },
         PreferenceField::SourceName, 3, "BadText"},
        {"LibreTranslate without its address", [](PreferenceValues& v) { v.TranslateUrl.clear(); },
         PreferenceField::TranslateUrl, 0, "NeedAddress"},
        {"line break in the key", [](PreferenceValues& v) { v.ApiKey = QStringLiteral("a\rb"); },
         PreferenceField::ApiKey, 0, "BadText"},
        {"rate out of range", [](PreferenceValues& v) { v.SpeakRate = 11; },
         PreferenceField::SpeakRate, 0, "BadRate"},
    };
    // The unchanged values have to pass first; otherwise the single problem counted in each case
    // below could come from the base and not from the change.
    EXPECT_TRUE(CheckPreferences(Usable(), Languages).isEmpty());
    for (const auto& c : cases) {
        PreferenceValues values = Usable();
        c.change(values);
        const QList<PreferenceProblem> problems = CheckPreferences(values, Languages);
        // Exactly one problem: a change must not set off a second complaint elsewhere. It is an
        // ASSERT because problems[0] on an empty list would be out of range.
        ASSERT_EQ(problems.size(), 1) << c.name;
        EXPECT_EQ(problems[0].Field, c.field) << c.name;
        EXPECT_EQ(problems[0].Index, c.index) << c.name;
        EXPECT_EQ(problems[0].TextKey.toStdString(), c.key) << c.name;
    }
    // The web translator needs no address of its own.
    PreferenceValues web = Usable();
    // An empty engine stands for the web translator. Clearing the address alone is the refused
    // case above, so the two together show that the requirement hangs on the engine.
    web.Engine.clear();
    web.TranslateUrl.clear();
    EXPECT_TRUE(CheckPreferences(web, Languages).isEmpty());
}

// Runs the whole way round: PreferenceSettings turns the values into settings, WriteSettings puts
// them in the context's config, and ReadPreferences builds values from it again. The config file
// has to be open before the write.
TEST(Preferences, StoredValuesReadBackInTheirStoredForm) {
    TestProgramFolder folder;
    ProgramContext context(folder.Path());
    context.OpenConfigFile();
    WriteSettings(context, PreferenceSettings(Usable()));
    const PreferenceValues back = ReadPreferences(context);
    EXPECT_EQ(back.LangId, QStringLiteral("fr"));
    EXPECT_EQ(back.Sources[0].Address, QStringLiteral("https://dict.example/word"));
    EXPECT_EQ(back.Sources[0].Name, QStringLiteral("Dict"));
    // A row left empty reads back equal to a default one, not filled from its neighbour.
    EXPECT_EQ(back.Sources[1], LookupSourceValues{});
    EXPECT_EQ(back.Engine, QStringLiteral("libretranslate"));
    EXPECT_EQ(back.TranslateUrl, QStringLiteral("http://127.0.0.1:5000"));
    EXPECT_EQ(back.ApiKey, QStringLiteral("k-123"));
    EXPECT_EQ(back.SpeakRate, -3);
    EXPECT_TRUE(back.CheckUpdatesAtStart);
    // Looks at the file itself, since a write and a read that shared a wrong key would still agree
    // with each other.
    const QByteArray ini = folder.Read(QStringLiteral("data/config.ini"));
    EXPECT_TRUE(ini.contains("[Translate]")) << ini.data();
    EXPECT_TRUE(ini.contains("DictSiteName=Dict")) << ini.data();
}

// Probes three sources in turn against one local server; its request list grows across them, so
// the counts below depend on the order.
TEST(Preferences, TestSendsWhatTheLookupWouldSend) {
    // The search dictionary's page is missing; everything else is there.
    TestHttpServer server([](const TestHttpServer::Request& request) {
        return request.Target.startsWith("/dictionary")
                   ? TestHttpServer::Answer(404, "no such page")
                   : TestHttpServer::Answer(200, "<html>好</html>");
    });
    HttpWebFetch fetch;
    // Source 0 asks for the encoded word directly under the base, which the handler answers with
    // 200.
    const SourceProbe answered = ProbeLookupSource(0, server.Base(), fetch.Function());
    EXPECT_TRUE(answered.Ok) << answered.Error.toStdString();
    EXPECT_EQ(answered.Status, 200);
    // Counted in bytes, not characters: 好 takes three in UTF-8, so the page is 6 + 3 + 7 = 16
    // bytes long.
    EXPECT_EQ(answered.Bytes, QByteArray("<html>好</html>").size());
    ASSERT_EQ(server.Requests.size(), 1);
    EXPECT_EQ(server.Requests[0].Target, '/' + QueryEncode(QStringLiteral("好")));

    // Source 1 has the same base but asks for a path under /dictionary, so the handler gives 404.
    // An answer with an error status is not Ok, yet its status is kept and a reason is given.
    const SourceProbe missing = ProbeLookupSource(1, server.Base(), fetch.Function());
    EXPECT_FALSE(missing.Ok);
    EXPECT_EQ(missing.Status, 404);
    EXPECT_FALSE(missing.Error.isEmpty());

    const SourceProbe refused = ProbeLookupSource(2, QStringLiteral("ftp://x"), fetch.Function());
    EXPECT_FALSE(refused.Ok);
    // Still the two requests of the probes above: the ftp address is turned down before any
    // reaches the server.
    EXPECT_EQ(server.Requests.size(), 2) << "a refused address is never fetched";
}

} // namespace
