// Tests of the chunked line reader: every kind of line break wherever a chunk ends.
#include "VocabularyLineReader.h"

#include <QBuffer>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Gives the text's UTF-16 code units as raw bytes, without a byte-order mark. The explicit size is
// needed because ASCII letters have a zero byte that would otherwise end the array early.
QByteArray Utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Lines are copied out of their views because they are returned after the reader and buffer are
// gone. Next ends the loop, and Failed then confirms that it was not an error that ended it.
QStringList ReadAll(const QByteArray& bytes, qsizetype chunkBytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    VocabularyLineReader reader(buffer, chunkBytes);
    QStringList lines;
    QStringView line;
    while (reader.Next(line))
        lines.append(line.toString());
    EXPECT_FALSE(reader.Failed());
    return lines;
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
        // Odd sizes split a character's two bytes and others part CR from LF: in the first case
        // the mark, "ab" and CR fill exactly 8 bytes. The last sizes hold all the input at once.
        for (qsizetype chunk = 1; chunk <= c.bytes.size() + 2; ++chunk)
            EXPECT_EQ(ReadAll(c.bytes, chunk), c.lines) << c.name << ", chunk of " << chunk;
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

} // namespace
