// SPDX-License-Identifier: GPL-3.0-or-later
// PreferencesLearning: the Preferences window's learning group: how many new words Learn brings
// in a day, and the retention the scheduler aims at.
#include "PreferencesWindow.h"

#include "ProgramContext.h"
#include "Settings.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include <cmath>

namespace {
QString LearnText(const ProgramContext& context, const char* key) {
    return context.LangText(QStringLiteral("Learn"), QLatin1String(key));
}
} // namespace

QWidget* PreferencesWindow::MakeLearningGroup() {
    auto* group = new QGroupBox(LearnText(context_, "PrefsGroup"), this);
    auto* form = new QFormLayout(group);
    newPerDay_ = new QSpinBox(group);
    newPerDay_->setObjectName(QStringLiteral("NewPerDay"));
    newPerDay_->setRange(Settings::NewPerDay.Min, Settings::NewPerDay.Max);
    newPerDay_->setToolTip(LearnText(context_, "NewPerDayTip"));
    // FSRS's retention as a fraction; the settings keep it in hundredths.
    retention_ = new QDoubleSpinBox(group);
    retention_->setObjectName(QStringLiteral("DesiredRetention"));
    retention_->setDecimals(2);
    retention_->setSingleStep(0.01);
    retention_->setRange(Settings::DesiredRetention.Min / 100.0,
                         Settings::DesiredRetention.Max / 100.0);
    retention_->setToolTip(LearnText(context_, "RetentionTip"));
    for (const auto& [key, input] :
         {std::pair<const char*, QWidget*>{"NewPerDay", newPerDay_}, {"Retention", retention_}}) {
        auto* label = new QLabel(LearnText(context_, key), group);
        label->setBuddy(input);
        label->setToolTip(input->toolTip());
        form->addRow(label, input);
    }
    newPerDay_->setValue(ReadSettingInt(context_, Settings::NewPerDay));
    retention_->setValue(ReadSettingInt(context_, Settings::DesiredRetention) / 100.0);
    return group;
}

SettingValues PreferencesWindow::LearningSettings() const {
    return {
        {&Settings::NewPerDay, newPerDay_->value()},
        {&Settings::DesiredRetention, static_cast<int>(std::lround(retention_->value() * 100))}};
}
