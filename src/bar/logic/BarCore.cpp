// SPDX-License-Identifier: GPL-3.0-or-later
// BarCore: putting the bar's parts together.
#include "BarCore.h"

#include "Settings.h"

BarCore::BarCore(ProgramContext& context, BarServices services, QObject* parent)
    : QObject(parent), context_(context), play_(context, std::move(services)),
      learning_(play_, context), bookmarks_(play_, context), lending_(play_, learning_),
      settings_(context), sync_(learning_, context) {
    play_.SetRecentSource([this] { return bookmarks_.Recent(); });
    play_.SetStepHooks([this] { learning_.BeforeStep(); },
                       [this](const QString& vocabulary, const QString& word) {
                           learning_.Shown(vocabulary, word);
                       });
}

void BarCore::Create() {
    play_.Create(settings_.ReadStart());
    learning_.Open();
    // Learn as the last run left it; without a usable store Open has said why, and it stays off.
    if (ReadSettingFlag(context_, Settings::LearnEnabled))
        learning_.SetLearnMode(true);
    sync_.Start();
}

void BarCore::SetRandom(bool on) {
    if (on)
        learning_.SetLearnMode(false);
    play_.SetRandom(on);
}

SettingValues BarCore::ExitSettings(int skinIndex) const {
    SettingValues values = settings_.ExitValues(play_, skinIndex);
    values.append({&Settings::LearnEnabled, learning_.LearnModeToKeep()});
    return values;
}

void BarCore::WriteExitSettings(int skinIndex) {
    WriteSettings(context_, ExitSettings(skinIndex));
}
