// TextBoxFill: a filler object owned by the box appends the pieces from timer calls.
#include "TextBoxFill.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTimer>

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
    // Text up to a line end at about PieceChars; the line end itself becomes the block
    // boundary that appendPlainText adds.
    QString NextPiece() {
        if (at_ + PieceChars >= text_.size()) {
            const QString rest = text_.mid(at_);
            at_ = text_.size() + 1;
            return rest;
        }
        qsizetype end = text_.indexOf(u'\n', at_ + PieceChars);
        if (end < 0) {
            const QString rest = text_.mid(at_);
            at_ = text_.size() + 1;
            return rest;
        }
        const QString piece = text_.mid(at_, end - at_);
        at_ = end + 1;
        return piece;
    }

    void Continue() {
        if (at_ > text_.size()) {
            Finish();
            return;
        }
        QTimer::singleShot(0, this, [this] {
            box_->appendPlainText(NextPiece());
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
