// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of one lookup: sources, requests made, translation, failures and the offline source.
#include "DictionaryLookup.h"
#include "CedictDictionary.h"
#include "CedictFixtureDictionary.h"
#include "CedictOffline.h"
#include "TextTranslator.h"
#include "ToolsTestSupport.h"

#include <gtest/gtest.h>

namespace {

QString DictBase() {
    return QStringLiteral("http://dict.example");
}
QString SearchBase() {
    return QStringLiteral("http://search.example");
}
QString PortalBase() {
    return QStringLiteral("http://portal.example");
}

// Gives all three web sources an address. The offline source is not a site: it depends on the
// dictionary pointer passed to DictionaryLookup.
LookupSites AllSites() {
    LookupSites sites;
    sites.SetAddress(WebEndpoint::DictSite, DictBase());
    sites.SetAddress(WebEndpoint::SearchDict, SearchBase());
    sites.SetAddress(WebEndpoint::PortalTranslator, PortalBase());
    return sites;
}

// A successful answer. Tests of a failing request build their own WebResponse and set Error
// instead of Ok.
WebResponse Page(const QByteArray& body) {
    WebResponse r;
    r.Ok = true;
    r.Status = 200;
    r.Body = body;
    return r;
}

WebResponse Fixture(const char* name) {
    return Page(FixtureBytes(QStringLiteral("lookup/") + QLatin1String(name)));
}

// Answers by host, and records every URL asked for.
struct FakeWeb {
    // The handlers are replaceable members, so a test can change one site's behaviour and leave
    // the others on their fixture pages.
    std::function<WebResponse(const WebRequest&)> dict = [](const WebRequest&) {
        return Fixture("dictsite_gbk.html");
    };
    std::function<WebResponse(const WebRequest&)> search = [](const WebRequest&) {
        return Fixture("searchdict.html");
    };
    std::function<WebResponse(const WebRequest&)> portal = [](const WebRequest&) {
        return Fixture("portal.html");
    };
    // Kept in the order asked and in percent-encoded form, so tests can compare the exact address,
    // including how a space or a Chinese character was encoded.
    QStringList asked;

