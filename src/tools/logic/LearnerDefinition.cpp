// SPDX-License-Identifier: GPL-3.0-or-later
// LearnerDefinition: clean-up of CC-CEDICT meanings, and the HSK level table.
#include "LearnerDefinition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace {

// A run of characters that can be a written word in a reference: no blank, bracket, bar or
// punctuation that separates meanings.
#define REF_WORD "[^\\s\\[\\]|,;:()/\"\\x{201C}\\x{201D}A-Za-z0-9]+"

// 個|个[ge4] and 個|个 -> 个
const QRegularExpression& PipeReference() {
    // The bracketed reading is optional, so both 個|个[ge4] and 個|个 match as a whole; group 2 is the
    // simplified word that CleanMeaning keeps.
    static const QRegularExpression re(
        QStringLiteral("(" REF_WORD ")\\|(" REF_WORD ")(?:\\[[^\\]]*\\])?"));
    return re;
}

// 您[nin2] -> 您
const QRegularExpression& PlainReference() {
    static const QRegularExpression re(QStringLiteral("(" REF_WORD ")\\[[^\\]]*\\]"));
    return re;
}

// "(Taiwan pr. [xing4])", "(also pr. [...])": an alternative reading in brackets.
const QRegularExpression& BracketedReading() {
    // The leading \s* takes the blank before the bracket too, so "to go (Taiwan pr. [xing4])"
    // becomes "to go". The round bracket must close right after the square one, or nothing
    // matches.
    static const QRegularExpression re(QStringLiteral("\\s*\\([^()]*\\bpr\\.\\s*\\[[^\\]]*\\]\\)"));
    return re;
}

// What is left of a pinyin in square brackets.
const QRegularExpression& LooseReading() {
    // The colon is allowed because CC-CEDICT writes ü as "u:", as in [nu:3]. Square brackets that
    // hold other characters stay in the meaning.
    static const QRegularExpression re(QStringLiteral("\\s*\\[[A-Za-z0-9:, ]*\\]"));
    return re;
}

// A meaning that only names another reading: "Taiwan pr. [fa3]", "also pr. [...]".
const QRegularExpression& ReadingOnly() {
    // Anchored at the start only: whatever follows the reading is dropped with it.
    static const QRegularExpression re(
        QStringLiteral("^(?:\\(\\w+\\)\\s*)?(?:[\\w.]+\\s+)*pr\\.\\s*\\["));
    return re;
}

