// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the qvl command line, run in-process against a temporary program folder.
#include "QvlTool.h"
#include "FileSizeLimit.h"
#include "ProgramFolder.h"
#include "VocabularyStore.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int code = 0;
    QString out;
    QString err;
};

class QvlToolTest : public ::testing::Test {
protected:
    // Runs one command to its end and gathers what it wrote. The input is copied because QBuffer
    // needs an array it may change, and the two output arrays are decoded as UTF-8 after QvlMain
    // has returned.
    Outcome Qvl(const QStringList& args, const QByteArray& input = QByteArray()) {
        QByteArray inBytes = input, outBytes, errBytes;
        QBuffer in(&inBytes), out(&outBytes), err(&errBytes);
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
        Outcome r;
        r.code = QvlMain(args, in, out, err, folder.Path());
        r.out = QString::fromUtf8(outBytes);
        r.err = QString::fromUtf8(errBytes);
        return r;
    }
    QString Data(const char* name) const {
        return folder.DataFolder() + QLatin1Char('/') + QLatin1String(name);
    }
    // Shared by the calls of one test, so a file made by one command is there for the next.
    TestProgramFolder folder;
};

TEST_F(QvlToolTest, MakeThenDumpRoundTripsEscapedFields) {
    // Holds what make has to accept besides plain rows: a byte order mark, a CRLF end, an empty
    // line and escaped fields. In the text a tab, line feed, carriage return or backslash within a
    // field is written as a backslash and a sign, so that real tabs and line ends can part the
    // fields and rows.
    const QByteArray tsv = "\xEF\xBB\xBF"
                           "\xE7\x88\xB1\t\xC3\xA0i\tto love\r\n"
                           "\n"
                           "a\\\\b\tp\\tq\tline\\none\\rtwo\n";
    const Outcome made = Qvl({QStringLiteral("make"), Data("words.qvl")}, tsv);
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    const Outcome dumped = Qvl({QStringLiteral("dump"), Data("words.qvl")});
    EXPECT_EQ(dumped.code, 0);
    // The dump has neither the mark nor the empty line, ends its lines with LF and escapes the
    // fields again, so its output can be fed back to make.
    EXPECT_EQ(dumped.out, QStringLiteral("爱\tài\tto love\na\\\\b\tp\\tq\tline\\none\\rtwo\n"));

    // The file is what the store itself writes for the same rows.
    const VocabularyStore store(folder.DataFolder(), TestProgramFolder::Key());
    // Compares whole files, which works because the same rows and key give the same bytes each
    // time.
    EXPECT_EQ(
        folder.Read(QStringLiteral("data/words.qvl")),
        store.FileBytes(
            {{QString(), QStringLiteral("爱"), QStringLiteral("ài"), QStringLiteral("to love"), {}},
             {QString(),
              QStringLiteral("a\\b"),
              QStringLiteral("p\tq"),
              QStringLiteral("line\none\rtwo"),
              {}}}));
}

TEST_F(QvlToolTest, BadInputFailsWithOneLineAndWritesNothing) {
    // Code 1 stands for a command that was understood but failed on its data, code 2 for a command
    // line that is itself wrong: an unknown command or option, a missing argument or none at all.
    const struct {
        QStringList args;
        QByteArray input;
        int code;
    } cases[] = {
        {{QStringLiteral("make"), Data("bad.qvl")}, "only\ttwo\n", 1},
        {{QStringLiteral("make"), Data("bad.qvl")}, "a\tb\tc\\x\n", 1},
        {{QStringLiteral("make"), Data("bad.qvl")}, "a\tb\tc\n\nCaf\xE9\tb\tc\n", 1},
        {{QStringLiteral("dump"), Data("missing.qvl")}, {}, 1},
        {{QStringLiteral("list"), Data("nofolder")}, {}, 1},
        {{QStringLiteral("decipher"), QStringLiteral("ZZ")}, {}, 1},
        {{QStringLiteral("frobnicate")}, {}, 2},
        {{QStringLiteral("search"), folder.DataFolder()}, {}, 2},
        {{QStringLiteral("convert"), QStringLiteral("--sideways"), QStringLiteral("x")}, {}, 2},
        {{}, {}, 2},
    };
    for (const auto& c : cases) {
        const Outcome r = Qvl(c.args, c.input);
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        // A failure of the data is told in exactly one line. For a wrong command line the number
        // of lines is left open.
        if (c.code == 1) {
            EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
        }
        // Picks out the case with the invalid byte. Its bad row is the third line because the
        // empty line before it counts, so the number fits what an editor shows.
        if (c.input.contains('\xE9')) {
            EXPECT_TRUE(r.err.contains(QStringLiteral("line 3: not valid UTF-8")))
                << r.err.toStdString();
        }
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(Data("bad.qvl")));
}

