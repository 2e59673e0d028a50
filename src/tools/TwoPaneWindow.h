// SPDX-License-Identifier: GPL-3.0-or-later
// TwoPaneWindow: the shape the conversion and translation windows share: a source pane with
// Exchange and Open, a result pane with Save, and the window's command, Speak and Close.
#pragma once

#include "HeldPlay.h"
#include "LangTexts.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class Dialogs;
class ProgramContext;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// A top-most tool window of the bar. Closing it drops queued speech, starts the bar's play
// again if a Speak stopped it, and emits Closed() once the window may go (ReadyToClose), after
// which the bar deletes it.
class TwoPaneWindow : public QWidget, protected LangTexts {
    Q_OBJECT
signals:
    void Closed();

protected:
    struct Shape {
        const char* WindowName;  // the object name of the window
        const char* CommandName; // the object name of its command button
        const char* Section;     // the language-file section of Open, Save, Speak and ExHint
        int OpenEncoding;        // the encodings the file dialogs start with
        int SaveEncoding;
        bool CommandAutoDefault; // Enter on the focused command button presses it
    };
    TwoPaneWindow(LookupHost& host, const ProgramContext& context, Dialogs& dialogs, QWidget* bar,
                  const Shape& shape);

    // What the buttons do, once Open or Save has a file.
    virtual void Command() = 0;
    virtual void Exchange() = 0;
    virtual void OpenFile(const QString& path, int encoding) = 0;
    virtual void SaveFile(const QString& path, int encoding) = 0;
    // What Speak reads; nothing leaves the play alone.
    virtual std::optional<QString> SpeechText() const = 0;
    // False holds Closed() back until a running command has returned.
    virtual bool ReadyToClose() { return true; }

    // The texts every show reads: the title from titleKey, Close, Open, Save, Speak and the
    // Exchange hint.
    void ApplyPaneTexts(const char* titleKey);
    void SetLabels(const QString& source, const QString& target);
    QString SourceText() const;
    void SetSourceText(const QString& text);
    // The keyboard to the source pane (after a message about the text there).
    void FocusSource();
    QString ResultText() const;
    void SetResultText(const QString& text);
    QPushButton* CommandButton() const { return command_; }
    // Every button but Close, while a command runs.
    void SetCommandsEnabled(bool enabled);

    LookupHost& host_;
    const ProgramContext& context_;
    Dialogs& dialogs_;

    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWidgets(const Shape& shape);
    void LayOut();
    // Open (or Save with save) through the file dialog.
    void ChooseFile(bool save);
    void SpeakClick();

    const char* section_;
    QStringList encodings_;
    int openEncoding_;
    int saveEncoding_;
    HeldPlay heldPlay_;

    QLabel* sourceLabel_ = nullptr;
    QToolButton* exchange_ = nullptr;
    QPushButton* open_ = nullptr;
    QPlainTextEdit* source_ = nullptr;
    QLabel* targetLabel_ = nullptr;
    QPushButton* save_ = nullptr;
    QPlainTextEdit* target_ = nullptr;
    QPushButton* command_ = nullptr;
    QPushButton* speak_ = nullptr;
    QPushButton* close_ = nullptr;
};
