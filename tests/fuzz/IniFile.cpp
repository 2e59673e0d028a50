// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the INI reader and writer. Whatever the file holds, writing one key changes that
// key only: every other key reads back unchanged from the bytes written, and a write that is
// refused changes nothing.
//
// Input: a byte choosing the key to write (an existing one or a new one), the value's length,
// the value (UTF-8), then the file's bytes.
#include "FuzzSupport.h"
#include "IniDocument.h"

#include <QHash>

#include <cstdint>
#include <stdexcept>

namespace {

QString NameKey(const QString& name) {
    return name.trimmed().toCaseFolded();
}

// Every key the file offers, as "section\nkey" (compared the way lookups compare) -> value.
QHash<QString, QString> AllValues(const IniDocument& doc, QList<QStringList>* names) {
    QHash<QString, QString> values;
    for (const QString& section : doc.Sections()) {
        for (const QString& key : doc.Keys(section)) {
            const QString id = NameKey(section) + u'\n' + NameKey(key);
            QString value;
            FUZZ_CHECK(doc.Find(section, key, &value));
            if (values.contains(id))
                continue;
            values.insert(id, value);
            if (names)
                names->append({section, key});
        }
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const uint8_t choice = data[0];
    const qsizetype valueSize = qMin<qsizetype>(data[1], static_cast<qsizetype>(size) - 2);
    const QString value = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), valueSize);
    const QByteArray file(reinterpret_cast<const char*>(data + 2 + valueSize),
                          static_cast<qsizetype>(size) - 2 - valueSize);

    IniDocument doc = IniDocument::FromBytes(file);
    QList<QStringList> names;
    const QHash<QString, QString> old = AllValues(doc, &names);
    if (!doc.IsWritable()) {
        FUZZ_CHECK(old.isEmpty());
        return 0;
    }
    // Reading what it would write gives the same document back before any change, too.
    {
        IniDocument copy = doc;
        FUZZ_CHECK(AllValues(IniDocument::FromBytes(copy.ToBytes()), nullptr) == old);
    }

    // An existing key, or one of two new ones (one in a new section).
    QString section = QStringLiteral("Init");
    QString key = QStringLiteral("DbName");
    if (!names.isEmpty() && choice % 4 != 0) {
        section = names[choice % names.size()][0];
        key = names[choice % names.size()][1];
    } else if (choice % 8 == 4) {
        section = QStringLiteral("Fuzz");
        key = QStringLiteral("New");
    }
    const QString written = NameKey(section) + u'\n' + NameKey(key);

    const IniDocument before = doc;
    try {
        doc.Set(section, key, value);
    } catch (const std::invalid_argument&) {
        // A name read from the file that cannot be written back as itself: nothing changed.
        FUZZ_CHECK(AllValues(doc, nullptr) == old);
        FUZZ_CHECK(doc.ToBytes() == IniDocument(before).ToBytes());
        return 0;
    }

    const IniDocument again = IniDocument::FromBytes(doc.ToBytes());
    FUZZ_CHECK(again.IsWritable());
    const QHash<QString, QString> now = AllValues(again, nullptr);
    FUZZ_CHECK(now.size() <= old.size() + 1);
    for (auto it = old.cbegin(); it != old.cend(); ++it) {
        if (it.key() == written)
            continue;
        FUZZ_CHECK(now.contains(it.key()));
        FUZZ_CHECK(now.value(it.key()) == it.value());
    }
    QString expected = value;
    for (QChar& c : expected) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
    }
    QString readBack;
    FUZZ_CHECK(again.Find(section, key, &readBack));
    FUZZ_CHECK(readBack == expected);
    return 0;
}
