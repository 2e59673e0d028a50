// SPDX-License-Identifier: GPL-3.0-or-later
// TranslationWindow: the article translation window, between Chinese and the interface's
// language.
#pragma once

#include "ArticleTranslation.h"
#include "HttpWebFetch.h"
#include "TextFileLoader.h"
#include "TextTranslator.h"
#include "TwoPaneWindow.h"

// Closing it also aborts a waiting request; Closed() comes once no translation is running any
// more.
class TranslationWindow : public TwoPaneWindow {
    Q_OBJECT
public:
    TranslationWindow(LookupHost& host, const ProgramContext& context, Dialogs& dialogs,
                      QWidget* bar);
    ~TranslationWindow() override;

    bool Busy() const { return article_.Busy(); }

signals:
    // A translation has ended (its result shown or its failure reported).
    void Translated();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyTexts();
    void ShowLabels();
    void Warn(const QString& text);
    void Command() override;
    void Exchange() override;
    void OpenFile(const QString& path, int encoding) override;
    void SaveFile(const QString& path, int encoding) override;
    std::optional<QString> SpeechText() const override;
    bool ReadyToClose() override;

    HttpWebFetch fetch_;
    TranslatorChoice translator_;
    ArticleTranslation article_;
    TextFileLoader loader_{context_};
    bool closing_ = false;
};
