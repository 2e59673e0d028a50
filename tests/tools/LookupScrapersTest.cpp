// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the scrapers on fixture pages, one page per marker rule, and of the clean-ups.
#include "LookupScrapers.h"
#include "LookupRequests.h"
#include "TextTools.h"
#include "ToolsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Takes the same route for each fixture: raw bytes, decoding by endpoint, then splitting into
// lines. The endpoint has to match the page, as DecodePage gets nothing else to choose the
// encoding by. Marker positions in these tests are indexes into the list returned here.
QStringList Page(const char* name, WebEndpoint endpoint) {
    return SplitLines(
        DecodePage(FixtureBytes(QStringLiteral("lookup/") + QLatin1String(name)), endpoint));
}

// Each argument becomes one line, read as UTF-8, so the first has index 0.
QStringList Lines(std::initializer_list<const char*> lines) {
    QStringList out;
    for (const char* line : lines)
        out.append(QString::fromUtf8(line));
    return out;
}

QStringList Filler(int count) {
    return QStringList(count, QStringLiteral("<p>filler</p>"));
}

TEST(DictSiteScraper, ReadsDefinitionAndExamplesOfAGbkPage) {
    const QStringList lines = Page("dictsite_gbk.html", WebEndpoint::DictSite);
    const DictSiteDefinition definition = ScrapeDictSiteDefinition(lines);
    EXPECT_EQ(definition.MarkerLine, 2);
    EXPECT_EQ(definition.Text, QStringLiteral("bank;banking;银行业"));

    // The list before the definition line is not the examples list; "</li>" lines are not
    // counted, and lines after "</ol></div>" are not used.
    const QList<DictSiteExample> examples = ScrapeDictSiteExamples(lines, definition.MarkerLine);
    // Must be an ASSERT, as the lines below index the list and would run past its end if an
    // example were missing.
    ASSERT_EQ(examples.size(), 2);
    EXPECT_EQ(examples[0].Chinese, QStringLiteral("我去银行取钱。"));
    // The entities stay in the scraped text; turning them into characters is left to
    // CleanExampleTranslation, tested at the end.
    EXPECT_EQ(examples[0].Translation, QStringLiteral("I go to the bank&amp;#39;s counter."));
    EXPECT_EQ(examples[1].Chinese, QStringLiteral("这家银行又大又旧。"));
    EXPECT_EQ(examples[1].Translation, QStringLiteral("This bank is big &amp; old."));

    // Before any definition marker was seen the search starts at line 101.
    EXPECT_TRUE(ScrapeDictSiteExamples(lines, InitialDefinitionLineIndex).isEmpty());
}

TEST(DictSiteScraper, FindsNothingWithoutItsMarkers) {
    const QStringList lines = Page("dictsite_no_markers.html", WebEndpoint::DictSite);
    const DictSiteDefinition definition = ScrapeDictSiteDefinition(lines);
    // -1 means that no marker line was found, while 0 is a valid index. The same -1 is then handed
    // to the examples scraper, which has to cope with it.
    EXPECT_EQ(definition.MarkerLine, -1);
    EXPECT_TRUE(definition.Text.isEmpty());
    EXPECT_TRUE(ScrapeDictSiteExamples(lines, -1).isEmpty());
}

TEST(DictSiteScraper, UsesTheRestOfThePageWhenTheListHasNoEndLine) {
    // The marker line is given as 0 here, so only the examples scraper is under test.
    const QList<DictSiteExample> examples =
        ScrapeDictSiteExamples(Page("dictsite_no_end.html", WebEndpoint::DictSite), 0);
    // The page's final line break adds no third, empty example.
    ASSERT_EQ(examples.size(), 2);
    EXPECT_EQ(examples[1].Chinese, QStringLiteral("好久不见。"));
    EXPECT_EQ(examples[1].Translation, QStringLiteral("Long time no see."));
}

TEST(DictSiteScraper, KeepsALastExampleWithoutItsTranslation) {
    const QList<DictSiteExample> examples =
        ScrapeDictSiteExamples(Page("dictsite_last_untranslated.html", WebEndpoint::DictSite), 0);
    ASSERT_EQ(examples.size(), 2);
    EXPECT_EQ(examples[0].Translation, QStringLiteral("I like to travel."));
    EXPECT_EQ(examples[1].Chinese, QStringLiteral("旅行愉快！"));
    // The translation is optional: a missing one has no value, which differs from one that is
    // there but empty. The example itself is kept, so callers have to check before they use the
    // translation.
    EXPECT_FALSE(examples[1].Translation.has_value());
}

TEST(DictSiteScraper, TakesTheDefinitionBetweenTheFirstStrongTags) {
    // Each "<br />" becomes one semicolon, so "a<br />b<br />c" gives "a;b;c". Tags that are
    // missing or in the wrong order give an empty text.
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"<div class=\"mut_jies\"><strong>a<br />b<br />c</strong>", "a;b;c"},
        {"<div class=\"mut_jies\"><strong></strong>", ""},
        {"<div class=\"mut_jies\"></strong>late<strong>", ""},
        {"<div class=\"mut_jies\"><strong>no end", ""},
        {"<div class=\"mut_jies\">no start</strong>", ""},
    };
    for (const auto& c : cases) {
        // The third line is a decoy: a scraper that went on past the marker line for its strong
        // tags would return "x" where an empty text is expected.
        const DictSiteDefinition d =
            ScrapeDictSiteDefinition(Lines({"<html>", c.line, "<strong>x</strong>"}));
        // Index 1, after "<html>". The marker counts as found even when no text can be taken from
        // its line.
        EXPECT_EQ(d.MarkerLine, 1) << c.line;
        EXPECT_EQ(d.Text, QString::fromUtf8(c.text)) << c.line;
    }
}

