// ReleaseServer: parses request heads, answers from the routes or the served folder.
#include "ReleaseServer.h"

#include <QFile>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QByteArray FolderPath = "/upd/";

QByteArray Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

ReleaseServer::ReleaseServer() {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    connect(&server_, &QTcpServer::newConnection, this, &ReleaseServer::Accept);
}

QString ReleaseServer::Folder() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()) +
           QString::fromLatin1(FolderPath);
}

void ReleaseServer::Serve(const QString& name, const Route& route) {
    routes_.insert(name, route);
}

void ReleaseServer::Remove(const QString& name) {
    routes_.remove(name);
}

void ReleaseServer::Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
    }
}

void ReleaseServer::Read(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    buffer.clear();
    const QByteArray path = lines.value(0).split(' ').value(1);
    QHash<QByteArray, QByteArray> head;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            head.insert(lines[i].left(colon).trimmed().toLower(),
                        lines[i].mid(colon + 1).trimmed());
    }
    const QString name = path.startsWith(FolderPath)
                             ? QUrl::fromPercentEncoding(path.mid(FolderPath.size()))
                             : QString::fromLatin1(path);
    Requests.append(name);
    Headers.append(head);

    Route route{404, "Not here"};
    if (routes_.contains(name)) {
        route = routes_.value(name);
    } else if (!directory_.isEmpty() && !name.contains(QLatin1String(".."))) {
        QFile file(directory_ + QLatin1Char('/') + name);
        if (file.open(QIODevice::ReadOnly))
            route = Route{200, file.readAll()};
    }
    if (!route.Stall)
        Answer(socket, route);
}

void ReleaseServer::Answer(QTcpSocket* socket, const Route& route) {
    socket->write("HTTP/1.1 " + QByteArray::number(route.Status) + ' ' + Reason(route.Status) +
                  "\r\nContent-Length: " + QByteArray::number(route.Body.size()) +
                  "\r\nConnection: close\r\n" + route.Headers + "\r\n");
    if (route.ChunkDelayMs <= 0) {
        socket->write(route.Body);
        socket->disconnectFromHost();
        return;
    }
    // One byte per tick: the whole answer takes far longer than any single pause.
    const QPointer<QTcpSocket> target(socket);
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [target, timer, sent, body = route.Body] {
        if (!target)
            return;
        if (*sent >= body.size()) {
            timer->stop();
            target->disconnectFromHost();
            return;
        }
        target->write(body.mid(*sent, 1));
        ++*sent;
    });
    timer->start(route.ChunkDelayMs);
}
