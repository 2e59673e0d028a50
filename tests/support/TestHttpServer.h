// TestHttpServer: a small HTTP server inside the test process that serves fixed pages by path
// and records every request it receives, so that network code is tested without the internet.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class TestHttpServer : public QObject {
public:
    struct Route {
        QByteArray answer; // the whole HTTP answer; empty: never answer
        int delayMs = 0;
    };

    TestHttpServer();

    // "http://127.0.0.1:<port>", without a trailing slash.
    QString Base() const;
    void Serve(const QByteArray& path, const Route& route) { routes_.insert(path, route); }
    // Shorthand for a 200 answer with this body.
    void ServePage(const QByteArray& path, const QByteArray& body, int delayMs = 0);

    // A complete answer with status line, Content-Length and Connection: close.
    static QByteArray Answer(int status, const QByteArray& body, const QByteArray& headers = {});

    // Of each request in arrival order: its path (with the query) and its header values by
    // lower-case name. Unknown paths are answered 404 and recorded too.
    QList<QByteArray> paths;
    QList<QHash<QByteArray, QByteArray>> headers;

private:
    void Accept();
    void Read(QTcpSocket* socket);

    QTcpServer server_;
    QHash<QByteArray, Route> routes_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};
