// SPDX-License-Identifier: GPL-3.0-or-later
// ToolsTestSupport: the fixture pages and readable texts in failure messages; the tests talk
// to the shared TestHttpServer through the program's own HttpWebFetch.
#pragma once

#include "HttpWebFetch.h"
#include "TestHttpServer.h"
#include "WebFetch.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure messages for texts and lists of texts.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QStringList& list, std::ostream* os);

// The bytes of tests/fixtures/<relative>.
QByteArray FixtureBytes(const QString& relative);
