// Shared pieces of the progress tests: a temporary database path and a raw SQLite connection
// for looking at (or holding) the file behind the store's back.
#pragma once

#include "ProgressStore.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A second connection to the file, as another program would hold it.
class RawConnection {
public:
    explicit RawConnection(const QString& path) {
        static int serial = 0;
        name_ = QStringLiteral("raw-%1").arg(++serial);
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(path);
        db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=50"));
        EXPECT_TRUE(db_.open());
    }
    ~RawConnection() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Exec(const QString& sql) {
        QSqlQuery q(db_);
        return q.exec(sql);
    }
    QVariant Value(const QString& sql) {
        QSqlQuery q(db_);
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }

private:
    QString name_;
    QSqlDatabase db_;
};

inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline std::unique_ptr<ProgressStore> OpenOrFail(const QString& path) {
    ProgressOpenResult opened = ProgressStore::Open(path);
    EXPECT_FALSE(opened.Error) << opened.Error.Detail.toStdString();
    return std::move(opened.Store);
}
