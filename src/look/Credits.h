// SPDX-License-Identifier: GPL-3.0-or-later
// Credits: the credit lines of the data sets the program ships, one CREDIT file beside each
// data set's licence, as the about box lists them.
#pragma once

#include <QString>
#include <QStringList>

// The lines of dict/CREDIT* (CREDIT, CREDIT.cfdict), dict/*/CREDIT and data/hsk/CREDIT below the
// program folder (ending with "/"), in that order; a missing file gives none.
QStringList CreditLines(const QString& programFolder);

// A credit line as HTML, its web addresses made links.
QString CreditHtml(const QString& line);
