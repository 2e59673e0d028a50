// SPDX-License-Identifier: GPL-3.0-or-later
// ImportRows: turns the fields of an imported line or note into a vocabulary entry: the
// columns found by their content, media and HTML removed, the simplified form of a word given
// in both scripts, numbered pinyin marked, and missing pinyin and meanings filled in.
#pragma once

#include "DelimitedText.h"
#include "VocabularyStore.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CedictDictionary;
struct CedictEntry;

// 0-based field indexes; -1 when the file has no such column.
struct ImportColumns {
    int Word = -1, Pinyin = -1, Meaning = -1;
    bool operator==(const ImportColumns&) const = default;
};

// Which cells of a row were not in the file but filled in from the dictionary.
enum FilledCell : unsigned { FilledPinyin = 1, FilledMeaning = 2 };

struct ImportedRow {
    EntryRow Row;
    unsigned Filled = 0;
    QString Sound; // the media name of the record's first [sound:…], as the record gives it
};

// Where missing cells come from: pinyin with tone marks, and a meaning, of a word (empty when
// unknown). Either may be left empty.
struct RowFiller {
    std::function<QString(const QString&)> PinyinOf;
    std::function<QString(const QString&)> MeaningOf;
};

// "[sound:…]" references and <img>, <audio> and <video> elements removed.
QString WithoutMedia(const QString& text);

// "银行[銀行]", "銀行|银行" and "银行[yin2 hang2]" -> "银行"; other text as it is.
QString SimplifiedWordForm(const QString& word);

// True when a record holds column names rather than words: no Han character in any field.
bool LooksLikeColumnNames(const QStringList& fields);

// The columns for the word (mostly Han), the pinyin (Latin letters with tone marks or tone
// digits) and the meaning (the other text), found from sample records; column names (from a
// header line or a note type's fields) settle what the content leaves open.
ImportColumns GuessColumns(const QList<QStringList>& sample, const QStringList& names);

// A pinyin cell whose first line is the reading and whose next lines are text ("yín háng\nbank")
// gives the reading, the rest going to an empty meaning; a meaning cell of that shape fills an
// empty pinyin the same way. A filled meaning is never replaced.
void SplitReadingCells(QString& pinyin, QString& meaning);

// One entry from one record; html: the fields are HTML to be turned into text. The row's
// number is left empty. Returns false with the reason when the record gives no entry.
bool BuildImportedRow(const QStringList& fields, const ImportColumns& columns, bool html,
                      const RowFiller& filler, ImportedRow& out, ImportProblem& problem);

// A learner's meaning from the dictionary's lines for a word: the first line that is not a
// name, its first three meanings cleaned as the offline lookup shows an example word's
// (CleanMeanings, WholeMeanings: no measure-word notes, references or other readings).
// The entry of a word's common reading: the first whose reading is not a name's (no capital),
// else the first; null for none.
const CedictEntry* CommonEntryOf(const QList<CedictEntry>& entries);
QString DictionaryMeaningOf(CedictDictionary& dictionary, const QString& word);
