// SPDX-License-Identifier: GPL-3.0-or-later
// Workspaces: keeping a window on every workspace of the desktop.
#pragma once

class QWidget;

// Asks the window manager to show the (mapped) window on all workspaces; harmless where the
// desktop has no workspaces or the window is not on screen.
void ShowOnAllWorkspaces(QWidget* window);
