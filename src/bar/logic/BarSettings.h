// SPDX-License-Identifier: GPL-3.0-or-later
// BarSettings: the bar's keys of config.ini: what the play starts from, and what Exit stores.
#pragma once

#include "BarPlay.h"
#include "Settings.h"

class ProgramContext;

class BarSettings {
public:
    explicit BarSettings(ProgramContext& context) : context_(context) {}

    // The stored values, each with its default where it is missing or unusable.
    PlayStart ReadStart();
    // Every key Exit stores, with its value now, in Exit's order; skinIndex is the skin shown.
    SettingValues ExitValues(const BarPlay& play, int skinIndex) const;

private:
    ProgramContext& context_;
    // Not changed by the bar: written back as read.
    int replayCount_ = 0;
};
