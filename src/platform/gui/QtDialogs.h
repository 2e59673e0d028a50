// SPDX-License-Identifier: GPL-3.0-or-later
// QtDialogs: the message boxes and file dialogs of the running program.
#pragma once

#include "Dialogs.h"

// Each call waits for the user's answer and hands it back as a plain value, so no dialog outlives
// its call and the class keeps no state. Except for ChooseFolder, which uses Qt's static folder
// dialog, the calls build the dialog on the stack, keep it on top, centre it on the parent's
// window and then give the focus back.
class QtDialogs : public Dialogs {
public:
    void Message(QWidget* parent, const QString& text, const QString& caption, Icon icon) override;
    // True only for the action button; Ok and Escape both give false.
    bool MessageWithAction(QWidget* parent, const QString& text, const QString& caption,
                           const QString& actionText) override;
    void MessageWithDetails(QWidget* parent, const QString& text, const QString& details,
                            const QString& caption, Icon icon) override;
    Answer YesNo(QWidget* parent, const QString& text, const QString& caption) override;
    Answer OkCancel(QWidget* parent, const QString& text, const QString& caption,
                    Icon icon = Icon::Information) override;
    QString OpenFile(QWidget* parent, const QString& caption, const QString& filter) override;
    QString SaveFile(QWidget* parent, const QString& caption, const QString& filter) override;
    // An existing file is returned without a question about overwriting it.
    QString SaveFileAs(QWidget* parent, const QString& caption, const QString& filter,
                       const QString& proposed) override;
    QString ChooseFolder(QWidget* parent, const QString& caption, const QString& start) override;
    QColor ChooseColour(QWidget* parent, const QColor& initial) override;
    // On cancel the file is empty and the encoding passed in comes back.
    EncodedFile OpenEncodedFile(QWidget* parent, const QString& caption, const QString& filter,
                                const QStringList& encodings, int encoding) override;
    EncodedFile SaveEncodedFile(QWidget* parent, const QString& caption, const QString& filter,
                                const QStringList& encodings, int encoding) override;
};
