// SPDX-License-Identifier: GPL-3.0-or-later
// DeckPackage: libzip for the package, zstd for the newer collection, SQLite for the notes.
#include "DeckPackage.h"
#include "ZipHandles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sqlite3.h>
#include <zip.h>
#include <zstd.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {
// Copies a package's collection into a temporary file, opens it under the guard and answers
// questions about its decks, fields and notes. Open must succeed first: Extract picks and unpacks
// the entry, PlainTables settles newSchema_, and ReadDecks fills decks_. FieldNames and
// ForEachNote rely on all three, and both widen a deck to its subdecks through DeckAndChildren.
// Open's checks and deck list share one step budget, while each FieldNames or ForEachNote call
// starts a fresh one.
constexpr QChar FieldSeparator(0x1F);
// A card lent to a filtered deck keeps its own deck in odid; the notes belong there.
// DeckPackage::MaxNoteBytes, for the statement's text.
#define DECK_MAX_NOTE_BYTES 4194304
// A card with did 7 and odid 3 counts for deck 3; with odid 0 it counts for 7.
#define HOME_DECK "(CASE WHEN odid <> 0 THEN odid ELSE did END)"

using Statement = CollectionStatement;

// A table or a view of that name.
bool HasTable(sqlite3* db, const char* name) {
    // Views count here, so Open reports a view named notes as Refused, through PlainTables, and
    // not as NoCollection.
    Statement s(db, "SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?");
    if (!s.Ok())
        return false;
    s.BindText(1, name);
    return s.Step() == SQLITE_ROW;
}
} // namespace

// Turns down absolute paths, drive forms such as C:x and any ".." part, with either slash as
// separator: "a\..\b" fails, while "a..b" passes.
bool IsSafeEntryName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        (name.size() >= 2 && name[1] == QLatin1Char(':')))
        return false;
    for (const QString& part :
         QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

DeckPackage::DeckPackage() {
    file_.setFileTemplate(QDir::tempPath() + QStringLiteral("/lingtide-deck-XXXXXX.db"));
}

DeckPackage::~DeckPackage() {
    // The body runs before the members are destroyed, so the connection is closed while file_
    // still stands.
    if (db_)
        sqlite3_close(db_);
}

namespace {

// The collection entry of the package, the newest form first (older packages keep a
// placeholder under the older names): its index and rank (0 for the zstd-compressed form).
// Every entry's name is checked on the way.
DeckPackageError FindCollection(zip_t* zip, zip_int64_t& chosen, int& rank) {
    static const char* const names[] = {"collection.anki21b", "collection.anki21",
                                        "collection.anki2"};
    chosen = -1;
    rank = 3;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!raw)
            return DeckPackageError::Unreadable;
        if (!IsSafeEntryName(QString::fromUtf8(raw)))
            return DeckPackageError::UnsafeName;
        // Only ranks better than the current one are tried: after collection.anki2 (2),
        // collection.anki21b sets rank to 0 and nothing later can replace it. Of two entries with
        // one name the first stays.
        for (int r = 0; r < rank; ++r) {
            if (qstrcmp(raw, names[r]) == 0) {
                chosen = i;
                rank = r;
            }
        }
    }
    return chosen < 0 ? DeckPackageError::NoCollection : DeckPackageError::None;
}

