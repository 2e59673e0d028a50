// SPDX-License-Identifier: GPL-3.0-or-later
// EditorLogic: what the vocabulary editor decides (the input checks, Locate, the text to
// speak) and the tab-separated word lists it exports, without widgets.
#pragma once

#include "VocabularyStore.h"

#include <QString>

#include <functional>

// Which input box a check refused, and the message key to show.
enum class InputField { None, Word, Pinyin, Explanation };

struct InputCheck {
    QString Word, Pinyin, Explanation; // the cleaned texts, written back into the boxes
    InputField Failed = InputField::None;
    QString MessageKey; // [Vocabulary] key when Failed != None
    bool Ok() const { return Failed == InputField::None; }
};

// Add and Insert remove every blank and ideographic space from the word; Update only trims.
// The checks run in the order word, pinyin, explanation and stop at the first empty box.
InputCheck CheckInputs(const QString& word, const QString& pinyin, const QString& explanation,
                       bool removeBlanks);

// The first row after lastFound whose word contains text (case-sensitive), or -1.
int LocateNext(const EntryTable& table, const QString& text, int lastFound);

// Where Export writes and what it asks and keeps first.
struct ExportPlan {
    QString Path;            // the chosen path, ".qvl" added when it has no suffix
    QString Name;            // the vocabulary's name: the file name without its suffix
    bool Overwrites = false; // an existing file, or the imported one: asked before
    QString BackupFrom;      // when overwriting, the file replaced, kept as .bak first
    QString BackupPath;
};
ExportPlan PlanExport(const QString& chosenPath, const QString& importedPath);

// Copies the plan's imported file to its backup (nothing to do without one); false and the
// error, which names the backup, when the copy fails. Nothing may be overwritten then.
bool WriteBackup(const ExportPlan& plan, QString& error);

// Removes "[" and "]", which the word and explanation boxes do not accept.
QString WithoutBrackets(const QString& text);

// Tags dropped (<br> and block ends become line breaks) and entities decoded.
QString PlainTextOfHtml(const QString& text);

// Whether Export writes a tab-separated word list (.tsv, .txt) rather than a vocabulary file.
bool IsTabTextPath(const QString& path);

// The table as a tab-separated word list that flashcard programs read: the header lines
// "#separator:tab", "#html:false" and "#columns:Word<TAB>Pinyin<TAB>Meaning", then one line
// per entry; a field with a tab, a line break or a quote is quoted, its quotes doubled.
QByteArray WriteTabText(const EntryTable& table);
