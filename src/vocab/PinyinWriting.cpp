// SPDX-License-Identifier: GPL-3.0-or-later
// PinyinWriting: runs of letters read as syllables, then joined the way pinyin is written.
#include "PinyinWriting.h"

#include "Pinyin.h"
#include "PinyinTones.h"
#include "SpeechText.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLongestJoined = 4; // syllables; longer runs are phrases or sentences

// A run of letters, or the text between two runs.
struct Item {
    QString Text;
    bool IsRun = false;
    bool Pinyin = false; // a run that reads as syllables
    bool Erhua = false;  // a run that is only an erhua r ("r", "r5")
    int Syllables = 0;
    QList<PinyinPiece> Pieces;
};

bool IsRunCharacter(QChar c, QChar before) {
    if (c.isMark() || (c >= u'0' && c <= u'9'))
        return true;
    if (c == u':')
        return before == u'u' || before == u'U';
    return c.isLetter() && c.script() == QChar::Script_Latin;
}

QList<Item> SplitIntoItems(const QString& text) {
    QList<Item> items;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool run = IsRunCharacter(text[i], i > 0 ? text[i - 1] : QChar());
        if (items.isEmpty() || items.back().IsRun != run) {
            items.append(Item());
            items.back().IsRun = run;
        }
        items.back().Text += text[i];
    }
    return items;
}

// The first letter without its accent, lower-cased.
QChar BaseLetter(const QString& text) {
    if (text.isEmpty())
        return QChar();
    if (text[0].unicode() < 0x80)
        return text[0].toLower();
    const QString decomposed = text.left(1).normalized(QString::NormalizationForm_D);
    return decomposed.isEmpty() ? QChar() : decomposed[0].toLower();
}

bool StartsWithVowelAoe(const QString& text) {
    const QChar c = BaseLetter(text);
    return c == u'a' || c == u'o' || c == u'e';
}

QString MarkedSyllable(const NumberedSyllable& s) {
    QString letters = s.Letters;
    letters.replace(u'v', u"ü"_s);
    return PinyinDictionary::MarkTones(letters + QString::number(s.Tone)) +
           (s.Erhua ? u"r"_s : QString());
}

// The run cut into its syllables as written, letter by letter; empty when the letters do not
// add up (then the run stays whole).
QList<PinyinPiece> CutAsWritten(const QString& run, const QList<NumberedSyllable>& syllables) {
    QList<PinyinPiece> pieces;
    qsizetype at = 0;
    for (const NumberedSyllable& s : syllables) {
        qsizetype letters = s.Letters.size() + (s.Erhua ? 1 : 0);
        PinyinPiece piece{{}, s.Tone};
        while (at < run.size() && (letters > 0 || run[at].isMark())) {
            letters -= run[at].isMark() ? 0 : 1;
            piece.Text += run[at++];
        }
        if (letters > 0)
            return {};
        pieces.append(piece);
    }
    return at == run.size() ? pieces : QList<PinyinPiece>();
}

bool IsErhuaRun(const QString& run) {
    return (run.size() == 1 || (run.size() == 2 && run[1] == u'5')) &&
           (run[0] == u'r' || run[0] == u'R');
}

void ReadRun(Item& item, bool tones) {
    if (IsErhuaRun(item.Text)) {
        item.Erhua = true;
        item.Pieces = {{u"r"_s, 0}};
        return;
    }
    const QList<NumberedSyllable> syllables = ParseNumbered(NumberedSyllables(item.Text));
    if (syllables.isEmpty())
        return;
    item.Pinyin = true;
    item.Syllables = int(syllables.size());
    QList<PinyinPiece> cut;
    const bool numbered =
        item.Text.contains(u':') || std::any_of(item.Text.cbegin(), item.Text.cend(),
                                                [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (numbered) {
        for (const NumberedSyllable& s : syllables)
            cut.append({MarkedSyllable(s), s.Tone});
        if (item.Text[0].isUpper())
            cut[0].Text[0] = cut[0].Text[0].toUpper();
    } else {
        cut = CutAsWritten(item.Text, syllables);
    }
    if (cut.isEmpty())
        cut = {{item.Text, 0}};
    // A run without any tone may be a word of another language ("see"): its letters stay.
    const bool marked = CarriesTones(item.Text);
    for (qsizetype k = 0; k < cut.size(); ++k) {
        if (k > 0 && marked && StartsWithVowelAoe(cut[k].Text))
            item.Pieces.append({u"'"_s, 0});
        item.Pieces.append({cut[k].Text, tones ? cut[k].Tone : 0});
    }
}

bool IsBlankGap(const Item& item) {
    return !item.IsRun &&
           std::all_of(item.Text.cbegin(), item.Text.cend(), [](QChar c) { return c == u' '; });
}

// Items first … last - 1 are pinyin runs and blank gaps: one word when short enough.
void JoinChain(const QList<Item>& items, qsizetype first, qsizetype last, QList<PinyinPiece>& out) {
    int syllables = 0;
    for (qsizetype i = first; i < last; ++i)
        syllables += items[i].Syllables;
    const bool join = syllables <= kLongestJoined;
    for (qsizetype i = first; i < last; ++i) {
        const Item& item = items[i];
        if (item.IsRun && item.Erhua) {
            out.append({u"r"_s, out.isEmpty() ? 0 : out.back().Tone});
        } else if (item.IsRun) {
            out.append(item.Pieces);
        } else if (!join && !items[i + 1].Erhua) {
            out.append({item.Text, 0});
        } else if (join && !items[i + 1].Erhua && StartsWithVowelAoe(items[i + 1].Text)) {
            out.append({u"'"_s, 0});
        }
    }
}

// Where the chain that starts at a pinyin run ends: after its last pinyin run. A capital after
// a blank starts a name of its own (Xuéxí Qiángguó, Běijīng Dàxué), so the chain ends before it.
qsizetype ChainEnd(const QList<Item>& items, qsizetype first) {
    qsizetype end = first + 1;
    while (end + 1 < items.size() && IsBlankGap(items[end]) &&
           (items[end + 1].Pinyin || items[end + 1].Erhua) &&
           !(items[end + 1].Pinyin && !items[end + 1].Text.isEmpty() &&
             items[end + 1].Text.front().isUpper()))
        end += 2;
    return end;
}

} // namespace

QList<PinyinPiece> WrittenPinyinPieces(QStringView pinyin) {
    QString text = pinyin.toString();
    // Combining marks only come from decomposed text; the rest is composed already.
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isMark(); }))
        text = text.normalized(QString::NormalizationForm_C);
    QList<Item> items = SplitIntoItems(text);
    const bool tones = CarriesTones(text);
    for (Item& item : items) {
        if (item.IsRun)
            ReadRun(item, tones);
    }
    QList<PinyinPiece> out;
    for (qsizetype i = 0; i < items.size();) {
        if (items[i].Pinyin) {
            const qsizetype end = ChainEnd(items, i);
            JoinChain(items, i, end, out);
            i = end;
        } else {
            out.append({items[i].Text, 0});
            ++i;
        }
    }
    return out;
}

QString WrittenPinyin(QStringView pinyin) {
    QString out;
    for (const PinyinPiece& piece : WrittenPinyinPieces(pinyin))
        out += piece.Text;
    return out;
}

QList<int> WrittenPinyinTones(QStringView pinyin) {
    QList<int> tones;
    for (const PinyinPiece& piece : WrittenPinyinPieces(pinyin))
        tones.append(QList<int>(piece.Text.size(), piece.Tone));
    return tones;
}
