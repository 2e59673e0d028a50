// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the lookup's query encoding, requests, endpoint settings and page reading.
#include "LookupRequests.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "ToolsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Has a port and a path of its own, so the request tests also show that neither is lost when a
// path is appended.
const QString Base = QStringLiteral("http://dict.example:8080/base");

// Works on the UTF-8 bytes, not on characters: é is one character but two bytes, C3 A9, and gives
// %C3%A9. Each blank becomes "+", two blanks "++", so a real plus sign must become %2B to stay
// distinct.
TEST(QueryEncode, EncodesUtf8BytesExactly) {
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"好", "%E5%A5%BD"},
        {"银行 bank", "%E9%93%B6%E8%A1%8C+bank"},
        {"AZaz09", "AZaz09"},
        {"*@._-$!'()", "*@._-$!'()"},
        {"a  b", "a++b"},
        {"/+&=#%?~", "%2F%2B%26%3D%23%25%3F%7E"},
        {"\t\r\n\x7F", "%09%0D%0A%7F"},
        {"é", "%C3%A9"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QueryEncode(QString::fromUtf8(c.text)), QByteArray(c.encoded)) << c.text;
}

TEST(LookupRequests, BuildTheFourPathsAfterTheBaseAddress) {
    const QString word = QStringLiteral("好 人");
    const struct {
        WebRequest request;
        // What has to follow the base address, down to the order of the query keys.
        const char* target;
    } cases[] = {
        {DictSiteRequest(Base, word), "/%E5%A5%BD+%E4%BA%BA"},
        {SearchDictRequest(Base, word),
         "/dictionary?langpair=zh-CN%7Cen&q=%E5%A5%BD+%E4%BA%BA&hl=zh-CN&aq=f"},
        {PortalTranslatorRequest(Base, word),
         "/translate_txt?ei=UTF-8&fr=&lp=zh_en&trtext=%E5%A5%BD+%E4%BA%BA"},
        {WebTranslatorRequest(Base, QStringLiteral("a&b"), QStringLiteral("zh-CN"),
                              QStringLiteral("de"), ClientSettings::Keep),
         "/translate_t?text=a%26b&sl=zh-CN&tl=de#"},
    };
    for (const auto& c : cases) {
        // Compares the bytes of the target, so a change of the escaping shows up here even if it
        // means the same address.
        EXPECT_EQ(RequestTarget(Base, c.request), QByteArray(c.target));
        EXPECT_EQ(c.request.Method, "GET");
        EXPECT_EQ(c.request.Header("user-agent"), "MSIE 7.0; Windows NT 5.1; .NET CLR 2.0.50727");
        EXPECT_EQ(c.request.Header("Accept"), "text/html, */*");
    }
    // The indexes follow the order of the table above; a row added in front of these would shift
    // them.
    EXPECT_EQ(cases[0].request.Settings, ClientSettings::LookupSource);
    EXPECT_EQ(cases[2].request.Settings, ClientSettings::LookupSource);
    // The web translator takes its settings from the caller, here Keep, while the two checked
    // above set LookupSource themselves.
    EXPECT_EQ(cases[3].request.Settings, ClientSettings::Keep);
    // A damaged language code cannot add query keys.
    EXPECT_EQ(
        RequestTarget(Base, WebTranslatorRequest(Base, QString(), QStringLiteral("zh-CN"),
                                                 QStringLiteral("de&x=1"), ClientSettings::Keep)),
        "/translate_t?text=&sl=zh-CN&tl=de%26x%3D1#");
}

TEST(LookupRequests, ReachTheServerByteForByte) {
    // An empty answer with status 200 is enough, since only what arrives at the server is checked.
    TestHttpServer server(
        [](const TestHttpServer::Request&) { return TestHttpServer::Answer(200, ""); });
    HttpWebFetch fetch;
    const QString base = server.Base() + QStringLiteral("/prefix");
    EXPECT_TRUE(fetch(DictSiteRequest(base, QStringLiteral("好"))).Ok);
    // The apostrophe, brackets and asterisk must arrive unescaped, just as QueryEncode leaves
    // them, with nothing encoded again on the way.
    EXPECT_TRUE(
        fetch(WebTranslatorRequest(base, QStringLiteral("it's (1)*"), QStringLiteral("zh-CN"),
                                   QStringLiteral("de"), ClientSettings::Keep))
            .Ok);
    // The requests are read by index below, so their number has to be right first.
    ASSERT_EQ(server.Requests.size(), 2);
    EXPECT_EQ(server.Requests[0].Target, "/prefix/%E5%A5%BD");
    EXPECT_EQ(server.Requests[0].Headers.value("user-agent"),
              "MSIE 7.0; Windows NT 5.1; .NET CLR 2.0.50727");
    EXPECT_EQ(server.Requests[0].Headers.value("accept"), "text/html, */*");
    // The closing "#" is a fragment: it never leaves the program.
    EXPECT_EQ(server.Requests[1].Target, "/prefix/translate_t?text=it's+(1)*&sl=zh-CN&tl=de");
}

