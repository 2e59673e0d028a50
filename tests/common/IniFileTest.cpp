// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of IniFile: encodings, lookups, value types and safe writes.
#include "IniFile.h"
#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds the file bytes for a text: the mark FF FE, then two bytes for each code unit, so "A"
// gives FF FE 41 00. utf16() hands out the units in the machine's own byte order, so the result is
// UTF-16LE on a little-endian machine. Tests that need a file without a mark cut the first two
// bytes with mid(2).
QByteArray Utf16(const QString& text) {
    return QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// googletest makes a new fixture object for each test, so each one starts with an empty folder of
// its own, which goes when the object does.
class IniFileTest : public ::testing::Test {
protected:
    QString Path(const char* name = "config.ini") const {
        return dir.path() + u'/' + QLatin1String(name);
    }
    // WriteOnly empties an existing file first, so the bytes become the whole content. They reach
    // the disk when f closes at the end of the function, before the test goes on to read them. A
    // failed ASSERT leaves just this helper, not the test that called it.
    void Write(const QByteArray& bytes, const char* name = "config.ini") const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Gives the raw bytes, with marks and line ends untranslated. A file that cannot be opened
    // gives the same empty array as an empty file.
    QByteArray Read(const char* name = "config.ini") const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

// Each form is kept on a write, and lines the write does not touch keep their bytes.
TEST_F(IniFileTest, KeepsEachEncodingAndTheBytesOfOtherKeys) {
    using Enc = IniFile::Encoding;
    const QString text = QStringLiteral("[Common]\r\nWarning=Внимание 警告\r\n");
    const QString added = QStringLiteral("Extra=é\r\n");
    const QByteArray bom8("\xEF\xBB\xBF");
    // E9 followed by a blank is not valid UTF-8, which rules that form out. 81, 8D, 8F, 90 and 9D
    // have no character in Windows-1252; they have to come back as U+0081 and so on, and return to
    // the same bytes on a write.
    const QByteArray cp1252("[Init]\r\nBookMark=Caf\xE9 \x80\x81\x8D\x8F\x90\x9D\r\n");
    const struct {
        const char* name;
        QByteArray bytes;
        Enc encoding;
        bool bom;
        const char* section;
        const char* key;
        QString value;
        // The whole file expected after Extra=é is written. In the Windows-1252 cases é is the
        // single byte E9, even when the file starts with a UTF-8 mark.
        QByteArray after;
    } cases[] = {
        {"UTF-16LE", Utf16(text), Enc::Utf16Le, true, "Common", "Warning",
         QStringLiteral("Внимание 警告"), Utf16(text + added)},
        {"UTF-16LE without BOM", Utf16(text).mid(2), Enc::Utf16Le, false, "Common", "Warning",
         QStringLiteral("Внимание 警告"), Utf16(text + added).mid(2)},
        {"UTF-8 with BOM", bom8 + text.toUtf8(), Enc::Utf8, true, "Common", "Warning",
         QStringLiteral("Внимание 警告"), bom8 + (text + added).toUtf8()},
        {"UTF-8", text.toUtf8(), Enc::Utf8, false, "Common", "Warning",
         QStringLiteral("Внимание 警告"), (text + added).toUtf8()},
        {"not UTF-8", cp1252, Enc::Windows1252, false, "Init", "BookMark",
         QStringLiteral("Café €\u0081\u008D\u008F\u0090\u009D"), cp1252 + "Extra=\xE9\r\n"},
        {"not UTF-8 after a UTF-8 BOM", bom8 + cp1252, Enc::Windows1252, true, "Init", "BookMark",
         QStringLiteral("Café €\u0081\u008D\u008F\u0090\u009D"), bom8 + cp1252 + "Extra=\xE9\r\n"},
    };
    for (const auto& c : cases) {
        Write(c.bytes);
        IniFile ini(Path());
        EXPECT_EQ(ini.FileEncoding(), c.encoding) << c.name;
        EXPECT_EQ(ini.HasByteOrderMark(), c.bom) << c.name;
        // The section is asked for in lower case and the key in upper case, so the lookup has to
        // ignore case in every encoding, not just in plain ASCII files.
        EXPECT_EQ(ini.ReadString(QString::fromLatin1(c.section).toLower(),
                                 QString::fromLatin1(c.key).toUpper()),
                  c.value)
            << c.name;
        // The section written to is the last one, so the new key lands at the end of the file and
        // the expected bytes are the old ones plus one line.
        ini.WriteString(QLatin1String(c.section), QStringLiteral("Extra"), QStringLiteral("é"));
        EXPECT_EQ(Read(), c.after) << c.name;
        // A second object has to work out the encoding from the disk again. Asking ini would not
        // show whether the written bytes are still recognised.
        const IniFile again(Path());
        EXPECT_EQ(again.ReadString(QLatin1String(c.section), QLatin1String(c.key)), c.value)
            << c.name;
        EXPECT_EQ(again.ReadString(QLatin1String(c.section), QStringLiteral("Extra")),
                  QStringLiteral("é"))
            << c.name;
    }
}

// When the file's own form cannot carry the new text so that the next read finds it, the file
// gets a byte-order mark and every value its meaning.
TEST_F(IniFileTest, TextTheFileFormCannotCarryGetsAByteOrderMark) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* key;
        QString value;
        QByteArray after;
    } cases[] = {
        // Windows-1252 has no Chinese.
        {"a character the code page lacks", "[Init]\r\nBookMark=Caf\xE9\r\n", "DbName",
         QStringLiteral("中文"),
         QStringLiteral("\uFEFF[Init]\r\nBookMark=Café\r\nDbName=中文\r\n").toUtf8()},
        // The only byte that was not UTF-8 goes; "\xC3\xA9" would then read as UTF-8 "é".
        {"a code page file that would read as UTF-8", "[Init]\r\nA=\xC3\xA9\r\nB=\xE9\r\n", "B",
         QStringLiteral("x"), QStringLiteral("\uFEFF[Init]\r\nA=Ã©\r\nB=x\r\n").toUtf8()},
        // U+4E00 ("一") puts its zero byte low; enough of them would make the file look
        // like something else without its mark.
        {"UTF-16LE that would no longer look like it",
         Utf16(QStringLiteral("[S]\r\nA=1\r\n")).mid(2), "B", QString(20, QChar(0x4E00)),
         Utf16(QStringLiteral("[S]\r\nA=1\r\nB=") + QString(20, QChar(0x4E00)) +
               QStringLiteral("\r\n"))},
    };
    // In the UTF-16LE case the ASCII characters and line ends of the new text leave 14 zero bytes
    // in the high place, while the twenty U+4E00 put 20 in the low place. That tips the pattern by
    // which a file without a mark could be known.
    for (const auto& c : cases) {
        Write(c.bytes);
        IniFile ini(Path());
        ini.WriteString(ini.Sections().value(0), QLatin1String(c.key), c.value);
        EXPECT_EQ(Read(), c.after) << c.name;
        const IniFile again(Path());
        // The section name comes from the fresh read too: a file taken for another encoding would
        // give no such section, and the value would not be found.
        EXPECT_EQ(again.ReadString(again.Sections().value(0), QLatin1String(c.key)), c.value)
            << c.name;
    }
}

