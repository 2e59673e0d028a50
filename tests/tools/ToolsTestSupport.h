// ToolsTestSupport: an HTTP server inside the test, a Qt transport for the lookup's requests,
// the fixture pages, and readable texts in failure messages.
#pragma once

#include "WebFetch.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTcpServer>

#include <functional>
#include <ostream>

class QTcpSocket;

// Readable failure messages for texts and lists of texts.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QStringList& list, std::ostream* os);

// The bytes of tests/fixtures/<relative>.
QByteArray FixtureBytes(const QString& relative);

// Answers each request with the handler's answer and records what arrived.
class HandlerHttpServer : public QObject {
public:
    struct Request {
        QByteArray Method;
        QByteArray Target;                     // the request line's path and query, as sent
        QHash<QByteArray, QByteArray> Headers; // by lower-case name
        QByteArray Body;
    };
    struct Answer {
        int Status = 200;
        QByteArray Body;
        QByteArray ContentType = QByteArrayLiteral("text/html");
    };
    using Handler = std::function<Answer(const Request&)>;

    explicit HandlerHttpServer(Handler handler);
    QString Base() const; // "http://127.0.0.1:<port>"

    QList<Request> Requests;

private:
    void Accept();
    void Read(QTcpSocket* socket);

    Handler handler_;
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

// Sends requests with Qt's network access, waiting in a local event loop.
class NetworkFetch {
public:
    NetworkFetch();
    WebResponse operator()(const WebRequest& request);
    WebFetch Function() {
        return [this](const WebRequest& request) { return (*this)(request); };
    }

private:
    QNetworkAccessManager manager_;
};