// A meaning that only points at another entry.
const QRegularExpression& ReferenceNote() {
    // The last class asks for a non-ASCII character after the phrase, so "see 道行" is a note while
    // "see you later" stays a meaning. The qualifiers may repeat or be absent.
    static const QRegularExpression re(
        QStringLiteral("^(?:(?:old|archaic|ancient|unofficial|erroneous|obscure|Japanese|"
                       "non-standard|nonstandard|literary|traditional|used as|also)\\s+)*"
                       "(?:variant of|used in|see also|see|same as|written as)\\s+[^\\x00-\\x7F]"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Takes the word and its reading from a variant note: "variant of 說|说[shuo1]" gives 说 in group 1
// and shuo1 in group 2. The traditional form before the bar is matched but not captured, and group
// 2 is empty when the note gives no reading.
const QRegularExpression& VariantTarget() {
    static const QRegularExpression re(
        QStringLiteral("variant of\\s+(?:" REF_WORD "\\|)?(" REF_WORD ")(?:\\[([^\\]]*)\\])?"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

#undef REF_WORD

// CC-CEDICT's "surname Li"; CFDICT marks a surname "(nom de famille)".
bool IsSurname(const QString& meaning) {
    return meaning.startsWith(QLatin1String("surname "), Qt::CaseInsensitive) ||
           meaning.contains(QLatin1String("(nom de famille)"));
}

// "CL:家[jia1],個|个[ge4]" -> 家, 个
QStringList MeasureWordsOf(QStringView note) {
    // The parts are views into the caller's text, which must outlive the loop; toString copies out
    // the word that is kept. For "個|个[ge4]" the bracket is cut first, leaving "個|个", then
    // everything up to the bar, leaving "个".
    QStringList words;
    for (QStringView part : note.split(u',', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        const qsizetype bracket = part.indexOf(u'[');
        if (bracket >= 0)
            part = part.left(bracket);
        const qsizetype bar = part.indexOf(u'|');
        if (bar >= 0)
            part = part.mid(bar + 1);
        if (!part.isEmpty())
            words.append(part.toString());
    }
    return words;
}

// Keeps the first position of a repeated text and drops empty ones, so the lists stay in
// dictionary order without duplicates.
void AppendOnce(QStringList& to, const QString& text) {
    if (!text.isEmpty() && !to.contains(text))
        to.append(text);
}

} // namespace

QString CleanMeaning(const QString& meaning) {
    // Trimmed first because ReadingOnly is anchored at the start of the text.
    QString m = meaning.trimmed();
    if (ReadingOnly().match(m).hasMatch())
        return QString();
    // Must run before LooseReading, which would take only "[xing4]" out of "(Taiwan pr. [xing4])"
    // and leave "(Taiwan pr.)" behind.
    m.replace(BracketedReading(), QString());
    m.replace(PipeReference(), QStringLiteral("\\2"));
    m.replace(PlainReference(), QStringLiteral("\\1"));
    m.replace(LooseReading(), QString());
    // Closes up the double blanks that the removals can leave inside the text.
    return m.simplified();
}

LearnerMeanings CleanMeanings(const QStringList& meanings) {
    LearnerMeanings out;
    QStringList surnames;
    for (const QString& raw : meanings) {
        const QString trimmed = raw.trimmed();
        // Measure words are taken from the raw text and end the step here, so a CL: note is never
        // counted as a meaning or a note.
        if (trimmed.startsWith(QLatin1String("CL:"))) {
            for (const QString& word : MeasureWordsOf(QStringView(trimmed).mid(3)))
                AppendOnce(out.MeasureWords, word);
            continue;
        }
        const QString m = CleanMeaning(trimmed);
        if (m.isEmpty())
            continue;
        if (ReferenceNote().match(m).hasMatch()) {
            AppendOnce(out.Notes, m);
            // Matched against the uncleaned text, because CleanMeaning has already removed the
            // reading from m.
            const QRegularExpressionMatch target = VariantTarget().match(trimmed);
            // The first variant note wins; later ones are still listed in Notes.
            if (target.hasMatch() && out.VariantOf.isEmpty()) {
                out.VariantOf = target.captured(1);
                out.VariantReading = target.captured(2);
            }
        } else if (IsSurname(m)) {
            AppendOnce(surnames, m);
        } else {
            AppendOnce(out.Meanings, m);
        }
    }
    // A surname is a real meaning, but never the first one a learner reads.
    for (const QString& s : std::as_const(surnames))
        AppendOnce(out.Meanings, s);
    // VariantOf holds only if the entry is nothing but one variant note. Surnames are already in
    // Meanings here, so a surname clears it as well, and so does a second, different note such as
    // "used in 道行".
    if (!out.Meanings.isEmpty() || out.Notes.size() != 1)
        out.VariantOf.clear();
    return out;
}

// Stops at the first text that is a meaning of its own. An empty list, or one with only blanks and
// CL: notes, gives true.
bool OnlyReferences(const QStringList& meanings) {
    for (const QString& raw : meanings) {
        const QString m = raw.trimmed();
        if (m.isEmpty() || m.startsWith(QLatin1String("CL:")))
            continue;
        // Most meanings hold none of the words a note or a bare reading needs.
        bool maybeNote = m.contains(QLatin1String("pr."));
        // A cheap filter before the regular expressions: these words must cover each phrase that
        // ReferenceNote accepts ("see also" is covered by "see"), so a phrase added there needs
        // its word here.
        for (const char* w : {"variant of", "used in", "see", "same as", "written as"})
            maybeNote = maybeNote || m.contains(QLatin1String(w), Qt::CaseInsensitive);
        if (!maybeNote)
            return false;
        const QString cleaned = CleanMeaning(m);
        // An empty result was only another reading, so it does not count as a meaning.
        if (!cleaned.isEmpty() && !ReferenceNote().match(cleaned).hasMatch())
            return false;
    }
    return true;
}

QString WholeMeanings(const QStringList& meanings, int maxChars) {
    QString result;
    for (const QString& m : meanings) {
        if (m.isEmpty())
            continue;
        if (result.isEmpty()) {
            result = m;
            continue;
        }
        // The 2 is the length of "; ". With maxChars 80 and 50 characters so far, a meaning of 28
        // just fits (80) and one of 29 does not. The loop then ends, so a shorter meaning further
        // on is not pulled forward.
        if (result.size() + 2 + m.size() > maxChars)
            break;
        result += QStringLiteral("; ") + m;
    }
    return result;
}

WordLevels WordLevels::Read(const QString& path) {
    WordLevels levels;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return levels;
    const QByteArray bytes = file.readAll();
    for (const QByteArray& raw : bytes.split('\n')) {
        // Trimming also removes the CR of a CR LF line and a trailing tab, so a line whose last
        // field is empty falls below five fields and is skipped; an unknown frequency has to be
        // written as 0.
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> f = line.split('\t');
        if (f.size() < 5)
            continue;
        WordLevel level;
        // toInt gives 0 for text that is not a number, which counts as "not in this list".
        level.Hsk3 = f[2].toInt();
        level.Hsk2 = f[3].toInt();
        level.Frequency = f[4].toInt();
        levels.Add(QString::fromUtf8(f[0]), QString::fromUtf8(f[1]), level);
    }
    return levels;
}

QString WordLevels::PathBeside(const QString& dictionaryPath) {
    // An empty path is passed on as empty, and Read answers that with an empty table.
    if (dictionaryPath.isEmpty())
        return QString();
    return QFileInfo(dictionaryPath).absolutePath() + QStringLiteral("/hsk-levels.tsv");
}

namespace {

// The lower of two levels, 0 counting as none.
int Lower(int a, int b) {
    // A plain minimum would let 0 win: Lower(0, 3) is 3, and Lower(4, 2) is 2.
    return a == 0 ? b : b == 0 ? a : std::min(a, b);
}

// Each field is merged on its own, so a word's merged entry can hold the level of one reading and
// the frequency of another.
void Merge(WordLevel& into, const WordLevel& level) {
    into.Hsk3 = Lower(into.Hsk3, level.Hsk3);
    into.Hsk2 = Lower(into.Hsk2, level.Hsk2);
    into.Frequency = Lower(into.Frequency, level.Frequency);
}

} // namespace

void WordLevels::Add(const QString& word, const QString& numberedReading, WordLevel level) {
    // operator[] creates an entry of zeros for a new word, and Merge then takes over the given
    // values. Repeated lines therefore merge instead of overwriting.
    Merge(words_[word], level);
    Merge(readings_[word + QLatin1Char('\t') + numberedReading], level);
}

WordLevel WordLevels::Of(const QString& word) const {
    // value() gives a default WordLevel for an unknown word, one that is not Listed(), and adds
    // nothing to the table.
    return words_.value(word);
}

WordLevel WordLevels::Of(const QString& word, const QString& numberedReading) const {
    return readings_.value(word + QLatin1Char('\t') + numberedReading);
}

bool LearnerRank::operator<(const LearnerRank& o) const {
    // Compares field by field, the first difference deciding, so both lists must name the fields
    // in the same order. A word that only the HSK 2.0 list holds keeps Hsk3 at 99 and sorts after
    // the HSK 3.0 words of its Fit and Group.
    return std::tie(Fit, Group, Hsk3, Hsk2, Frequency, OtherReading, CorpusRank, Length) <
           std::tie(o.Fit, o.Group, o.Hsk3, o.Hsk2, o.Frequency, o.OtherReading, o.CorpusRank,
                    o.Length);
}

LearnerRank RankOf(const WordLevel& level, const QString& word, const QString& numberedReading,
                   bool onlyReference) {
    // Fit, OtherReading and CorpusRank keep their defaults here; they are not derived from the
    // arguments.
    LearnerRank rank;
    rank.Length = static_cast<int>(word.size());
    if (level.Listed()) {
        rank.Group = 0;
        // A 0 copied over would sort before level 1, so the high default stays. A level of Hsk3 0,
        // Hsk2 3, Frequency 0 gives 99, 3 and 1 << 30.
        if (level.Hsk3 > 0)
            rank.Hsk3 = level.Hsk3;
        if (level.Hsk2 > 0)
            rank.Hsk2 = level.Hsk2;
        if (level.Frequency > 0)
            rank.Frequency = level.Frequency;
    } else if (!numberedReading.isEmpty() && numberedReading[0].isUpper()) {
        // Reached only by unlisted words, so a listed proper noun stays in group 0. Tested before
        // onlyReference: a capitalised entry that is only a reference ranks as 3, not 2.
        rank.Group = 3;
    } else if (onlyReference) {
        rank.Group = 2;
    }
    return rank;
}
