// SPDX-License-Identifier: GPL-3.0-or-later
// LookupRules: the lookup window's small rules: Add and Replace texts, Speak,
// and where the window goes when the editor or the search window opens it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// Add and Replace write this back into the word box: every space (code 32) removed.
QString SpacesRemoved(const QString& wordText);
// The word Add and Replace use: spaces removed, then trimmed; empty means Msg01.
QString EntryWord(const QString& wordText);
// Add's definition: the definition box without its line breaks, not trimmed.
QString AddDefinition(const QString& definitionText);
// Replace's definition: trimmed, then without its line breaks.
QString ReplaceDefinition(const QString& definitionText);
// What Add and Replace write from the definition box.
struct DefinitionEntry {
    QString Pinyin; // empty: the caller takes the word's own pinyin
    QString Explanation;
};
// A definition of the offline source ("pinyin: meanings", a reading a line) gives its first
// reading's pinyin and meanings; further readings follow in the explanation as
// " / pinyin: meanings". Any other text is the explanation as Add (AddDefinition) or Replace
// (ReplaceDefinition) takes it, with no pinyin.
DefinitionEntry EntryFromDefinition(const QString& definitionText, bool replace);
// A reading as typed or shown: Latin letters (tone marks and ü too), digits, blanks, "'" and
// "·", with at least one letter.
bool IsReadingText(QStringView text);

// Replace's row: the first whose word equals word exactly (case counts); -1 when none does.
int FirstRowWithWord(const QStringList& words, const QString& word);

// Speak has something to read: examples shown, sentences kept and a voice to read them.
bool CanSpeakExamples(const QString& examplesText, const QStringList& sentences, bool hasVoice);
// The pause between two queued sentences.
inline constexpr int SpeakSpacingMs = 100;

// The editor as the lookup sees it when the editor's More... opens it (all in pixels; the
// button's position is inside the editor).
struct EditorFrame {
    QRect Window;
    QPoint MoreButton;
    int StatusBarHeight = 0;
    int ButtonPanelHeight = 0;
};

// The search window when its More... opens the lookup.
struct SearchFrame {
    QRect Window;
    QSize MoreButton;
    int StatusBarHeight = 0;
};

// The lookup's top-left corner next to the editor's or the search window's More... button,
// moved as little as needed to keep the whole window on the screen. Beside the search window it
// leaves the search results uncovered wherever the screen has room.
QPoint PlaceByEditor(const EditorFrame& editor, QSize lookup, QSize screen);
QPoint PlaceBySearch(const SearchFrame& search, QSize lookup, QSize screen);
