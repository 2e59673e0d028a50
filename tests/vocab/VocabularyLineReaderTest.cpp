// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the line reader: every kind of line break wherever a chunk ends or a block of the
// search for line breaks lies, read in chunks and from a mapped file.
#include "VocabularyLineReader.h"

#include <QBuffer>
#include <QStringList>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Gives the text's UTF-16 code units as raw bytes, without a byte-order mark. The explicit size is
// needed because ASCII letters have a zero byte that would otherwise end the array early.
QByteArray Utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

QStringList ReadLines(QIODevice& device, qsizetype chunkBytes) {
    VocabularyLineReader reader(device, chunkBytes);
    QStringList lines;
    QStringView line;
    while (reader.Next(line))
        lines.append(line.toString());
    EXPECT_FALSE(reader.Failed());
    return lines;
}

QStringList ReadAll(const QByteArray& bytes, qsizetype chunkBytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadLines(buffer, chunkBytes);
}

// The same bytes as a file, which the reader maps; chunkBytes is then the window it releases.
QStringList ReadMapped(const QByteArray& bytes, qsizetype chunkBytes = 4096) {
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    EXPECT_EQ(file.write(bytes), bytes.size());
    file.flush();
    file.seek(0);
    if (bytes.size() >= 2) { // smaller files are read, there being nothing to map
        EXPECT_TRUE(VocabularyLineReader(file).IsMapped());
    }
    file.seek(0);
    return ReadLines(file, chunkBytes);
}

TEST(VocabularyLineReader, SameLinesWhereverAChunkEnds) {
    const QByteArray bom("\xFF\xFE", 2);
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"CR LF", bom + Utf16(u"ab\r\ncd\r\n"_s), {u"ab"_s, u"cd"_s}},
        {"lone CR", Utf16(u"ab\rcd\r"_s), {u"ab"_s, u"cd"_s}},
        {"lone LF", bom + Utf16(u"ab\ncd\n"_s), {u"ab"_s, u"cd"_s}},
        {"LF CR is two breaks", Utf16(u"ab\n\rcd"_s), {u"ab"_s, QString(), u"cd"_s}},
        {"CR CR LF", Utf16(u"ab\r\r\ncd"_s), {u"ab"_s, QString(), u"cd"_s}},
        {"no final break", bom + Utf16(u"ab\r\ncdef"_s), {u"ab"_s, u"cdef"_s}},
        {"only a break", Utf16(u"\r\n"_s), {QString()}},
        {"byte-order mark only", bom, {}},
        {"lone last byte dropped", Utf16(u"ab\r\ncd"_s) + 'x', {u"ab"_s, u"cd"_s}},
        {"FF FE later is text", Utf16(u"a"_s) + bom, {u"a\uFEFF"_s}},
    };
    for (const auto& c : cases) {
        for (qsizetype chunk = 1; chunk <= c.bytes.size() + 2; ++chunk)
            EXPECT_EQ(ReadAll(c.bytes, chunk), c.lines) << c.name << ", chunk of " << chunk;
        EXPECT_EQ(ReadMapped(c.bytes), c.lines) << c.name << ", mapped";
    }
}

// The search for line breaks looks at blocks of units: a break at any offset of a 32-unit
// block is found, the first of two in one block wins, and units whose bytes are those of CR or
// LF (U+0D0A, U+0A0D) are text, as are the other control codes below CR (tab, vertical tab).
// The byte-order mark shifts the block by one unit.
TEST(VocabularyLineReader, LineBreakAtEveryOffsetOfABlock) {
    const QByteArray bom("\xFF\xFE", 2);
    for (const QString& filler : {u"x"_s, u"\u0D0A"_s, u"\u0A0D"_s, u"\t"_s, u"\v"_s}) {
        for (const QString& lineBreak : {u"\r\n"_s, u"\r"_s, u"\n"_s}) {
            for (int at = 0; at + lineBreak.size() <= 32; ++at) {
                const int rest = 32 - at - static_cast<int>(lineBreak.size());
                const QString first = filler.repeated(at);
                // A second break at the block's last unit, when there is room for it.
                const QString second = rest > 0 ? filler.repeated(rest - 1) : QString();
                const QString text = first + lineBreak +
                                     (rest > 0 ? second + u"\r\n"_s : QString()) +
                                     filler.repeated(40);
                QStringList expected{first};
                if (rest > 0)
                    expected.append(second);
                expected.append(filler.repeated(40));
                for (const QByteArray& prefix : {QByteArray(), bom}) {
                    const QByteArray bytes = prefix + Utf16(text);
                    const auto where = [&] {
                        return ::testing::Message()
                               << "break " << lineBreak.size() << " at " << at << ", filler "
                               << int(filler.at(0).unicode()) << (prefix.isEmpty() ? "" : ", BOM");
                    };
                    EXPECT_EQ(ReadMapped(bytes), expected) << where();
                    EXPECT_EQ(ReadAll(bytes, 1 << 16), expected) << where();
                    EXPECT_EQ(ReadAll(bytes, 6), expected) << where();
                }
            }
        }
    }
}

TEST(VocabularyLineReader, LinesLongerThanAChunk) {
    const QString longLine(1000, u'7');
    const QByteArray bytes = Utf16(longLine + u"\r\n"_s + longLine.left(3) + u'\r' + longLine);
    // The long line takes 2000 bytes, so the sizes around that end just before, at and just after
    // its end, while 4096 exceeds the whole input.
    for (qsizetype chunk : {2, 6, 64, 1999, 2000, 2001, 4096})
        EXPECT_EQ(ReadAll(bytes, chunk), (QStringList{longLine, longLine.left(3), longLine}))
            << chunk;
}

// A mapped file releases what it has read a window at a time; the lines stay whole across
// every window and at its ends.
TEST(VocabularyLineReader, MappedLinesAcrossReleasedWindows) {
    QStringList lines;
    QString text;
    for (int i = 0; i < 3000; ++i) {
        lines.append(QString(i % 977, QChar(u'a' + i % 26)));
        text += lines.back() + (i % 3 == 0 ? u"\r\n"_s : i % 3 == 1 ? u"\n"_s : u"\r"_s);
    }
    for (qsizetype window : {2, 4096, 4097, 65536})
        EXPECT_EQ(ReadMapped(Utf16(text), window), lines) << window;
}

} // namespace
