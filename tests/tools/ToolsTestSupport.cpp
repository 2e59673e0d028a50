// ToolsTestSupport: test server, transport, fixture pages and printing of texts.
#include "ToolsTestSupport.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>

#include <gtest/gtest.h>

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *os << (i ? ", " : "");
        PrintTo(list[i], os);
    }
    *os << '}';
}

QByteArray FixtureBytes(const QString& relative) {
    QFile file(QStringLiteral(LINGTIDE_FIXTURE_DIR "/") + relative);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

HandlerHttpServer::HandlerHttpServer(Handler handler) : handler_(std::move(handler)) {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    connect(&server_, &QTcpServer::newConnection, this, &HandlerHttpServer::Accept);
}

QString HandlerHttpServer::Base() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void HandlerHttpServer::Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            buffers_.remove(socket);
            socket->deleteLater();
        });
    }
}

void HandlerHttpServer::Read(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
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
        if (buffer.size() < headEnd + 4 + length)
            return; // the body is still coming
        request.Body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, headEnd + 4 + length);
        Requests.append(request);

        const Answer answer = handler_(request);
        socket->write("HTTP/1.1 " + QByteArray::number(answer.Status) +
                      " Status\r\nContent-Type: " + answer.ContentType + "\r\nContent-Length: " +
                      QByteArray::number(answer.Body.size()) + "\r\n\r\n" + answer.Body);
    }
}

NetworkFetch::NetworkFetch() {
    manager_.setProxy(QNetworkProxy::NoProxy);
}

WebResponse NetworkFetch::operator()(const WebRequest& request) {
    QNetworkRequest q(request.Url);
    for (const auto& [name, value] : request.Headers)
        q.setRawHeader(name, value);
    if (request.Settings == ClientSettings::LookupSource) {
        q.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
        q.setTransferTimeout(LookupReadTimeoutMs);
    }
    QNetworkReply* reply = request.Body.isEmpty() && request.Method == "GET"
                               ? manager_.get(q)
                               : manager_.sendCustomRequest(q, request.Method, request.Body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    WebResponse response;
    response.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.Body = reply->readAll();
    response.Ok = reply->error() == QNetworkReply::NoError && response.Status / 100 == 2;
    if (!response.Ok)
        response.Error = reply->errorString();
    reply->deleteLater();
    return response;
}
