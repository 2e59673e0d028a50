// SPDX-License-Identifier: GPL-3.0-or-later
// XdgAutostart: the pieces of the XDG autostart entry that tests check on their own.
#pragma once

#include <QString>

// $XDG_CONFIG_HOME/autostart, or ~/.config/autostart.
QString XdgAutostartFolder();
// One argument of an Exec line, quoted for the desktop entry format.
QString DesktopExecArgument(const QString& argument);
