// Tests of IniFile: encodings, lookups, value types and safe writes.
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Utf16(const QString& text) {
    return QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

class IniFileTest : public ::testing::Test {
protected:
    QString Path(const char* name = "config.ini") const {
        return dir.path() + u'/' + QLatin1String(name);
    }
    void Write(const QByteArray& bytes, const char* name = "config.ini") const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read(const char* name = "config.ini") const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(IniFileTest, ReadsEveryEncodingAndKeepsItOnWrite) {
    const QString text = QStringLiteral("[Common]\r\nWarning=Внимание 警告\r\n");
    const struct {
        QByteArray bytes;
        IniFile::Encoding encoding;
        QByteArray start;
    } cases[] = {
        {Utf16(text), IniFile::Encoding::Utf16Le, "\xFF\xFE"},
        {"\xEF\xBB\xBF" + text.toUtf8(), IniFile::Encoding::Utf8Bom, "\xEF\xBB\xBF["},
        {text.toUtf8(), IniFile::Encoding::Utf8, "[Common]"},
    };
    for (const auto& c : cases) {
        Write(c.bytes);
        IniFile ini(Path());
        EXPECT_EQ(ini.ReadString(QStringLiteral("common"), QStringLiteral("WARNING")),
                  QStringLiteral("Внимание 警告"));
        ini.WriteString(QStringLiteral("Common"), QStringLiteral("Extra"), QStringLiteral("é"));
        EXPECT_EQ(ini.FileEncoding(), c.encoding);
        EXPECT_TRUE(Read().startsWith(c.start));
        EXPECT_EQ(IniFile(Path()).ReadString(QStringLiteral("Common"), QStringLiteral("Warning")),
                  QStringLiteral("Внимание 警告"));
    }
}

TEST_F(IniFileTest, NewFileIsUtf16WithCrLfLines) {
    IniFile ini(Path("new.ini"));
    ini.WriteString(QStringLiteral("Init"), QStringLiteral("DbName"),
                    QStringLiteral("LingtideLevel1"));
    EXPECT_EQ(Read("new.ini"), Utf16(QStringLiteral("[Init]\r\nDbName=LingtideLevel1\r\n")));
}

TEST_F(IniFileTest, KeysAndSectionsIgnoreCaseAndValuesStartAfterFirstEquals) {
    Write("[Init]\nDbName=a=b \n[Opt]\nPlaySpeed=3000\n");
    IniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("INIT"), QStringLiteral("DBName")),
              QStringLiteral("a=b "));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Init"), QStringLiteral("Missing")), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Nope"), QStringLiteral("DbName")), QString());
    // Writing under another spelling replaces the one key and keeps its place.
    ini.WriteString(QStringLiteral("init"), QStringLiteral("DBNAME"), QStringLiteral("x"));
    ini.WriteInt(QStringLiteral("Opt"), QStringLiteral("Transparent"), 200);
    ini.WriteString(QStringLiteral("App"), QStringLiteral("LangId"), QStringLiteral("de"));
    EXPECT_EQ(
        QString::fromUtf8(Read()),
        QStringLiteral("[Init]\r\nDbName=x\r\n[Opt]\r\nPlaySpeed=3000\r\nTransparent=200\r\n\r\n"
                       "[App]\r\nLangId=de\r\n"));
}

TEST_F(IniFileTest, IntegersAndFlags) {
    Write("[S]\nDec=-42\nHex=0x1F\nHEX=0X10\nBlank= 12 \nWord=abc\nBig=99999999999\n"
          "On=-1\nOff=0\nSeven=7\nT=true\nF=FALSE\nOdd=maybe\n");
    IniFile ini(Path());
    const std::pair<const char*, int> ints[] = {{"Dec", -42}, {"Hex", 31}, {"Blank", 12},
                                                {"Word", -1}, {"Big", -1}, {"Missing", -1}};
    for (const auto& [key, value] : ints)
        EXPECT_EQ(ini.ReadInt(QStringLiteral("S"), QLatin1String(key)), value) << key;
    const std::pair<const char*, bool> flags[] = {{"On", true}, {"Off", false}, {"Seven", true},
                                                  {"T", true},  {"F", false},   {"Odd", false}};
    for (const auto& [key, value] : flags)
        EXPECT_EQ(ini.ReadBool(QStringLiteral("S"), QLatin1String(key)), value) << key;
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("Odd"), true));
    ini.WriteBool(QStringLiteral("S"), QStringLiteral("Off"), true);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Off")), QStringLiteral("-1"));
}

TEST_F(IniFileTest, LongValuesAreCutAndLineBreaksCannotSplitAValue) {
    IniFile ini(Path());
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Long"), QString(3000, u'x'));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Long")).size(), 2047);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Text"), QStringLiteral("a\r\n[Evil]\nb"));
    EXPECT_EQ(ini.Sections(), QStringList{QStringLiteral("S")});
}

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndChangesByOthersAreSeen) {
    IniFile ini(Path());
    EXPECT_EQ(ini.ReadInt(QStringLiteral("Opt"), QStringLiteral("PlaySpeed")), -1);
    Write("[Opt]\nPlaySpeed=1500\n");
    EXPECT_EQ(ini.ReadInt(QStringLiteral("Opt"), QStringLiteral("PlaySpeed")), 1500);
}

TEST_F(IniFileTest, RefusedWritesNameTheFileAndLeaveItWhole) {
    Write("[Opt]\nPlaySpeed=1500\n");
    QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadUser);
    IniFile ini(Path());
    try {
        ini.WriteInt(QStringLiteral("Opt"), QStringLiteral("PlaySpeed"), 2000);
        FAIL() << "a read-only file was written";
    } catch (const IniWriteError& e) {
        EXPECT_NE(std::string(e.what()).find("config.ini"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Read(), QByteArray("[Opt]\nPlaySpeed=1500\n"));
    EXPECT_EQ(ini.ReadInt(QStringLiteral("Opt"), QStringLiteral("PlaySpeed")), 1500);

    IniFile lost(dir.path() + QStringLiteral("/no/such/folder/config.ini"));
    EXPECT_THROW(lost.WriteInt(QStringLiteral("Opt"), QStringLiteral("PlaySpeed"), 1),
                 IniWriteError);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("config.ini")});
}

} // namespace