// Copies the entry into the file, through zstd when compressed; what is read and what is
// written are both bounded by MaxCollectionBytes.
DeckPackageError Unpack(zip_file_t* entry, bool compressed, QFileDevice& to,
                        const std::atomic<bool>* stop) {
    std::unique_ptr<ZSTD_DStream, DStreamFree> stream(compressed ? ZSTD_createDStream() : nullptr);
    if (compressed && (!stream || ZSTD_isError(ZSTD_initDStream(stream.get()))))
        return DeckPackageError::Unreadable;
    QByteArray in(1 << 16, Qt::Uninitialized);
    QByteArray out(compressed ? int(ZSTD_DStreamOutSize()) : 0, Qt::Uninitialized);
    qint64 read = 0, written = 0;
    size_t lastResult = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(entry, in.data(), in.size());
        if (n < 0)
            return DeckPackageError::Unreadable;
        if (n == 0)
            break;
        // The stop flag is polled after each read of up to 64 KiB, not while that piece is being
        // unpacked.
        if (stop && stop->load(std::memory_order_relaxed))
            return DeckPackageError::Stopped;
        read += n;
        if (read > DeckPackage::MaxCollectionBytes)
            return DeckPackageError::TooLarge;
        if (!compressed) {
            if (to.write(in.constData(), n) != n)
                return DeckPackageError::Unreadable;
            written += n;
            continue;
        }
        ZSTD_inBuffer input{in.constData(), size_t(n), 0};
        // One piece of input can fill the output many times, so the written total is tested in
        // each round, before the write.
        while (input.pos < input.size) {
            ZSTD_outBuffer output{out.data(), size_t(out.size()), 0};
            lastResult = ZSTD_decompressStream(stream.get(), &output, &input);
            if (ZSTD_isError(lastResult))
                return DeckPackageError::Unreadable;
            written += qint64(output.pos);
            if (written > DeckPackage::MaxCollectionBytes)
                return DeckPackageError::TooLarge;
            if (to.write(out.constData(), qint64(output.pos)) != qint64(output.pos))
                return DeckPackageError::Unreadable;
        }
    }
    // A zstd stream that stops inside a frame is a damaged collection.
    if (compressed && lastResult != 0)
        return DeckPackageError::Unreadable;
    // SQLite opens the file by its name, so bytes still in Qt's buffer would be missing from what
    // it reads.
    if (!to.flush())
        return DeckPackageError::Unreadable;
    return written > 0 ? DeckPackageError::None : DeckPackageError::NoCollection;
}

} // namespace

DeckPackageError DeckPackage::Extract(const QString& path) {
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!zip)
        return DeckPackageError::Unreadable;
    zip_int64_t chosen = -1;
    int rank = 0;
    if (const DeckPackageError found = FindCollection(zip.get(), chosen, rank);
        found != DeckPackageError::None)
        return found;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(chosen), 0, &stat) != 0)
        return DeckPackageError::Unreadable;
    // Only an early exit: Unpack counts the real bytes whatever size is declared.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(MaxCollectionBytes))
        return DeckPackageError::TooLarge;
    std::unique_ptr<zip_file_t, ZipFileCloser> entry(
        zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(chosen), 0));
    if (!entry || !file_.open())
        return DeckPackageError::Unreadable;
    return Unpack(entry.get(), rank == 0, file_, guard_.Stop);
}

DeckPackageError DeckPackage::Open(const QString& path) {
    packageBytes_ = QFileInfo(path).size();
    const DeckPackageError extracted = Extract(path);
    if (extracted != DeckPackageError::None)
        return extracted;
    db_ = OpenGuardedCollection(file_.fileName(), guard_);
    if (!db_)
        return DeckPackageError::NoCollection;
    guard_.Restart();
    if (!HasTable(db_, "notes") || !HasTable(db_, "cards"))
        return DeckPackageError::NoCollection;
    if (!PlainTables())
        return DeckPackageError::Refused;
    if (!ReadDecks()) {
        // QueryError gives None when no limit was met, as when col has no row or decks lacks a
        // column; that becomes NoCollection.
        const DeckPackageError error = QueryError();
        return error == DeckPackageError::None ? DeckPackageError::NoCollection : error;
    }
    return DeckPackageError::None;
}

DeckPackageError DeckPackage::QueryError() const {
    // The guard's flags come before SQLite's code: a query ended by the progress handler leaves
    // only SQLITE_INTERRUPT, which does not tell a stop from a spent budget.
    if (guard_.Stopped)
        return DeckPackageError::Stopped;
    if (guard_.Exhausted)
        return DeckPackageError::TooComplex;
    // This is the code of the latest call on db_, so QueryError must be asked before another query
    // runs.
    const int code = sqlite3_errcode(db_);
    if (code == SQLITE_TOOBIG || code == SQLITE_NOMEM || code == SQLITE_INTERRUPT)
        return DeckPackageError::TooComplex;
    if (code == SQLITE_AUTH)
        return DeckPackageError::Refused;
    return DeckPackageError::None;
}

