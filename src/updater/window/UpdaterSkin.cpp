// SPDX-License-Identifier: GPL-3.0-or-later
// UpdaterSkin: the updater takes the skin the bar shows, through the program's own skins.
#include "UpdaterSkin.h"

#include "Skins.h"

void ApplyUpdaterSkin(QWidget* window, int skinIndex) {
    (void)window; // a skin applies to every window of the program at once
    if (skinIndex >= 0 && skinIndex < SkinCount)
        ApplySkin(skinIndex);
}
