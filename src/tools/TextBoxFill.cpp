// SPDX-License-Identifier: GPL-3.0-or-later
// TextBoxFill: a filler object owned by the box appends the pieces from timer calls.
#include "TextBoxFill.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

namespace {

// About a few milliseconds of work for the text box per piece.
constexpr qsizetype PieceChars = 64 * 1024;
constexpr char FillerName[] = "textBoxFiller";

class Filler : public QObject {
public:
    Filler(QPlainTextEdit* box, const QString& text) : QObject(box), box_(box), text_(text) {
        setObjectName(QLatin1String(FillerName));
    }

    void Start() {
        box_->document()->setUndoRedoEnabled(false);
        box_->setPlainText(NextPiece());
        Continue();
    }

private:
    // The next PieceChars characters, never ending between the halves of a surrogate pair or
    // of a CR LF (each half would make a line break of its own).
    QString NextPiece() {
        qsizetype size = std::min(PieceChars, text_.size() - at_);
        const qsizetype end = at_ + size;
        if (size > 0 && end < text_.size() &&
            (text_.at(end - 1).isHighSurrogate() ||
             (text_.at(end - 1) == u'\r' && text_.at(end) == u'\n')))
            ++size;
        const QString piece = text_.mid(at_, size);
        at_ += size;
        return piece;
    }

    void Continue() {
        if (at_ >= text_.size()) {
            Finish();
            return;
        }
        QTimer::singleShot(0, this, [this] {
            // Inserted at the end like typed text, so a piece may end anywhere in a line.
            QTextCursor end(box_->document());
            end.movePosition(QTextCursor::End);
            end.insertText(NextPiece());
            Continue();
        });
    }

    void Finish() {
        box_->document()->setUndoRedoEnabled(true);
        box_->moveCursor(QTextCursor::Start);
        box_->ensureCursorVisible();
        deleteLater();
    }

    QPlainTextEdit* box_;
    QString text_;
    qsizetype at_ = 0;
};

} // namespace

void FillTextBox(QPlainTextEdit* box, const QString& text) {
    if (auto* running =
            box->findChild<QObject*>(QLatin1String(FillerName), Qt::FindDirectChildrenOnly))
        delete running;
    (new Filler(box, text))->Start();
}
