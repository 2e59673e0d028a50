// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the shared utilities: language names, splitting, templates, waiting, encodings.
#include "TextTools.h"
#include "AtomicFile.h"
#include "FileSizeLimit.h"
#include "ProgramTools.h"
#include "TextEncoding.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The lookup ignores case, and a code without an entry of its own, such as pt or the empty string,
// gives English rather than an empty name.
TEST(TextTools, LanguageFileNameFromCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"de", "German"},  {"DE", "German"},  {"De", "German"},  {"ja", "Japanese"},
        {"ar", "Arabic"},  {"es", "Spanish"}, {"ko", "Korean"},  {"fr", "French"},
        {"ru", "Russian"}, {"en", "English"}, {"pt", "English"}, {"", "English"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(LanguageFileName(QLatin1String(code)), QLatin1String(name)) << code;
}

// CR, LF and CR LF each end a line; the text-box rule adds the Unicode separators.
TEST(TextTools, SplitLinesAtEveryKindOfBreak) {
    // A break ends a line instead of opening the next, so "\n" is one empty line and a final break
    // adds nothing. CR LF counts once but LF CR counts twice: in the second row that puts an empty
    // line between b and c.
    const struct {
        const char16_t* text;
        QStringList lines;
        QStringList textBoxLines;
    } cases[] = {
        {u"", {}, {}},
        {u"a", {QStringLiteral("a")}, {QStringLiteral("a")}},
        {u"a\r\nb\n\rc\r",
         {QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")},
         {QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")}},
        {u"\n", {QString()}, {QString()}},
        {u"a\n\n", {QStringLiteral("a"), QString()}, {QStringLiteral("a"), QString()}},
        {u"a\u2028b\u2029",
         {QStringLiteral("a\u2028b\u2029")},
         {QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(SplitLines(text), c.lines) << text.toStdString();
        EXPECT_EQ(SplitLines(text, LineBreaks::TextBox), c.textBoxLines) << text.toStdString();
    }
}

// Unlike a line break in SplitLines, a separator at the end leaves an empty piece after it: "a#"
// gives two pieces. Empty text still gives none.
TEST(TextTools, SplitStringKeepsEmptyPieces) {
    const std::pair<const char*, QStringList> cases[] = {
        {"", {}},
        {"#", {QString(), QString()}},
        {"a##b", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"a#", {QStringLiteral("a"), QString()}},
        {"abc", {QStringLiteral("abc")}},
    };
    for (const auto& [text, pieces] : cases) {
        // The list starts with an old entry, so the comparison fails if SplitString adds to the
        // list instead of replacing what it holds.
        QStringList list{QStringLiteral("stale")};
        SplitString(list, QString::fromUtf8(text), QStringLiteral("#"));
        EXPECT_EQ(list, pieces) << text;
    }
}

TEST(TextTools, FormatTextNeverFailsOnArguments) {
    const QString hint = QStringLiteral("%s: word %d");
    EXPECT_EQ(FormatText(hint, {QStringLiteral("LingtideLevel1"), 25}),
              QStringLiteral("LingtideLevel1: word 25"));
    // A placeholder without an argument becomes empty text, and an argument without a placeholder,
    // as in the next check, is dropped.
    EXPECT_EQ(FormatText(hint, {QStringLiteral("Only")}), QStringLiteral("Only: word "));
    EXPECT_EQ(FormatText(hint, {QStringLiteral("A"), 1, QStringLiteral("extra")}),
              QStringLiteral("A: word 1"));
    // %S takes a string just as %s does, and %% gives one percent sign. An unknown placeholder
    // such as %x and a lone percent sign at the end are copied as they stand.
    EXPECT_EQ(FormatText(QStringLiteral("%S[%S]%S 100%% %x %"),
                         {QStringLiteral("爱"), QStringLiteral("ài"), QStringLiteral("love")}),
              QStringLiteral("爱[ài]love 100% %x %"));
}

TEST(TextTools, TrimmedRemovesControlCharactersAndBlanksOnly) {
    // The blank after \x01 also ends the escape; written directly before the a, it would be read
    // as \x01a.
    EXPECT_EQ(Trimmed(u"\t\r\n \x01 a b \x1F"), QStringLiteral("a b"));
    // U+3000, the ideographic space, stays, although QString::trimmed would remove it.
    EXPECT_EQ(Trimmed(u"\u3000x\u3000"), QStringLiteral("\u3000x\u3000"));
}

TEST(TextTools, HanAndHexCharacters) {
    // U+20BB7 takes two UTF-16 units, so the check needs a whole code point and not a single
    // QChar.
    for (char32_t c : {U'中', U'\u3400', U'\U00020BB7', U'\u9FA5'})
        EXPECT_TRUE(IsHan(c)) << unsigned(c);
    for (char32_t c : {U'a', U'\u3000', U'\u3002', U'\u3042', U'\uAC00'})
        EXPECT_FALSE(IsHan(c)) << unsigned(c);
    // Both cases of a to f count, and everything else gives -1, even the full-width zero U+FF10,
    // which Unicode classes as a decimal digit.
    const std::pair<char16_t, int> digits[] = {{u'0', 0},  {u'9', 9},  {u'A', 10}, {u'f', 15},
                                               {u'G', -1}, {u'g', -1}, {u' ', -1}, {u'\uFF10', -1}};
    for (const auto& [c, value] : digits)
        EXPECT_EQ(HexDigitValue(c), value) << unsigned(c);
}

TEST(ProgramTools, DelayWithMessagesHandlesEventsWhileItWaits) {
    bool fired = false;
    // The timer fires only if events are handled during the delay; a plain sleep would leave the
    // flag false.
    QTimer::singleShot(10, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    DelayWithMessages(120);
    EXPECT_TRUE(fired);
    // The 5 ms below the requested 120 allow for a timer that ends slightly early by this clock.
    EXPECT_GE(clock.elapsed(), 115);
}

TEST(TextEncoding, EncodingsByIndex) {
    const TextEncoding fallback("UTF-8");
    // Indexes 0 and 1 name the same encoding, and an index outside 0 to 9 gives the fallback.
    EXPECT_EQ(EncodingByIndex(0, fallback), EncodingByIndex(1, fallback));
    EXPECT_EQ(EncodingByIndex(10, fallback), fallback);
    EXPECT_EQ(EncodingByIndex(-1, fallback), fallback);
    // The bytes tell similar encodings apart. Index 0 puts the low byte first without a byte order
    // mark, so U+4E2D is 2d4e; index 3 writes a plus sign as "+-", the bytes 2b2d; index 5 has the
    // euro sign at 80, which Latin-1 lacks.
    const struct {
        int index;
        QString text;
        QByteArray hex;
    } cases[] = {
        {0, QStringLiteral("中a"), "2d4e6100"},  {2, QStringLiteral("中"), "e4b8ad"},
        {3, QStringLiteral("a+b"), "612b2d62"},  {4, QStringLiteral("ع"), "da"},
        {5, QStringLiteral("é€"), "e980"},       {6, QStringLiteral("中文"), "d6d0cec4"},
        {7, QStringLiteral("中文"), "a4a4a4e5"}, {8, QStringLiteral("日本"), "93fa967b"},
        {9, QStringLiteral("한"), "c7d1"},
    };
    for (const auto& c : cases) {
        const TextEncoding encoding = EncodingByIndex(c.index, fallback);
        ASSERT_TRUE(encoding.IsValid()) << c.index;
        EXPECT_EQ(encoding.Encode(c.text).toHex(), c.hex) << c.index;
        EXPECT_EQ(encoding.Decode(QByteArray::fromHex(c.hex)), c.text) << c.index;
    }
}

// A full disk, stood in for by a file size limit, on both sides of 16 KiB (the size up to which
// a write could sit in a buffer and fail unnoticed at the close), for a file written at once and
// one streamed in small pieces.
TEST(AtomicFile, AFullDiskKeepsTheOldFileAndSaysWhy) {
    const struct {
        qsizetype size;
        rlim_t limit;
        bool streamed;
    } cases[] = {
        {1000, 4096, false},   {1000, 4096, true},     {1000, 512, false},
        {1000, 512, true},     {40000, 20000, false},  {40000, 20000, true},
        {40000, 65536, false}, {300000, 100000, true}, {300000, 400000, true},
    };
    const QByteArray old = "the old file, whole";
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.bin"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
        f.close();
        QByteArray bytes(c.size, Qt::Uninitialized);
        // The pattern repeats every 26 bytes and the streamed pieces are 100 long, so the first
        // piece starts with a and the second with w; swapping these two would show.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>('a' + i % 26);
        // A file of exactly the limit still fits. The cast keeps the comparison between unsigned
        // values.
        const bool fits = static_cast<rlim_t>(c.size) <= c.limit;
        const std::string name = std::to_string(c.size) + (c.streamed ? " streamed" : "") +
                                 " under a limit of " + std::to_string(c.limit);

        // The 0 or 1 returned by the lambda comes back as r.Code and its message as r.Text, so the
        // checks follow the call instead of sitting inside it.
        const ChildOutcome r = RunWithFileSizeLimit(c.limit, [&](QString* message) {
            if (!c.streamed) {
                return WriteFileAtomically(path, bytes, message) ? 0 : 1;
            }
            AtomicFile file(path);
            bool ok = file.Open();
            // The first failure ends the loop and also skips Commit, which would otherwise replace
            // the old file with a partial one. qMin keeps the last slice inside the array, as
            // sliced requires.
            for (qsizetype at = 0; ok && at < bytes.size(); at += 100)
                ok = file.Write(
                    QByteArrayView(bytes).sliced(at, qMin<qsizetype>(100, bytes.size() - at)));
            ok = ok && file.Commit();
            *message = file.ErrorString();
            return ok ? 0 : 1;
        });
        EXPECT_EQ(r.Code, fits ? 0 : 1) << name;
        QFile result(path);
        ASSERT_TRUE(result.open(QIODevice::ReadOnly));
        // Comparing inside EXPECT_TRUE keeps a failure from printing up to 300000 bytes.
        EXPECT_TRUE(result.readAll() == (fits ? bytes : old)) << name;
        // EFBIG is the system error for a write past the file size limit; the message must hold
        // its text as well as the path with native separators.
        if (!fits) {
            EXPECT_TRUE(r.Text.contains(QDir::toNativeSeparators(path)) &&
                        r.Text.contains(qt_error_string(EFBIG)))
                << name << ": " << r.Text.toStdString();
        }
        // The target is the one file listed, whether the write succeeded or failed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.bin")})
            << name;
    }
}

TEST(AtomicFile, NothingChangesWithoutACommit) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.bin"));
    {
        // The inner block destroys the object without a Commit. Twice the buffer size is written,
        // so the data cannot all have been waiting in one buffer.
        AtomicFile file(path);
        ASSERT_TRUE(file.Open());
        EXPECT_TRUE(file.Write(QByteArray(AtomicFile::BufferSize * 2, 'x')));
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // The folder does not exist, so Open fails; Write and Commit must then report failure too, and
    // the error must still name the file after those calls.
    AtomicFile nowhere(dir.filePath(QStringLiteral("no/such/folder/out.bin")));
    EXPECT_FALSE(nowhere.Open());
    EXPECT_FALSE(nowhere.Write("x"));
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_TRUE(nowhere.ErrorString().contains(QStringLiteral("out.bin")))
        << nowhere.ErrorString().toStdString();
}

} // namespace
