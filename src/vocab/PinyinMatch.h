// SPDX-License-Identifier: GPL-3.0-or-later
// PinyinMatch: readings and meanings compared the way a learner types them.
#pragma once

#include <QString>
#include <QStringView>

#include <string>

// A reading reduced to what can be typed: lower-case letters, ü as "v", the tone (1 to 4) as a
// digit at the end of each syllable that has one, and "|" between syllables. Tone marks,
// numbered syllables ("lu:3", "xue2 xi2", "r5") and readings run together ("xuéxí") all give
// the same key: "xué xí", "xue2 xi2" and "xuéxí" become "xue2|xi2". key is reused, so that a
// search over many readings allocates only while it grows.
void PinyinKeyInto(QStringView reading, std::u16string& key);
// The same for an ASCII reading, such as CC-CEDICT's numbered ones.
void PinyinKeyInto(QLatin1StringView reading, std::u16string& key);

// A typed reading, prepared once for many comparisons: "xuexi", "xué xí" and "xue2xi2" all find
// 学习. Tones that the query leaves out match any tone, a typed "u" also matches "ü", and a
// neutral tone may be written as 5 or left out. Not for use from two threads at once.
class PinyinQuery {
public:
    explicit PinyinQuery(QStringView typed);
    // Nothing that could be a reading: no Latin letter in it.
    bool IsEmpty() const { return query_.empty(); }

    // The query is a run of whole syllables of the reading ("hao" in "nǐ hǎo", not in "zhǎo").
    bool InReading(QStringView reading) const;
    bool InReading(QLatin1StringView reading) const;
    // The reading starts with the query, which may end inside a syllable ("yinh" for "yín
    // háng"): what a box that offers words while one types needs.
    bool StartsReading(QLatin1StringView reading) const;

    // The query is the whole reading, every syllable of it.
    bool IsReading(QLatin1StringView reading) const;

private:
    enum class Fit { Anywhere, Start, Whole };
    bool Matches(bool wholeSyllables, Fit fit) const;

    std::u16string query_; // letters and tone digits, without syllable marks
    mutable std::u16string key_;
};

// A typed meaning, prepared once: it matches an explanation that holds it as a whole word or
// words, whatever the case ("bank" in "river bank; bank", not in "banking").
class MeaningQuery {
public:
    explicit MeaningQuery(QStringView typed);
    bool IsEmpty() const { return query_.isEmpty(); }
    bool InText(QStringView text) const;

private:
    QString query_;
};

// The search's "pinyin or meaning": an entry is found when its pinyin holds the query as whole
// syllables or its explanation holds it as whole words.
class PinyinOrMeaningQuery {
public:
    explicit PinyinOrMeaningQuery(QStringView typed) : pinyin_(typed), meaning_(typed) {}
    bool IsEmpty() const { return pinyin_.IsEmpty() && meaning_.IsEmpty(); }
    bool Matches(QStringView pinyin, QStringView explanation) const {
        return (!pinyin_.IsEmpty() && pinyin_.InReading(pinyin)) || meaning_.InText(explanation);
    }

private:
    PinyinQuery pinyin_;
    MeaningQuery meaning_;
};
