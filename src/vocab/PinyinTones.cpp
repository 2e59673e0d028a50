// SPDX-License-Identifier: GPL-3.0-or-later
// PinyinTones: syllables paired with the characters they read, for tone colours and the tone
// changes the voice is given.
#include "PinyinTones.h"

#include "SpeechText.h"

#include <QStringList>

using namespace Qt::StringLiterals;

// Turns numbered pinyin such as "dian3r hao3," into syllable records, pairs them with the Han
// characters of a word, and reads or rewrites tones through that pairing. ParseNumbered comes
// first; SyllableOfUnits then walks the word and gives each UTF-16 unit an index into the parsed
// list, or -1; CharacterTones and WithSpokenToneChanges look tones up by those indexes. An empty
// list stands for failure at both steps, so one bad token or one surplus character gives up the
// whole pairing. Changed records are written back with Spelled, which puts the parts in the order
// ParseSyllable reads them.
QString NumberedSyllable::Spelled() const {
    return Letters + QString::number(Tone) + (Erhua ? u"r"_s : QString()) + Pause;
}

namespace {

// One token "letters, tone digit, r?, pause?"; false for anything else.
bool ParseSyllable(QStringView token, NumberedSyllable& s) {
    qsizetype i = 0;
    while (i < token.size() && token[i] >= u'a' && token[i] <= u'z')
        ++i;
    if (i == 0 || i >= token.size() || token[i] < u'1' || token[i] > u'5')
        return false;
    // A copy, since callers pass a temporary text that is gone before the syllables are used.
    s.Letters = token.left(i).toString();
    s.Tone = token[i].unicode() - u'0';
    ++i;
    s.Erhua = i < token.size() && token[i] == u'r';
    i += s.Erhua ? 1 : 0;
    s.Pause.clear();
    if (i < token.size() && (token[i] == u',' || token[i] == u'.'))
        s.Pause = token[i++];
    // Leftover units make the token invalid: "hao3," passes, "hao3x" and "hao3,." do not.
    return i == token.size();
}

} // namespace

QList<NumberedSyllable> ParseNumbered(QStringView numbered) {
    QList<NumberedSyllable> out;
    for (QStringView token : numbered.split(u' ', Qt::SkipEmptyParts)) {
        NumberedSyllable s;
        // Skipping a bad token would shift the places of the syllables after it, so one failure
        // empties the list.
        if (!ParseSyllable(token, s))
            return {};
        out.append(std::move(s));
    }
    return out;
}

namespace {

char32_t CodeAt(QStringView text, qsizetype i, qsizetype& units) {
    units = 1;
    // A surrogate without its partner counts as one unit, so the callers' loops still move on.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    }
    return text[i].unicode();
}

bool IsErhuaCharacter(char32_t c) {
    return c == U'儿' || c == U'兒';
}

} // namespace

bool CarriesTones(QStringView pinyin) {
    static const QString marked = u"āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜĀÁǍÀĒÉĚÈĪÍǏÌŌÓǑÒŪÚǓÙǕǗǙǛńňǹḿ"_s;
    for (QChar c : pinyin) {
        const char16_t u = c.unicode();
        // Combining marks cover decomposed text, digits numbered pinyin; a 0 does not count as a
        // tone here.
        if (u == 0x0304 || u == 0x0301 || u == 0x030C || u == 0x0300 || (u >= u'1' && u <= u'5'))
            return true;
        if (u >= 0xC0 && marked.contains(c))
            return true;
    }
    return false;
}

QList<int> SyllableOfUnits(QStringView word, const QList<NumberedSyllable>& syllables) {
    QList<int> out(word.size(), -1);
    int next = 0;
    // True at the start, so that a leading 儿, as in 儿子 (er2 zi5), takes a syllable of its own.
    bool erhuaTaken = true;
    for (qsizetype i = 0, units = 1; i < word.size(); i += units) {
        const char32_t c = CodeAt(word, i, units);
        if (QChar::script(c) != QChar::Script_Han)
            continue;
        int at = next;
        // 花儿 with hua1r: 花 takes 0 and leaves the r open, so 儿 gets 0 as well. In 女儿 with nv3 er2
        // no r is open and 儿 takes 1.
        if (IsErhuaCharacter(c) && !erhuaTaken) {
            at = next - 1; // the r of the syllable before
            erhuaTaken = true;
        } else {
            if (next >= syllables.size())
                return {};
            erhuaTaken = !syllables[next].Erhua;
            ++next;
        }
        for (qsizetype k = 0; k < units; ++k)
            out[i + k] = at;
    }
    return next == syllables.size() ? out : QList<int>();
}