bool DeckPackage::ReadDeckNames() {
    if (newSchema_) {
        Statement s(db_, "SELECT id, name FROM decks");
        int step = SQLITE_ROW;
        while ((step = s.Step()) == SQLITE_ROW) {
            QString name = s.Text(1);
            // The newer table parts deck levels with 0x1F; with "::" in its place both schemas
            // give names DeckAndChildren can match.
            name.replace(FieldSeparator, QStringLiteral("::"));
            decks_.append({s.Int(0), name, 0});
        }
        return step == SQLITE_DONE;
    }
    Statement s(db_, "SELECT decks FROM col");
    if (s.Step() != SQLITE_ROW)
        return false;
    const QJsonObject decks = QJsonDocument::fromJson(s.Text(0).toUtf8()).object();
    for (auto it = decks.begin(); it != decks.end(); ++it) {
        const QJsonObject deck = it.value().toObject();
        decks_.append({it.key().toLongLong(), deck.value(QStringLiteral("name")).toString(), 0});
    }
    return true;
}

// Only plain tables are read: a view or a computed column could make any amount of data out
// of a few bytes, or never end.
bool DeckPackage::PlainTables() {
    newSchema_ = HasTable(db_, "decks") && HasTable(db_, "fields");
    for (const char* table : {"notes", "cards", newSchema_ ? "decks" : "col", "fields"}) {
        // The last name in the list matters to the newer schema alone: the older one checks notes,
        // cards and col, and skips fields.
        if ((newSchema_ || qstrcmp(table, "fields") != 0) && !IsPlainTable(db_, table))
            return false;
    }
    return true;
}

bool DeckPackage::ReadDecks() {
    decks_.clear();
    if (!ReadDeckNames())
        return false;
    QHash<qint64, qint64> notes;
    // DISTINCT keeps a note with several cards in one deck from counting twice there; with cards
    // in two decks it counts once in each.
    Statement count(db_,
                    "SELECT " HOME_DECK ", COUNT(DISTINCT nid) FROM cards GROUP BY " HOME_DECK);
    int step = SQLITE_ROW;
    while ((step = count.Step()) == SQLITE_ROW)
        notes.insert(count.Int(0), count.Int(1));
    if (step != SQLITE_DONE)
        return false;
    // A deck without cards is absent from the hash and gets 0.
    for (DeckInfo& deck : decks_)
        deck.Notes = notes.value(deck.Id);
    std::sort(decks_.begin(), decks_.end(), [](const DeckInfo& a, const DeckInfo& b) {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
    return true;
}

QList<qint64> DeckPackage::DeckAndChildren(qint64 deck) const {
    QString name;
    for (const DeckInfo& d : decks_) {
        if (d.Id == deck)
            name = d.Name;
    }
    // An id not in decks_ still gives a one-item list, so the queries run and match only that id.
    QList<qint64> ids{deck};
    if (name.isEmpty())
        return ids;
    // The "::" belongs to the prefix: "Spanish" takes in "Spanish::Verbs" and deeper levels, but
    // not "Spanish2".
    const QString prefix = name + QStringLiteral("::");
    for (const DeckInfo& d : decks_) {
        if (d.Name.startsWith(prefix))
            ids.append(d.Id);
    }
    return ids;
}

namespace {
// The deck ids as one JSON array, bound to the "?" of DeckCondition: one parameter for any
// number of subdecks.
QByteArray DeckIdArray(const QList<qint64>& ids) {
    // Ids 5 and 12 become [5,12], which json_each turns back into two rows.
    QByteArray json = "[";
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i)
            json += ',';
        json += QByteArray::number(ids[i]);
    }
    return json + ']';
}
#define DECK_CONDITION HOME_DECK " IN (SELECT value FROM json_each(?))"

// How a note's fields (still in UTF-8, 0x1F apart) break the limits, if they do.
std::optional<DeckNoteProblem> NoteProblem(const char* bytes, qsizetype size) {
    if (size > DeckPackage::MaxNoteBytes)
        return DeckNoteProblem::LongNote;
    qsizetype start = 0;
    // The loop goes one past the last byte so that the final field is measured too. For "ab",
    // 0x1F, "c" the size is 4: i = 2 measures 2 bytes and sets start to 3, and i = 4 measures 1.
    for (qsizetype i = 0; i <= size; ++i) {
        if (i == size || bytes[i] == '\x1f') {
            if (i - start > DeckPackage::MaxFieldBytes)
                return DeckNoteProblem::LongField;
            start = i + 1;
        }
    }
    return std::nullopt;
}
} // namespace

