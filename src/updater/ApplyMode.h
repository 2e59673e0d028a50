// SPDX-License-Identifier: GPL-3.0-or-later
// ApplyMode: LingtideUpd --apply, the whole check and update without a window.
#pragma once

#include <QTextStream>

// Runs a full check and update for the program in programFolder, writing the log to out.
// Returns the exit status: 0 when updated or nothing newer is released, 1 on any failure.
int RunApplyMode(const QString& programFolder, QTextStream& out);
