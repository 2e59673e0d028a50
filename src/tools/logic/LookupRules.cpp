// SPDX-License-Identifier: GPL-3.0-or-later
// LookupRules: Add and Replace texts, Speak and placement of the lookup window.
#include "LookupRules.h"

#include "TextTools.h"

#include <algorithm>

namespace {

// Holds the lookup window's decisions as plain functions of their arguments, with no widgets and
// no shared state. The text rules turn the word and definition boxes into what Add and Replace
// use. The two placement rules each work out a corner from a window frame and then pass it through
// KeepOnScreen.
QString LineBreaksRemoved(QString text) {
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text.remove(QChar(QChar::LineSeparator));
    text.remove(QChar(QChar::ParagraphSeparator));
    return text;
}

QPoint KeepOnScreen(QPoint topLeft, QSize window, QSize screen) {
    // The outer qMax wins when the window is larger than the screen, so its top-left corner stays
    // visible. On a screen 1024 wide, a window of 400 asked for at 900 moves to 624; one of 1100
    // gets the limit -76 and lands at 0.
    const int x = qMax(0, qMin(topLeft.x(), screen.width() - window.width()));
    const int y = qMax(0, qMin(topLeft.y(), screen.height() - window.height()));
    return QPoint(x, y);
}

} // namespace

QString SpacesRemoved(const QString& wordText) {
    return QString(wordText).remove(QLatin1Char(' '));
}

QString EntryWord(const QString& wordText) {
    return Trimmed(SpacesRemoved(wordText));
}

// The box's line breaks are the CR LF pairs of the saved text; a Qt box gives them as LF.
QString AddDefinition(const QString& definitionText) {
    return LineBreaksRemoved(definitionText);
}

QString ReplaceDefinition(const QString& definitionText) {
    return LineBreaksRemoved(Trimmed(definitionText));
}

bool IsReadingText(QStringView text) {
    bool letter = false;
    for (const QChar c : text) {
        if (c.isLetter() && c.script() == QChar::Script_Latin)
            letter = true;
        else if (!(c.isDigit() || c == u' ' || c == u'\'' || c == u'\u2019' || c == u'\u00B7'))
            return false;
    }
    return letter;
}

DefinitionEntry EntryFromDefinition(const QString& definitionText, bool replace) {
    const QStringList lines = definitionText.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    DefinitionEntry entry;
    QStringList others;
    bool readings = false, toned = false;
    for (const QString& raw : lines) {
        const QString line = Trimmed(raw);
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        const QString pinyin = colon > 0 ? Trimmed(line.left(colon)) : QString();
        if (pinyin.isEmpty() || !IsReadingText(pinyin)) {
            readings = false;
            break;
        }
        // An English "word: meaning" has no tone; a reading nearly always has one somewhere.
        toned = toned || std::any_of(pinyin.cbegin(), pinyin.cend(), [](QChar c) {
                    return c.isDigit() || (c.unicode() > 0x7F && c != u'\u00B7');
                });
        const QString meanings = Trimmed(line.mid(colon + 2));
        if (!readings) {
            entry.Pinyin = pinyin;
            entry.Explanation = meanings;
            readings = true;
        } else {
            others.append(pinyin + QStringLiteral(": ") + meanings);
        }
    }
    if (!readings || !toned || entry.Explanation.isEmpty())
        return {QString(),
                replace ? ReplaceDefinition(definitionText) : AddDefinition(definitionText)};
    for (const QString& other : std::as_const(others))
        entry.Explanation += QStringLiteral(" / ") + other;
    return entry;
}

int FirstRowWithWord(const QStringList& words, const QString& word) {
    const qsizetype at = words.indexOf(word);
    return at < 0 ? -1 : static_cast<int>(at);
}

bool CanSpeakExamples(const QString& examplesText, const QStringList& sentences, bool hasVoice) {
    return !examplesText.isEmpty() && !sentences.isEmpty() && hasVoice;
}

QPoint PlaceByEditor(const EditorFrame& editor, QSize lookup, QSize screen) {
    const QRect& w = editor.Window;
    // The button's offset is taken from the far edge: left 100, width 600 and button x 500 give
    // 200.
    const QPoint at(w.left() + w.width() - editor.MoreButton.x(),
                    w.top() + w.height() - editor.MoreButton.y() - editor.StatusBarHeight -
                        editor.ButtonPanelHeight / 2);
    return KeepOnScreen(at, lookup, screen);
}

// Beside the More... button, its top at the button's middle, so that the search results stay in
// sight: right of the search window, else below it (right edges aligned), else left of it;
// only where none has room, over the window's lower right corner.
QPoint PlaceBySearch(const SearchFrame& search, QSize lookup, QSize screen) {
    const QRect& w = search.Window;
    const int buttonMiddle =
        w.top() + w.height() - search.MoreButton.height() / 2 - search.StatusBarHeight - 3;
    const int top = qMax(0, qMin(buttonMiddle, screen.height() - lookup.height()));
    if (w.left() + w.width() + lookup.width() <= screen.width())
        return {w.left() + w.width(), top};
    if (w.top() + w.height() + lookup.height() <= screen.height())
        return KeepOnScreen({w.left() + w.width() - lookup.width(), w.top() + w.height()}, lookup,
                            screen);
    if (w.left() - lookup.width() >= 0)
        return {w.left() - lookup.width(), top};
    return KeepOnScreen(
        {w.left() + w.width() - search.MoreButton.width() / 2 - lookup.width(), buttonMiddle},
        lookup, screen);
}
