// ReleaseServer: a small HTTP server inside the test that plays the update folder.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class ReleaseServer : public QObject {
public:
    struct Route {
        Route(int status = 200, const QByteArray& body = {}, const QByteArray& headers = {})
            : Status(status), Body(body), Headers(headers) {}
        int Status = 200;
        QByteArray Body;
        QByteArray Headers;   // extra header lines, each ending in CR LF
        bool Stall = false;   // accept the request and never answer
        int ChunkDelayMs = 0; // send the body in small pieces this far apart
    };

    ReleaseServer();

    // The update folder address, ending in "/".
    QString Folder() const;
    // Serves body at the folder address followed by name ("data/a.qvl").
    void Put(const QString& name, const QByteArray& body) { Serve(name, Route{200, body}); }
    void Serve(const QString& name, const Route& route);
    void Remove(const QString& name);
    // Serves every file below dir, read when asked for.
    void ServeDirectory(const QString& dir) { directory_ = dir; }

    // Names asked for (below the folder, percent-decoded) and the header values of each
    // request by lower-case name, in arrival order.
    QStringList Requests;
    QList<QHash<QByteArray, QByteArray>> Headers;

private:
    void Accept();
    void Read(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, const Route& route);

    QTcpServer server_;
    QHash<QString, Route> routes_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    QString directory_;
};
