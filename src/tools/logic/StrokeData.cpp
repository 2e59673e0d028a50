// SPDX-License-Identifier: GPL-3.0-or-later
// StrokeData: the table of the stroke file and the decoding of one character's entry.
#include "StrokeData.h"

#include <QtEndian>

#include <algorithm>

namespace {

// Reads one character's strokes from a binary file without loading the others. The constructor has
// ReadTable check the header and load the sorted character codes and the block offsets. Of finds a
// code's index, derives its block, unpacks that block and skips to the entry, which DecodeStrokes
// turns into outlines, medians and radical indexes through one EntryReader. A table that fails its
// checks is emptied, so lookups then find nothing.
constexpr char Magic[] = "LTSTRK1\n";
constexpr int MagicSize = 8;
// These limits keep a damaged count from causing huge allocations or very long loops.
constexpr quint32 MostCharacters = 200000;
constexpr quint32 MostStrokes = 128;
constexpr quint32 MostPoints = 4096;
constexpr double Scale = 4; // the file's quarter units

// Reads varints and points from an entry; every read checks the end, and a failed read
// leaves Ok false for good.
struct EntryReader {
    QByteArrayView Bytes;
    qsizetype At = 0;
    bool Ok = true;
    qint32 X = 0, Y = 0;

    // Each byte carries seven bits, lowest first, and a set top bit means another follows: 0xAC
    // 0x02 gives 44 + (2 << 7) = 300. A fifth byte that still has its top bit set makes the read
    // fail.
    quint32 Varint() {
        quint32 value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (At >= Bytes.size()) {
                Ok = false;
                return 0;
            }
            const auto byte = static_cast<quint8>(Bytes[At++]);
            value |= quint32(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return value;
        }
        Ok = false;
        return 0;
    }
    // The lowest bit holds the sign, so small values of either sign stay short: 0, 1, 2, 3 decode
    // to 0, -1, 1, -2.
    qint32 Signed() {
        const quint32 v = Varint();
        return static_cast<qint32>((v >> 1) ^ (~(v & 1) + 1));
    }
    // The file stores differences from the previous point, and X and Y carry on across strokes and
    // from outlines to medians, so an entry must be decoded in order with one reader. From X =
    // 400, a difference of -6 gives 394, returned as 98.5.
    QPointF Point() {
        X += Signed();
        Y += Signed();
        return QPointF(X / Scale, Y / Scale);
    }
    quint32 Count(quint32 most) {
        const quint32 n = Varint();
        if (n > most)
            Ok = false;
        return Ok ? n : 0;
    }
};

int PointsOf(OutlineCommand::Kind op) {
    return op == OutlineCommand::Quad    ? 2
           : op == OutlineCommand::Cubic ? 3
           : op == OutlineCommand::Close ? 0
                                         : 1;
}

QList<OutlineCommand> ReadOutline(EntryReader& r) {
    QList<OutlineCommand> commands;
    const quint32 count = r.Count(MostPoints);
    for (quint32 i = 0; i < count && r.Ok; ++i) {
        // The byte is checked before the cast, so Op is always a known Kind and PointsOf stays
        // within the three places of P.
        if (r.At >= r.Bytes.size() || static_cast<quint8>(r.Bytes[r.At]) > OutlineCommand::Close) {
            r.Ok = false;
            break;
        }
        OutlineCommand c;
        c.Op = static_cast<OutlineCommand::Kind>(r.Bytes[r.At++]);
        for (int p = 0; p < PointsOf(c.Op); ++p)
            c.P[p] = r.Point();
        commands.append(c);
    }
    return commands;
}

quint32 U32At(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

// On failure out may hold a partly decoded character, so it is to be used only when the result is
// true.
bool DecodeStrokes(QByteArrayView entry, CharacterStrokes& out) {
    EntryReader r{entry};
    const quint32 strokes = r.Count(MostStrokes);
    out = CharacterStrokes();
    for (quint32 i = 0; i < strokes && r.Ok; ++i)
        out.Outlines.append(ReadOutline(r));
    // The medians follow after all the outlines, not each beside its own outline.
    for (quint32 i = 0; i < strokes && r.Ok; ++i) {
        QList<QPointF> median;
        const quint32 points = r.Count(MostPoints);
        for (quint32 p = 0; p < points && r.Ok; ++p)
            median.append(r.Point());
        out.Medians.append(median);
    }
    const quint32 radical = r.Count(strokes);
    for (quint32 i = 0; i < radical && r.Ok; ++i) {
        const quint32 index = r.Varint();
        if (index >= strokes)
            r.Ok = false;
        out.RadicalStrokes.append(static_cast<int>(index));
    }
    return r.Ok && strokes > 0;
}

StrokeData::StrokeData(const QString& path) : file_(path) {
    if (path.isEmpty() || !file_.open(QIODevice::ReadOnly) || !ReadTable()) {
        codes_.clear();
        offsets_.clear();
    }
}

QString StrokeData::PathIn(const QString& programFolder) {
    return programFolder + QStringLiteral("dict/strokes/strokes.bin");
}

bool StrokeData::ReadTable() {
    const QByteArray head = file_.read(MagicSize + 8);
    if (head.size() != MagicSize + 8 || !head.startsWith(QByteArrayView(Magic, MagicSize)))
        return false;
    const quint32 count = U32At(head, MagicSize);
    blockSize_ = U32At(head, MagicSize + 4);
    if (count == 0 || count > MostCharacters || blockSize_ == 0 || blockSize_ > 4096)
        return false;
    // Rounds up so that a partly filled last block counts: 9000 characters at 64 a block make 141
    // blocks. The table has one more offset, which marks the end of the last block.
    const quint32 blocks = (count + blockSize_ - 1) / blockSize_;
    const QByteArray table = file_.read(4 * (qint64(count) + blocks + 1));
    if (table.size() != 4 * (qint64(count) + blocks + 1))
        return false;
    codes_.resize(count);
    offsets_.resize(blocks + 1);
    for (quint32 i = 0; i < count; ++i)
        codes_[i] = U32At(table, 4 * qsizetype(i));
    for (quint32 i = 0; i <= blocks; ++i)
        offsets_[i] = U32At(table, 4 * (qsizetype(count) + i));
    // The lookup depends on each of these: lower_bound needs ascending codes, ascending offsets
    // keep a block's length from wrapping below zero, and the last offset must lie within the
    // file.
    return std::is_sorted(codes_.begin(), codes_.end()) &&
           std::is_sorted(offsets_.begin(), offsets_.end()) &&
           offsets_.back() <= static_cast<quint64>(file_.size());
}

std::optional<CharacterStrokes> StrokeData::Of(const QString& character) const {
    const QList<uint> code = character.toUcs4();
    // Counted in code points, so a character that takes two QChars still counts as one.
    if (code.size() != 1)
        return std::nullopt;
    return Of(static_cast<char32_t>(code[0]));
}

std::optional<CharacterStrokes> StrokeData::Of(char32_t character) const {
    const auto found = std::lower_bound(codes_.begin(), codes_.end(), quint32(character));
    if (found == codes_.end() || *found != character)
        return std::nullopt;
    const auto index = static_cast<quint32>(found - codes_.begin());
    // With 64 entries a block, index 130 lies in block 2, which starts at index 128, so two
    // entries are skipped below.
    const quint32 block = index / blockSize_;
    if (!file_.seek(offsets_[block]))
        return std::nullopt;
    const QByteArray packed = file_.read(offsets_[block + 1] - offsets_[block]);
    // Data that cannot be unpacked gives an empty array; the first Varint then fails and the
    // lookup returns nothing.
    const QByteArray entries = qUncompress(packed);
    // The block's entries, each after its length; skip to the one asked for.
    EntryReader r{entries};
    for (quint32 i = block * blockSize_; i < index && r.Ok; ++i)
        r.At += r.Varint();
    const quint32 length = r.Varint();
    // Checked before sliced, which requires the range to lie within the data.
    if (!r.Ok || r.At + qsizetype(length) > entries.size())
        return std::nullopt;
    CharacterStrokes strokes;
    if (!DecodeStrokes(QByteArrayView(entries).sliced(r.At, length), strokes))
        return std::nullopt;
    return strokes;
}
