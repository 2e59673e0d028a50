// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of word-list import: header lines, quoting, separators, media, word forms, numbered
// pinyin, filled cells, refused lines and files, and the export read back.
#include "WordImport.h"
#include "CedictDictionary.h"
#include "EditorLogic.h"
#include "NumberedPinyin.h"
#include "ToolsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Stands in for the dictionary with a fixed, uneven knowledge. It can give 银行 both cells and 你好
// the pinyin alone, and it knows nothing of other words. A bare 你好 is therefore refused for its
// meaning and a bare 未知 for its pinyin, which the case of words alone relies on.
RowFiller FakeFiller() {
    RowFiller filler;
    filler.PinyinOf = [](const QString& word) {
        if (word == QStringLiteral("银行"))
            return QStringLiteral("yín háng");
        if (word == QStringLiteral("你好"))
            return QStringLiteral("nǐ hǎo");
        // A null string is the answer for an unknown word, and a row whose pinyin is missing too
        // is then refused as NoPinyin.
        return QString();
    };
    filler.MeaningOf = [](const QString& word) {
        return word == QStringLiteral("银行") ? QStringLiteral("bank") : QString();
    };
    return filler;
}

// Turns a problem into the short name used in the expected "line:kind" strings. The switch has no
// default, so a compiler that checks enum switches can point out an enumerator without a case; the
// "?" after it is reached only by a value that no case covers.
const char* ProblemName(ImportProblem p) {
    switch (p) {
    case ImportProblem::InvalidText:
        return "text";
    case ImportProblem::NulByte:
        return "nul";
    case ImportProblem::OpenQuote:
        return "quote";
    case ImportProblem::NoWord:
        return "word";
    case ImportProblem::NoPinyin:
        return "pinyin";
    case ImportProblem::NoMeaning:
        return "meaning";
    case ImportProblem::LongLine:
        return "long";
    case ImportProblem::LongField:
        return "field";
    case ImportProblem::LongNote:
        return "note";
    }
    return "?";
}

// Builds the bytes of a UTF-16 file, starting with the mark FF FE by which the import recognises
// the encoding. size() counts 16-bit units, not characters, so twice that number is the byte
// length even when a character takes two units.
QByteArray Utf16Le(const QString& text) {
    QByteArray out("\xFF\xFE");
    out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return out;
}

// The result of an import flattened to strings, so that a case can compare all its rows or all its
// problems, order included, in one check.
struct Imported {
    ImportFileError Error = ImportFileError::None;
    QStringList Rows;     // "word|pinyin|meaning"
    QStringList Problems; // "line:kind"
    qint64 Filled = 0;
};

// Runs a whole import on bytes held in memory: they are written to a file of the given name in a
// temporary folder, read with FakeFiller, and flattened. The folder goes when the function
// returns, which is fine because the result holds strings only and no path.
Imported Import(const QByteArray& bytes, const char* name, ImportOptions options = {}) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot stand
    // in a function that returns one.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out what QFile still buffers. ReadImport opens the path on its own, so
    // without this it could see a shorter file.
    file.close();
    // The reader takes a flag by which it can be told to stop; here it stays false, so the file is
    // read to its end.
    const std::atomic<bool> stop{false};
    const ImportRead read = ReadImport(path, options, FakeFiller(), stop);
    Imported out;
    out.Error = read.Error;
    out.Filled = read.FilledCells;
    for (const EntryRow& row : read.Rows)
        out.Rows.append(row.Word + QLatin1Char('|') + row.Pinyin + QLatin1Char('|') +
                        row.Explanation);
    // First holds no more than ImportProblems::Kept entries, so this list can be shorter than the
    // count of refused lines. A test of the count has to call ReadImport itself.
    for (const ImportLineProblem& p : read.Problems.First)
        out.Problems.append(
            QStringLiteral("%1:%2").arg(p.Line).arg(QLatin1String(ProblemName(p.Problem))));
    return out;
}
} // namespace