TEST_F(IniFileTest, AnUnrecognisedEncodingIsReadAsEmptyAndNeverRewritten) {
    const QString text = QStringLiteral("[Init]\r\nDbName=x\r\n");
    QByteArray utf16be;
    // High byte first, so "[" becomes 00 5B.
    for (const QChar c : text)
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    QByteArray utf32;
    // The text is pure ASCII, so the low byte and three zero bytes make up a whole UTF-32LE unit:
    // "[" becomes 5B 00 00 00.
    for (const QChar c : text)
        utf32.append(char(c.unicode())).append(3, '\0');
    const std::pair<const char*, QByteArray> cases[] = {
        {"UTF-16BE without BOM", utf16be},
        {"UTF-16BE with BOM", "\xFE\xFF" + utf16be},
        {"UTF-32LE", utf32},
        {"UTF-8 with NUL bytes", "[Init]\r\nDbName=x\r\n" + QByteArray(100, '\0')},
    };
    for (const auto& [name, bytes] : cases) {
        Write(bytes);
        IniFile ini(Path());
        EXPECT_EQ(ini.FileEncoding(), IniFile::Encoding::Unrecognised) << name;
        // The key is there in all four files, yet the answer is empty: nothing is guessed from
        // bytes whose form is unknown.
        EXPECT_EQ(ini.ReadString(QStringLiteral("Init"), QStringLiteral("DbName")), QString());
        // A try block instead of EXPECT_THROW, because the message is checked as well. ADD_FAILURE
        // does not end the test, so the comparison of the bytes below still runs for this case and
        // the later ones.
        try {
            ini.WriteString(QStringLiteral("Init"), QStringLiteral("DbName"), QStringLiteral("y"));
            ADD_FAILURE() << name << ": rewritten";
        } catch (const IniWriteError& e) {
            const QString what = QString::fromUtf8(e.what());
            EXPECT_TRUE(what.contains(QStringLiteral("config.ini")) &&
                        what.contains(QStringLiteral("encoding")))
                << what.toStdString();
        }
        EXPECT_EQ(Read(), bytes) << name;
    }
}