// A line over 1 MB and a line holding NUL are refused with their number; a line of exactly
// 1 MB is taken. The input is read a line at a time (the refusal comes before the rest).
TEST_F(QvlToolTest, MakeRefusesLongLinesAndNulByNumber) {
    const QByteArray good = "a\tb\tc\n";
    // The prefix "a\tb\t" takes 4 bytes, so the line holds exactly MaxMakeLineBytes. The CRLF
    // comes on top of that, which shows that the line end does not count towards the limit.
    const QByteArray full = "a\tb\t" + QByteArray(MaxMakeLineBytes - 4, 'c') + "\r\n";
    const struct {
        QByteArray input;
        QString error; // empty: made
    } cases[] = {
        {good + "a\tb\t" + QByteArray(MaxMakeLineBytes, 'c') + "\n" + good,
         QStringLiteral("line 2: longer than 1 MB")},
        {good + good + QByteArray("a\tb\0\tc\n", 8), QStringLiteral("line 3: holds a NUL byte")},
        {good + full + good, QString()},
    };
    for (const auto& c : cases) {
        // Clears the file so that the check of its existence below speaks for this case alone.
        QFile::remove(Data("long.qvl"));
        const Outcome r = Qvl({QStringLiteral("make"), Data("long.qvl")}, c.input);
        EXPECT_EQ(r.code, c.error.isEmpty() ? 0 : 1) << r.err.toStdString();
        // Every string ends with an empty one, so the accepted case is judged by its exit code and
        // by the file being there.
        EXPECT_EQ(r.err.trimmed().endsWith(c.error), true) << r.err.toStdString();
        EXPECT_EQ(QFile::exists(Data("long.qvl")), c.error.isEmpty());
    }
}

// A full disk, stood in for by a file size limit, on both sides of 16 KiB: the old vocabulary
// stays whole and the reason is told.
TEST_F(QvlToolTest, MakeOnAFullDiskKeepsTheOldVocabulary) {
    QByteArray big;
    for (int i = 0; i < 400; ++i)
        big += QStringLiteral("词%1\tcí\tword number %1\n").arg(i).toUtf8();
    ASSERT_EQ(Qvl({QStringLiteral("make"), Data("words.qvl")}, big).code, 0);
    const QByteArray old = folder.Read(QStringLiteral("data/words.qvl"));
    // The second case uses this size as its limit, so it has to lie well above 16 KiB. Its input
    // has twice the rows, so the new file outgrows the limit after much of it has been written;
    // the limit of 64 bytes stops a small file early.
    ASSERT_GT(old.size(), 32 * 1024);
    const std::pair<QByteArray, rlim_t> cases[] = {
        {"爱\tài\tto love\n", 64},
        {big + big, static_cast<rlim_t>(old.size())},
    };
    for (const auto& [bytes, limit] : cases) {
        const QByteArray& input = bytes; // clang 14 cannot capture a structured binding
        // The command runs under the limit in a child, so its exit code and error text come back
        // through the return value and the message, while this test can go on reading and writing
        // files freely.
        const ChildOutcome r = RunWithFileSizeLimit(limit, [&](QString* message) {
            const Outcome made = Qvl({QStringLiteral("make"), Data("words.qvl")}, input);
            *message = made.err;
            return made.code;
        });
        EXPECT_EQ(r.Code, 1) << "limit " << limit;
        // The message has to name the program, the file and the system's reason. EFBIG is the
        // error for passing a file size limit.
        EXPECT_TRUE(r.Text.startsWith(QStringLiteral("qvl: ")) &&
                    r.Text.contains(QStringLiteral("words.qvl")) &&
                    r.Text.contains(qt_error_string(EFBIG)))
            << r.Text.toStdString();
        // Compared inside EXPECT_TRUE so that a mismatch does not print two files of more than 32
        // KiB.
        EXPECT_TRUE(folder.Read(QStringLiteral("data/words.qvl")) == old) << "limit " << limit;
    }
}