TEST(WordImport, ReadsRealExports) {
    // The word here is in GB18030 bytes, which are not valid UTF-8. The same four bytes occur in
    // the invalid UTF-8 case without the option and are refused there as "2:text", so the two
    // cases together show that the encoding is used when chosen and not guessed.
    const QByteArray gb18030Bank = "\xD2\xF8\xD0\xD0\tyin2hang2\tbank\n";
    ImportOptions gb;
    gb.Encoding = ImportEncoding::Gb18030;
    // Runs through all 256 byte values 32 times, NUL included. Such a file is refused as a whole,
    // with no rows and no line problems, while the single NUL in the short text of another case
    // costs only its own line.
    const QByteArray binary = [] {
        QByteArray b;
        for (int i = 0; i < 8192; ++i)
            b.append(char(i % 256));
        return b;
    }();
    // Each case is a complete file with exactly the rows and problems it must give. In the first,
    // the columns header puts the meaning before the word, so "bank &amp;
    // <b>money</b>";银行;yin2hang2 becomes 银行|yín háng|bank & money, with the HTML resolved and the
    // type, deck, tags and guid left out. Line numbers count from 1 and include refused lines: an
    // overlong line, a good one and another overlong one give problems at 1 and 3.
    const struct {
        const char* what;
        // A QByteArray and not a C string, since a file may contain zero bytes. The NUL case
        // passes the length 4 for its literal, as the text would otherwise end before the zero;
        // UTF-16 text has zero bytes as well.
        QByteArray bytes;
        const char* name;
        // Empty options leave the separator, the columns and the encoding to be found from the
        // file; only the GB18030 case sets one.
        ImportOptions options;
        // Concerns the file as a whole. Refused lines leave it at None, and so does a file with
        // nothing but a header line.
        ImportFileError error;
        QStringList rows;
        QStringList problems;
    } cases[] = {
        {"every header line",
         "#separator:semicolon\n#html:true\n#columns:Meaning;Word;Pinyin;Type;Deck;Tags\n"
         "#notetype column:4\n#deck column:5\n#tags column:6\n#guid column:7\n"
         "\"bank &amp; <b>money</b>\";银行;yin2hang2;Basic;Chinese;hsk1;abc\n",
         "export.txt",
         {},
         ImportFileError::None,
         {QStringLiteral("银行|yín háng|bank & money")},
         {}},
        {"html off keeps entities",
         "#html:false\n你好\tnǐ hǎo\ta &lt;b&gt;\n",
         "list.txt",
         {},
         ImportFileError::None,
         {QStringLiteral("你好|nǐ hǎo|a &lt;b&gt;")},
         {}},
        {"quotes with tabs, line breaks and doubled quotes",
         "\"喜欢\"\txǐ huan\t\"to like\tto be fond of\"\r\n"
         "\"图书馆\"\ttú shū guǎn\t\"library\r\nreading room\"\n"
         "说话\tshuō huà\t\"to say \"\"hi\"\"\"\n",
         "list.tsv",
         {},
         ImportFileError::None,
         {QStringLiteral("喜欢|xǐ huan|to like\tto be fond of"),
          QStringLiteral("图书馆|tú shū guǎn|library\nreading room"),
          QStringLiteral("说话|shuō huà|to say \"hi\"")},
         {}},
        {"comma",
         "银行,yín háng,\"bank, a financial institution\"\n你好,nǐ hǎo,hello\n",
         "list.csv",
         {},
         ImportFileError::None,
         {QStringLiteral("银行|yín háng|bank, a financial institution"),
          QStringLiteral("你好|nǐ hǎo|hello")},
         {}},
        {"semicolon detected over commas in meanings",
         "银行;yín háng;bank\n你好;nǐ hǎo;hello, hi\n",
         "list.csv",
         {},
         ImportFileError::None,
         {QStringLiteral("银行|yín háng|bank"), QStringLiteral("你好|nǐ hǎo|hello, hi")},
         {}},
        {"media removed",
         "你好[sound:nihao.mp3]\tnǐ hǎo\thello <img src=\"a.png\"> [sound:x.ogg]\n",
         "list.txt",
         {},
         ImportFileError::None,
         {QStringLiteral("你好|nǐ hǎo|hello")},
         {}},
        {"both word forms keep the simplified word",
         "银行[銀行]\tyín háng\tbank\n國|国\tguó\tcountry\n你好[ni3 hao3]\tnǐ hǎo\thello\n",
         "list.txt",
         {},
         ImportFileError::None,
         {QStringLiteral("银行|yín háng|bank"), QStringLiteral("国|guó|country"),
          QStringLiteral("你好|nǐ hǎo|hello")},
         {}},
        {"numbered pinyin, columns in another order",
         "green\t绿\tlu:4\ngreen\t绿\tlv4\nwoman\t女\tnv3\na little\t一点儿\tyi1dian3r5\n"
         "bank\t银行\tyin2hang2\ndaughter\t女儿\tnv3 er2\n",
         "list.txt",
         {},
         ImportFileError::None,
         {QStringLiteral("绿|lǜ|green"), QStringLiteral("绿|lǜ|green"),
          QStringLiteral("女|nǚ|woman"), QStringLiteral("一点儿|yī diǎnr|a little"),
          QStringLiteral("银行|yín háng|bank"), QStringLiteral("女儿|nǚ ér|daughter")},
         {}},
        {"words alone are filled in, the pinyin as it is written",
         "银行\n你好\n未知\n",
         "words.txt",
         {},
         ImportFileError::None,
         {QStringLiteral("银行|yínháng|bank")},
         {QStringLiteral("2:meaning"), QStringLiteral("3:pinyin")}},
        {"a header line of column names",
         "Word\tPinyin\tExplanation\n银行\tyín háng\tbank\n",
         "list.tsv",
         {},
         ImportFileError::None,
         {QStringLiteral("银行|yín háng|bank")},
         {}},
        {"header only", "Word\tPinyin\tMeaning\n", "list.tsv", {}, ImportFileError::None, {}, {}},
        {"invalid UTF-8 refused",
         "银行\tyín háng\tbank\n\xD2\xF8\xD0\xD0\tyin2\tx\n你好\tnǐ hǎo\thello\n",
         "list.txt",
         {},
         ImportFileError::None,
         {QStringLiteral("银行|yín háng|bank"), QStringLiteral("你好|nǐ hǎo|hello")},
         {QStringLiteral("2:text")}},
        {"GB18030 when chosen",
         gb18030Bank,
         "list.txt",
         gb,
         ImportFileError::None,
         {QStringLiteral("银行|yín háng|bank")},
         {}},
        {"UTF-16 by its mark",
         Utf16Le(QStringLiteral("银行\tyín háng\tbank\r\n")),
         "list.txt",
         {},
         ImportFileError::None,
         {QStringLiteral("银行|yín háng|bank")},
         {}},
        {"NUL refused",
         QByteArray("\xE9\x93\xB6\0", 4) + "\tyin\tsilver\n你好\tnǐ hǎo\thello\n",
         "list.txt",
         {},
         ImportFileError::None,
         {QStringLiteral("你好|nǐ hǎo|hello")},
         {QStringLiteral("1:nul")}},
        {"an unclosed quote",
         "\"银行\tyín háng\tbank\n你好\tnǐ hǎo\thello\n",
         "list.txt",
         {},
         ImportFileError::None,
         {QStringLiteral("你好|nǐ hǎo|hello")},
         {QStringLiteral("1:quote")}},
        {"a line without a Chinese word",
         "银行\tyín háng\tbank\nbroken line\n",
         "list.txt",
         {},
         ImportFileError::None,
         {QStringLiteral("银行|yín háng|bank")},
         {QStringLiteral("2:word")}},
        {"the escapes of qvl dump",
         "你好\tnǐ hǎo\thello\\nhi\\tthere \\\\ back\n",
         "dump.tsv",
         {},
         ImportFileError::None,
         {QStringLiteral("你好|nǐ hǎo|hello\nhi\tthere \\ back")},
         {}},
        {"a line too long to be an entry",
         QByteArray(1536 * 1024, 'a') + "\n你好\tnǐ hǎo\thello\n" + QByteArray(1536 * 1024, 'b'),
         "list.txt",
         {},
         ImportFileError::None,
         {QStringLiteral("你好|nǐ hǎo|hello")},
         {QStringLiteral("1:long"), QStringLiteral("3:long")}},
        {"binary refused whole", binary, "list.txt", {}, ImportFileError::Binary, {}, {}},
    };
    for (const auto& c : cases) {
        // Puts the case's description into each failure message, which would otherwise show only
        // this shared loop.
        SCOPED_TRACE(c.what);
        const Imported got = Import(c.bytes, c.name, c.options);
        EXPECT_EQ(got.Error, c.error);
        EXPECT_EQ(got.Rows, c.rows);
        EXPECT_EQ(got.Problems, c.problems);
    }
}