// Code units that look like a byte-order mark are text, not a mark: a UTF-16 file whose first
// character is U+FFFE keeps its byte order, and one whose text begins with U+FEFF keeps it when
// written (a fault a fuzzer found: the whole file read back byte-swapped).
TEST_F(IniFileTest, MarkLikeCharactersAreKeptAsText) {
    for (const QString& first : {QString(QChar(0xFFFE)), QString(QChar(0xFEFF))}) {
        // The character has a line of its own before the header, so it cannot become part of the
        // name [Init].
        const QString text = first + QStringLiteral("\r\n[Init]\r\nDbName=A\r\n");
        // Utf16 puts its own mark in front and mid(2) takes it off again. For U+FFFE the file then
        // starts FE FF 0D 00, which looks like a big-endian mark before little-endian text; for
        // U+FEFF it starts FF FE 0D 00, the same bytes as a file with a real mark.
        const QByteArray bytes = Utf16(text).mid(2); // without a mark
        Write(bytes);
        {
            IniFile ini(Path());
            EXPECT_EQ(ini.ReadString(QStringLiteral("Init"), QStringLiteral("DbName")),
                      QStringLiteral("A"));
            ini.WriteString(QStringLiteral("Init"), QStringLiteral("DbName"), QStringLiteral("B"));
        }
        // The write above must not change how the file is read: a new object has to find B from
        // the bytes alone.
        IniFile again(Path());
        EXPECT_EQ(again.ReadString(QStringLiteral("Init"), QStringLiteral("DbName")),
                  QStringLiteral("B"))
            << Read().toHex().toStdString();
    }
}

TEST_F(IniFileTest, NewFileIsUtf16WithCrLfLines) {
    IniFile ini(Path("new.ini"));
    ini.WriteString(QStringLiteral("Init"), QStringLiteral("DbName"),
                    QStringLiteral("LingtideLevel1"));
    // The expected bytes include the mark FF FE, and no blank line stands before the first
    // section.
    EXPECT_EQ(Read("new.ini"), Utf16(QStringLiteral("[Init]\r\nDbName=LingtideLevel1\r\n")));
}

TEST_F(IniFileTest, KeysAndSectionsIgnoreCaseAndValuesStartAfterFirstEquals) {
    Write("[Init]\nDbName=a=b \n[Opt]\nPlaySpeed=3000\n");
    IniFile ini(Path());
    // "DbName=a=b " is split at the first "=", so the second one and the blank at the end belong
    // to the value.
    EXPECT_EQ(ini.ReadString(QStringLiteral("INIT"), QStringLiteral("DBName")),
              QStringLiteral("a=b "));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Init"), QStringLiteral("Missing")), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Nope"), QStringLiteral("DbName")), QString());
    // Writing under another spelling replaces the one key and keeps its place.
    ini.WriteString(QStringLiteral("init"), QStringLiteral("DBNAME"), QStringLiteral("x"));
    // A new key in a known section goes after that section's last key; a new section goes to the
    // end of the file behind a blank line.
    ini.WriteInt(QStringLiteral("Opt"), QStringLiteral("Transparent"), 200);
    ini.WriteString(QStringLiteral("App"), QStringLiteral("LangId"), QStringLiteral("de"));
    // The file came with bare LF line ends, and after the writes every line ends in CRLF,
    // including PlaySpeed, whose value was not changed.
    EXPECT_EQ(
        QString::fromUtf8(Read()),
        QStringLiteral("[Init]\r\nDbName=x\r\n[Opt]\r\nPlaySpeed=3000\r\nTransparent=200\r\n\r\n"
                       "[App]\r\nLangId=de\r\n"));
}

