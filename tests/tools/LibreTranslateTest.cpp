// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the translator choice and of the LibreTranslate client against a server in the test.
#include "LibreTranslate.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "TextTranslator.h"
#include "ToolsTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The region after "-" or "_" is dropped, case is lowered and blanks at the ends go: "zh_cn" gives
// "zh" and "pt-BR" gives "pt". An empty code stays empty.
TEST(LibreTranslate, MapsTheProgramsLanguageCodes) {
    const struct {
        const char* code;
        const char* server;
    } cases[] = {{"zh-CN", "zh"}, {"zh_cn", "zh"}, {"ZH", "zh"},   {"de", "de"},
                 {"DE", "de"},    {"pt-BR", "pt"}, {" ja ", "ja"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(LibreTranslateLanguage(QLatin1String(c.code)), QLatin1String(c.server)) << c.code;
}

TEST(LibreTranslate, SendsTheKeyOnlyWhereNobodyCanReadIt) {
    const struct {
        const char* base;
        bool allowed;
    } cases[] = {
        {"https://translate.example", true}, {"http://localhost:5000", true},
        {"http://127.0.0.1:5000", true},     {"http://[::1]:5000", true},
        {"http://translate.example", false}, {"http://192.168.1.20:5000", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaySendApiKey(QLatin1String(c.base)), c.allowed) << c.base;
}

TEST(LibreTranslate, TalksJsonWithTheServer) {
    // What the server answers next. The handler below reads it by reference, so each step sets it
    // before it calls Translate, and a field that is not set again keeps its value from the step
    // before. It is declared ahead of the server so that it outlives it.
    struct {
        int Status = 200;
        QByteArray Body;
        QByteArray ContentType = "text/html";
    } next;
    TestHttpServer server([&next](const TestHttpServer::Request&) {
        return TestHttpServer::Answer(next.Status, next.Body,
                                      "Content-Type: " + next.ContentType + "\r\n");
    });
    TestProgramFolder folder;
    // Written only once the server exists, because its address goes into the file. The path ends
    // in a slash to show that the request goes to /lt/translate and not to /lt//translate.
    folder.Write(QStringLiteral("data/config.ini"),
                 "[Translate]\r\nEngine=LibreTranslate\r\nUrl=" + server.Base().toUtf8() +
                     "/lt/\r\nApiKey=secret-key\r\n");
    ProgramContext context(folder.Path());
    context.OpenConfigFile();
    HttpWebFetch fetch;
    const TranslatorChoice choice =
        MakeTranslator(TranslatorSettings::Read(context), fetch.Function(), ClientSettings::Keep);
    // The pointer is used from here on, so the test has to stop if no translator was made; Problem
    // then says why.
    ASSERT_TRUE(choice.Translator) << choice.Problem.toStdString();

    next.ContentType = "application/json";
    // In the raw string \n is the JSON escape of two characters. The client has to decode it into
    // a real line break.
    next.Body = R"({"translatedText": "Die Bank\nZeile 2"})";
    TranslationResult r = choice.Translator->Translate(
        QStringLiteral("银行\r\n第二行"), QStringLiteral("zh-CN"), QStringLiteral("de"));
    EXPECT_TRUE(r.Ok()) << r.Error.toStdString();
    EXPECT_EQ(r.Text, QStringLiteral("Die Bank\nZeile 2"));

    // Stops the test before Requests[0] would reach past the end of an empty list.
    ASSERT_EQ(server.Requests.size(), 1);
    const TestHttpServer::Request& sent = server.Requests[0];
    EXPECT_EQ(sent.Method, "POST");
    EXPECT_EQ(sent.Target, "/lt/translate");
    EXPECT_TRUE(sent.Headers.value("content-type").startsWith("application/json"));
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(sent.Body, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << sent.Body.toStdString();
    // The line break goes out as it came in, as \r\n.
    EXPECT_EQ(json.value(QStringLiteral("q")).toString(), QStringLiteral("银行\r\n第二行"));
    // The program's code zh-CN is mapped to the server's zh on the way out.
    EXPECT_EQ(json.value(QStringLiteral("source")).toString(), QStringLiteral("zh"));
    EXPECT_EQ(json.value(QStringLiteral("target")).toString(), QStringLiteral("de"));
    EXPECT_EQ(json.value(QStringLiteral("format")).toString(), QStringLiteral("text"));
    EXPECT_EQ(json.value(QStringLiteral("api_key")).toString(), QStringLiteral("secret-key"));
    // Five keys are checked above, so a count of five proves that nothing else is sent.
    EXPECT_EQ(json.size(), 5);

    // The server's own message is what the user sees.
    next.Status = 403;
    // ContentType is still application/json from the step before, so the client can read the
    // message in the body.
    next.Body = R"({"error": "Invalid API key"})";
    r = choice.Translator->Translate(QStringLiteral("好"), QStringLiteral("zh-CN"),
                                     QStringLiteral("de"));
    EXPECT_EQ(r.Error, QStringLiteral("Invalid API key"));
    // The message ends up in front of the user, so the key must not show in it.
    EXPECT_FALSE(r.Error.contains(QStringLiteral("secret-key")));

    // Without a message of its own, the failure of the request; an answer without a
    // translation is a failure too.
    next.Status = 500;
    next.ContentType = "text/html";
    // HTML holds no JSON error to quote, so only the failure itself is checked, not its wording.
    next.Body = "<h1>Internal error</h1>";
    r = choice.Translator->Translate(QStringLiteral("好"), QStringLiteral("zh-CN"),
                                     QStringLiteral("de"));
    EXPECT_FALSE(r.Ok());
    next.Status = 200;
    // Status 200 and valid JSON, but no translatedText: success of the request alone is not
    // enough.
    next.Body = R"({"detectedLanguage": {}})";
    r = choice.Translator->Translate(QStringLiteral("好"), QStringLiteral("zh-CN"),
                                     QStringLiteral("de"));
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Text.isEmpty());
}

// The field is missing altogether when there is no key, rather than sent with an empty value. The
// request is built without a server, so its body can be looked at directly.
TEST(LibreTranslate, LeavesOutAnEmptyKey) {
    const WebRequest request = LibreTranslateRequest(
        QStringLiteral("http://localhost:5000"), QString(), QStringLiteral("bank"),
        QStringLiteral("en"), QStringLiteral("zh-CN"), ClientSettings::LookupSource);
    const QJsonObject json = QJsonDocument::fromJson(request.Body).object();
    EXPECT_FALSE(json.contains(QStringLiteral("api_key")));
    EXPECT_EQ(json.value(QStringLiteral("target")).toString(), QStringLiteral("zh"));
    // The caller's choice of client settings travels with the request unchanged.
    EXPECT_EQ(request.Settings, ClientSettings::LookupSource);
}

TEST(TranslatorChoice, FollowsTheSettings) {
    enum Kind { None, Web, Libre };
    const struct {
        // Compared without regard to case. Empty stands for the web translator, and an unknown
        // name is a problem even when a web address is set.
        const char* engine;
        const char* web;
        const char* url;
        const char* key;
        Kind kind;
        // True when the settings ask for something that cannot be used. With everything empty
        // there is no translator and no problem either: nobody asked for one.
        bool problem;
    } cases[] = {
        {"", "", "", "", None, false},
        {"", "https://translate.example/", "", "", Web, false},
        {"web", "ftp://translate.example", "", "", None, true},
        {"libretranslate", "https://translate.example", "http://localhost:5000", "k", Libre, false},
        {"LibreTranslate", "", "http://lt.example", "", Libre, false},
        {"libretranslate", "", "http://lt.example", "k", None, true}, // the key would go in clear
        {"libretranslate", "https://translate.example", "", "", None, true},
        {"deepl", "https://translate.example", "", "", None, true},
    };
    for (const auto& c : cases) {
        TranslatorSettings settings;
        settings.Engine = QLatin1String(c.engine);
        settings.WebTranslator = QLatin1String(c.web);
        settings.LibreTranslateUrl = QLatin1String(c.url);
        settings.ApiKey = QLatin1String(c.key);
        // The fetch function is a stub with an empty response, since only the type of the
        // translator matters here.
        const TranslatorChoice choice = MakeTranslator(
            settings, [](const WebRequest&) { return WebResponse(); }, ClientSettings::Keep);
        // The choice keeps ownership; the plain pointer is valid only as long as the choice lives.
        const TextTranslator* t = choice.Translator.get();
        // dynamic_cast of a null pointer gives null, so a missing translator falls through both
        // casts to None without a check of its own.
        const Kind kind = dynamic_cast<const WebPageTranslator*>(t)      ? Web
                          : dynamic_cast<const LibreTranslateClient*>(t) ? Libre
                                                                         : None;
        EXPECT_EQ(kind, c.kind) << c.engine << ' ' << c.url;
        EXPECT_EQ(!choice.Problem.isEmpty(), c.problem) << c.engine << ' ' << c.url;
    }
}

// Only the bare code counts, in either case. A regional form such as en-GB is treated like any
// other language.
TEST(TextTranslator, EnglishIsTheOnlyInterfaceThatIsNotTranslated) {
    EXPECT_TRUE(IsEnglishInterface(QStringLiteral("en")));
    EXPECT_TRUE(IsEnglishInterface(QStringLiteral("EN")));
    EXPECT_FALSE(IsEnglishInterface(QStringLiteral("en-GB")));
    EXPECT_FALSE(IsEnglishInterface(QString())); // an empty code falls back to English texts
    EXPECT_FALSE(IsEnglishInterface(QStringLiteral("de")));
}

TEST(TextTranslator, WebPageGivesEmptyTextWithoutItsMarkerAndAnErrorWhenTheRequestFails) {
    // The fetch function below captures answer and asked by reference, so the test can change the
    // answer between two calls and see the request that was made.
    WebResponse answer;
    answer.Ok = true;
    answer.Body = "<html>no translation here</html>";
    WebRequest asked;
    WebPageTranslator translator(
        QStringLiteral("http://translate.example"),
        [&](const WebRequest& request) {
            asked = request;
            return answer;
        },
        ClientSettings::Keep);
    TranslationResult r =
        translator.Translate(QString(), QStringLiteral("zh-CN"), QStringLiteral("de"));
    EXPECT_TRUE(r.Ok());
    EXPECT_TRUE(r.Text.isEmpty());
    // Even an empty text is sent. The language codes go out as given, zh-CN and not zh, unlike
    // those for LibreTranslate.
    EXPECT_EQ(asked.Url.toString(),
              QStringLiteral("http://translate.example/translate_t?text=&sl=zh-CN&tl=de#"));
    EXPECT_EQ(asked.Settings, ClientSettings::Keep);

    // A fresh response replaces the Ok and the Body set above, so that only Error is filled in.
    answer = WebResponse();
    answer.Error = QStringLiteral("Connection refused");
    r = translator.Translate(QStringLiteral("好"), QStringLiteral("zh-CN"), QStringLiteral("de"));
    EXPECT_EQ(r.Error, QStringLiteral("Connection refused"));
}

} // namespace
