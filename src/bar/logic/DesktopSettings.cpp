// SPDX-License-Identifier: GPL-3.0-or-later
// DesktopSettings: ranges, reset and Apply of the desktop display settings.
#include "DesktopSettings.h"

#include "DesktopLayout.h"
#include "IniFile.h"
#include "ProgramContext.h"
#include "Settings.h"

// Reset works from the same context sizes, so its X of a fifth of the width lies within this
// range.
int DesktopSettings::MaxX() const {
    return context_.ScreenWidth;
}

int DesktopSettings::MaxY() const {
    return context_.ScreenHeight;
}

DesktopPlacement DesktopSettings::Reset() const {
    return DesktopResetPlacement(context_.ScreenWidth, context_.ScreenHeight);
}

// The write comes first, so a failure returns before the bar's placement is touched. Only
// IniWriteError becomes a message; other exceptions reach the caller.
std::optional<QString> DesktopSettings::Apply(const DesktopPlacement& placement) {
    try {
        WriteSettings(context_, {{&Settings::XPos, placement.XPos},
                                 {&Settings::YPos, placement.YPos},
                                 {&Settings::FontColor, placement.FontColor}});
    } catch (const IniWriteError& error) {
        return QString::fromUtf8(error.what());
    }
    host_.UsePlacement(placement);
    return std::nullopt;
}