TEST_F(IniFileTest, IntegersAndFlags) {
    // Hex and HEX are one key when case is ignored. 0x1F is 31 and 0X10 is 16, so the 31 expected
    // below shows that the earlier line counts.
    Write("[S]\nDec=-42\nHex=0x1F\nHEX=0X10\nBlank= 12 \nWord=abc\nBig=99999999999\n"
          "On=-1\nOff=0\nSeven=7\nT=true\nF=FALSE\nOdd=maybe\n");
    IniFile ini(Path());
    // Blanks around a number are skipped. Text, a number beyond the range of int (99999999999 is
    // more than 2147483647) and a missing key all give -1, so a caller cannot tell them from a
    // stored -1.
    const std::pair<const char*, int> ints[] = {{"Dec", -42}, {"Hex", 31}, {"Blank", 12},
                                                {"Word", -1}, {"Big", -1}, {"Missing", -1}};
    for (const auto& [key, value] : ints)
        EXPECT_EQ(ini.ReadInt(QStringLiteral("S"), QLatin1String(key)), value) << key;
    // A number other than 0 is true, and the words true and false count in any case. "maybe" is
    // neither, so it gives the default: false here, true in the call below that passes true.
    const std::pair<const char*, bool> flags[] = {{"On", true}, {"Off", false}, {"Seven", true},
                                                  {"T", true},  {"F", false},   {"Odd", false}};
    for (const auto& [key, value] : flags)
        EXPECT_EQ(ini.ReadBool(QStringLiteral("S"), QLatin1String(key)), value) << key;
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("Odd"), true));
    ini.WriteBool(QStringLiteral("S"), QStringLiteral("Off"), true);
    // True is stored as -1, which reads back as true like the On key above.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Off")), QStringLiteral("-1"));
}

TEST_F(IniFileTest, LongValuesAreCutAndLineBreaksCannotSplitAValue) {
    IniFile ini(Path());
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Long"), QString(3000, u'x'));
    // 3000 characters go in and 2047 come back.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Long")).size(), 2047);
    // Written as it stands, this value would put [Evil] on a line of its own and so open a second
    // section.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Text"), QStringLiteral("a\r\n[Evil]\nb"));
    EXPECT_EQ(ini.Sections(), QStringList{QStringLiteral("S")});
    // A NUL would make the whole file unreadable at the next start.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Nul"), QStringLiteral("a") + QChar(0));
    // The NUL is replaced by a blank, not dropped, and a fresh object can still read the file.
    EXPECT_EQ(IniFile(Path()).ReadString(QStringLiteral("S"), QStringLiteral("Nul")),
              QStringLiteral("a "));
    // Names that would read back as something else are refused before anything is written.
    const std::pair<const char*, const char*> badNames[] = {
        {"S", "a=b"}, {"S", ";note"}, {"S", "[T]"}, {"S", " "},
        {"S]", "k"},  {"", "k"},      {"S\nT", "k"}};
    const QByteArray before = Read();
    // By the first-equals rule, key "a=b" with value "v" would be the line "a=b=v" and read back
    // as key "a" with value "b=v". Such names give std::invalid_argument, not IniWriteError, since
    // the fault lies in the call and not in the file.
    for (const auto& [section, key] : badNames)
        EXPECT_THROW(
            ini.WriteString(QLatin1String(section), QLatin1String(key), QStringLiteral("v")),
            std::invalid_argument)
            << section << " " << key;
    EXPECT_EQ(Read(), before);
}

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndChangesByOthersAreSeen) {
    IniFile ini(Path());
    EXPECT_EQ(ini.ReadInt(QStringLiteral("Opt"), QStringLiteral("PlaySpeed")), -1);
    Write("[Opt]\nPlaySpeed=1500\n");
    // The same object, made before the file existed, has to notice the new file without being
    // opened again.
    EXPECT_EQ(ini.ReadInt(QStringLiteral("Opt"), QStringLiteral("PlaySpeed")), 1500);
}

