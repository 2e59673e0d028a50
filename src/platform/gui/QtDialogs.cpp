// QtDialogs: Dialogs with QMessageBox and QFileDialog.
#include "QtDialogs.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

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

// The window that owns the box: the outermost window above the one that asked. Under a window
// manager without a compositor, a box transient for a tool window (itself transient for the
// bar) is shown with an unpainted, black body until it is moved; boxes owned by the bar paint.
QWidget* BoxOwner(QWidget* parent) {
    QWidget* owner = parent ? parent->window() : nullptr;
    while (owner && owner->parentWidget())
        owner = owner->parentWidget()->window();
    return owner;
}

// Shows the box on top and waits for the answer.
int RunBox(QMessageBox& box) {
    // The bar and its tool windows stay on top of everything; a box below them would be lost.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec();
}
// Qt's own file dialog with an encoding row added below its file type row.
Dialogs::EncodedFile EncodedFileDialog(QWidget* parent, const QString& caption,
                                       const QString& filter, const QStringList& encodings,
                                       int encoding, bool save) {
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {QString(), encoding};
    return {dialog.selectedFiles().constFirst(), choice->currentIndex()};
}
} // namespace

void QtDialogs::Message(QWidget* parent, const QString& text, const QString& caption, Icon icon) {
    QMessageBox box(BoxIcon(icon), caption, text, QMessageBox::Ok, BoxOwner(parent));
    RunBox(box);
}

void QtDialogs::MessageWithDetails(QWidget* parent, const QString& text, const QString& details,
                                   const QString& caption, Icon icon) {
    QMessageBox box(BoxIcon(icon), caption, text, QMessageBox::Ok, BoxOwner(parent));
    box.setDetailedText(details);
    RunBox(box);
}

bool QtDialogs::MessageWithAction(QWidget* parent, const QString& text, const QString& caption,
                                  const QString& actionText) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, BoxOwner(parent));
    QPushButton* action = box.addButton(actionText, QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    RunBox(box);
    return box.clickedButton() == action;
}

Dialogs::Answer QtDialogs::YesNo(QWidget* parent, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    BoxOwner(parent));
    return RunBox(box) == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Dialogs::Answer QtDialogs::OkCancel(QWidget* parent, const QString& text, const QString& caption,
                                    Icon icon) {
    const bool warning = icon == Icon::Warning;
    QMessageBox box(BoxIcon(icon), caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                    BoxOwner(parent));
    // A warning asks before something is lost: Enter must not confirm it by accident.
    box.setDefaultButton(warning ? QMessageBox::Cancel : QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return RunBox(box) == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

QString QtDialogs::OpenFile(QWidget* parent, const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString QtDialogs::SaveFile(QWidget* parent, const QString& caption, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
}

QString QtDialogs::SaveFileAs(QWidget* parent, const QString& caption, const QString& filter,
                              const QString& proposed) {
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtDialogs::ChooseFolder(QWidget* parent, const QString& caption, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

QColor QtDialogs::ChooseColour(QWidget* parent, const QColor& initial) {
    return QColorDialog::getColor(initial, parent);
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