TEST(LookupSites, AcceptOnlyWebAddresses) {
    const struct {
        const char* address;
        // What is kept of a valid address: blanks around it and all slashes at its end are gone,
        // so "/cn//" becomes "/cn" and a path can be appended directly.
        const char* base; // empty: not set up
        // Tells a refused address from an empty one. Neither is set up, but only the refused one
        // has something to report. An address with a query is refused as well: a path appended to
        // it would land inside the query.
        bool problem;
    } cases[] = {
        {"", "", false},
        {"   ", "", false},
        {" http://dict.example/ ", "http://dict.example", false},
        {"https://dict.example:8443/cn//", "https://dict.example:8443/cn", false},
        {"ftp://dict.example", "", true},
        {"file:///etc/passwd", "", true},
        {"dict.example", "", true},
        {"http://dict.example/?q=1", "", true},
    };
    for (const auto& c : cases) {
        LookupSites sites;
        // One endpoint stands for the check here; a new LookupSites for each case keeps an earlier
        // address from showing through.
        sites.SetAddress(WebEndpoint::SearchDict, QString::fromUtf8(c.address));
        EXPECT_EQ(sites.Base(WebEndpoint::SearchDict), QString::fromUtf8(c.base)) << c.address;
        EXPECT_EQ(sites.IsSetUp(WebEndpoint::SearchDict), *c.base != 0) << c.address;
        EXPECT_EQ(sites.Problem(WebEndpoint::SearchDict).isEmpty(), !c.problem) << c.address;
    }
}

TEST(LookupSites, ReadAddressesAndNamesFromTheSettings) {
    TestProgramFolder folder;
    // Covers one site with a name, one left empty, one with a scheme that is not allowed, and one
    // valid address after it.
    folder.Write(QStringLiteral("data/config.ini"),
                 "[Lookup]\r\nDictSite=http://dict.example/\r\nDictSiteName=Dict\r\n"
                 "SearchDict=\r\nPortalTranslator=gopher://portal\r\n"
                 "WebTranslator=https://translate.example\r\n");
    ProgramContext context(folder.Path());
    context.OpenConfigFile();
    const LookupSites sites = LookupSites::Read(context);
    EXPECT_EQ(sites.Base(WebEndpoint::DictSite), QStringLiteral("http://dict.example"));
    EXPECT_EQ(sites.Name(WebEndpoint::DictSite), QStringLiteral("Dict"));
    EXPECT_FALSE(sites.IsSetUp(WebEndpoint::SearchDict));
    // The file sets no name for this site, so a built-in one is used, although the site has no
    // address.
    EXPECT_EQ(sites.Name(WebEndpoint::SearchDict), QStringLiteral("Search dictionary"));
    EXPECT_FALSE(sites.IsSetUp(WebEndpoint::PortalTranslator));
    EXPECT_FALSE(sites.Problem(WebEndpoint::PortalTranslator).isEmpty());
    // The refused portal address before it does not stop the remaining settings from being read.
    EXPECT_EQ(sites.Base(WebEndpoint::WebTranslator), QStringLiteral("https://translate.example"));
}

TEST(PageReading, DecodesTheDictionarySiteAsGbkAndTheOthersAsUtf8) {
    const QByteArray gbk = FixtureBytes(QStringLiteral("lookup/dictsite_gbk.html"));
    EXPECT_TRUE(DecodePage(gbk, WebEndpoint::DictSite).contains(QStringLiteral("我去银行取钱。")));
    // The same bytes read as UTF-8 do not give the word: 银行 is D2 F8 D0 D0 in GBK but E9 93 B6 E8
    // A1 8C in UTF-8. This shows that the endpoint, not the content, decides the decoding.
    EXPECT_FALSE(DecodePage(gbk, WebEndpoint::SearchDict).contains(QStringLiteral("银行")));
    const QByteArray utf8 = QStringLiteral("银行").toUtf8();
    EXPECT_EQ(DecodePage(utf8, WebEndpoint::WebTranslator), QStringLiteral("银行"));
}

} // namespace
