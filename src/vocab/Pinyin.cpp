// PinyinDictionary: longest-match lookup in CC-CEDICT, ICU's Han-Latin for what it lacks.
#include "Pinyin.h"

#include <QFile>
#include <QStringList>

#include <unicode/translit.h>
#include <unicode/unistr.h>

struct PinyinDictionary::Icu {
    std::unique_ptr<icu::Transliterator> hanLatin;
    bool tried = false;
};

namespace {

// Longest word tried in a longest match; CC-CEDICT's longer entries are sayings.
constexpr int kMaxMatch = 12;

bool IsHan(char32_t c) {
    return QChar::script(c) == QChar::Script_Han;
}

QByteArray RawSlice(const QByteArray& data, qsizetype from, qsizetype to) {
    return QByteArray::fromRawData(data.constData() + from, to - from);
}

// True when the pinyin of an entry starts with an upper-case letter (names, places).
bool IsCapitalised(const QByteArray& pinyin) {
    return !pinyin.isEmpty() && pinyin[0] >= 'A' && pinyin[0] <= 'Z';
}

bool IsOneCharacter(const QByteArray& utf8) {
    if (utf8.isEmpty())
        return false;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return utf8.size() == length;
}

// Adds one use of each character's syllable in a word whose syllables line up with its
// characters; other words (with letters, or erhua) are skipped. Runs for every compound of the
// dictionary, so it reuses one key buffer instead of allocating per syllable.
void CountUses(const QByteArray& word, const QByteArray& pinyin, QHash<QByteArray, int>& uses,
               QByteArray& key) {
    qsizetype at = 0;
    qsizetype from = 0;
    while (from < pinyin.size()) {
        qsizetype end = pinyin.indexOf(' ', from);
        if (end < 0)
            end = pinyin.size();
        if (at >= word.size() || static_cast<unsigned char>(word[at]) < 0xE0)
            return;
        const int length = static_cast<unsigned char>(word[at]) < 0xF0 ? 3 : 4;
        key.clear();
        key.append(word.constData() + at, length);
        for (qsizetype i = from; i < end; ++i) {
            const char c = pinyin[i];
            key.append(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
        ++uses[key];
        at += length;
        from = end + 1;
    }
}

} // namespace

PinyinDictionary::PinyinDictionary(const QString& path)
    : path_(path), icu_(std::make_unique<Icu>()) {}

PinyinDictionary::~PinyinDictionary() = default;

// Reads CC-CEDICT. Words keep their first common reading; a single character, which often has
// several, gets the reading its compounds use most (说: shuō, not shuì; 行: xíng, not háng).
void PinyinDictionary::Load() {
    QFile file(path_);
    if (!path_.isEmpty() && file.open(QIODevice::ReadOnly))
        data_ = file.readAll();
    index_.reserve(240000);
    QHash<QByteArray, QList<QByteArray>> readings; // one character -> its readings
    QHash<QByteArray, int> uses;                   // character + reading -> uses in compounds
    QByteArray key;
    const char* base = data_.constData();
    const qsizetype size = data_.size();
    qsizetype pos = 0;
    while (pos < size) {
        // Lines: "Traditional Simplified [pin1 yin1] /meaning/.../"
        const char* nl = static_cast<const char*>(memchr(base + pos, '\n', size - pos));
        const qsizetype end = nl ? nl - base : size;
        const qsizetype lineStart = pos;
        pos = end + 1;
        if (base[lineStart] == '#')
            continue;
        const char* sp1 = static_cast<const char*>(memchr(base + lineStart, ' ', end - lineStart));
        if (!sp1)
            continue;
        const qsizetype s1 = sp1 - base;
        const char* sp2 = static_cast<const char*>(memchr(sp1 + 1, ' ', end - s1 - 1));
        if (!sp2 || sp2[1] != '[')
            continue;
        const qsizetype s2 = sp2 - base;
        const char* close = static_cast<const char*>(memchr(sp2 + 2, ']', end - s2 - 2));
        if (!close)
            continue;
        const QByteArray pinyin = RawSlice(data_, s2 + 2, close - base);
        const QByteArray traditional = RawSlice(data_, lineStart, s1);
        const QByteArray simplified = RawSlice(data_, s1 + 1, s2);
        const QByteArray forms[2] = {simplified, traditional};
        for (int k = 0; k < 2; ++k) {
            const QByteArray& word = forms[k];
            if (k == 1 && word == simplified)
                continue;
            if (IsOneCharacter(word)) {
                readings[word].append(pinyin);
                continue;
            }
            if (k == 0) // count each compound once, by its simplified form
                CountUses(word, pinyin, uses, key);
            auto it = index_.find(word);
            if (it == index_.end())
                index_.insert(word, pinyin);
            else if (IsCapitalised(*it) && !IsCapitalised(pinyin))
                *it = pinyin; // prefer the common reading over a name's
        }
    }
    for (auto it = readings.cbegin(); it != readings.cend(); ++it) {
        QByteArray best;
        int bestUses = -1;
        for (const QByteArray& reading : it.value()) {
            const int n = uses.value(it.key() + reading.toLower(), 0) * 2 + !IsCapitalised(reading);
            if (n > bestUses) {
                best = reading;
                bestUses = n;
            }
        }
        index_.insert(it.key(), best);
    }
}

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
        if (tone >= 1 && tone <= 4) {
            static const QString marks[] = {
                QStringLiteral("āáǎà"), QStringLiteral("ēéěè"), QStringLiteral("īíǐì"),
                QStringLiteral("ōóǒò"), QStringLiteral("ūúǔù"), QStringLiteral("ǖǘǚǜ"),
            };
            static const QString vowels = QStringLiteral("aeiouü");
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

QString PinyinDictionary::Lookup(QStringView word) const {
    const auto it = index_.constFind(word.toUtf8());
    return it == index_.cend() ? QString() : MarkTones(QString::fromUtf8(*it));
}

// ICU's transliterator takes a noticeable time to build, so it is made on first need.
QString PinyinDictionary::HanToLatin(QStringView text) {
    if (!icu_->tried) {
        icu_->tried = true;
        UErrorCode status = U_ZERO_ERROR;
        icu_->hanLatin.reset(
            icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            icu_->hanLatin.reset();
    }
    if (!icu_->hanLatin)
        return QString();
    icu::UnicodeString s(reinterpret_cast<const UChar*>(text.utf16()),
                         static_cast<int32_t>(text.size()));
    icu_->hanLatin->transliterate(s);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(s.getBuffer()), s.length())
        .toLower();
}

QString PinyinDictionary::PinyinOf(const QString& text) {
    std::call_once(loaded_, [this] { Load(); });
    std::lock_guard lock(mutex_);
    if (index_.isEmpty() && HanToLatin(u"\u4E2D").isEmpty())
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
        const qsizetype width =
            view[i].isHighSurrogate() && i + 1 < view.size() && view[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const char32_t c =
            width == 2 ? QChar::surrogateToUcs4(view[i], view[i + 1]) : view[i].unicode();
        if (!IsHan(c)) {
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
    flushOther();
    return tokens.join(QLatin1Char(' '));
}