TEST_F(IniFileTest, RefusedWritesNameTheFileAndLeaveItWhole) {
    Write("[Opt]\nPlaySpeed=1500\n");
    // The folder stays writable, and on a POSIX system that is enough to rename another file over
    // this one. The refusal therefore has to come from the file's own permissions.
    QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadUser);
    IniFile ini(Path());
    try {
        ini.WriteInt(QStringLiteral("Opt"), QStringLiteral("PlaySpeed"), 2000);
        FAIL() << "a read-only file was written";
    } catch (const IniWriteError& e) {
        EXPECT_NE(std::string(e.what()).find("config.ini"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Read(), QByteArray("[Opt]\nPlaySpeed=1500\n"));
    // The refused 2000 must not stay in memory either: the object goes on giving what the file
    // holds.
    EXPECT_EQ(ini.ReadInt(QStringLiteral("Opt"), QStringLiteral("PlaySpeed")), 1500);

    // Making the object for a path whose folders do not exist is no error; the write is what
    // throws.
    IniFile lost(dir.path() + QStringLiteral("/no/such/folder/config.ini"));
    EXPECT_THROW(lost.WriteInt(QStringLiteral("Opt"), QStringLiteral("PlaySpeed"), 1),
                 IniWriteError);
    // No half-written helper file may be left beside config.ini after a refused write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("config.ini")});
}

// A full disk, stood in for by a file size limit, on both sides of 16 KiB (the size up to which
// a write could sit in a buffer and fail unnoticed at the close).
TEST_F(IniFileTest, AFullDiskKeepsTheOldFileAndSaysWhy) {
    // 20 keys make a file of 618 bytes and 2000 keys one of 75578, well below and well above 16
    // KiB.
    for (const int keys : {20, 2000}) {
        QString text = QStringLiteral("[Init]\r\n");
        for (int i = 0; i < keys; ++i)
            text += QStringLiteral("Key%1=value %1\r\n").arg(i);
        const QByteArray old = Utf16(text);
        Write(old);
        IniFile ini(Path());
        // Half the old size, 309 bytes for the small file, is too little for the new text. The old
        // file, already longer than that, is not harmed by the limit itself, but a rewrite in
        // place would lose its second half.
        const rlim_t limit = static_cast<rlim_t>(old.size() / 2);
        // The lambda runs in the forked child on a copy of ini. Nothing it changes in memory
        // reaches this process, so the result travels as exit code and text, and the checks stand
        // after the call.
        const ChildOutcome r = RunWithFileSizeLimit(limit, [&](QString* message) {
            try {
                ini.WriteString(QStringLiteral("Init"), QStringLiteral("DbName"),
                                QStringLiteral("x"));
            } catch (const IniWriteError& e) {
                *message = QString::fromUtf8(e.what());
                // 1 stands for the expected IniWriteError and 0 for a write that went through. A
                // child that could not be started or did not exit normally gives -1, which fails
                // the check too.
                return 1;
            }
            return 0;
        });
        EXPECT_EQ(r.Code, 1) << old.size() << " bytes written past a limit of " << limit;
        // The message has to carry the system's own text for EFBIG, so the cause must survive from
        // the failed write up to the exception.
        EXPECT_TRUE(r.Text.contains(QStringLiteral("config.ini")) &&
                    r.Text.contains(qt_error_string(EFBIG)))
            << r.Text.toStdString();
        EXPECT_EQ(Read(), old) << old.size();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("config.ini")});
    }
}

