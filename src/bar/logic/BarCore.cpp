// BarCore: putting the bar's parts together.
#include "BarCore.h"

BarCore::BarCore(ProgramContext& context, BarServices services, QObject* parent)
    : QObject(parent), play_(context, std::move(services)), bookmarks_(play_, context),
      lending_(play_), settings_(context) {
    play_.SetRecentSource([this] { return bookmarks_.Recent(); });
}

void BarCore::Create() {
    play_.Create(settings_.ReadStart());
}

SettingValues BarCore::ExitSettings(int skinIndex) const {
    return settings_.ExitValues(play_, skinIndex);
}

void BarCore::WriteExitSettings(int skinIndex) {
    settings_.WriteExitValues(play_, skinIndex);
}
