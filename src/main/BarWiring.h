// SPDX-License-Identifier: GPL-3.0-or-later
// BarWiring: hands the bar the openers of the windows that live outside its library (the
// tools, the challenge, the skin chooser and the about box), each window taking its host from
// the bar's parts and opened through the bar's ToolWindows.
#pragma once

class DesktopShell;
class Dialogs;
class ProgramContext;
class BarWindow;

void WireBarWindows(BarWindow& bar, ProgramContext& context, Dialogs& dialogs, DesktopShell& shell);