// The file has a header and two rows but no pinyin column. 银行 lacks only pinyin, which the filler
// supplies; 你好 has an empty meaning that the filler cannot supply either, so its line is refused.
TEST(WordImport, SampleGuessesAndMarksFilledCells) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("meaning,word\nbank,银行\n,你好\n");
    file.close();
    const ImportSample sample = SampleImport(path, {}, FakeFiller());
    EXPECT_EQ(sample.Settled.Separator, QLatin1Char(','));
    // Settled carries the guesses as set options, which is why they can be dereferenced here and
    // handed to ReadImport below.
    EXPECT_TRUE(*sample.Settled.ColumnNames);
    EXPECT_EQ(sample.ColumnNames, (QStringList{QStringLiteral("meaning"), QStringLiteral("word")}));
    // The order is word, pinyin, meaning, and -1 means that the file has no such column. With the
    // header "meaning,word" the word is in column 1 and the meaning in column 0.
    EXPECT_EQ(*sample.Settled.Columns, (ImportColumns{1, -1, 0}));
    ASSERT_EQ(sample.Rows.size(), 1);
    // Only the pinyin is marked, because "bank" came from the file itself.
    EXPECT_EQ(sample.Rows[0].Filled, unsigned(FilledPinyin));
    EXPECT_EQ(sample.Problems.First, (QList<ImportLineProblem>{{3, ImportProblem::NoMeaning}}));

    // The user's choice of columns wins over the guess.
    ImportOptions options = sample.Settled;
    // Taking the meaning column away leaves the word alone to come from the file. The "bank"
    // expected below is then the filler's answer and not the cell in column 0.
    options.Columns = ImportColumns{1, -1, -1};
    const std::atomic<bool> stop{false};
    const ImportRead read = ReadImport(path, options, FakeFiller(), stop);
    ASSERT_EQ(read.Rows.size(), 1); // 你好 has no meaning anywhere
    EXPECT_EQ(read.Rows[0].Explanation, QStringLiteral("bank"));
    // The two cells are the pinyin and the meaning of 银行. The filler knows the pinyin of 你好 as
    // well, but a refused row adds nothing to the count.
    EXPECT_EQ(read.FilledCells, 2);
}

