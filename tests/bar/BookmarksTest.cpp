// SPDX-License-Identifier: GPL-3.0-or-later
// Bookmark lines and the bookmark file: the byte format, reading rules and safe rewrites.
#include "Bookmarks.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks bookmark lines of the form name/start-end and the file that keeps them. A table of lines
// goes through ParseBookmarkLine, each with its expected result or none. The file tests each work
// in a temporary folder of their own, where Put and Bytes bypass BookmarkFile, so byte order mark,
// line ends and unreadable bytes are checked as they lie on disk. Changes pass both a row and the
// text last seen there, which is how they stay correct when the file has changed in between.
struct LineCase {
    const char16_t* Line;
    std::optional<BookmarkLine> Expected;
};

class BookmarkLineRead : public ::testing::TestWithParam<LineCase> {};

TEST_P(BookmarkLineRead, ReadsNameStartAndEnd) {
    const LineCase c = GetParam();
    QString error;
    const auto line = ParseBookmarkLine(QString::fromUtf16(c.Line), &error);
    EXPECT_EQ(line, c.Expected) << QString::fromUtf16(c.Line).toStdString();
    // The error text is empty exactly when a line was read, so callers may rely on either sign.
    EXPECT_EQ(error.isEmpty(), c.Expected.has_value()) << error.toStdString();
}

// The name ends at the last "/", so HSK-1/3-20 gives HSK-1, 3 and 20. The refused lines lack a
// number, the "/" or the "-" after it.
const LineCase kLines[] = {
    {u"LingtideLevel1/25-300", BookmarkLine{u"LingtideLevel1"_s, 25, 300}},
    {u" LingtideLevel1 / 25 - 300 ", BookmarkLine{u"LingtideLevel1"_s, 25, 300}},
    // Names with "-" read back: the "-" that counts is the first one after the last "/".
    {u"HSK-1/3-20", BookmarkLine{u"HSK-1"_s, 3, 20}},
    {u"HSK 3.0 Levels 7 to 9/1-5630", BookmarkLine{u"HSK 3.0 Levels 7 to 9"_s, 1, 5630}},
    {u"我的词汇/10-20", BookmarkLine{u"我的词汇"_s, 10, 20}},
    {u"LingtideLevel1/x-20", std::nullopt},
    {u"LingtideLevel1/10-", std::nullopt},
    {u"LingtideLevel1-10-20", std::nullopt},
    {u"LingtideLevel1/1020", std::nullopt},
    {u"LingtideLevel1/١٠-٢٠", std::nullopt}, // digits, but not decimal ASCII ones
};
INSTANTIATE_TEST_SUITE_P(Lines, BookmarkLineRead, ::testing::ValuesIn(kLines));

TEST(BookmarkLine, WrittenLinesReadBack) {
    const QString text = BookmarkLineText(u"HSK-1"_s, 7, 42);
    EXPECT_EQ(text, u"HSK-1/7-42"_s);
    EXPECT_EQ(ParseBookmarkLine(text), (BookmarkLine{u"HSK-1"_s, 7, 42}));
}

TEST(BookmarkLine, AddStartsAtTheWordShownNext) {
    // The first argument counts the words already passed: after 24 of 300 the next is word 25,
    // counted from 1.
    EXPECT_EQ(BookmarkAddStart(24, 300), 25);
    EXPECT_EQ(BookmarkAddStart(0, 300), 1);
    // The last word was just shown and play is about to wrap: the next word is the first.
    EXPECT_EQ(BookmarkAddStart(300, 300), 1);
}

class BookmarkFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    QString Path() const { return dir_.filePath(u"lingtide.bm"_s); }
    // A file that is missing or cannot be opened reads as empty bytes.
    QByteArray Bytes() const {
        QFile f(Path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Replaces the whole file. It is opened without text mode, so line ends are written as given.
    // A failed assertion here leaves only this helper, not the test.
    void Put(const QByteArray& bytes) const {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(BookmarkFileTest, AppendWritesUtf8WithBomAndCrLfAfterEveryLine) {
    BookmarkFile file(Path());
    EXPECT_FALSE(file.Exists());
    EXPECT_TRUE(file.Lines().isEmpty());
    QString error;
    ASSERT_TRUE(file.Append(u"LingtideLevel1/25-300"_s, &error)) << error.toStdString();
    // The second line is the same on purpose: duplicates are kept, and the byte order mark is
    // written only when the file is new.
    ASSERT_TRUE(file.Append(u"LingtideLevel1/25-300"_s, &error));
    EXPECT_EQ(Bytes(),
              QByteArray("\xEF\xBB\xBFLingtideLevel1/25-300\r\nLingtideLevel1/25-300\r\n"));
}

TEST_F(BookmarkFileTest, ReadsFilesWithoutBomAndWithBareLineFeeds) {
    Put("A/1-5\nB/2-9\r\n\r\n");
    // Either line end is accepted, and the blank last line yields no entry.
    EXPECT_EQ(BookmarkFile(Path()).Lines(), (QStringList{u"A/1-5"_s, u"B/2-9"_s}));
}

TEST_F(BookmarkFileTest, EditorChangesKeepALineAddedMeanwhile) {
    // The literal is split after \xBF because a hex escape takes in all hex digits that follow,
    // and the A would become part of it.
    Put("\xEF\xBB\xBF"
        "A/1-5\r\nB/2-9\r\n");
    BookmarkFile file(Path());
    const QStringList shown = file.Lines(); // what the editor listed
    QString error;
    ASSERT_TRUE(file.Append(u"C/3-4"_s, &error)); // the bar's Add while the editor is open
    ASSERT_TRUE(file.Replace(1, shown[1], u"B/2-10"_s, &error));
    EXPECT_EQ(file.Lines(), (QStringList{u"A/1-5"_s, u"B/2-10"_s, u"C/3-4"_s}));
    ASSERT_TRUE(file.Remove(0, shown[0], &error));
    EXPECT_EQ(Bytes(), QByteArray("\xEF\xBB\xBF"
                                  "B/2-10\r\nC/3-4\r\n"));
}

TEST_F(BookmarkFileTest, ChangesFindTheirLineWhenRowsMovedAndRefuseWhenItIsGone) {
    Put("\xEF\xBB\xBF"
        "A/1-5\r\nB/2-9\r\n");
    BookmarkFile file(Path());
    QString error;
    ASSERT_TRUE(file.Remove(0, u"A/1-5"_s, &error)); // another editor removed row 0 first
    // B/2-9 has moved up to row 0, so row 1 no longer exists; the line is found by its text.
    ASSERT_TRUE(file.Replace(1, u"B/2-9"_s, u"B/3-9"_s, &error));
    EXPECT_EQ(file.Lines(), (QStringList{u"B/3-9"_s}));
    // A line that is gone returns false with an empty error, which sets it apart from a failed
    // write.
    EXPECT_FALSE(file.Replace(0, u"Z/1-2"_s, u"Z/1-3"_s, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(file.Lines(), (QStringList{u"B/3-9"_s}));
}

TEST_F(BookmarkFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    Put("\xEF\xBB\xBF"
        "A/1-5\r\n");
    // The folder is not there and Append does not create it, so the write fails with a message.
    BookmarkFile file(dir_.filePath(u"missing-folder/lingtide.bm"_s));
    QString error;
    EXPECT_FALSE(file.Append(u"A/1-5"_s, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Bytes(), QByteArray("\xEF\xBB\xBF"
                                  "A/1-5\r\n"));
}

// Lines that are not text (invalid UTF-8, a NUL) are not shown but keep their bytes through
// Add and the editor's changes; Add appends to the same file instead of replacing it.
TEST_F(BookmarkFileTest, LinesThatAreNotTextSurviveEveryChangeByteForByte) {
    const QByteArray bad("\xFF\xFE"
                         "bad/1-2\r\n",
                         11);
    // The length is given because a plain C string would end at the NUL: N, NUL, L, /, 3, -, 4 and
    // the line feed make 8 bytes.
    const QByteArray nul("N\0L/3-4\n", 8);
    // The last line has no line end, so Append must first add one or C/1-2 would run into it.
    Put("\xEF\xBB\xBF"
        "A/1-5\r\n" +
        bad + nul + "B/2-9");
    BookmarkFile file(Path());
    EXPECT_EQ(file.Lines(), (QStringList{u"A/1-5"_s, u"B/2-9"_s}));
    // These are line numbers in the file counted from 1, unlike the rows taken by Replace and
    // Remove.
    EXPECT_EQ(file.UnreadableLines(), (QList<int>{2, 3}));

    struct stat before {};
    ASSERT_EQ(::stat(Path().toLocal8Bit().constData(), &before), 0);
    QString error;
    ASSERT_TRUE(file.Append(u"C/1-2"_s, &error)) << error.toStdString();
    struct stat after {};
    ASSERT_EQ(::stat(Path().toLocal8Bit().constData(), &after), 0);
    // Writing a new file and renaming it over the old one would give another inode.
    EXPECT_EQ(after.st_ino, before.st_ino) << "Add appends to the file, never replaces it";
    EXPECT_EQ(Bytes(), "\xEF\xBB\xBF"
                       "A/1-5\r\n" +
                           bad + nul + "B/2-9\r\nC/1-2\r\n");

    // Rows count readable lines only: B/2-9 is row 1 although it is the fourth line of the file.
    ASSERT_TRUE(file.Replace(1, u"B/2-9"_s, u"B/2-10"_s, &error));
    ASSERT_TRUE(file.Remove(0, u"A/1-5"_s, &error));
    EXPECT_EQ(Bytes(), "\xEF\xBB\xBF" + bad + nul + "B/2-10\r\nC/1-2\r\n");
    EXPECT_EQ(file.UnreadableLines(), (QList<int>{1, 2}));
}

} // namespace
