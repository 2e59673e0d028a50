// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the progress tests: a temporary database path and a raw SQLite connection
// for looking at (or holding) the file behind the store's back.
#pragma once

#include "ProgressStore.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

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

// Readable failures: a card or an answer by its fields.
inline void PrintTo(const FsrsCard& c, std::ostream* os) {
    *os << "{state " << static_cast<int>(c.State) << " step " << c.Step << " S " << c.Stability
        << " D " << c.Difficulty << " due " << c.Due << " last " << c.LastReview << " reps "
        << c.Reps << " lapses " << c.Lapses << "}";
}
inline void PrintTo(const ReviewEntry& e, std::ostream* os) {
    *os << "{" << e.Vocabulary.toStdString() << ", " << e.Word.toStdString() << ", " << e.Rating
        << ", " << e.ReviewedAt << "}";
}

inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline std::unique_ptr<ProgressStore> OpenOrFail(const QString& path) {
    ProgressOpenResult opened = ProgressStore::Open(path);
    EXPECT_FALSE(opened.Error) << opened.Error.Detail.toStdString();
    return std::move(opened.Store);
}