TEST(WordImport, ReportsAtMostTheFirstThousandLines) {
    QByteArray bytes;
    // Each turn adds a bad line and a good one, so the bad lines have the odd numbers 1 to 2999.
    // The bytes FF FF can never occur in UTF-8, and they are not the UTF-16 mark FF FE that would
    // change how the file is read.
    for (int i = 0; i < 1500; ++i)
        bytes += "\xFF\xFF x\n你好\tnǐ hǎo\thello\n";
    // Shows that good lines go on being read after the list of problems is full. The flattened
    // result has no total of problems, so the file is read once more below for the count.
    const Imported got = Import(bytes, "list.txt");
    EXPECT_EQ(got.Rows.size(), 1500);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const std::atomic<bool> stop{false};
    const ImportRead read = ReadImport(path, {}, FakeFiller(), stop);
    EXPECT_EQ(read.Problems.Count, 1500);
    ASSERT_EQ(read.Problems.First.size(), ImportProblems::Kept);
    EXPECT_EQ(read.Problems.First.last().Line, 1999);
}

TEST(WordImport, ExportIsReadBackByFlashcardProgramsAndByImport) {
    // The first meaning holds everything that could break a tab-separated line: a line break, a
    // tab, double quotes and something that looks like an HTML tag.
    const EntryTable rows = {
        {QString(),
         QStringLiteral("你好"),
         QStringLiteral("nǐ hǎo"),
         QStringLiteral("hello\nhi\tthere \"friend\" <b>"),
         {}},
        {QString(), QStringLiteral("银行"), QStringLiteral("yín háng"), QStringLiteral("bank"), {}},
    };
    const QByteArray text = WriteTabText(rows);
    // The field is quoted because of its break, tab and quotes, and each inner quote is doubled.
    // The html:false header makes <b> plain text, so it is neither escaped here nor stripped on
    // reading.
    EXPECT_TRUE(text.startsWith("#separator:tab\n#html:false\n#columns:Word\tPinyin\tMeaning\n"
                                "你好\tnǐ hǎo\t\"hello\nhi\tthere \"\"friend\"\" <b>\"\n"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.tsv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    const std::atomic<bool> stop{false};
    // No filler is passed, so a cell lost in the export cannot be made good from a dictionary and
    // would show as a missing row.
    const ImportRead read = ReadImport(path, {}, {}, stop);
    ASSERT_EQ(read.Rows.size(), 2);
    EXPECT_EQ(read.Rows[0].Explanation, rows[0].Explanation);
    EXPECT_EQ(read.Rows[1].Word, rows[1].Word);
    EXPECT_EQ(read.Problems.Count, 0);
}

// A tone number ends its syllable, so yin2hang2 is split even without a space. Both u: and v stand
// for ü, tone 5 gets no mark, and an r or r5 joins the syllable before it: yi1 dian3 r5 gives yī
// diǎnr. Text without numbers is returned as it is, whether marked pinyin or an English word.
TEST(NumberedPinyin, MarksTonesAndSplitsSyllables) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"yin2 hang2", "yín háng"},
        {"yin2hang2", "yín háng"},
        {"lu:4", "lǜ"},
        {"lv4", "lǜ"},
        {"nv3", "nǚ"},
        {"nv3 er2", "nǚ ér"},
        {"hui4r", "huìr"},
        {"yi1 dian3 r5", "yī diǎnr"},
        {"er5", "er"},
        {"Zhong1guo2", "Zhōng guó"},
        {"xi1'an1", "xī ān"},
        {"ma5", "ma"},
        {"gou3", "gǒu"},
        {"xǐ huan", "xǐ huan"},
        {"bank", "bank"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToneMarkedPinyin(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Import fills a missing meaning with the meanings the offline lookup shows for the word.
TEST(ImportRows, DictionaryMeaningsAreCleanedAsTheLookupCleansThem) {
    CedictDictionary dictionary(QStringLiteral(LINGTIDE_FIXTURE_DIR "/cedict_small.u8"));
    const struct {
        const char* word;
        const char* meaning;
    } cases[] = {
        {"人", "person; people"},         // the measure-word note goes
        {"城", "city walls; city; town"}, // three meanings at the most
        {"发", "to send out; to show (one's feeling); to issue"},
        {"髮", "hair"}, // a meaning that only gives another reading goes
        {"行", "(bound form) row; line; (bound form) line of business; trade; profession"},
        {"桔", ""}, // only a reference: nothing of its own
        {"不在", ""},
    };
    for (const auto& c : cases) {
        const QString word = QString::fromUtf8(c.word);
        // A null QString equals an empty one, so the "" cases hold whichever of the two is
        // returned for a word without a meaning of its own.
        EXPECT_EQ(DictionaryMeaningOf(dictionary, word), QString::fromUtf8(c.meaning)) << c.word;
    }
}

// CR, LF and CR LF each end a line, also mixed in one file and across the chunks the file is
// read in; a quoted field keeps its line break whichever it is. Nothing is glued.
TEST(WordImport, EveryLineEndEndsALine) {
    ImportOptions columns;
    // Columns and header are fixed so that a failure can only come from the line ends and not from
    // a wrong guess about the first line.
    columns.Columns = ImportColumns{0, 1, 2};
    columns.ColumnNames = false;
    const QStringList lineEnds = {QStringLiteral("\r"), QStringLiteral("\n"),
                                  QStringLiteral("\r\n")};
    QString crOnly, mixed;
    QStringList rows;
    for (int i = 0; i < 1000; ++i) {
        const QString line = QStringLiteral("银行\tyín háng\tbank %1").arg(i);
        crOnly += line + u'\r';
        mixed += line + lineEnds[i % 3];
        rows.append(QStringLiteral("银行|yín háng|bank %1").arg(i));
    }
    const std::pair<const char*, QByteArray> files[] = {
        {"CR only", crOnly.toUtf8()}, {"mixed", mixed.toUtf8()}, {"UTF-16 mixed", Utf16Le(mixed)}};
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        const Imported imported = Import(bytes, "ends.tsv", columns);
        ASSERT_EQ(imported.Rows.size(), 1000);
        EXPECT_EQ(imported.Rows, rows);
        EXPECT_TRUE(imported.Problems.isEmpty()) << imported.Problems.join(u' ').toStdString();
    }
    // A CR LF across the 1 MiB chunks the reader takes is one line end.
    QByteArray split = "\xE4\xBD\xA0\xE5\xA5\xBD\tni\thi ";
    // Pads the line so that its CR is the last byte of the first 1 MiB. The 13 bytes so far plus
    // 1,048,562 x make 1,048,575, the CR completes the chunk and the LF opens the next one. A line
    // of this length is still accepted, unlike the 1.5 MiB lines in ReadsRealExports.
    split += QByteArray(1024 * 1024 - split.size() - 1, 'x') + "\r\n";
    split += "\xE8\xB0\xA2\txie\tthanks\r\n";
    const Imported across = Import(split, "split.tsv", columns);
    ASSERT_EQ(across.Rows.size(), 2);
    EXPECT_EQ(across.Rows[1], QStringLiteral("谢|xie|thanks"));
    EXPECT_TRUE(across.Problems.isEmpty());
    // Quoted fields keep their breaks.
    const Imported quoted = Import("\xE4\xBD\xA0\xE5\xA5\xBD,ni,\"hello\rhi\"\r"
                                   "\xE8\xB0\xA2,xie,\"thanks\r\nmany\"\r",
                                   "quoted.csv", columns);
    // Inside quotes both the CR and the CR LF come back as a single LF, while the CR after the
    // closing quote still ends the line.
    EXPECT_EQ(quoted.Rows, (QStringList{QStringLiteral("你好|ni|hello\nhi"),
                                        QStringLiteral("谢|xie|thanks\nmany")}));
}
