// SPDX-License-Identifier: GPL-3.0-or-later
// UpdaterSkin: the look of the updater's window from config.ini [Opt] SkinIndex.
#pragma once

class QWidget;

// Applies skin skinIndex (0 silver, 1 blue, 2 green) to window, as the bar shows it; -1 (no
// skin set) and unknown values keep the system's look.
void ApplyUpdaterSkin(QWidget* window, int skinIndex);