QList<int> SyllableTones(QStringView pinyin) {
    if (!CarriesTones(pinyin))
        return {};
    QList<int> tones;
    for (const NumberedSyllable& s : ParseNumbered(NumberedSyllables(pinyin)))
        tones.append(s.Tone);
    return tones;
}

QList<int> CharacterTones(QStringView word, QStringView pinyin) {
    QList<int> tones(word.size(), 0);
    if (!CarriesTones(pinyin))
        return tones;
    const QList<NumberedSyllable> syllables = ParseNumbered(NumberedSyllables(pinyin));
    // Empty when the pairing fails: the loop then does not run and the zeros stay.
    const QList<int> at = SyllableOfUnits(word, syllables);
    for (qsizetype i = 0; i < at.size(); ++i)
        tones[i] = at[i] < 0 ? 0 : syllables[at[i]].Tone;
    return tones;
}

namespace {

// The characters of a word with the syllable each reads as, Han characters only.
struct Reading {
    QList<char32_t> Characters;
    QList<int> Syllable;
};

// Text that is not Han drops out, so the characters on either side of it become neighbours. The
// list at must cover every unit of word.
Reading ReadingOf(QStringView word, const QList<int>& at) {
    Reading r;
    for (qsizetype i = 0, units = 1; i < word.size(); i += units) {
        const char32_t c = CodeAt(word, i, units);
        if (at[i] >= 0) {
            r.Characters.append(c);
            r.Syllable.append(at[i]);
        }
    }
    return r;
}

bool IsNumeral(char32_t c, bool withPlaces) {
    static const QString digits = u"〇零一二三四五六七八九十"_s;
    static const QString places = u"百千万亿萬億"_s;
    // A QChar holds 16 bits; without the range check a larger code point would be cut down to an
    // unrelated character.
    return (c < 0x10000 && digits.contains(QChar(char16_t(c)))) ||
           (withPlaces && c < 0x10000 && places.contains(QChar(char16_t(c))));
}

// 一 read as a number keeps its first tone: counting, dates and ordinals.
bool YiIsNumber(const Reading& r, qsizetype k, const NumberedSyllable& yi) {
    if (k + 1 >= r.Characters.size() || !yi.Pause.isEmpty())
        return true; // at the end of the word or before a pause
    const char32_t before = k > 0 ? r.Characters[k - 1] : 0;
    const char32_t after = r.Characters[k + 1];
    // Place words count before 一 but not after it: 一百 (yi1 bai3) becomes yi4 bai3, while 十 is
    // among the digits and keeps 一十 at yi1.
    return before == U'第' || IsNumeral(before, true) || IsNumeral(after, false) ||
           after == U'月' || after == U'号' || after == U'號';
}

} // namespace

QString WithSpokenToneChanges(QStringView word, const QString& numbered) {
    QList<NumberedSyllable> syllables = ParseNumbered(numbered);
    const QList<int> at = SyllableOfUnits(word, syllables);
    if (at.isEmpty())
        return numbered;
    const Reading r = ReadingOf(word, at);
    for (qsizetype k = 0; k + 1 < r.Characters.size(); ++k) {
        NumberedSyllable& s = syllables[r.Syllable[k]];
        const int following = r.Syllable[k + 1];
        // Either the next character is the 儿 of this same syllable, or a pause parts the two.
        if (following == r.Syllable[k] || !s.Pause.isEmpty())
            continue;
        // Going left to right, this is still the tone as given: in 不一样 (bu4 yi1 yang4) 不 sees yi1
        // and stays, then 一 sees yang4, which gives bu4 yi2 yang4.
        const int nextTone = syllables[following].Tone;
        // Checking letters and tone leaves other readings and already changed ones (bu2) alone. 一起
        // yi1 qi3 becomes yi4 qi3, 一个 yi1 ge5 becomes yi2 ge5.
        if (r.Characters[k] == U'不' && s.Letters == u"bu" && s.Tone == 4 && nextTone == 4)
            s.Tone = 2;
        else if (r.Characters[k] == U'一' && s.Letters == u"yi" && s.Tone == 1 &&
                 !YiIsNumber(r, k, s))
            s.Tone = nextTone == 4 || nextTone == 5 ? 2 : 4;
    }
    QStringList out;
    for (const NumberedSyllable& s : std::as_const(syllables))
        out.append(s.Spelled());
    return out.join(u' ');
}