TEST_F(IniFileTest, ABatchWritesTheFileOnceAtCommit) {
    Write("[Init]\r\nDbName=a\r\nDBIndex=1\r\n");
    IniFile ini(Path());
    {
        IniFile::Batch batch(ini);
        ini.WriteString(QStringLiteral("Init"), QStringLiteral("DbName"), QStringLiteral("b"));
        ini.WriteInt(QStringLiteral("Init"), QStringLiteral("DBIndex"), 7);
        ini.WriteInt(QStringLiteral("Opt"), QStringLiteral("PlaySpeed"), 3000);
        // Reads through ini already see the batch's values, while the file on disk still holds the
        // old ones.
        EXPECT_EQ(ini.ReadString(QStringLiteral("Init"), QStringLiteral("DbName")),
                  QStringLiteral("b"));
        EXPECT_EQ(Read(), QByteArray("[Init]\r\nDbName=a\r\nDBIndex=1\r\n"));
        // One object takes one batch at a time. The refused second one leaves the first open, as
        // the Commit below still writes all three changes.
        EXPECT_THROW(IniFile::Batch{ini}, std::logic_error);
        batch.Commit();
    }
    EXPECT_EQ(Read(),
              QByteArray("[Init]\r\nDbName=b\r\nDBIndex=7\r\n\r\n[Opt]\r\nPlaySpeed=3000\r\n"));

    // Dropped without a commit: nothing written, the values read as before.
    {
        IniFile::Batch batch(ini);
        ini.WriteString(QStringLiteral("Init"), QStringLiteral("DbName"), QStringLiteral("c"));
    }
    // The first check shows that the object itself has gone back to the committed value, the
    // second that the file was not touched.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Init"), QStringLiteral("DbName")),
              QStringLiteral("b"));
    EXPECT_EQ(IniFile(Path()).ReadString(QStringLiteral("Init"), QStringLiteral("DbName")),
              QStringLiteral("b"));

    // A commit the file system refuses leaves file and values as they were.
    const QByteArray before = Read();
    QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadUser);
    // This batch has no block of its own and lives to the end of the test, so the write of "e"
    // below happens while the closed batch still exists.
    IniFile::Batch batch(ini);
    ini.WriteString(QStringLiteral("Init"), QStringLiteral("DbName"), QStringLiteral("d"));
    EXPECT_THROW(batch.Commit(), IniWriteError);
    // Back to "b", the last value committed: a failed commit drops the batch's values instead of
    // keeping them for another try.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Init"), QStringLiteral("DbName")),
              QStringLiteral("b"));
    EXPECT_EQ(Read(), before);
    // The failed batch is closed: the next write goes to the file on its own.
    QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner);
    ini.WriteString(QStringLiteral("Init"), QStringLiteral("DbName"), QStringLiteral("e"));
    EXPECT_EQ(IniFile(Path()).ReadString(QStringLiteral("Init"), QStringLiteral("DbName")),
              QStringLiteral("e"));
}

// A folder in the file's place, a file over 1 MB and an unreadable one: read as empty (the
// defaults), each with its reason, and never written (the folder stays a folder, the large
// file keeps its bytes).
TEST_F(IniFileTest, FilesThatAreNoSettingsAreRefusedAndLeftAlone) {
    QDir().mkpath(Path("folder.ini"));
    QByteArray large = "[App]\r\nLangId=fr\r\n";
    // The file is 18 bytes over the limit, with a valid LangId=fr at its start. A reader that
    // merely stopped at the limit would find "fr"; the "en" expected below shows that the whole
    // file is refused.
    large += QByteArray(IniFile::MaxFileBytes, ';');
    Write(large, "large.ini");
    Write("[App]\r\nLangId=fr\r\n", "locked.ini");
    QFile::setPermissions(Path("locked.ini"), QFileDevice::Permissions());
    // Tries the open instead of asking for the user id, so the expected result follows what this
    // process can really do with a file without permissions.
    const bool root = QFile(Path("locked.ini")).open(QIODevice::ReadOnly); // root reads anyway
    const struct {
        const char* name;
        IniFile::Refusal refusal;
    } cases[] = {{"folder.ini", IniFile::Refusal::NotAFile},
                 {"large.ini", IniFile::Refusal::TooLarge},
                 {"locked.ini", root ? IniFile::Refusal::None : IniFile::Refusal::Unreadable}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile file(Path(c.name));
        EXPECT_EQ(file.Refused(), c.refusal);
        // Reached when the process can read locked.ini after all: the file then counts as ordinary
        // settings, and the checks for refused files do not apply.
        if (c.refusal == IniFile::Refusal::None)
            continue;
        // The caller's default has to come back although large.ini and locked.ini both hold
        // LangId=fr.
        EXPECT_EQ(
            file.ReadString(QStringLiteral("App"), QStringLiteral("LangId"), QStringLiteral("en")),
            QStringLiteral("en"));
        EXPECT_THROW(
            file.WriteString(QStringLiteral("App"), QStringLiteral("LangId"), QStringLiteral("de")),
            IniWriteError);
    }
    EXPECT_TRUE(QFileInfo(Path("folder.ini")).isDir());
    EXPECT_EQ(Read("large.ini"), large);
    QFile::setPermissions(Path("locked.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace
