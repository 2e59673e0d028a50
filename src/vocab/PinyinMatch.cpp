// SPDX-License-Identifier: GPL-3.0-or-later
// PinyinMatch: typing keys of readings, and the pinyin and meaning queries built on them.
#include "PinyinMatch.h"

#include <algorithm>

namespace {

// One character of a reading before the syllables are closed: the lower-case letter, digit or
// "|" in the low byte, the tone of a marked vowel (1 to 4) above it.
using Marked = char16_t;
constexpr Marked kSeparator = u'|';

Marked WithTone(char16_t letter, int tone) {
    return static_cast<Marked>(letter | (tone << 8));
}

// The letter and tone of a vowel with a tone mark, 0 when c is none.
Marked MarkedVowel(char16_t c) {
    struct Row {
        char16_t Letter;
        char16_t Marks[8]; // tones 1 to 4, lower case then upper case
    };
    static constexpr Row rows[] = {
        {u'a', {0x0101, 0x00E1, 0x01CE, 0x00E0, 0x0100, 0x00C1, 0x01CD, 0x00C0}},
        {u'e', {0x0113, 0x00E9, 0x011B, 0x00E8, 0x0112, 0x00C9, 0x011A, 0x00C8}},
        {u'i', {0x012B, 0x00ED, 0x01D0, 0x00EC, 0x012A, 0x00CD, 0x01CF, 0x00CC}},
        {u'o', {0x014D, 0x00F3, 0x01D2, 0x00F2, 0x014C, 0x00D3, 0x01D1, 0x00D2}},
        {u'u', {0x016B, 0x00FA, 0x01D4, 0x00F9, 0x016A, 0x00DA, 0x01D3, 0x00D9}},
        {u'v', {0x01D6, 0x01D8, 0x01DA, 0x01DC, 0x01D5, 0x01D7, 0x01D9, 0x01DB}},
        {u'n', {0, 0x0144, 0x0148, 0x01F9, 0, 0x0143, 0x0147, 0x01F8}},
        {u'm', {0, 0x1E3F, 0, 0, 0, 0x1E3E, 0, 0}},
    };
    if (c < 0xC0)
        return 0;
    for (const Row& row : rows) {
        for (int k = 0; k < 8; ++k) {
            if (row.Marks[k] == c)
                return WithTone(row.Letter, k % 4 + 1);
        }
    }
    return 0;
}

int CombiningTone(char16_t c) {
    switch (c) {
    case 0x0304:
        return 1;
    case 0x0301:
        return 2;
    case 0x030C:
        return 3;
    case 0x0300:
        return 4;
    default:
        return 0;
    }
}

bool IsVowel(char16_t c) {
    return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u' || c == u'v';
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

char16_t Unit(QChar c) {
    return c.unicode();
}
char16_t Unit(char c) {
    return static_cast<unsigned char>(c);
}

// The first pass: every character as a letter with its tone, a digit or a separator.
template <typename Chars> void MarkAll(const Chars& reading, std::u16string& out) {
    out.clear();
    for (const auto ch : reading) {
        const char16_t c = Unit(ch);
        if (c >= u'a' && c <= u'z') {
            out.push_back(c);
        } else if (c >= u'A' && c <= u'Z') {
            out.push_back(static_cast<char16_t>(c - u'A' + u'a'));
        } else if (IsDigit(c)) {
            out.push_back(c);
        } else if (c == 0x00FC || c == 0x00DC) { // ü
            out.push_back(u'v');
        } else if (const Marked m = MarkedVowel(c)) {
            out.push_back(m);
        } else if (const int tone = CombiningTone(c);
                   tone && !out.empty() && out.back() < 0x100 && out.back() >= u'a') {
            out.back() = WithTone(out.back(), tone);
        } else if ((c == u':' || c == 0x0308) && !out.empty() && (out.back() & 0xFF) == u'u') {
            out.back() = static_cast<Marked>((out.back() & 0xFF00) | u'v'); // "lu:3", u + ¨
        } else {
            out.push_back(kSeparator);
        }
    }
}

void Separate(std::u16string& key) {
    if (!key.empty() && key.back() != kSeparator)
        key.push_back(kSeparator);
}

// The second pass: a marked vowel's tone goes to the end of its syllable, which runs on over
// the vowels after it and a final n, ng (or r, in "ér"); numbered syllables end at their digit.
void CloseSyllables(const std::u16string& marked, std::u16string& key) {
    key.clear();
    const size_t n = marked.size();
    const auto at = [&](size_t k) -> char16_t { return k < n ? (marked[k] & 0xFF) : kSeparator; };
    for (size_t i = 0; i < n;) {
        const char16_t c = marked[i] & 0xFF;
        const int tone = marked[i] >> 8;
        ++i;
        if (c == kSeparator) {
            Separate(key);
            continue;
        }
        if (IsDigit(c)) {
            if (c >= u'1' && c <= u'4' && !key.empty() && key.back() >= u'a')
                key.push_back(c);
            Separate(key);
            continue;
        }
        const bool startsSyllable = key.empty() || key.back() == kSeparator;
        key.push_back(c);
        if (tone == 0)
            continue;
        while (i < n && marked[i] < 0x100 && IsVowel(marked[i]))
            key.push_back(marked[i++]);
        if (at(i) == u'n' && at(i + 1) == u'g' && !IsVowel(at(i + 2))) {
            key += u"ng";
            i += 2;
        } else if (at(i) == u'n' && !IsVowel(at(i + 1))) {
            key.push_back(u'n');
            ++i;
        } else if (at(i) == u'r' && c == u'e' && startsSyllable && !IsVowel(at(i + 1))) {
            key.push_back(u'r');
            ++i;
        }
        key.push_back(static_cast<char16_t>(u'0' + tone));
        Separate(key);
        if (IsDigit(at(i))) // a tone both marked and numbered counts once
            ++i;
    }
    if (!key.empty() && key.back() == kSeparator)
        key.pop_back();
}

thread_local std::u16string tMarked;

} // namespace

void PinyinKeyInto(QStringView reading, std::u16string& key) {
    MarkAll(reading, tMarked);
    CloseSyllables(tMarked, key);
}

void PinyinKeyInto(QLatin1StringView reading, std::u16string& key) {
    MarkAll(reading, tMarked);
    CloseSyllables(tMarked, key);
}

PinyinQuery::PinyinQuery(QStringView typed) {
    PinyinKeyInto(typed, query_);
    std::erase(query_, kSeparator);
    if (std::none_of(query_.begin(), query_.end(), [](char16_t c) { return c >= u'a'; }))
        query_.clear();
}

bool PinyinQuery::InReading(QStringView reading) const {
    if (query_.empty())
        return false;
    PinyinKeyInto(reading, key_);
    return Matches(true, Fit::Anywhere);
}

bool PinyinQuery::InReading(QLatin1StringView reading) const {
    if (query_.empty())
        return false;
    PinyinKeyInto(reading, key_);
    return Matches(true, Fit::Anywhere);
}

bool PinyinQuery::StartsReading(QLatin1StringView reading) const {
    if (query_.empty())
        return false;
    PinyinKeyInto(reading, key_);
    return Matches(false, Fit::Start);
}

bool PinyinQuery::IsReading(QLatin1StringView reading) const {
    if (query_.empty())
        return false;
    PinyinKeyInto(reading, key_);
    return Matches(true, Fit::Whole);
}

// Walks the query along the key from each syllable's start; syllable marks and tones the query
// does not name are passed over.
bool PinyinQuery::Matches(bool wholeSyllables, Fit fit) const {
    const std::u16string& e = key_;
    const size_t n = e.size();
    for (size_t start = 0; start < n; ++start) {
        if (start > 0 && (fit != Fit::Anywhere || e[start - 1] != kSeparator))
            continue;
        size_t i = 0, j = start;
        while (i < query_.size()) {
            if (j < n && (e[j] == query_[i] || (query_[i] == u'u' && e[j] == u'v'))) {
                ++i;
                ++j;
            } else if (j < n && (e[j] == kSeparator || IsDigit(e[j]))) {
                ++j;
            } else {
                break;
            }
        }
        if (i < query_.size())
            continue;
        if (!wholeSyllables)
            return true;
        while (j < n && IsDigit(e[j]))
            ++j;
        if (j == n || (e[j] == kSeparator && fit != Fit::Whole))
            return true;
    }
    return false;
}

namespace {

// Case folding without allocating: plain arithmetic for ASCII, Qt's folding for the rest.
inline char16_t Folded(char16_t c) {
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    return QChar::toCaseFolded(c);
}

} // namespace

MeaningQuery::MeaningQuery(QStringView typed) : query_(typed.toString().simplified()) {
    if (std::none_of(query_.cbegin(), query_.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        query_.clear();
    for (QChar& c : query_)
        c = QChar(Folded(c.unicode()));
}

// A search of its own rather than indexOf with CaseInsensitive: that one is several times
// slower, and this runs for every entry of a search.
bool MeaningQuery::InText(QStringView text) const {
    const qsizetype m = query_.size();
    const qsizetype n = text.size();
    if (m == 0 || n < m)
        return false;
    const char16_t* q = reinterpret_cast<const char16_t*>(query_.constData());
    const char16_t* t = text.utf16();
    const char16_t first = q[0];
    for (qsizetype at = 0; at + m <= n; ++at) {
        if (Folded(t[at]) != first)
            continue;
        qsizetype k = 1;
        while (k < m && Folded(t[at + k]) == q[k])
            ++k;
        if (k < m)
            continue;
        const bool startsWord = at == 0 || !text[at - 1].isLetterOrNumber();
        const bool endsWord = at + m == n || !text[at + m].isLetterOrNumber();
        if (startsWord && endsWord)
            return true;
    }
    return false;
}
