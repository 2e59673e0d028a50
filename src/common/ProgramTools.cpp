// SPDX-License-Identifier: GPL-3.0-or-later
// ProgramTools: the program's folder, atomic file writes, waiting and the version comparison.
#include "ProgramTools.h"

#include "AtomicFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

// A local event loop ended by a timer: events are handled as they come, without busy polling.
void DelayWithMessages(int milliseconds) {
    if (milliseconds <= 0)
        return;
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    AtomicFile file(path);
    if (file.Open() && file.Write(bytes) && file.Commit())
        return true;
    if (error)
        *error = file.ErrorString();
    return false;
}

QString ProgramFolder() {
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool NewVersionAvailable(const QString& newVersion, const QString& installedVersion) {
    // Letters fold to upper case, so "_" (between "Z" and "a") sorts after every letter.
    const auto fold = [](QChar c) {
        return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
    };
    const qsizetype common = qMin(newVersion.size(), installedVersion.size());
    for (qsizetype i = 0; i < common; ++i) {
        const QChar a = fold(newVersion[i]);
        const QChar b = fold(installedVersion[i]);
        if (a != b)
            return a.unicode() > b.unicode();
    }
    return newVersion.size() > installedVersion.size();
}
