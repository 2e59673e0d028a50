// SPDX-License-Identifier: GPL-3.0-or-later
// ImportRows: columns by content, cell clean-up and filling.
#include "ImportRows.h"

#include "DeckMedia.h"

#include "CedictDictionary.h"
#include "EditorLogic.h"
#include "LearnerDefinition.h"
#include "NumberedPinyin.h"
#include "OfflineSource.h"
#include "PinyinWriting.h"
#include "SpeechText.h"
#include "TextTools.h"

#include <QRegularExpression>

namespace {
// Share of Han among the letters of a text (0 for a text without letters).
double HanShare(QStringView text) {
    int han = 0, letters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair is joined and counted as one letter; the extra step of i skips its
        // second half.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (IsHan(c)) {
            ++han;
            ++letters;
        } else if (QChar::isLetter(c)) {
            ++letters;
        }
    }
    // Digits, blanks and punctuation count on neither side: "第3课" gives 1.0, while "A股" gives one
    // Han of two letters, 0.5.
    return letters == 0 ? 0.0 : double(han) / letters;
}

// Finds vowels that carry their mark in a single code point. A plain ü is not in the list, as it
// shows no tone.
bool HasToneMark(QStringView text) {
    static const QString marked = QStringLiteral("āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜ");
    for (QChar c : text) {
        if (marked.contains(c.toLower()))
            return true;
    }
    return false;
}

// Latin letters with tone marks, or numbered syllables, and nothing else but blanks and the
// apostrophes, hyphens and dots pinyin is written with.
bool LooksLikePinyin(QStringView text) {
    // Some sign of tone is required, otherwise a plain English word such as "bank" would pass as
    // pinyin.
    if (text.isEmpty() || !(HasToneMark(text) || IsNumberedPinyin(text)))
        return false;
    // Counts blanks rather than words, so with single blanks a text of up to 12 words passes and a
    // longer one is taken for a sentence.
    int words = 0;
    for (QChar c : text) {
        if (c.isSpace()) {
            ++words;
            continue;
        }
        // The bound U+0300 lets in the marked vowels, such as ǎ (U+01CE) and ǜ (U+01DC), and keeps
        // out Greek, Cyrillic and Han. The colon is there for ü typed as "u:".
        if (!(c.isLetter() && c.unicode() < 0x300) &&
            !(c >= QLatin1Char('1') && c <= QLatin1Char('5')) && c != QLatin1Char('\'') &&
            c != QLatin1Char('-') && c != QLatin1Char(':') && c != QChar(0xB7) &&
            c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    }
    return words < 12;
}

// A cell's first line when it is pinyin and further lines hold other text (a card's back of
// "yín háng<br>bank"): the reading and the rest. Nothing for any other cell.
bool SplitReading(const QString& cell, QString& reading, QString& rest) {
    const QStringList lines = SplitLines(cell, LineBreaks::TextBox);
    if (lines.size() < 2)
        return false;
    const QString first = Trimmed(lines.first());
    const QString others = Trimmed(lines.mid(1).join(QLatin1Char('\n')));
    // When the lower lines are pinyin too, the cell is one long reading and is not split.
    if (!LooksLikePinyin(first) || others.isEmpty() || LooksLikePinyin(others))
        return false;
    // The outputs are written only after every test has passed, so a false result leaves them as
    // they were.
    reading = first;
    rest = others;
    return true;
}

// Media goes first, while its tags are still there to match. Once the HTML is turned into text,
// the text inside an audio element could no longer be told from the cell's own.
QString CleanCell(const QString& field, bool html) {
    QString text = WithoutMedia(field);
    if (html)
        text = PlainTextOfHtml(text);
    return Trimmed(text);
}

enum class Role { Word, Pinyin, Meaning };

// The whole name has to match, apart from case and outer blanks: " Pinyin " is recognised, "Pinyin
// 2" is not.
bool NameMeans(const QString& name, Role role) {
    static const QStringList words = {
        QStringLiteral("word"),       QStringLiteral("words"),      QStringLiteral("hanzi"),
        QStringLiteral("chinese"),    QStringLiteral("simplified"), QStringLiteral("vocab"),
        QStringLiteral("vocabulary"), QStringLiteral("front"),      QStringLiteral("characters"),
        QStringLiteral("汉字"),       QStringLiteral("词"),         QStringLiteral("词语"),
        QStringLiteral("单词"),       QStringLiteral("简体"),       QStringLiteral("mot"),
        QStringLiteral("wort"),       QStringLiteral("palabra"),    QStringLiteral("слово"),
        QStringLiteral("単語"),       QStringLiteral("단어"),       QStringLiteral("كلمة"),
    };
    static const QStringList pinyins = {
        QStringLiteral("pinyin"),  QStringLiteral("reading"), QStringLiteral("pronunciation"),
        QStringLiteral("拼音"),    QStringLiteral("読み"),    QStringLiteral("발음"),
        QStringLiteral("пиньинь"),
    };
    static const QStringList meanings = {
        QStringLiteral("meaning"),     QStringLiteral("meanings"),
        QStringLiteral("explanation"), QStringLiteral("definition"),
        QStringLiteral("definitions"), QStringLiteral("english"),
        QStringLiteral("translation"), QStringLiteral("back"),
        QStringLiteral("gloss"),       QStringLiteral("意思"),
        QStringLiteral("释义"),        QStringLiteral("解释"),
        QStringLiteral("sens"),        QStringLiteral("signification"),
        QStringLiteral("traduction"),  QStringLiteral("bedeutung"),
        QStringLiteral("significado"), QStringLiteral("значение"),
        QStringLiteral("перевод"),     QStringLiteral("意味"),
        QStringLiteral("뜻"),          QStringLiteral("معنى"),
    };
    const QString n = name.trimmed().toLower();
    const QStringList& list = role == Role::Word     ? words
                              : role == Role::Pinyin ? pinyins
                                                     : meanings;
    return list.contains(n);
}
} // namespace

