// SPDX-License-Identifier: GPL-3.0-or-later
// PreferencesTones: the group that chooses the tone colours of the word and its pinyin.
#include "PreferencesWindow.h"

#include "ProgramContext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

QWidget* PreferencesWindow::MakeToneGroup() {
    const auto text = [this](const char* key) {
        return context_.LangText(QStringLiteral("ToneColours"), QLatin1String(key));
    };
    auto* group = new QGroupBox(text("Group"), this);
    group->setObjectName(QStringLiteral("ToneGroup"));
    auto* form = new QFormLayout(group);
    toneScheme_ = new QComboBox(group);
    toneScheme_->setObjectName(QStringLiteral("ToneScheme"));
    // In the order of [Opt] ToneColours.
    const char* names[] = {"RedGreenBlue", "BlueGreenOrange", "RedOrangeGreen", "None"};
    for (int i = 0; i < 4; ++i)
        toneScheme_->addItem(text(names[i]), i);
    auto* label = new QLabel(text("Scheme"), group);
    label->setBuddy(toneScheme_);
    form->addRow(label, toneScheme_);
    auto* note = new QLabel(text("Note"), group);
    note->setWordWrap(true);
    form->addRow(QString(), note);
    return group;
}