TEST(SearchDictScraper, ReadsTheLineAfterTheMarkerFromLine180AtTheMarkersColumn) {
    EXPECT_EQ(ScrapeSearchDictDefinition(Page("searchdict.html", WebEndpoint::SearchDict)),
              QStringLiteral("bank; banking house"));

    // This line is 24 characters long, its three leading blanks included, and the text on the next
    // line is taken from that same column up to "</span>". In the last case 24 digits fill the
    // skipped part, which leaves "ok"; what the skipped characters are does not matter. "
    // short</span>" has only 15 characters, so there is nothing to take.
    const QString marker = QStringLiteral("   <div  class=\"dct-em\">");
    const struct {
        QStringList tail; // from line 180 on
        const char* text;
    } cases[] = {
        {{marker}, ""}, // the marker is the last line
        {{marker, QStringLiteral("   <span class=\"dct-tt\">no end")}, ""},
        {{marker, QStringLiteral("   short</span>")}, ""}, // shorter than the column
        {{marker, QStringLiteral("123456789012345678901234ok</span>")}, "ok"},
    };
    // The failure message uses value(1), which gives an empty text for the case whose tail is the
    // marker alone; an index would run past the end there.
    for (const auto& c : cases)
        EXPECT_EQ(ScrapeSearchDictDefinition(Filler(180) + c.tail), QString::fromUtf8(c.text))
            << c.tail.value(1).toStdString();
    // A marker on line 179 is not searched.
    EXPECT_TRUE(ScrapeSearchDictDefinition(Filler(179) +
                                           QStringList{
                                               marker,
                                               QStringLiteral("x</span>"),
                                           } +
                                           Filler(5))
                    .isEmpty());
}

TEST(PortalScraper, ReadsTheResultAfterRemovingTabs) {
    EXPECT_EQ(ScrapePortalTranslation(Page("portal.html", WebEndpoint::PortalTranslator)),
              QStringLiteral("bank"));
    // An empty result and a page without the markers both compare equal to "", so the text alone
    // does not tell a caller which of them happened.
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"<div id=\"result\"><div style=\"padding:0.6em;\"></div>", ""},
        {"<div id=\"result\"><div>bank</div>", ""}, // the long marker missing
        {"</div><div id=\"result\"><div style=\"padding:0.6em;\">bank", ""}, // "</div>" first
        {"<div id=\"result\"><div style=\"padding:0.6em;\">bank", ""},       // no "</div>"
        {"<p>no result</p>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScrapePortalTranslation(Lines({c.line})), QString::fromUtf8(c.text)) << c.line;
}

TEST(WebTranslationScraper, DropsTheFixedOffsetsAroundTheTranslation) {
    EXPECT_EQ(ScrapeWebTranslation(Page("webtranslator.html", WebEndpoint::WebTranslator)),
              QStringLiteral("die Bank&amp;#39;s Konto"));
    // Between the opening quote and the suggestion block stand the translation and two characters
    // of markup, the closing quote and ">". "Bank" makes six characters, of which four are kept;
    // an empty value makes two and leaves none. With "x" there is only one, so taking off two
    // would give a length of -1, which QString::mid reads as "up to the end"; the result has to be
    // empty instead.
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"<input type=hidden name=gtrans value=\"Bank\"><div id=sug_exp>", "Bank"},
        {"<input type=hidden name=gtrans value=\"Bank\">", ""},             // no suggestion block
        {"<input type=hidden name=gtrans value=\"\"><div id=sug_exp>", ""}, // nothing before it
        {"<input type=hidden name=gtrans value=\"x<div id=sug_exp>", ""},   // too close
        {"<input type=hidden name=gtrans", ""},
    };
    // The tested line has index 7, so these cases say nothing about a marker further up the page.
    for (const auto& c : cases)
        EXPECT_EQ(ScrapeWebTranslation(Filler(7) + Lines({c.line})), QString::fromUtf8(c.text))
            << c.line;
}

TEST(CleanUps, TurnEntitiesIntoText) {
    // "&amp;" is dropped, not turned into "&", which leaves two blanks before "more". "#39;"
    // becomes an apostrophe with or without "&amp;" before it, and the outer blanks stay.
    EXPECT_EQ(CleanExampleTranslation(QStringLiteral("  it&amp;#39;s &amp; more #39;")),
              QStringLiteral("  it's  more '"));
    // Both "&lt;br&gt;" and the emptied "&lt;&gt;" become a line break of two characters, "\r\n".
    EXPECT_EQ(CleanArticleTranslation(QStringLiteral("a&lt;br&gt;b&lt;&gt;c&amp;#39;d")),
              QStringLiteral("a\r\nb\r\nc'd"));
    // Examples keep "&lt;br&gt;": that clean-up belongs to the article translation.
    EXPECT_EQ(CleanExampleTranslation(QStringLiteral("a&lt;br&gt;b")),
              QStringLiteral("a&lt;br&gt;b"));
}

} // namespace
