// LookupRules: typing filter, Add and Replace texts, Speak and placement of the lookup window.
#include "LookupRules.h"

#include "QvlFunc.h"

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

bool IsDiscardedKey(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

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

QPoint PlaceBySearch(const SearchFrame& search, QSize lookup, QSize screen) {
    const QRect& w = search.Window;
    // The lookup's right edge ends half a button width inside the search window's: left 100, width
    // 600, button 80 and lookup 400 give x 260, so it ends at 660.
    const QPoint at(w.left() + w.width() - search.MoreButton.width() / 2 - lookup.width(),
                    w.top() + w.height() - search.MoreButton.height() / 2 - search.StatusBarHeight -
                        3);
    return KeepOnScreen(at, lookup, screen);
}
