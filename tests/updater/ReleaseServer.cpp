// SPDX-License-Identifier: GPL-3.0-or-later
// ReleaseServer: maps file names of the update folder to the request paths clients send.
#include "ReleaseServer.h"

#include <QDirIterator>
#include <QFile>
#include <QUrl>

namespace {

// Must match the path in Folder(): Path() puts it in front of a name and Requests() takes it off
// again.
const QByteArray FolderPath = "/upd/";

} // namespace

// Each name percent-encoded, as the updater asks for it.
QByteArray ReleaseServer::Path(const QString& name) {
    QByteArrayList parts;
    const QStringList names = name.split(QLatin1Char('/'));
    // Encoding the parts one by one keeps the slashes between them: "help/a b.png" becomes
    // "/upd/help/a%20b.png".
    for (const QString& part : names)
        parts.append(QUrl::toPercentEncoding(part));
    return FolderPath + parts.join('/');
}

void ReleaseServer::Put(const QString& name, const QByteArray& body) {
    server_.ServePage(Path(name), body);
}

void ReleaseServer::Answer(const QString& name, int status, const QByteArray& body,
                           const QByteArray& headers) {
    server_.Serve(Path(name), {TestHttpServer::Answer(status, body, headers)});
}

void ReleaseServer::Stall(const QString& name) {
    server_.Serve(Path(name), {QByteArray()});
}

void ReleaseServer::PutDirectory(const QString& dir) {
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened is left out silently. The name starts after dir and one
        // slash, so dir must not end in a slash: "/t/rel/data/a.qvl" under "/t/rel" is served as
        // "data/a.qvl".
        if (file.open(QIODevice::ReadOnly))
            Put(path.mid(dir.size() + 1), file.readAll());
    }
}

QStringList ReleaseServer::Requests() const {
    QStringList names;
    // Paths outside the folder are kept whole, so a stray request still shows in the list.
    for (const QByteArray& path : server_.paths)
        names.append(QUrl::fromPercentEncoding(
            path.startsWith(FolderPath) ? path.mid(FolderPath.size()) : path));
    return names;
}

void ReleaseServer::ClearRequests() {
    // Both lists are cleared together so that their entries keep matching by index.
    server_.paths.clear();
    server_.headers.clear();
}