// The SQL text needs the number as a literal, so it exists twice; without this check the statement
// and NoteProblem could disagree about the limit.
static_assert(DeckPackage::MaxNoteBytes == DECK_MAX_NOTE_BYTES);

QStringList DeckPackage::FieldNames(qint64 deck) {
    guard_.Restart();
    // The type most notes of the deck and its subdecks use speaks for all of them; with no notes
    // the result is empty.
    Statement s(db_, "SELECT n.mid, COUNT(*) AS c FROM notes n WHERE n.id IN (SELECT nid FROM "
                     "cards WHERE " DECK_CONDITION ") GROUP BY n.mid ORDER BY c DESC LIMIT 1");
    const QByteArray ids = DeckIdArray(DeckAndChildren(deck));
    s.BindText(1, ids.constData());
    if (s.Step() != SQLITE_ROW)
        return {};
    const qint64 type = s.Int(0);
    QStringList names;
    if (newSchema_) {
        Statement f(db_, "SELECT name FROM fields WHERE ntid = ? ORDER BY ord");
        f.Bind(1, type);
        while (f.Step() == SQLITE_ROW)
            names.append(f.Text(0));
        return names;
    }
    Statement m(db_, "SELECT models FROM col");
    if (m.Step() != SQLITE_ROW)
        return {};
    const QJsonObject model = QJsonDocument::fromJson(m.Text(0).toUtf8())
                                  .object()
                                  .value(QString::number(type))
                                  .toObject();
    // The array need not be in field order, so the map sorts by ord; of two fields with one ord
    // only the later stays.
    std::map<int, QString> byOrder;
    for (const QJsonValue& field : model.value(QStringLiteral("flds")).toArray()) {
        const QJsonObject f = field.toObject();
        byOrder[f.value(QStringLiteral("ord")).toInt()] =
            f.value(QStringLiteral("name")).toString();
    }
    for (const auto& [order, name] : byOrder)
        names.append(name);
    return names;
}

DeckPackageError DeckPackage::ForEachNote(
    qint64 deck, const std::function<bool(const QStringList& fields)>& onNote,
    const std::function<void(qint64 note, DeckNoteProblem problem)>& onRefused) {
    guard_.Restart();
    // A note too long to take is read as its length alone.
    Statement s(db_,
                "SELECT length(CAST(flds AS BLOB)) AS n, CASE WHEN length(CAST(flds AS "
                "BLOB)) <= " QT_STRINGIFY(
                    DECK_MAX_NOTE_BYTES) " THEN flds END FROM notes "
                                         "WHERE id IN (SELECT nid FROM cards WHERE " DECK_CONDITION
                                         ") ORDER BY id");
    if (!s.Ok())
        return DeckPackageError::NoCollection;
    const QByteArray ids = DeckIdArray(DeckAndChildren(deck));
    s.BindText(1, ids.constData());
    int step = SQLITE_ROW;
    qint64 note = 0, text = 0;
    // The allowance grows with the package: one of 10 MB adds 20 MB to MaxTextBytes.
    const qint64 maxText = MaxTextBytes + 2 * packageBytes_;
    while ((step = s.Step()) == SQLITE_ROW) {
        // Counts rows from 1 in id order, refused ones included; it is not the note's id.
        ++note;
        const auto [bytes, size] = s.Bytes(1);
        // A null here is how the CASE reports a note over the limit.
        const std::optional<DeckNoteProblem> problem =
            bytes ? NoteProblem(bytes, size) : DeckNoteProblem::LongNote;
        if (problem) {
            if (onRefused)
                onRefused(note, *problem);
            continue;
        }
        // Refused notes do not count, and the note that crosses the limit is not handed on. Those
        // before it have already gone to onNote, so a caller must cope with an error after a
        // partial run.
        if ((text += size) > maxText)
            return DeckPackageError::TooMuchText;
        if (!onNote(QString::fromUtf8(bytes, size).split(FieldSeparator)))
            return DeckPackageError::None;
    }
    if (step == SQLITE_DONE)
        return DeckPackageError::None;
    // A None from QueryError would hide the failed step, so it becomes Unreadable.
    const DeckPackageError error = QueryError();
    return error == DeckPackageError::None ? DeckPackageError::Unreadable : error;
}
