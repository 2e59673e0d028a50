// SPDX-License-Identifier: GPL-3.0-or-later
// ConversionWindow: the script conversion window, between simplified and traditional characters.
#pragma once

#include "ScriptConversion.h"
#include "TextFileLoader.h"
#include "TwoPaneWindow.h"

// The source pane is converted into the result pane in the chosen direction; Speak reads the
// simplified side.
class ConversionWindow : public TwoPaneWindow {
    Q_OBJECT
public:
    ConversionWindow(LookupHost& host, const ProgramContext& context, Dialogs& dialogs,
                     QWidget* bar);

    bool ToTraditional() const { return direction_.ToTraditional(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyTexts();
    void Command() override;
    void Exchange() override;
    void OpenFile(const QString& path, int encoding) override;
    void SaveFile(const QString& path, int encoding) override;
    std::optional<QString> SpeechText() const override;

    ConversionDirection direction_;
    TextFileLoader loader_{context_};
};
