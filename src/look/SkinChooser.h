// SPDX-License-Identifier: GPL-3.0-or-later
// SkinChooser: the skin chooser: three radio buttons, each above a preview of its skin.
#pragma once

#include "LangTexts.h"

#include <QDialog>

class ProgramContext;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class SkinChooser : public QDialog, private LangTexts {
    Q_OBJECT
public:
    SkinChooser(const ProgramContext& context, QWidget* bar);

    // Makes skin index the program's skin at once.
    void Choose(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    static constexpr QSize UsualSize{552, 271};
    QRadioButton* Button(int index) const;

    QFrame* panel_ = nullptr;
    QRadioButton* silverButton_ = nullptr;
    QRadioButton* blueButton_ = nullptr;
    QRadioButton* greenButton_ = nullptr;
    QLabel* previews_[3] = {};
    QPushButton* closeButton_ = nullptr;
};
