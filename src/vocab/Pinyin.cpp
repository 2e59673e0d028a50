// SPDX-License-Identifier: GPL-3.0-or-later
// PinyinDictionary: longest-match lookup in CC-CEDICT, ICU's Han-Latin for what it lacks.
#include "Pinyin.h"

#include "TextTools.h"

#include <QStringList>

#include <unicode/translit.h>
#include <unicode/unistr.h>

// Turns Chinese text into tone-marked pinyin. PinyinOf walks the text by code point, asks Lookup
// for the longest dictionary word at each Han character, falls back on HanToLatin and then on the
// character itself, and joins the tokens with blanks. Lookup passes the dictionary's numbered
// readings through MarkTones. The transliterator and its flag are shared state that HanToLatin
// changes without locking, so PinyinOf holds mutex_ around its calls.
struct PinyinDictionary::Icu {
    std::unique_ptr<icu::Transliterator> hanLatin;
    bool tried = false;
};

namespace {

// Longest word tried in a longest match; CC-CEDICT's longer entries are sayings.
constexpr int kMaxMatch = 12;

} // namespace

PinyinDictionary::PinyinDictionary(const QString& path)
    : PinyinDictionary(CedictDictionary::Shared(path)) {}

PinyinDictionary::PinyinDictionary(std::shared_ptr<CedictDictionary> dictionary)
    : dictionary_(std::move(dictionary)), icu_(std::make_unique<Icu>()) {}

// Defined here because unique_ptr needs the complete Icu type to delete it, and the header only
// declares it.
PinyinDictionary::~PinyinDictionary() = default;

QString PinyinDictionary::MarkTones(QStringView numbered) {
    QStringList out;
    for (QStringView syllable : numbered.split(u' ', Qt::SkipEmptyParts)) {
        QString s = syllable.toString().toLower();
        s.replace(QLatin1String("u:"), QStringLiteral("ü"));
        int tone = 0;
        if (!s.isEmpty() && s.back() >= QLatin1Char('1') && s.back() <= QLatin1Char('5')) {
            tone = s.back().digitValue();
            s.chop(1);
        }
        // Tone 5 has already lost its digit and gets no mark, so "ma5" ends as "ma".
        if (tone >= 1 && tone <= 4) {
            static const QString marks[] = {
                QStringLiteral("āáǎà"), QStringLiteral("ēéěè"), QStringLiteral("īíǐì"),
                QStringLiteral("ōóǒò"), QStringLiteral("ūúǔù"), QStringLiteral("ǖǘǚǜ"),
            };
            // The order must match the rows of marks, since a vowel's index here selects its row.
            static const QString vowels = QStringLiteral("aeiouü");
            // The mark goes on a, else e, else the o of "ou", else the last vowel: "hao3" gives
            // "hǎo", "gui4" gives "guì", "liu2" gives "liú". A syllable without vowels stays
            // unmarked.
            qsizetype at = s.indexOf(QLatin1Char('a'));
            if (at < 0)
                at = s.indexOf(QLatin1Char('e'));
            if (at < 0)
                at = s.indexOf(QLatin1String("ou"));
            if (at < 0) {
                for (qsizetype i = s.size() - 1; i >= 0 && at < 0; --i) {
                    if (vowels.contains(s[i]))
                        at = i;
                }
            }
            if (at >= 0)
                s[at] = marks[vowels.indexOf(s[at])][tone - 1];
        }
        out.append(s);
    }
    return out.join(QLatin1Char(' '));
}

// An empty result means the word has no reading; the matching loop in PinyinOf relies on this to
// try a shorter one.
QString PinyinDictionary::Lookup(QStringView word) const {
    const QByteArray reading = dictionary_->ReadingOf(word);
    return reading.isEmpty() ? QString() : MarkTones(QString::fromUtf8(reading));
}

// ICU's transliterator takes a noticeable time to build, so it is made on first need.
QString PinyinDictionary::HanToLatin(QStringView text) {
    if (!icu_->tried) {
        // Set before the attempt, so a failed creation is not repeated for each character; later
        // calls return empty at once.
        icu_->tried = true;
        UErrorCode status = U_ZERO_ERROR;
        icu_->hanLatin.reset(
            icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            icu_->hanLatin.reset();
    }
    if (!icu_->hanLatin)
        return QString();
    // This constructor copies the characters, so the transliteration in place leaves the caller's
    // text alone.
    icu::UnicodeString s(reinterpret_cast<const UChar*>(text.utf16()),
                         static_cast<int32_t>(text.size()));
    icu_->hanLatin->transliterate(s);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(s.getBuffer()), s.length())
        .toLower();
}

QString PinyinDictionary::PinyinOf(const QString& text) {
    const bool listed = dictionary_->IsAvailable();
    std::lock_guard lock(mutex_);
    // The probe with one Han character tells whether ICU works. With a dictionary at hand it is
    // skipped, and ICU is built only when a lookup fails.
    if (!listed && HanToLatin(u"\u4E2D").isEmpty())
        return QString();

    QStringList tokens;
    QString other; // a run of characters that are not Chinese
    const auto flushOther = [&] {
        const QString t = other.trimmed();
        if (!t.isEmpty())
            tokens.append(t);
        other.clear();
    };
    const QStringView view(text);
    qsizetype i = 0;
    while (i < view.size()) {
        // A surrogate pair is taken as one character two units wide; a lone surrogate counts as
        // one unit.
        const qsizetype width =
            view[i].isHighSurrogate() && i + 1 < view.size() && view[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const char32_t c =
            width == 2 ? QChar::surrogateToUcs4(view[i], view[i + 1]) : view[i].unicode();
        if (!IsHan(c)) {
            // White space ends a run, so "HSK 3" becomes two tokens, and several blanks in a row
            // shrink to one in the result.
            if (QChar::isSpace(c))
                flushOther();
            else
                other += view.mid(i, width);
            i += width;
            continue;
        }
        flushOther();
        QString found;
        qsizetype used = width;
        // Lengths count UTF-16 units, from at most kMaxMatch down to 1. The first reading found
        // ends the loop, and used then carries i past the whole word.
        for (qsizetype len = std::min<qsizetype>(kMaxMatch, view.size() - i);
             len >= 1 && found.isEmpty(); --len) {
            found = Lookup(view.mid(i, len));
            if (!found.isEmpty())
                used = len;
        }
        if (found.isEmpty())
            found = HanToLatin(view.mid(i, width));
        if (found.isEmpty())
            found = view.mid(i, width).toString();
        tokens.append(found);
        i += used;
    }
    // A run that reaches the end of the text has nothing after it to flush it, and would be lost
    // without this call.
    flushOther();
    return tokens.join(QLatin1Char(' '));
}
