// SPDX-License-Identifier: GPL-3.0-or-later
// NetworkError: joining a window's message with the failure's text.
#include "NetworkError.h"

#include "ProgramContext.h"

// Both overloads end in one string that joins errorMsg and failure directly, so a space between
// them has to come from the texts: "Error: " and "timeout" give "Error: timeout" on the second
// line.
QString NetworkFailureText(const QString& message, const QString& errorMsg,
                           const QString& failure) {
    return message + QStringLiteral("\r\n") + errorMsg + failure;
}

QString NetworkFailureText(const ProgramContext& context, const QString& section,
                           const QString& key, const QString& failure) {
    return NetworkFailureText(
        context.LangText(section, key),
        context.LangText(QStringLiteral("Common"), QStringLiteral("ErrorMsg")), failure);
}