    // The returned function holds a pointer to this FakeWeb, so the object must stay in place and
    // outlive any lookup that uses it; the tests declare it before the lookup. The handlers are
    // read at the time of a request, not when Fetch is called.
    WebFetch Fetch() {
        return [this](const WebRequest& request) {
            // Recorded before the handler runs, so a request that fails counts as well.
            asked.append(QString::fromUtf8(request.Url.toEncoded()));
            const QString host = request.Url.host();
            if (host == QLatin1String("dict.example"))
                return dict(request);
            if (host == QLatin1String("search.example"))
                return search(request);
            // Any host other than the two above gets the portal's answer, so a request to an
            // unexpected address does not fail here; it shows only in the recorded list.
            return portal(request);
        };
    }
    int Count(const QString& base) const {
        int n = 0;
        for (const QString& url : asked)
            n += url.startsWith(base) ? 1 : 0;
        return n;
    }
};

// Translates by marking the text, and records each call.
class FakeTranslator final : public TextTranslator {
public:
    TranslationResult Translate(const QString& text, const QString& source,
                                const QString& target) override {
        // The call is recorded before the error check, so failed attempts are counted too. The
        // offline test relies on this to show that a lookup stops after one failure.
        calls.append(text);
        // Overwritten by each call, so it tells the language pair of the last call only.
        languages = source + QLatin1Char('>') + target;
        if (!error.isEmpty())
            return TranslationResult{QString(), error};
        // The mark shows exactly which part of a line was sent: in "  [de]banker" the indent was
        // not, and in "yínháng: [de]bank" the pinyin was not.
        return TranslationResult{QStringLiteral("[") + target + QStringLiteral("]") + text, {}};
    }
    QStringList calls;
    QString languages;
    QString error;
};

// An example takes three lines: the numbered sentence, its translation indented by two spaces, and
// an empty line. Example k, counted from 0, therefore has its sentence at index 3k and its
// translation at 3k + 1, which is where indexes such as 1 and 4 in the tests below come from.
const QStringList GbkPageExamples = {
    QStringLiteral("1.我去银行取钱。"),
    QStringLiteral("  I go to the bank's counter."),
    QString(),
    QStringLiteral("2.这家银行又大又旧。"),
    QStringLiteral("  This bank is big  old."),
    QString(),
};

TEST(DictionaryLookup, DictSiteGivesDefinitionAndExamplesFromOnePage) {
    FakeWeb web;
    FakeTranslator translator;
    DictionaryLookup lookup(AllSites(), QStringLiteral("en"), web.Fetch(), &translator, nullptr);
    // The value before any definition has been found. It is state of the lookup object and carries
    // over from one lookup to the next.
    EXPECT_EQ(lookup.DefinitionLineIndex(), 100);

    const LookupResult r = lookup.Lookup(QStringLiteral("银行"), LookupSource::DictSite);
    EXPECT_EQ(r.Status, LookupResult::Outcome::Done);
    EXPECT_EQ(r.Definition, QStringLiteral("bank;banking;银行业"));
    EXPECT_EQ(r.ExampleLines, GbkPageExamples);
    // The same sentences as in the example lines, but without the number in front and without
    // translations.
    EXPECT_EQ(r.ExampleSentences, (QStringList{QStringLiteral("我去银行取钱。"),
                                               QStringLiteral("这家银行又大又旧。")}));
    EXPECT_EQ(lookup.DefinitionLineIndex(), 2);
    // One request serves both the definition and the examples. The word goes into the path as
    // percent-encoded UTF-8, three bytes for each of the two characters.
    EXPECT_EQ(web.asked, QStringList{QStringLiteral("http://dict.example/%E9%93%B6%E8%A1%8C")});
    EXPECT_TRUE(translator.calls.isEmpty()); // an English interface translates nothing
}

TEST(DictionaryLookup, OtherInterfacesTranslateEachEnglishTextOnce) {
    FakeWeb web;
    FakeTranslator translator;
    DictionaryLookup lookup(AllSites(), QStringLiteral("de"), web.Fetch(), &translator, nullptr);

    LookupResult r = lookup.Lookup(QStringLiteral("银行"), LookupSource::DictSite);
    EXPECT_EQ(r.Definition, QStringLiteral("[de]bank;banking;银行业"));
    // The mark comes after the two spaces, so the indent is not part of the text sent to the
    // translator.
    EXPECT_EQ(r.ExampleLines[1], QStringLiteral("  [de]I go to the bank's counter."));
    EXPECT_EQ(r.ExampleLines[4], QStringLiteral("  [de]This bank is big  old."));
    // One call for the definition and one for each of the two example translations. The Chinese
    // sentences and the empty lines are not sent.
    EXPECT_EQ(translator.calls.size(), 3);
    EXPECT_EQ(translator.languages, QStringLiteral("en>de"));

    // The search-engine dictionary's and the portal's translated definitions start with two
    // spaces; their examples come from the dictionary site.
    translator.calls.clear();
    // This reuses the lookup on purpose. The DictSite lookup above has moved the line index from
    // its initial 100 to the place of the definition, and the search for examples starts from
    // there.
    r = lookup.Lookup(QStringLiteral("银行"), LookupSource::SearchDict);
    EXPECT_EQ(r.Definition, QStringLiteral("  [de]bank; banking house"));
    // Two examples of three lines. They come from a second page, so the three calls counted next
    // are again one definition and two translations.
    EXPECT_EQ(r.ExampleLines.size(), 6);
    EXPECT_EQ(translator.calls.size(), 3);
    r = lookup.Lookup(QStringLiteral("银行"), LookupSource::PortalTranslator);
    EXPECT_EQ(r.Definition, QStringLiteral("  [de]bank"));
}

TEST(DictionaryLookup, ExamplesForOtherSourcesStartAfterTheLastDefinitionLine) {
    // The dictionary site's page: the definition on line 10, the examples list on line 50.
    QByteArray page;
    for (int i = 0; i < 60; ++i) {
        if (i == 10)
            page += "<div class=\"mut_jies\"><strong>bank</strong>\r\n";
        else if (i == 50)
            page += "<ol class=\"mut_ol\">\r\n<li><div>example</div>\r\n<div>translation</div>\r\n"
                    "</li>\r\n</ol></div>\r\n";
        else
            page += "<p>filler</p>\r\n";
    }
    FakeWeb web;
    // The handler refers to the local page, which must not go out of scope before the last lookup.
    web.dict = [&page](const WebRequest&) { return Page(page); };
    // With the code in upper case and no translator, the definitions below still come back as
    // plain English, without the two leading spaces of translated ones.
    DictionaryLookup lookup(AllSites(), QStringLiteral("EN"), web.Fetch(), nullptr, nullptr);

    // No dictionary-site definition seen yet: the search starts at line 101 and finds nothing.
    LookupResult r = lookup.Lookup(QStringLiteral("银行"), LookupSource::SearchDict);
    EXPECT_EQ(r.Definition, QStringLiteral("bank; banking house"));
    EXPECT_TRUE(r.ExampleLines.isEmpty());
    // The dictionary site is asked for examples even though the definition came from elsewhere;
    // finding none there is not a failure.
    EXPECT_EQ(web.Count(DictBase()), 1);

    // On its own page the dictionary site finds the list whatever the index was before, and the
    // lookup stores the new index, 10.
    EXPECT_EQ(lookup.Lookup(QStringLiteral("银行"), LookupSource::DictSite).ExampleLines.size(), 3);
    EXPECT_EQ(lookup.DefinitionLineIndex(), 10);
    r = lookup.Lookup(QStringLiteral("银行"), LookupSource::PortalTranslator);
    EXPECT_EQ(r.ExampleLines, (QStringList{QStringLiteral("1.example"),
                                           QStringLiteral("  translation"), QString()}));
}

TEST(DictionaryLookup, PortalIsAskedAgainWhileItsAnswerIsEmpty) {
    const struct {
        const char* langId;
        // How many portal answers in a row are empty before the real page is served. With 2, the
        // third request succeeds; with 50, the lookup gives up after ten requests and leaves the
        // definition empty.
        int emptyAnswers;
        int portalRequests;
        const char* definition;
    } cases[] = {
        {"en", 0, 1, "bank"},
        {"en", 2, 3, "bank"},
        {"en", 50, 10, ""},
        {"ru", 50, 1, "  "}, // translated results start with two spaces: never empty
    };
    for (const auto& c : cases) {
        FakeWeb web;
        int answered = 0;
        web.portal = [&](const WebRequest&) {
            // The count goes up after the comparison: for 2, the answers numbered 0 and 1 are
            // empty and number 2 is the fixture page.
            return answered++ < c.emptyAnswers ? Page("<div id=\"result\"></div>")
                                               : Fixture("portal.html");
        };
        FakeTranslator translator;
        DictionaryLookup lookup(AllSites(), QLatin1String(c.langId), web.Fetch(), &translator,
                                nullptr);
        const LookupResult r =
            lookup.Lookup(QStringLiteral("银行"), LookupSource::PortalTranslator);
        EXPECT_EQ(web.Count(PortalBase()), c.portalRequests) << c.emptyAnswers;
        EXPECT_EQ(r.Definition, QLatin1String(c.definition)) << c.emptyAnswers;
        // The examples are still fetched from the dictionary site after the portal has been given
        // up, so that request comes last in every case.
        EXPECT_EQ(web.asked.last().left(DictBase().size()), DictBase());
        // This also depends on the lookup being new in each round: its line index is still 100, so
        // no examples are found on the dictionary site's page, and in the "ru" case there are no
        // example translations to send.
        EXPECT_TRUE(translator.calls.isEmpty()); // an empty definition is not sent
    }
}

TEST(DictionaryLookup, AFailedRequestEndsTheLookupWhereItFailed) {
    FakeWeb web;
    web.dict = [](const WebRequest&) {
        WebResponse r;
        // Only Error is filled in; Ok keeps its default, unlike in Page.
        r.Error = QStringLiteral("Connection refused");
        return r;
    };
    DictionaryLookup lookup(AllSites(), QStringLiteral("en"), web.Fetch(), nullptr, nullptr);
    // The search page is answered first and gives the definition. The request for examples then
    // fails, which makes the whole result Failed but does not clear the definition.
    LookupResult r = lookup.Lookup(QStringLiteral("银行"), LookupSource::SearchDict);
    EXPECT_EQ(r.Status, LookupResult::Outcome::Failed);
    EXPECT_EQ(r.Error, QStringLiteral("Connection refused"));
    EXPECT_EQ(r.Definition, QStringLiteral("bank; banking house")); // shown before the failure

    // A failed translation ends it too, before anything further is asked.
    FakeWeb web2;
    FakeTranslator translator;
    translator.error = QStringLiteral("Too many requests");
    DictionaryLookup translated(AllSites(), QStringLiteral("fr"), web2.Fetch(), &translator,
                                nullptr);
    r = translated.Lookup(QStringLiteral("银行"), LookupSource::SearchDict);
    EXPECT_EQ(r.Status, LookupResult::Outcome::Failed);
    EXPECT_EQ(r.Error, QStringLiteral("Too many requests"));
    // The one request is for the search page. The dictionary site is not asked for examples once
    // the definition could not be translated.
    EXPECT_EQ(web2.asked.size(), 1);
}

TEST(DictionaryLookup, SendsNothingWithoutAWordOrAnAddress) {
    FakeWeb web;
    // The dictionary site is left without an address, so that it can be tested both as the chosen
    // source and as the missing source of examples.
    LookupSites sites;
    sites.SetAddress(WebEndpoint::SearchDict, SearchBase());
    // An address that is not a web address counts as not set up, and the error text quotes it so
    // that the user can see which setting is meant.
    sites.SetAddress(WebEndpoint::PortalTranslator, QStringLiteral("file:///etc/passwd"));
    DictionaryLookup lookup(sites, QStringLiteral("en"), web.Fetch(), nullptr, nullptr);

    // A word made of blanks only is turned down before any request is made.
    EXPECT_EQ(lookup.Lookup(QStringLiteral(" \t"), LookupSource::SearchDict).Status,
              LookupResult::Outcome::EmptyWord);
    EXPECT_EQ(lookup.Lookup(QStringLiteral("银行"), LookupSource::DictSite).Status,
              LookupResult::Outcome::NotSetUp);
    const LookupResult bad = lookup.Lookup(QStringLiteral("银行"), LookupSource::PortalTranslator);
    EXPECT_EQ(bad.Status, LookupResult::Outcome::NotSetUp);
    EXPECT_TRUE(bad.Error.contains(QStringLiteral("file:///etc/passwd")));
    // The offline source needs the dictionary pointer, which is null here.
    EXPECT_EQ(lookup.Lookup(QStringLiteral("银行"), LookupSource::Offline).Status,
              LookupResult::Outcome::NotSetUp);
    EXPECT_TRUE(web.asked.isEmpty());

    // Without the dictionary site a source still gives its definition, without examples.
    const LookupResult r = lookup.Lookup(QStringLiteral(" 好 "), LookupSource::SearchDict);
    EXPECT_EQ(r.Status, LookupResult::Outcome::Done);
    // The blanks around the word are sent as they are, each as "+", giving "q=+%E5%A5%BD+"; the
    // offline source, by contrast, removes them. The bar between the two languages is encoded as
    // %7C. One entry in the list means that no examples were asked for.
    EXPECT_EQ(web.asked,
              QStringList{SearchBase() + QStringLiteral("/dictionary?langpair=zh-CN%7Cen"
                                                        "&q=+%E5%A5%BD+&hl=zh-CN&aq=f")});
}

TEST(DictionaryLookup, DefaultSourceIsTheFirstThatIsSetUp) {
    CedictFixtureDictionary dictionary(FixtureBytes(QStringLiteral("cedict_small.u8")));
    LookupSites sites;
    // The empty fetch function is enough, because nothing is looked up in this test. A web source
    // that has an address goes before the offline dictionary, which is chosen here because no site
    // is set up.
    EXPECT_EQ(DictionaryLookup(sites, {}, {}, nullptr, &dictionary).DefaultSource(),
              LookupSource::Offline);
    sites.SetAddress(WebEndpoint::PortalTranslator, PortalBase());
    EXPECT_EQ(DictionaryLookup(sites, {}, {}, nullptr, &dictionary).DefaultSource(),
              LookupSource::PortalTranslator);
    const DictionaryLookup all(AllSites(), {}, {}, nullptr, &dictionary);
    // With every source set up, the dictionary site comes first.
    EXPECT_EQ(all.DefaultSource(), LookupSource::DictSite);
    EXPECT_EQ(all.SourceName(LookupSource::Offline), QStringLiteral("CC-CEDICT (offline)"));
}

TEST(DictionaryLookup, AWaitingLookupIsNotEnteredAgain) {
    FakeWeb web;
    // The handler has to be in place before the lookup is made, so it reaches the lookup through
    // this pointer, which is set just before the first call.
    DictionaryLookup* self = nullptr;
    LookupResult inner;
    web.dict = [&](const WebRequest&) {
        // Runs while the outer lookup is still inside its fetch. If the inner call were let
        // through, it would fetch again, enter this handler again and so recurse without end.
        inner = self->Lookup(QStringLiteral("好"), LookupSource::DictSite); // a click meanwhile
        return Fixture("dictsite_gbk.html");
    };
    DictionaryLookup lookup(AllSites(), QStringLiteral("en"), web.Fetch(), nullptr, nullptr);
    self = &lookup;
    EXPECT_EQ(lookup.Lookup(QStringLiteral("银行"), LookupSource::DictSite).Status,
              LookupResult::Outcome::Done);
    EXPECT_EQ(inner.Status, LookupResult::Outcome::Busy);
    // The busy state ends with the outer lookup, so the next one can run.
    EXPECT_FALSE(lookup.Busy());
}

TEST(DictionaryLookup, NotFoundTextsFillOnlyEmptyBoxes) {
    LookupResult r;
    // Two spaces are what an empty translated definition looks like, so blanks must count as
    // empty. In the same way, a list holding one empty line counts as having no examples.
    r.Definition = QStringLiteral("  ");
    r.ExampleLines = QStringList{QString()};
    r.ShowNotFound(QStringLiteral("No definition"), QStringLiteral("No examples"));
    EXPECT_EQ(r.Definition, QStringLiteral("No definition"));
    EXPECT_EQ(r.ExampleLines, QStringList{QStringLiteral("No examples")});
    EXPECT_TRUE(r.ExampleSentences.isEmpty()); // so Speak reads nothing

    r.Definition = QStringLiteral("bank");
    r.ExampleLines = QStringList{QStringLiteral("1.x")};
    r.ShowNotFound(QStringLiteral("No definition"), QStringLiteral("No examples"));
    EXPECT_EQ(r.Definition, QStringLiteral("bank"));
}

// Shared setup for the offline source: one lookup for an English interface and one for a German
// one, both without any web address. The order of the members matters: the dictionary, the web and
// the translator are built first and destroyed last, because the lookups keep using them.
class OfflineLookup : public ::testing::Test {
protected:
    // The text is a pattern: "%s" is replaced by the measure words, giving "measure word: 家, 个".
    // Both lookups need it before their first use.
    OfflineLookup() {
        for (DictionaryLookup* l : {&lookup, &translated})
            l->SetMeasureWordText(QStringLiteral("measure word: %s"));
    }
    // The second file holds the HSK levels, which decide the order of readings and examples.
    CedictFixtureDictionary dictionary{FixtureBytes(QStringLiteral("cedict_small.u8")),
                                       QStringLiteral(LINGTIDE_FIXTURE_DIR "/hsk-levels.tsv")};
    FakeWeb web;
    FakeTranslator translator;
    DictionaryLookup lookup{LookupSites(), QStringLiteral("en"), web.Fetch(), &translator,
                            &dictionary};
    DictionaryLookup translated{LookupSites(), QStringLiteral("de"), web.Fetch(), &translator,
                                &dictionary};
};

TEST_F(OfflineLookup, AnswersFromTheDictionaryWithoutTheNetwork) {
    // Blanks inside the word are dropped as well, so this finds 银行.
    const LookupResult r = lookup.Lookup(QStringLiteral(" 银 行 "), LookupSource::Offline);
    EXPECT_EQ(r.Status, LookupResult::Outcome::Done);
    EXPECT_EQ(r.Definition, QStringLiteral("yínháng: bank; measure word: 家, 个"));
    // An offline example has the same three lines as a web one, with the pinyin added after the
    // word.
    EXPECT_EQ(r.ExampleLines.mid(0, 3), (QStringList{QStringLiteral("1.银行家 yínhángjiā"),
                                                     QStringLiteral("  banker"), QString()}));
    // Common words first, shorter first; the bank names last.
    EXPECT_EQ(
        r.ExampleSentences,
        (QStringList{QStringLiteral("银行家"), QStringLiteral("银行卡"), QStringLiteral("投资银行"),
                     QStringLiteral("中国银行"), QStringLiteral("工商银行")}));
    EXPECT_TRUE(web.asked.isEmpty());
    EXPECT_TRUE(translator.calls.isEmpty());
}

// Readings the HSK lists teach come first, by level; meanings are cleaned for a learner.
TEST_F(OfflineLookup, ReadingsInTheLearnersOrderWithCleanedMeanings) {
    // An expected definition has one line per reading, written as the pinyin, a colon and the
    // meanings joined by semicolons.
    const struct {
        const char* word;
        const char* definition;
    } cases[] = {
        // 說 and its variant 説 share one reading; the variant note goes, as do meanings past
        // about 80 characters.
        {"说", "shuō: to speak; to talk; to say; to explain; to comment; to scold; to tell off\n"
               "shuì: to persuade"},
        // xíng (level 1) before háng (level 3); the reading only used in another word last.
        {"行", "xíng: (bound form) to walk; to go; to travel; (literary) trip; journey; visit\n"
               "háng: (bound form) row; line; (bound form) line of business; trade; profession\n"
               "héng: used in 道行"},
        // A variant entry merged into the reading; "used in" stays where it is all there is.
        {"个", "gè: individual; this; that; size; classifier for people or objects in general\n"
               "gě: used in 自个儿"},
        // An entry that is only a variant takes the meanings of the word it points at.
        {"桔", "jú: mandarin orange (Citrus reticulata); tangerine"},
        // Cross references as the plain word, bracketed readings gone, classifiers apart.
        {"了", "le: (completed action marker)\nliǎo: to finish\nliào: unofficial variant of 瞭"},
        {"发", "fā: to send out; to show (one's feeling); to issue; to develop\nfà: hair"},
        {"城", "chéng: city walls; city; town; measure word: 座, 道, 个"},
        {"长城", "chángchéng: the Great Wall"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lookup.Lookup(QString::fromUtf8(c.word), LookupSource::Offline).Definition,
                  QString::fromUtf8(c.definition))
            << c.word;
    }
}

TEST_F(OfflineLookup, ExamplesByHskLevelThenFrequencyThenLength) {
    LookupResult r = lookup.Lookup(QStringLiteral("行"), LookupSource::Offline);
    // 银行, 进行 and 旅行 share level 2 of HSK 3.0; 银行 is also in HSK 2.0, and 进行 is the
    // more frequent of the other two; then 行人 (level 5); then the words no list holds,
    // shorter first; the bank names would come last and are left out of the ten.
    EXPECT_EQ(r.ExampleSentences,
              (QStringList{QStringLiteral("银行"), QStringLiteral("进行"), QStringLiteral("旅行"),
                           QStringLiteral("行人"), QStringLiteral("行李"), QStringLiteral("流行"),
                           QStringLiteral("行动"), QStringLiteral("银行家"),
                           QStringLiteral("银行卡"), QStringLiteral("自行车")}));
    // By the three-line layout, index 6 is the head of the third example and 7 its meanings; index
    // 4 below holds the meanings of the second example, 进行.
    EXPECT_EQ(r.ExampleLines[6], QStringLiteral("3.旅行 lǚxíng"));
    EXPECT_EQ(r.ExampleLines[7], QStringLiteral("  to travel; journey; trip")); // no CL: note
    // Long meanings are kept whole, to about 80 characters.
    EXPECT_EQ(r.ExampleLines[4], QStringLiteral("  (of a process etc) to proceed; to be in "
                                                "progress; to be underway"));
    r = lookup.Lookup(QStringLiteral("好"), LookupSource::Offline);
    EXPECT_EQ(r.ExampleSentences, (QStringList{QStringLiteral("你好"), QStringLiteral("好人")}));
}

// Among the words no HSK list holds, the more common by corpus frequency comes first; the
// length only orders words equally common, or not counted.
TEST_F(OfflineLookup, UnlistedExamplesByCorpusRankBeforeLength) {
    class Ranked final : public OfflineDictionary {
    public:
        // Keeps a reference, so the wrapped dictionary must outlive this object; here it is a
        // member of the fixture.
        explicit Ranked(const OfflineDictionary& d) : d_(d) {}
        QList<Reading> Readings(const QString& w) const override { return d_.Readings(w); }
        QList<Word> WordsContaining(const QString& t, int limit) const override {
            return d_.WordsContaining(t, limit);
        }
        // Passing on the real levels keeps the HSK words in front: 银行 has no rank in the table
        // below, yet it still comes before 自行车, which has rank 50.
        const WordLevels& Levels() const override { return d_.Levels(); }
        // A smaller rank means a more common word. A word missing from the table gets 0, which
        // means not counted rather than most common: 银行家 and 银行卡 come after 流行 with its rank of
        // 9000. The rank also goes before length, so the three-character 自行车 (50) comes before 行动
        // (100).
        int CorpusRank(const QString& word) const override {
            static const QHash<QString, int> ranks{{QStringLiteral("自行车"), 50},
                                                   {QStringLiteral("行动"), 100},
                                                   {QStringLiteral("行李"), 8000},
                                                   {QStringLiteral("流行"), 9000}};
            return ranks.value(word);
        }

    private:
        const OfflineDictionary& d_;
    } ranked(dictionary);
    DictionaryLookup rankedLookup(LookupSites(), QStringLiteral("en"), web.Fetch(), nullptr,
                                  &ranked);
    const LookupResult r = rankedLookup.Lookup(QStringLiteral("行"), LookupSource::Offline);
    EXPECT_EQ(r.ExampleSentences.mid(0, 10),
              (QStringList{QStringLiteral("银行"), QStringLiteral("进行"), QStringLiteral("旅行"),
                           QStringLiteral("行人"), QStringLiteral("自行车"), QStringLiteral("行动"),
                           QStringLiteral("行李"), QStringLiteral("流行"), QStringLiteral("银行家"),
                           QStringLiteral("银行卡")}));
}

TEST_F(OfflineLookup, ShowsAtMostTenExamples) {
    class ManyWords final : public OfflineDictionary {
    public:
        // The word itself has no entry, which does not keep the lookup from giving examples.
        QList<Reading> Readings(const QString&) const override { return {}; }
        QList<Word> WordsContaining(const QString& text, int limit) const override {
            QList<Word> words;
            // Dividing by two names each word twice: 好0, 好0, 好1, 好1 and so on, up to 20 different
            // words. 好9 first appears as entry 19, so the lookup has to ask for more entries than
            // the ten it shows, or the repeats would leave it short.
            for (int i = 0; i < std::min(limit, 40); ++i)
                words.append(Word{text + QString::number(i / 2), {QStringLiteral("a1"), {}}});
            return words;
        }
    } many;
    DictionaryLookup manyLookup(LookupSites(), QStringLiteral("en"), web.Fetch(), nullptr, &many);
    const LookupResult r = manyLookup.Lookup(QStringLiteral("好"), LookupSource::Offline);
    EXPECT_EQ(r.ExampleSentences.size(), 10);
    EXPECT_EQ(r.ExampleSentences.last(), QStringLiteral("好9")); // repeated entries count once
    // The tenth example starts at index 3 × 9 = 27. The pinyin is written "a1" in the dictionary
    // and shown with a tone mark.
    EXPECT_EQ(r.ExampleLines[27], QStringLiteral("10.好9 ā"));
}

TEST_F(OfflineLookup, TranslatesMeaningsButNotTheMeasureWordNote) {
    LookupResult r = translated.Lookup(QStringLiteral("银行"), LookupSource::Offline);
    // Only the meanings go to the translator; the pinyin and the measure word note are put around
    // the translated text.
    EXPECT_EQ(r.Definition, QStringLiteral("yínháng: [de]bank; measure word: 家, 个"));
    EXPECT_EQ(r.ExampleLines[1], QStringLiteral("  [de]banker"));

    // Cleared so that the count below covers the failing lookup alone.
    translator.calls.clear();
    translator.error = QStringLiteral("Host not found");
    r = translated.Lookup(QStringLiteral("银行"), LookupSource::Offline);
    // Unlike a web source, the offline one already has its answer when the translation fails. The
    // result is therefore Done, with the English meanings kept and the reason in Error.
    EXPECT_EQ(r.Status, LookupResult::Outcome::Done);
    EXPECT_EQ(r.Error, QStringLiteral("Host not found"));
    EXPECT_EQ(r.Definition, QStringLiteral("yínháng: bank; measure word: 家, 个"));
    EXPECT_EQ(r.ExampleLines[1], QStringLiteral("  banker"));
    EXPECT_EQ(translator.calls.size(), 1); // no further attempt after the first failure

    // Without a translator the English stays, without an error.
    DictionaryLookup untranslated(LookupSites(), QStringLiteral("de"), web.Fetch(), nullptr,
                                  &dictionary);
    r = untranslated.Lookup(QStringLiteral("银行"), LookupSource::Offline);
    EXPECT_TRUE(r.Error.isEmpty());
    EXPECT_EQ(r.ExampleLines[1], QStringLiteral("  banker"));
}

// Typed pinyin offers the words it reads as: the ones the lists teach first.
TEST_F(OfflineLookup, PinyinOffersTheWordsItReadsAs) {
    // The expected words are in the order offered. Without tones any tone matches; a tone mark or
    // number narrows the choice, so "xue4" leaves only 血洗. The last syllable may be unfinished, as
    // in "yinh", and text that is not pinyin offers nothing.
    const struct {
        const char* typed;
        QStringList words;
    } cases[] = {
        // Read exactly so first (血洗 xuè xǐ), then what only starts so (学校 xué xiào).
        {"xuexi", {QStringLiteral("学习"), QStringLiteral("血洗"), QStringLiteral("学校")}},
        {"xué xí", {QStringLiteral("学习")}},
        {"xue2xi2", {QStringLiteral("学习")}},
        {"xue", {QStringLiteral("学习"), QStringLiteral("学校"), QStringLiteral("血洗")}},
        {"xue4", {QStringLiteral("血洗")}},
        {"yinh", {QStringLiteral("银行"), QStringLiteral("银行家"), QStringLiteral("银行卡")}},
        {"银行", {}},
    };
    for (const auto& c : cases) {
        QStringList words;
        for (const OfflineExample& e :
             OfflineWordsReadAs(dictionary, QString::fromUtf8(c.typed), 10))
            words.append(e.Word);
        EXPECT_EQ(words, c.words) << c.typed;
    }
    // The limit cuts the list: without it, "xue" offers three words.
    EXPECT_EQ(OfflineWordsReadAs(dictionary, QStringLiteral("xue"), 2).size(), 2);
    // A word is offered once, in the reading the lists teach, though the dictionary names
    // another reading first.
    const QList<OfflineExample> ma = OfflineWordsReadAs(dictionary, QStringLiteral("ma"), 10);
    // Stops the test here if the list is empty, because the next lines read its first entry.
    ASSERT_EQ(ma.size(), 1);
    EXPECT_EQ(ma[0].Pinyin, QStringLiteral("ma"));
    EXPECT_EQ(ma[0].Meanings, QStringLiteral("(question particle for \"yes-no\" questions)"));
}

// The program's shared dictionary gives the same answers as the test's reading of the file.
TEST_F(OfflineLookup, TheSharedDictionaryAnswersAlike) {
    const std::shared_ptr<CedictDictionary> shared =
        CedictDictionary::Shared(QStringLiteral(LINGTIDE_FIXTURE_DIR "/cedict_small.u8"));
    // It reads the level table beside the dictionary's file.
    const CedictOffline offline(shared);
    // With nothing loaded, the comparisons below would say little about the two dictionaries.
    ASSERT_TRUE(offline.IsAvailable());
    DictionaryLookup fromFixture(LookupSites(), QStringLiteral("en"), web.Fetch(), nullptr,
                                 &dictionary);
    DictionaryLookup fromShared(LookupSites(), QStringLiteral("en"), web.Fetch(), nullptr,
                                &offline);
    // The last word is not in the dictionary, so the results for an unknown word are compared too.
    for (const char* word : {"银行", "说", "行", "好", "个", "桔", "没有这个词"}) {
        const QString text = QString::fromUtf8(word);
        const LookupResult expected = fromFixture.Lookup(text, LookupSource::Offline);
        const LookupResult got = fromShared.Lookup(text, LookupSource::Offline);
        EXPECT_EQ(got.Definition, expected.Definition) << word;
        EXPECT_EQ(got.ExampleLines, expected.ExampleLines) << word;
        EXPECT_EQ(got.ExampleSentences, expected.ExampleSentences) << word;
    }
    // The shared dictionary also finds the words that contain a traditional form.
    const LookupResult traditional =
        fromShared.Lookup(QStringLiteral("銀行"), LookupSource::Offline);
    EXPECT_TRUE(traditional.Definition.startsWith(QStringLiteral("yínháng: bank")));
    // The search is by the traditional form, but the examples are shown in simplified characters.
    EXPECT_EQ(traditional.ExampleSentences.first(), QStringLiteral("银行家"));
    // The lists are compared in order, so both dictionaries must also rank the words alike.
    for (const char* typed : {"xue", "yinh", "hao"}) {
        QStringList expected, got;
        for (const OfflineExample& e : OfflineWordsReadAs(dictionary, QLatin1String(typed), 10))
            expected.append(e.Word);
        for (const OfflineExample& e : OfflineWordsReadAs(offline, QLatin1String(typed), 10))
            got.append(e.Word);
        EXPECT_EQ(got, expected) << typed;
    }
    // A null dictionary is accepted and reported as not available.
    EXPECT_FALSE(CedictOffline(nullptr).IsAvailable());
}

// The whole road over HTTP: the dictionary site and the web translator served by a server in
// the test, which sees the requests as they are sent.
TEST(DictionaryLookupOverHttp, SendsOneTranslatorRequestPerTranslatedText) {
    // One server plays both parts: paths under "/dict/" get the dictionary page, and any other
    // path gets the translator's page. Its request list therefore shows the order of all the
    // traffic.
    TestHttpServer server([](const TestHttpServer::Request& request) {
        return TestHttpServer::Answer(
            200,
            FixtureBytes(request.Target.startsWith("/dict/")
                             ? QStringLiteral("lookup/dictsite_gbk.html")
                             : QStringLiteral("lookup/webtranslator.html")),
            "Content-Type: text/html\r\n");
    });
    HttpWebFetch fetch;
    LookupSites sites;
    sites.SetAddress(WebEndpoint::DictSite, server.Base() + QStringLiteral("/dict"));
    for (const char* langId : {"en", "de"}) {
        // Each language starts with an empty list, so that index 0 is its dictionary page request.
        server.Requests.clear();
        WebPageTranslator translator(server.Base(), fetch.Function(), ClientSettings::LookupSource);
        DictionaryLookup lookup(sites, QLatin1String(langId), fetch.Function(), &translator,
                                nullptr);
        const LookupResult r = lookup.Lookup(QStringLiteral("好"), LookupSource::DictSite);
        ASSERT_EQ(r.Status, LookupResult::Outcome::Done) << r.Error.toStdString();
        ASSERT_FALSE(server.Requests.isEmpty());
        EXPECT_EQ(server.Requests[0].Target, "/dict/%E5%A5%BD");
        EXPECT_EQ(server.Requests[0].Headers.value("user-agent"),
                  "MSIE 7.0; Windows NT 5.1; .NET CLR 2.0.50727");
        EXPECT_EQ(server.Requests[0].Headers.value("accept"), "text/html, */*");
        if (QLatin1String(langId) == QLatin1String("en")) {
            EXPECT_EQ(server.Requests.size(), 1);
            EXPECT_EQ(r.Definition, QStringLiteral("bank;banking;银行业"));
            continue;
        }
        // One dictionary page, one definition and two example translations, in that order.
        ASSERT_EQ(server.Requests.size(), 4);
        EXPECT_EQ(server.Requests[1].Target,
                  "/translate_t?text=bank%3Bbanking%3B%E9%93%B6%E8%A1%8C%E4%B8%9A&sl=en&tl=de");
        // The example is sent with its HTML entity still encoded: decoded from the address, the
        // text reads "bank&amp;#39;s counter."
        EXPECT_EQ(server.Requests[2].Target,
                  "/translate_t?text=I+go+to+the+bank%26amp%3B%2339%3Bs+counter.&sl=en&tl=de");
        // The definition shows the entity as the translator's page gave it, while in the example
        // line below it has become an apostrophe.
        EXPECT_EQ(r.Definition, QStringLiteral("die Bank&amp;#39;s Konto"));
        EXPECT_EQ(r.ExampleLines[1], QStringLiteral("  die Bank's Konto"));
    }
}

} // namespace
