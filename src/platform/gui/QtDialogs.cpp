// SPDX-License-Identifier: GPL-3.0-or-later
// QtDialogs: Dialogs with QMessageBox and QFileDialog, each owned by and centred on the window
// that asked.
#include "QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {
QMessageBox::Icon BoxIcon(Dialogs::Icon icon) {
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The window that asked owns its dialogs: they stand over it, on top of it, and give the
// keyboard back to it when they close.
QWidget* Owner(QWidget* parent) {
    return parent ? parent->window() : nullptr;
}

// Where a dialog of this frame size stands centred on the owner's frame: the centres
// coincide, the right and bottom edges not beyond the screen, the left and top not before it.
QPoint CentredFrame(const QRect& ownerFrame, const QSize& frame, const QRect& screen) {
    QPoint topLeft(ownerFrame.x() + (ownerFrame.width() - frame.width()) / 2,
                   ownerFrame.y() + (ownerFrame.height() - frame.height()) / 2);
    topLeft.setX(qMax(screen.left(), qMin(topLeft.x(), screen.right() + 1 - frame.width())));
    topLeft.setY(qMax(screen.top(), qMin(topLeft.y(), screen.bottom() + 1 - frame.height())));
    return topLeft;
}

// Centres the dialog on its owner once it is shown and has its final size; it is moved, not
// resized. Its frame is taken to be as wide as the owner's, both being framed by the same
// window manager.
class CentreOnOwner : public QObject {
public:
    CentreOnOwner(QWidget& dialog, QWidget* owner)
        : QObject(&dialog), dialog_(dialog), owner_(owner) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(this, &CentreOnOwner::Centre, Qt::QueuedConnection);
        return false;
    }

private:
    void Centre() {
        if (!owner_ || !owner_->isVisible() || !dialog_.isVisible())
            return;
        const QRect ownerFrame = owner_->frameGeometry();
        const QRect ownerClient = owner_->geometry();
        const QMargins frame(
            ownerClient.left() - ownerFrame.left(), ownerClient.top() - ownerFrame.top(),
            ownerFrame.right() - ownerClient.right(), ownerFrame.bottom() - ownerClient.bottom());
        const QSize size = dialog_.size();
        const QScreen* screen = owner_->screen();
        const QPoint topLeft =
            CentredFrame(ownerFrame, size.grownBy(frame), screen ? screen->geometry() : QRect());
        dialog_.setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), size));
    }

    QWidget& dialog_;
    QPointer<QWidget> owner_;
};

// Shows the dialog over its owner and waits for the answer; then the owner is the active
// window again and the widget that had the keyboard has it back (a window may then hand it to
// the box at fault).
int RunDialog(QDialog& dialog, QWidget* owner) {
    const QPointer<QWidget> focus = QApplication::focusWidget();
    new CentreOnOwner(dialog, owner);
    const int result = dialog.exec();
    if (owner && owner->isVisible()) {
        owner->activateWindow();
        if (focus && focus->window() == owner)
            focus->setFocus(Qt::OtherFocusReason);
    }
    return result;
}

// Shows the box on top and waits for the answer.
int RunBox(QMessageBox& box, QWidget* owner) {
    // The bar and its tool windows stay on top of everything; a box below them would be lost.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return RunDialog(box, owner);
}

// A file dialog of the owner; the chosen file, or empty.
QString RunFileDialog(QFileDialog& dialog, QWidget* owner) {
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (RunDialog(dialog, owner) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
// Qt's own file dialog with an encoding row added below its file type row.
Dialogs::EncodedFile EncodedFileDialog(QWidget* parent, const QString& caption,
                                       const QString& filter, const QStringList& encodings,
                                       int encoding, bool save) {
    QFileDialog dialog(Owner(parent), caption, QString(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    auto* choice = new QComboBox(&dialog);
    choice->setObjectName(QStringLiteral("EncodingChoice"));
    choice->addItems(encodings);
    choice->setCurrentIndex(qBound(0, encoding, int(encodings.size()) - 1));
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* label = new QLabel(QStringLiteral("&Encoding:"), &dialog);
        label->setBuddy(choice);
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(choice, row, 1);
    }
    const QString file = RunFileDialog(dialog, Owner(parent));
    if (file.isEmpty())
        return {QString(), encoding};
    return {file, choice->currentIndex()};
}
} // namespace

void QtDialogs::Message(QWidget* parent, const QString& text, const QString& caption, Icon icon) {
    QMessageBox box(BoxIcon(icon), caption, text, QMessageBox::Ok, Owner(parent));
    RunBox(box, Owner(parent));
}

void QtDialogs::MessageWithDetails(QWidget* parent, const QString& text, const QString& details,
                                   const QString& caption, Icon icon) {
    QMessageBox box(BoxIcon(icon), caption, text, QMessageBox::Ok, Owner(parent));
    box.setDetailedText(details);
    RunBox(box, Owner(parent));
}

bool QtDialogs::MessageWithAction(QWidget* parent, const QString& text, const QString& caption,
                                  const QString& actionText) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, Owner(parent));
    QPushButton* action = box.addButton(actionText, QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    RunBox(box, Owner(parent));
    return box.clickedButton() == action;
}

Dialogs::Answer QtDialogs::YesNo(QWidget* parent, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    Owner(parent));
    return RunBox(box, Owner(parent)) == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Dialogs::Answer QtDialogs::OkCancel(QWidget* parent, const QString& text, const QString& caption,
                                    Icon icon) {
    const bool warning = icon == Icon::Warning;
    QMessageBox box(BoxIcon(icon), caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                    Owner(parent));
    // A warning asks before something is lost: Enter must not confirm it by accident.
    box.setDefaultButton(warning ? QMessageBox::Cancel : QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return RunBox(box, Owner(parent)) == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

QString QtDialogs::OpenFile(QWidget* parent, const QString& caption, const QString& filter) {
    QFileDialog dialog(Owner(parent), caption, QString(), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog, Owner(parent));
}

QString QtDialogs::SaveFile(QWidget* parent, const QString& caption, const QString& filter) {
    QFileDialog dialog(Owner(parent), caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return RunFileDialog(dialog, Owner(parent));
}

QString QtDialogs::SaveFileAs(QWidget* parent, const QString& caption, const QString& filter,
                              const QString& proposed) {
    QFileDialog dialog(Owner(parent), caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    return RunFileDialog(dialog, Owner(parent));
}

QString QtDialogs::ChooseFolder(QWidget* parent, const QString& caption, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

QColor QtDialogs::ChooseColour(QWidget* parent, const QColor& initial) {
    QColorDialog dialog(initial, Owner(parent));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    return RunDialog(dialog, Owner(parent)) == QDialog::Accepted ? dialog.selectedColor()
                                                                 : QColor();
}

Dialogs::EncodedFile QtDialogs::OpenEncodedFile(QWidget* parent, const QString& caption,
                                                const QString& filter, const QStringList& encodings,
                                                int encoding) {
    return EncodedFileDialog(parent, caption, filter, encodings, encoding, false);
}

Dialogs::EncodedFile QtDialogs::SaveEncodedFile(QWidget* parent, const QString& caption,
                                                const QString& filter, const QStringList& encodings,
                                                int encoding) {
    return EncodedFileDialog(parent, caption, filter, encodings, encoding, true);
}
