// SPDX-License-Identifier: GPL-3.0-or-later
// The import's split of a text into its most common words, on a small table of words and ranks.
#include "FrequentSplit.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char16_t* Text;
    const char16_t* Split;
};

TEST(FrequentSplit, CommonWordsWinOverTheLongestFirstWord) {
    const QHash<QString, int> ranks{
        {QStringLiteral("研究"), 300},    {QStringLiteral("生命"), 900},
        {QStringLiteral("研究生"), 8000}, {QStringLiteral("命"), 3000},
        {QStringLiteral("银行"), 1103},   {QStringLiteral("我"), 5},
        {QStringLiteral("起源"), 6000},   {QStringLiteral("罕见词"), 0}};
    const auto isWord = [&](QStringView w) { return ranks.contains(w.toString()); };
    const auto rankOf = [&](const QString& w) { return ranks.value(w); };
    const Case cases[] = {
        {u"研究生命起源", u"研究 生命 起源"},
        {u"我在银行", u"我 在 银行"},     // 在: no rank, a character alone
        {u"罕见词", u"罕见词"},           // a dictionary word without a rank stays whole
        {u"A银行B 研究", u"A银行B 研究"}, // other characters stay as they are
        {u"𠀀𠀁银行", u"𠀀 𠀁 银行"},     // characters beyond the first plane stay whole
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitByFrequency(QString::fromUtf16(c.Text), isWord, rankOf),
                  QString::fromUtf16(c.Split))
            << QString::fromUtf16(c.Text).toStdString();
}

} // namespace
