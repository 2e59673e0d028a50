// SPDX-License-Identifier: GPL-3.0-or-later
// DesktopSettings: what the desktop display settings window decides: the sliders' ranges, the
// start and reset values, and Apply, which stores the placement and draws there from then on.
#pragma once

#include "BarHosts.h"

#include <QString>

#include <optional>

class ProgramContext;

class DesktopSettings {
public:
    DesktopSettings(DesktopHost& host, ProgramContext& context) : host_(host), context_(context) {}

    // The sliders reach from 0 to the screen's size at start.
    int MaxX() const;
    int MaxY() const;
    // What the window opens with: the placement in use.
    DesktopPlacement Current() const { return host_.CurrentPlacement(); }
    // A fifth of the way across, 200 pixels above the middle, red.
    DesktopPlacement Reset() const;
    // Stores [Opt] XPos, YPos and FontColor and hands the placement to the bar, which erases
    // what it drew. When config.ini cannot be written nothing changes and the reason returns.
    std::optional<QString> Apply(const DesktopPlacement& placement);

private:
    DesktopHost& host_;
    ProgramContext& context_;
};
