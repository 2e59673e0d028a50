// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs: message boxes and file dialogs behind one seam, so that tests answer them.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

class Dialogs {
public:
    enum class Icon { Information, Warning, Question };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Dialogs() = default;
    // An OK box owned by parent (may be null).
    virtual void Message(QWidget* parent, const QString& text, const QString& caption,
                         Icon icon) = 0;
    // An OK box with a details part (a list the user may open); without one, the details
    // follow the text.
    virtual void MessageWithDetails(QWidget* parent, const QString& text, const QString& details,
                                    const QString& caption, Icon icon) {
        Message(parent, details.isEmpty() ? text : text + QStringLiteral("\n\n") + details, caption,
                icon);
    }
    // An information box with OK and one more button, actionText: true when that button was
    // pressed. Escape and Enter press OK.
    virtual bool MessageWithAction(QWidget* parent, const QString& text, const QString& caption,
                                   const QString& actionText) {
        Q_UNUSED(actionText);
        Message(parent, text, caption, Icon::Information);
        return false;
    }
    virtual Answer YesNo(QWidget* parent, const QString& text, const QString& caption) = 0;
    // A box with OK and Cancel (an information box unless icon says otherwise): Ok or Cancel.
    // Enter presses Cancel in a warning (it asks before something is lost), else OK.
    virtual Answer OkCancel(QWidget* parent, const QString& text, const QString& caption,
                            Icon icon = Icon::Information) = 0;
    // Empty when cancelled.
    virtual QString OpenFile(QWidget* parent, const QString& caption, const QString& filter) = 0;
    virtual QString SaveFile(QWidget* parent, const QString& caption, const QString& filter) = 0;
    // A save dialog that proposes this path and does not ask about replacing a file: the
    // caller asks its own question. Empty when cancelled.
    virtual QString SaveFileAs(QWidget* parent, const QString& caption, const QString& filter,
                               const QString& proposed) {
        Q_UNUSED(proposed);
        return SaveFile(parent, caption, filter);
    }
    // A folder, starting at `start`; empty when cancelled. Without a chooser of its own a
    // Dialogs has no folder to give.
    virtual QString ChooseFolder(QWidget* parent, const QString& caption, const QString& start) {
        Q_UNUSED(parent);
        Q_UNUSED(caption);
        Q_UNUSED(start);
        return {};
    }
    // The standard colour chooser starting at initial; an invalid colour when cancelled.
    virtual QColor ChooseColour(QWidget* parent, const QColor& initial) = 0;

    // A file dialog with a choice of encoding (names in list order, starting at `encoding`):
    // the chosen path (empty when cancelled) and the chosen position in the list.
    struct EncodedFile {
        QString Path;
        int Encoding = 0;
    };
    virtual EncodedFile OpenEncodedFile(QWidget* parent, const QString& caption,
                                        const QString& filter, const QStringList& encodings,
                                        int encoding) {
        Q_UNUSED(encodings);
        return {OpenFile(parent, caption, filter), encoding};
    }
    virtual EncodedFile SaveEncodedFile(QWidget* parent, const QString& caption,
                                        const QString& filter, const QStringList& encodings,
                                        int encoding) {
        Q_UNUSED(encodings);
        return {SaveFile(parent, caption, filter), encoding};
    }
};
