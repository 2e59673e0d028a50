// SPDX-License-Identifier: GPL-3.0-or-later
// ReleaseServer: the update folder, served inside the test by the shared test HTTP server.
#pragma once

#include "TestHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class ReleaseServer {
public:
    // The update folder address, ending in "/".
    QString Folder() const { return server_.Base() + QStringLiteral("/upd/"); }

    // Serves body at the folder followed by name ("data/a.qvl").
    void Put(const QString& name, const QByteArray& body);
    // Answers with this status and extra header lines (each ending in CR LF).
    void Answer(const QString& name, int status, const QByteArray& body = {},
                const QByteArray& headers = {});
    // Accepts the request for name and never answers.
    void Stall(const QString& name);
    void Remove(const QString& name) { Answer(name, 404, "Not here"); }
    // Serves every file below dir as it is now.
    void PutDirectory(const QString& dir);

    // Names asked for below the folder, percent-decoded, in arrival order.
    QStringList Requests() const;
    void ClearRequests();
    // Header values of each request by lower-case name.
    const QList<QHash<QByteArray, QByteArray>>& Headers() const { return server_.headers; }

private:
    static QByteArray Path(const QString& name);

    TestHttpServer server_;
};
