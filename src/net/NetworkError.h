// SPDX-License-Identifier: GPL-3.0-or-later
// NetworkError: the text a network failure is reported with.
#pragma once

#include <QString>

class ProgramContext;

// The window's own message, CR LF, the language file's [Common] ErrorMsg and the failure's text,
// the way every network failure is shown to the user.
QString NetworkFailureText(const QString& message, const QString& errorMsg, const QString& failure);

// The same with the message taken from the language file: [section] key, then [Common] ErrorMsg.
QString NetworkFailureText(const ProgramContext& context, const QString& section,
                           const QString& key, const QString& failure);
