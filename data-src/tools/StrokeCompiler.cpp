// SPDX-License-Identifier: GPL-3.0-or-later
// StrokeCompiler: turns the one-line-a-character stroke data (SVG outlines and medians as JSON)
// into the program's compact form: coordinates as small deltas, 32 characters a compressed
// block, and a table to find a character's block. The notice beside it says what was changed.
#include "LearnerData.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <map>

namespace {

// Pack writes this number into the file. The character at index i of the code point table is in
// block i / 32, at place i % 32: index 70 is the seventh record of block 2.
constexpr int BlockSize = 32;
constexpr int Scale = 4; // quarter units of the 1024-unit box
// Counts x and y separately over the whole run, so Notice must be called after the last Record.
int roundedCoordinates = 0;

// Seven bits a byte, lowest first; the high bit says that another byte follows. 300 becomes 0xAC
// 0x02, and 0 still takes one byte.
void PutVarint(QByteArray& out, quint32 v) {
    while (v >= 0x80) {
        out.append(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.append(static_cast<char>(v));
}

// The sign moves to the lowest bit, so small negative changes stay as short as positive ones: 0,
// -1, 1, -2 become 0, 1, 2, 3. Shifting the unsigned value keeps large numbers from overflowing.
void PutSigned(QByteArray& out, qint32 v) {
    PutVarint(out, (static_cast<quint32>(v) << 1) ^ static_cast<quint32>(v >> 31));
}

// Points are written as the change from the point before, within one character.
struct PointWriter {
    QByteArray& Out;
    qint32 X = 0, Y = 0;
    void Put(double x, double y) {
        // 10.25 is stored as 41 exactly; 10.3 gives 41.2, is stored as 41 and counts as rounded.
        // The change is taken between rounded values, so the rounding errors do not add up along a
        // path.
        const auto qx = static_cast<qint32>(std::lround(x * Scale));
        const auto qy = static_cast<qint32>(std::lround(y * Scale));
        roundedCoordinates += (qx != x * Scale) + (qy != y * Scale);
        PutSigned(Out, qx - X);
        PutSigned(Out, qy - Y);
        X = qx;
        Y = qy;
    }
};

// Z has no points, but an unknown letter gives 0 too, so PutOutline asks OpCode first.
int PointsOf(QChar op) {
    switch (op.unicode()) {
    case 'M':
    case 'L':
        return 1;
    case 'Q':
        return 2;
    case 'C':
        return 3;
    default:
        return 0;
    }
}

// The place in this string is the code stored in the file, M 0 to Z 4, so its order is part of the
// format. Anything else gives -1.
int OpCode(QChar op) {
    return QStringLiteral("MLQCZ").indexOf(op);
}

// One outline: its command count, then each command's code and points. False on a command
// the program does not draw.
bool PutOutline(const QString& path, PointWriter& points) {
    const QStringList tokens = path.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The count stands before the commands but is known only at the end, so they are gathered here
    // first. The local writer starts at the caller's position, and a refused path leaves the
    // caller's bytes and position as they were.
    QByteArray commands;
    PointWriter local{commands, points.X, points.Y};
    int count = 0;
    for (qsizetype i = 0; i < tokens.size();) {
        const QString& t = tokens[i++];
        // Letters and numbers must be separate tokens: "M 10 20" is read, "M10 20" is refused, and
        // so are lower-case commands.
        if (t.size() != 1 || OpCode(t[0]) < 0)
            return false;
        commands.append(static_cast<char>(OpCode(t[0])));
        for (int p = 0; p < PointsOf(t[0]); ++p, i += 2) {
            if (i + 1 >= tokens.size())
                return false;
            local.Put(tokens[i].toDouble(), tokens[i + 1].toDouble());
        }
        ++count;
    }
    PutVarint(points.Out, static_cast<quint32>(count));
    points.Out.append(commands);
    // The next outline, or the first median, continues from this outline's last point.
    points.X = local.X;
    points.Y = local.Y;
    return true;
}

// strokes, then each stroke's outline, each stroke's median, the radical's stroke indexes.
bool Record(const QJsonObject& o, QByteArray& record) {
    const QJsonArray strokes = o.value(QLatin1String("strokes")).toArray();
    const QJsonArray medians = o.value(QLatin1String("medians")).toArray();
    const QJsonArray radical = o.value(QLatin1String("radStrokes")).toArray();
    // One median a stroke is required, because the stroke count is written once and serves both
    // lists.
    if (strokes.isEmpty() || strokes.size() != medians.size())
        return false;
    // A new writer starts at 0,0, so a record can be decoded without the characters before it. The
    // same writer runs through outlines and medians, and a reader must carry the position on in
    // the same order.
    PointWriter points{record};
    PutVarint(record, static_cast<quint32>(strokes.size()));
    for (const QJsonValue& s : strokes) {
        if (!PutOutline(s.toString(), points))
            return false;
    }
    for (const QJsonValue& m : medians) {
        const QJsonArray line = m.toArray();
        PutVarint(record, static_cast<quint32>(line.size()));
        for (const QJsonValue& p : line)
            points.Put(p.toArray().at(0).toDouble(), p.toArray().at(1).toDouble());
    }
    PutVarint(record, static_cast<quint32>(radical.size()));
    for (const QJsonValue& r : radical)
        PutVarint(record, static_cast<quint32>(r.toInt()));
    return true;
}

// Little-endian on every machine, so the file does not depend on where it was built.
void PutU32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// "LTSTRK1\n", count, block size, the code points in order, the block offsets (one more than
// blocks, the last being the file's end), then the blocks, each compressed with qCompress.
QByteArray Pack(const std::map<char32_t, QByteArray>& records) {
    QList<QByteArray> blocks;
    QByteArray current;
    int inBlock = 0;
    // The map runs in ascending code point order, here and in the table below, which is what makes
    // an index in the table lead to the right block.
    for (const auto& [code, record] : records) {
        // The length in front lets a reader step over the records before the one it wants.
        PutVarint(current, static_cast<quint32>(record.size()));
        current.append(record);
        if (++inBlock == BlockSize) {
            blocks.append(qCompress(current, 9));
            current.clear();
            inBlock = 0;
        }
    }
    // The last block may be short: 70 records make blocks of 32, 32 and 6.
    if (inBlock > 0)
        blocks.append(qCompress(current, 9));
    QByteArray file("LTSTRK1\n");
    PutU32(file, static_cast<quint32>(records.size()));
    PutU32(file, BlockSize);
    for (const auto& entry : records)
        PutU32(file, entry.first);
    // Offsets count from the start of the file, past the offset table itself. With 70 characters
    // the file holds 8 + 8 + 280 = 296 bytes here; three blocks need four offsets, so the first
    // block starts at 312.
    quint32 offset = static_cast<quint32>(file.size() + 4 * (blocks.size() + 1));
    for (const QByteArray& b : blocks) {
        PutU32(file, offset);
        offset += static_cast<quint32>(b.size());
    }
    PutU32(file, offset);
    for (const QByteArray& b : blocks)
        file.append(b);
    return file;
}

QByteArray Notice(int characters) {
    // The date of the conversion; SOURCE_DATE_EPOCH keeps a rebuilt package the same.
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    const QDateTime when = epoch.isEmpty() ? QDateTime::currentDateTimeUtc()
                                           : QDateTime::fromSecsSinceEpoch(epoch.toLongLong());
    return "strokes.bin is a modified form of hanzi-strokes.jsonl (stroke outlines and medians\n"
           "derived from the Arphic fonts AR PL KaitiM GB and AR PL UKai through Make Me a Hanzi\n"
           "and hanzi-writer-data; see SOURCES.md), distributed under the Arphic Public License\n"
           "in ARPHICPL.TXT beside it.\n\n"
           "Changed on " +
           when.toUTC().toString(Qt::ISODate).toUtf8() +
           " by the Lingtide build (data-src/tools/StrokeCompiler.cpp):\n"
           "- the JSON text was turned into a binary form: every coordinate is stored in quarter\n"
           "  units as its difference from the point before, 32 characters to a zlib-compressed\n"
           "  block, with a table of the characters and block offsets in front;\n"
           "- coordinates that were not a multiple of a quarter unit (" +
           QByteArray::number(roundedCoordinates) +
           " of them) were rounded to\n  the nearest quarter unit;\n"
           "- no stroke, median or radical index was otherwise changed, added or removed.\n"
           "The form holds " +
           QByteArray::number(characters) +
           " characters. The program reads it as a separate data file; it is not part of\n"
           "the program.\n";
}

// QSaveFile replaces the target only at commit, so a failed write leaves an earlier file
// untouched.
bool WriteWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

} // namespace

int CompileStrokes(const QString& jsonl, const QString& output, const QString& notice) {
    QFile file(jsonl);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read ") + jsonl);
    std::map<char32_t, QByteArray> records;
    int line = 0;
    while (!file.atEnd()) {
        ++line;
        const QJsonObject o = QJsonDocument::fromJson(file.readLine()).object();
        // Counted in code points, since a character beyond the 16-bit range takes two QChars. A
        // line that is not valid JSON gives an empty object and so stops the whole run here.
        const QList<uint> code = o.value(QLatin1String("character")).toString().toUcs4();
        QByteArray record;
        if (code.size() != 1 || !Record(o, record))
            return Fail(
                QStringLiteral("%1 line %2: not a character's strokes").arg(jsonl).arg(line));
        // A character that occurs twice keeps its later record.
        records[code[0]] = record;
    }
    if (records.empty())
        return Fail(QStringLiteral("no characters in ") + jsonl);
    if (!WriteWhole(output, Pack(records)) ||
        !WriteWhole(notice, Notice(static_cast<int>(records.size()))))
        return Fail(QStringLiteral("cannot write ") + output);
    return 0;
}