TEST_F(QvlToolTest, ListAndSearch) {
    // Made in the order b, A, so the listing "A, b" can't come from the order of creation.
    Qvl({QStringLiteral("make"), Data("b.qvl")}, QStringLiteral("银行\tyín háng\tbank\n").toUtf8());
    Qvl({QStringLiteral("make"), Data("A.qvl")}, QStringLiteral("银\tyín\tsilver\n").toUtf8());
    EXPECT_EQ(Qvl({QStringLiteral("list"), folder.DataFolder()}).out, QStringLiteral("A\nb\n"));
    // Without --exact the word is also found inside longer ones, so 银 brings 银行 as well. Hits are
    // numbered from 1 across the vocabularies, and the last column names the one each hit came
    // from.
    EXPECT_EQ(Qvl({QStringLiteral("search"), folder.DataFolder(), QStringLiteral("银")}).out,
              QStringLiteral("1\t银\tyín\tsilver\tA\n2\t银行\tyín háng\tbank\tb\n"));
    EXPECT_EQ(Qvl({QStringLiteral("search"), folder.DataFolder(), QStringLiteral("银"),
                   QStringLiteral("--exact")})
                  .out,
              QStringLiteral("1\t银\tyín\tsilver\tA\n"));
}

TEST_F(QvlToolTest, CipherPinyinAndConversion) {
    const Outcome enciphered = Qvl({QStringLiteral("encipher"), QStringLiteral("Hello")});
    // A fixed result is needed besides the way back below: if both directions changed together,
    // the round trip would still pass, yet texts enciphered earlier could no longer be read.
    EXPECT_EQ(enciphered.out, QStringLiteral("6850736645765A324D5731324A376D727834796672513D3D\n"));
    EXPECT_EQ(Qvl({QStringLiteral("decipher"), enciphered.out.trimmed()}).out,
              QStringLiteral("Hello\n"));
    // 行 is often read xíng; háng comes from reading the two characters as one word.
    EXPECT_EQ(Qvl({QStringLiteral("pinyin"), QStringLiteral("银行")}).out,
              QStringLiteral("yín háng\n"));
    // 发 turns into 髮 in the word for hair but into 發 in others, so this needs the phrase and not
    // single characters.
    EXPECT_EQ(
        Qvl({QStringLiteral("convert"), QStringLiteral("--traditional"), QStringLiteral("头发")})
            .out,
        QStringLiteral("頭髮\n"));
    EXPECT_EQ(
        Qvl({QStringLiteral("convert"), QStringLiteral("--simplified"), QStringLiteral("頭髮")})
            .out,
        QStringLiteral("头发\n"));
}

// A config.ini from an older version has no key line: the shipped key is used.
TEST_F(QvlToolTest, MissingKeyReadsWithTheShippedKey) {
    // Has to run before config.ini is replaced, as it gives the result with the key line still in
    // place.
    const Outcome withKey = Qvl({QStringLiteral("encipher"), QStringLiteral("x")});
    folder.Write(QStringLiteral("data/config.ini"), "[App]\r\nLangId=en\r\n");
    const Outcome without = Qvl({QStringLiteral("encipher"), QStringLiteral("x")});
    EXPECT_EQ(without.code, 0) << without.err.toStdString();
    EXPECT_EQ(without.out, withKey.out);
    // Ties the result to the key itself. Comparing the two runs alone would also pass if neither
    // of them used the key of the file.
    EXPECT_EQ(without.out.trimmed(),
              EncipherText(QStringLiteral("x"), TestProgramFolder::Key(), 128));
}

} // namespace
