// SPDX-License-Identifier: GPL-3.0-or-later
// TestHttpServer: answers each request once its head has arrived, after the route's delay.
#include "TestHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

// Turns bytes from loopback sockets into recorded requests and answers them from the handler if
// there is one, else from the streams, else from the routes. Accept ties each connection to Read,
// which gathers bytes per socket until head and body are whole, records the request and picks the
// answer. Everything runs in the event loop of the server's thread, so a test must keep that loop
// running while it waits. Port 0 lets the system choose a free port, which Base reports.
TestHttpServer::TestHttpServer(Handler handler) : handler_(std::move(handler)) {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    connect(&server_, &QTcpServer::newConnection, this, &TestHttpServer::Accept);
}

QString TestHttpServer::Base() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void TestHttpServer::ServePage(const QByteArray& path, const QByteArray& body, int delayMs) {
    Serve(path, {Answer(200, body), delayMs});
}

void TestHttpServer::ServeStream(const QByteArray& path, const QByteArray& head,
                                 const QByteArray& piece, int everyMs) {
    streams_.insert(path, {head, piece, everyMs});
}

// Writes the next piece only once the socket has sent the last one, so that the test process
// never buffers more than a piece however fast the stream goes.
void TestHttpServer::StartStream(QTcpSocket* socket, const Stream& stream) {
    socket->write(stream.head);
    // The socket owns the timer, so deleting the socket ends the stream as well.
    auto* timer = new QTimer(socket);
    timer->setInterval(stream.everyMs);
    connect(timer, &QTimer::timeout, socket, [this, socket, timer, piece = stream.piece] {
        if (socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        if (socket->bytesToWrite() > piece.size())
            return;
        socket->write(piece);
        streamed_ += piece.size();
    });
    timer->start();
}

// Each extra header must bring its own "\r\n", because the blank line follows directly.
// Answer(200, "hi") ends in "Content-Length: 2\r\nConnection: close\r\n\r\nhi".
QByteArray TestHttpServer::Answer(int status, const QByteArray& body, const QByteArray& headers) {
    static const QHash<int, QByteArray> reasons{
        {200, "OK"},        {302, "Found"},     {304, "Not Modified"},
        {403, "Forbidden"}, {404, "Not Found"}, {500, "Internal Server Error"}};
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasons.value(status) +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" +
           headers + "\r\n" + body;
}

void TestHttpServer::Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
    }
}

void TestHttpServer::Read(QTcpSocket* socket) {
    // A request may arrive in several parts, so each socket keeps its bytes here between calls.
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    Request request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.Method = first.value(0);
    request.Target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.Headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.Headers.value("content-length", "0").toLongLong();
    // The 4 is the blank line's "\r\n\r\n": with end at 60 and a body of 5 bytes, 69 must have
    // arrived.
    if (buffer.size() < end + 4 + length)
        return; // the body is still coming
    request.Body = buffer.mid(end + 4, length);
    buffer.clear();
    paths.append(request.Target);
    headers.append(request.Headers);
    Requests.append(request);
    // The member is emptied before the call, so the hook may set a new one for the next request.
    if (BeforeAnswer)
        std::exchange(BeforeAnswer, {})();
    if (!handler_ && streams_.contains(request.Target)) {
        StartStream(socket, streams_.value(request.Target));
        return;
    }
    const Route route = handler_ ? Route{handler_(request)}
                                 : routes_.value(request.Target, Route{Answer(404, "Not here")});
    if (route.answer.isEmpty())
        return;
    // The client may leave during the delay; the pointer turns null once the socket is deleted.
    const QPointer<QTcpSocket> target(socket);
    QTimer::singleShot(route.delayMs, this, [target, answer = route.answer] {
        if (!target)
            return;
        target->write(answer);
        // Closes after the pending bytes are written, so the answer is not cut short.
        target->disconnectFromHost();
    });
}
