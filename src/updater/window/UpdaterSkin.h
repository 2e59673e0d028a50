// UpdaterSkin: the look of the updater's window from config.ini [Opt] SkinIndex.
#pragma once

class QWidget;

// Applies skin skinIndex (0, 1 or 2) to window; -1 (no skin set) and unknown values keep the
// system's look. The skins are not part of this build yet, so every index keeps the system's
// look for now: this is the one place that will hand the index to them.
void ApplyUpdaterSkin(QWidget* window, int skinIndex);
