// SPDX-License-Identifier: GPL-3.0-or-later
// ScriptedDialogs: a Dialogs that records every box and answers from a script, for window tests.
#pragma once

#include "Dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>

class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString Text;
        QString Caption;
        Icon BoxIcon;
    };

    void Message(QWidget*, const QString& text, const QString& caption, Icon icon) override {
        Messages.append({text, caption, icon});
    }
    // Presses OK (not the action) when nothing is queued in Actions.
    bool MessageWithAction(QWidget*, const QString& text, const QString& caption,
                           const QString& actionText) override {
        Messages.append({text, caption, Icon::Information});
        ActionTexts.append(actionText);
        return Actions.isEmpty() ? false : Actions.dequeue();
    }
    // Answers No when nothing is queued, the answer that changes nothing.
    Answer YesNo(QWidget*, const QString& text, const QString& caption) override {
        Messages.append({text, caption, Icon::Question});
        return Answers.isEmpty() ? Answer::No : Answers.dequeue();
    }
    // Answers Cancel when nothing is queued.
    Answer OkCancel(QWidget*, const QString& text, const QString& caption,
                    Icon icon = Icon::Information) override {
        Messages.append({text, caption, icon});
        return Answers.isEmpty() ? Answer::Cancel : Answers.dequeue();
    }
    // Empty (cancelled) when nothing is queued.
    QString OpenFile(QWidget*, const QString& caption, const QString& filter) override {
        FileCaptions.append(caption);
        OpenFilters.append(filter);
        return Files.isEmpty() ? QString() : Files.dequeue();
    }
    QString SaveFile(QWidget*, const QString& caption, const QString&) override {
        FileCaptions.append(caption);
        return Files.isEmpty() ? QString() : Files.dequeue();
    }
    QString SaveFileAs(QWidget* parent, const QString& caption, const QString& filter,
                       const QString& proposed) override {
        Proposed.append(proposed);
        return SaveFile(parent, caption, filter);
    }

    // The next of Files, like the file dialogs.
    QString ChooseFolder(QWidget*, const QString& caption, const QString&) override {
        FileCaptions.append(caption);
        return Files.isEmpty() ? QString() : Files.dequeue();
    }

    // Invalid (cancelled) when nothing is queued.
    QColor ChooseColour(QWidget*, const QColor& initial) override {
        ColourStarts.append(initial);
        return Colours.isEmpty() ? QColor() : Colours.dequeue();
    }
    // The queued file, with the next queued encoding choice (else the one offered).
    EncodedFile OpenEncodedFile(QWidget* parent, const QString& caption, const QString& filter,
                                const QStringList&, int encoding) override {
        return {OpenFile(parent, caption, filter),
                Encodings.isEmpty() ? encoding : Encodings.dequeue()};
    }
    EncodedFile SaveEncodedFile(QWidget* parent, const QString& caption, const QString& filter,
                                const QStringList&, int encoding) override {
        return {SaveFile(parent, caption, filter),
                Encodings.isEmpty() ? encoding : Encodings.dequeue()};
    }

    QStringList Texts() const {
        QStringList texts;
        for (const Shown& shown : Messages)
            texts.append(shown.Text);
        return texts;
    }

    QList<Shown> Messages;
    QStringList FileCaptions;
    QStringList Proposed;    // the paths SaveFileAs proposed
    QStringList OpenFilters; // the filters OpenFile offered
    QQueue<Answer> Answers;
    QQueue<bool> Actions;    // MessageWithAction: true presses the action button
    QStringList ActionTexts; // the action buttons offered
    QQueue<QString> Files;
    QList<QColor> ColourStarts;
    QQueue<QColor> Colours;
    QQueue<int> Encodings;
};
