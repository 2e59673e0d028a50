// SPDX-License-Identifier: GPL-3.0-or-later
// TestHttpServer: a small HTTP server inside the test process that serves fixed pages by path
// and records every request it receives, so that network code is tested without the internet.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

class TestHttpServer : public QObject {
public:
    struct Request {
        QByteArray Method;
        QByteArray Target;                     // the request line's path and query, as sent
        QHash<QByteArray, QByteArray> Headers; // by lower-case name
        QByteArray Body;
    };
    // Gives the whole answer (see Answer) to a request; takes the place of the routes.
    using Handler = std::function<QByteArray(const Request&)>;

    struct Route {
        QByteArray answer; // the whole HTTP answer; empty: never answer
        int delayMs = 0;
    };

    explicit TestHttpServer(Handler handler = {});

    // "http://127.0.0.1:<port>", without a trailing slash.
    QString Base() const;
    void Serve(const QByteArray& path, const Route& route) { routes_.insert(path, route); }
    // Shorthand for a 200 answer with this body.
    void ServePage(const QByteArray& path, const QByteArray& body, int delayMs = 0);
    // Sends head (status line and headers, through the blank line) and then piece every
    // everyMs milliseconds until the client goes away: an answer that never ends, or a drip.
    void ServeStream(const QByteArray& path, const QByteArray& head, const QByteArray& piece,
                     int everyMs);
    // How many bytes of streamed pieces have been sent so far.
    qint64 StreamedBytes() const { return streamed_; }

    // A complete answer with status line, Content-Length and Connection: close.
    static QByteArray Answer(int status, const QByteArray& body, const QByteArray& headers = {});

    // Of each request in arrival order: its path (with the query) and its header values by
    // lower-case name. Unknown paths are answered 404 and recorded too.
    QList<QByteArray> paths;
    // Runs once, when the next request has arrived and before it is answered.
    std::function<void()> BeforeAnswer;
    QList<QHash<QByteArray, QByteArray>> headers;
    // Every request whole, in arrival order.
    QList<Request> Requests;

private:
    void Accept();
    void Read(QTcpSocket* socket);

    Handler handler_;
    QTcpServer server_;
    struct Stream {
        QByteArray head;
        QByteArray piece;
        int everyMs = 0;
    };
    void StartStream(QTcpSocket* socket, const Stream& stream);

    QHash<QByteArray, Route> routes_;
    QHash<QByteArray, Stream> streams_;
    qint64 streamed_ = 0;
    QHash<QTcpSocket*, QByteArray> buffers_;
};
