// SkinChooser: the skin chooser.
#include "SkinChooser.h"

#include "ProgramContext.h"
#include "Skins.h"

#include "WindowParts.h"
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

SkinChooser::SkinChooser(const ProgramContext& context, QWidget* bar)
    : QDialog(bar, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint),
      LangTexts(context) {
    setObjectName(QStringLiteral("FrmSkin"));
    setModal(false);
    setFixedSize(552, 271);

    // A white panel that keeps its look under every skin, so the previews compare fairly.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 552, 228);
    Panel1->setAutoFillBackground(true);
    QPalette white(SkinPalette(0));
    white.setColor(QPalette::Window, Qt::white);
    MarkSkinExempt(Panel1, white);

    auto* group = new QButtonGroup(this);
    const char* names[3] = {"Silver", "Blue", "Green"};
    QRadioButton** buttons[3] = {&Silver, &Blue, &Green};
    for (int i = 0; i < 3; ++i) {
        const int left = 24 + i * 176;
        QRadioButton* radio = new QRadioButton(Panel1);
        radio->setObjectName(QLatin1String(names[i]));
        radio->setGeometry(left, 24, 150, 24);
        radio->setProperty(SkinExemptProperty, true);
        group->addButton(radio, i);
        *buttons[i] = radio;
        Previews[i] = new QLabel(Panel1);
        Previews[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        Previews[i]->setGeometry(left, 56, 150, 130);
        Previews[i]->setPixmap(
            QPixmap(context.ProgramFolder() + QStringLiteral("img/skin%1.png").arg(i + 1)));
    }
    // Toggled, not clicked: assistive technology and the arrow keys check a button without a
    // click.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Choose(id);
    });

    CloseBtn = NamedButton(this, "CloseBtn", true);
    CloseBtn->setGeometry(552 - 96, 236, 84, 27);
    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    SetTabOrder({Silver, Blue, Green, CloseBtn});
}

QRadioButton* SkinChooser::Button(int index) const {
    return index == 1 ? Blue : index == 2 ? Green : Silver;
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
    Silver->setText(Text("Skin", "Skin1"));
    Blue->setText(Text("Skin", "Skin2"));
    Green->setText(Text("Skin", "Skin3"));
    CloseBtn->setText(Text("Common", "Close"));
    FitButtonRow({CloseBtn});
    Button(CurrentSkin())->setChecked(true);
    QDialog::showEvent(event);
}
