// SPDX-License-Identifier: GPL-3.0-or-later
// SkinChooser: the skin chooser.
#include "SkinChooser.h"

#include "ProgramContext.h"
#include "Skins.h"

#include "WindowParts.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SkinChooser::SkinChooser(const ProgramContext& context, QWidget* bar)
    : QDialog(bar, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint),
      LangTexts(context) {
    setObjectName(QStringLiteral("FrmSkin"));
    setModal(false);

    // A white panel that keeps its look under every skin, so the previews compare fairly.
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setAutoFillBackground(true);
    QPalette white(SkinPalette(0));
    white.setColor(QPalette::Window, Qt::white);
    MarkSkinExempt(panel_, white);

    auto* grid = new QGridLayout(panel_);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(26);
    grid->setVerticalSpacing(8);
    auto* group = new QButtonGroup(this);
    const char* names[3] = {"Silver", "Blue", "Green"};
    QRadioButton** buttons[3] = {&silverButton_, &blueButton_, &greenButton_};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* radio = new QRadioButton(panel_);
        radio->setObjectName(QLatin1String(names[i]));
        radio->setMinimumSize(150, 24);
        grid->addWidget(radio, 0, i);
        radio->setProperty(SkinExemptProperty, true);
        group->addButton(radio, i);
        *buttons[i] = radio;
        previews_[i] = new QLabel(panel_);
        previews_[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        previews_[i]->setFixedSize(150, 130);
        grid->addWidget(previews_[i], 1, i, Qt::AlignLeft | Qt::AlignTop);
        previews_[i]->setPixmap(
            QPixmap(context.ProgramFolder() + QStringLiteral("img/skin%1.png").arg(i + 1)));
    }
    // Toggled, not clicked: assistive technology and the arrow keys check a button without a
    // click.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Choose(id);
    });

    closeButton_ = NamedButton(this, "CloseBtn", true);
    closeButton_->setDefault(true);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    // The white panel of the three previews, Close below it at the right.
    auto* row = ButtonRow({}, {closeButton_});
    row->setContentsMargins(0, 8, 12, 8);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel_, 1);
    layout->addLayout(row);
    FitToTexts(*this, UsualSize);
    SetTabOrder({silverButton_, blueButton_, greenButton_, closeButton_});
}

QRadioButton* SkinChooser::Button(int index) const {
    return index == 1 ? blueButton_ : index == 2 ? greenButton_ : silverButton_;
}

void SkinChooser::Choose(int index) {
    // The skin shown is the program's (CurrentSkin); Exit stores it, so the start-up value in
    // the program context stays as it was read.
    const int skin = qBound(0, index, SkinCount - 1);
    Button(skin)->setChecked(true);
    ApplySkin(skin);
}

void SkinChooser::showEvent(QShowEvent* event) {
    setWindowTitle(Text("Skin", "SkinWin"));
    silverButton_->setText(Text("Skin", "Skin1"));
    blueButton_->setText(Text("Skin", "Skin2"));
    greenButton_->setText(Text("Skin", "Skin3"));
    closeButton_->setText(Text("Common", "Close"));
    FitToTexts(*this, UsualSize);
    Button(CurrentSkin())->setChecked(true);
    QDialog::showEvent(event);
}