QString WithoutMedia(const QString& text) {
    // Each alternative of the pattern below starts with one of these two characters, so most plain
    // cells skip the expression.
    if (!text.contains(QLatin1Char('[')) && !text.contains(QLatin1Char('<')))
        return text;
    // The paired form stands before the lone tag, so that an audio or video element goes together
    // with what it encloses; \1 demands the closing tag of the same name. The lone form then
    // catches opening tags that have no closing one.
    static const QRegularExpression media(
        QStringLiteral("\\[sound:[^\\]]*\\]|<\\s*img\\b[^>]*>|<\\s*(audio|video)\\b[^>]*>.*?<\\s*/"
                       "\\s*\\1\\s*>|<\\s*(audio|video|source)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString out = text;
    out.remove(media);
    return out;
}

QString SimplifiedWordForm(const QString& word) {
    // 简[繁]: the form in brackets is the traditional one, when it is Han.
    const qsizetype open = word.indexOf(QLatin1Char('['));
    // In "银行[銀行]" open is 2 and the size 6, so inside takes 2 characters from index 3. An opening
    // bracket at index 0 leaves no word in front of it and is passed over.
    if (open > 0 && word.endsWith(QLatin1Char(']'))) {
        // Mixed brackets are left alone: "see 銀行" has 2 Han among 5 letters, a share of 0.4, yet
        // holds Han, so it is neither a traditional form nor a reading.
        const QString inside = word.mid(open + 1, word.size() - open - 2);
        // The brackets hold the traditional form, or a reading ("银行[yin2 hang2]").
        if ((HanShare(inside) > 0.5 || !HoldsHan(inside)) && HanShare(word.left(open)) > 0.5)
            return Trimmed(word.left(open));
    }
    // 繁|简: the simplified form comes second.
    const qsizetype bar = word.indexOf(QLatin1Char('|'));
    // Exactly one bar with text before it; with two or more it is not clear which part is the
    // simplified form.
    if (bar > 0 && word.indexOf(QLatin1Char('|'), bar + 1) < 0) {
        const QString second = Trimmed(word.mid(bar + 1));
        // Both sides must be mostly Han, so "银行|bank" comes back whole.
        if (HanShare(second) > 0.5 && HanShare(word.left(bar)) > 0.5)
            return second;
    }
    return word;
}

// A record without fields passes as well, since no field speaks against it.
bool LooksLikeColumnNames(const QStringList& fields) {
    for (const QString& f : fields) {
        if (HoldsHan(f))
            return false;
    }
    return true;
}

// Each filled cell votes for at most one role in its column. The votes become shares of the rows,
// a telling name adds 0.5, and the word, the pinyin and the meaning then pick their columns in
// that order.
ImportColumns GuessColumns(const QList<QStringList>& sample, const QStringList& names) {
    int columns = names.size();
    // Records may differ in length; the longest one sets the width, so that r[j] below never
    // indexes past the score lists.
    for (const QStringList& r : sample)
        columns = qMax(columns, static_cast<int>(r.size()));
    QList<double> han(columns, 0), pinyin(columns, 0), meaning(columns, 0);
    for (const QStringList& r : sample) {
        for (int j = 0; j < r.size(); ++j) {
            const QString cell = CleanCell(r[j], true);
            if (cell.isEmpty())
                continue;
            const double share = HanShare(cell);
            QString reading, rest;
            // A mostly Han cell above 16 units, such as an example sentence, votes neither for the
            // word nor for the meaning, whose test asks for a share below one half.
            if (share >= 0.5 && cell.size() <= 16)
                han[j] += 1;
            else if (LooksLikePinyin(cell) || SplitReading(cell, reading, rest))
                pinyin[j] += 1;
            else if (share < 0.5 && !cell.isEmpty())
                meaning[j] += 1;
        }
    }
    // At least 1, so that an empty sample divides cleanly and the names alone decide. Rows with an
    // empty cell still count, which lowers the score of a sparse column.
    const double rows = qMax<double>(1, sample.size());
    for (int j = 0; j < columns; ++j) {
        han[j] /= rows;
        pinyin[j] /= rows;
        meaning[j] /= rows;
        // A name that says what the column holds counts as much as half the rows.
        if (j < names.size()) {
            han[j] += NameMeans(names[j], Role::Word) ? 0.5 : 0;
            pinyin[j] += NameMeans(names[j], Role::Pinyin) ? 0.5 : 0;
            meaning[j] += NameMeans(names[j], Role::Meaning) ? 0.5 : 0;
        }
    }
    // The best column not yet taken, or -1 when none reaches 0.3; a tie goes to the leftmost. In
    // 10 rows, a column with 2 Han cells scores 0.2 and is refused, but under the name "Word" it
    // has 0.7 and can be chosen.
    const auto best = [&](const QList<double>& score, const ImportColumns& taken) {
        int at = -1;
        for (int j = 0; j < columns; ++j) {
            if (j == taken.Word || j == taken.Pinyin || j == taken.Meaning)
                continue;
            if (score[j] >= 0.3 && (at < 0 || score[j] > score[at]))
                at = j;
        }
        return at;
    };
    ImportColumns out;
    // out is passed back in each time, so a column given to one role is closed to the next.
    // Changing the order of these calls changes who wins a contested column.
    out.Word = best(han, out);
    out.Pinyin = best(pinyin, out);
    out.Meaning = best(meaning, out);
    // A file of words alone: the only column is the word.
    if (out.Word < 0 && columns == 1 && sample.isEmpty())
        out.Word = 0;
    return out;
}

// The meaning is searched for a reading only when the pinyin cell is empty, so a reading the file
// gives in its own column is not overwritten.
void SplitReadingCells(QString& pinyin, QString& meaning) {
    QString reading, rest;
    if (SplitReading(pinyin, reading, rest)) {
        pinyin = reading;
        // The learner's own meaning column wins over the text below the reading.
        if (meaning.isEmpty())
            meaning = rest;
    } else if (pinyin.isEmpty() && SplitReading(meaning, reading, rest)) {
        pinyin = reading;
        meaning = rest;
    }
    // A reading is one line on the bar.
    if (pinyin.contains(QLatin1Char('\n')))
        pinyin = pinyin.simplified();
}

// Checks run in the order word, pinyin, meaning, and the first one lacking is the problem
// reported. problem is written only on failure, when out may already hold part of the row.
bool BuildImportedRow(const QStringList& fields, const ImportColumns& columns, bool html,
                      const RowFiller& filler, ImportedRow& out, ImportProblem& problem) {
    // An index of -1 and a record too short for the column both give an empty cell, which the
    // filler may fill later.
    const auto cell = [&](int index) {
        return index >= 0 && index < fields.size() ? CleanCell(fields[index], html) : QString();
    };
    // Starts afresh, so that no Filled flags or Sound remain when a caller passes the same object
    // for several records.
    out = ImportedRow();
    EntryRow& row = out.Row;
    // SimplifiedWordForm has to see the cell first, while the brackets that mark the second form
    // are still in it.
    row.Word = Trimmed(WithoutBrackets(SimplifiedWordForm(cell(columns.Word))));
    if (!HoldsHan(row.Word)) {
        problem = ImportProblem::NoWord;
        return false;
    }
    row.Pinyin = cell(columns.Pinyin);
    row.Explanation = cell(columns.Meaning);
    SplitReadingCells(row.Pinyin, row.Explanation);
    // After the split, because a cell such as "yin2 hang2" above "bank" is numbered pinyin only
    // once the text below has gone.
    if (IsNumberedPinyin(row.Pinyin))
        row.Pinyin = ToneMarkedPinyin(row.Pinyin);
    row.Explanation = Trimmed(WithoutBrackets(row.Explanation));
    // Takes the raw fields: CleanCell strips the [sound:…] references this looks for.
    out.Sound = SoundReference(fields);
    // The filler is asked only for what the record lacks, and the flag is set only when it had an
    // answer. An unset function counts as no answer.
    if (row.Pinyin.isEmpty() && filler.PinyinOf) {
        row.Pinyin = WrittenPinyin(Trimmed(filler.PinyinOf(row.Word))); // as it is written
        if (!row.Pinyin.isEmpty())
            out.Filled |= FilledPinyin;
    }
    if (row.Pinyin.isEmpty()) {
        problem = ImportProblem::NoPinyin;
        return false;
    }
    // Reached only with a word and a pinyin in place, so no meaning is looked up for a record that
    // is refused anyway.
    if (row.Explanation.isEmpty() && filler.MeaningOf) {
        row.Explanation = Trimmed(WithoutBrackets(filler.MeaningOf(row.Word)));
        if (!row.Explanation.isEmpty())
            out.Filled |= FilledMeaning;
    }
    if (row.Explanation.isEmpty()) {
        problem = ImportProblem::NoMeaning;
        return false;
    }
    return true;
}

// The result points into entries and lasts no longer than that list. With "Zhang1" listed before
// "zhang1", the second is chosen.
const CedictEntry* CommonEntryOf(const QList<CedictEntry>& entries) {
    for (const CedictEntry& e : entries) {
        // A reading with a capital is a name; a common word's reading comes first if any.
        if (!e.NumberedPinyin.isEmpty() && e.NumberedPinyin[0].isLower())
            return &e;
    }
    return entries.isEmpty() ? nullptr : &entries.first();
}

QString DictionaryMeaningOf(CedictDictionary& dictionary, const QString& word) {
    // Kept in a local for the whole function, since chosen points into it.
    const QList<CedictEntry> entries = dictionary.Lookup(word);
    const CedictEntry* chosen = CommonEntryOf(entries);
    if (!chosen)
        return QString();
    // The clean-up the offline lookup shows an example word with: cross references become the
    // plain word, other readings and the notes that only point elsewhere go.
    const LearnerMeanings meanings = CleanMeanings(chosen->Meanings);
    // Two limits apply in turn: first the number of meanings, then the length of the joined text.
    // Fewer meanings than the limit are simply all taken.
    return WholeMeanings(meanings.Meanings.mid(0, OfflineExampleMeanings), OfflineMeaningChars);
}
