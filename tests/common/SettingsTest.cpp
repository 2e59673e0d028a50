// SPDX-License-Identifier: GPL-3.0-or-later
// SettingsTest: the settings table as the only door to config.ini: the start-up read, keys the
// table lacks, and a scan of the sources for code that goes around the table.
#include "Settings.h"
#include "IniFile.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString Stored(const TestProgramFolder& folder, const char* section, const char* key) {
    return IniFile(folder.File(QStringLiteral("data/config.ini")))
        .ReadString(QLatin1String(section), QLatin1String(key));
}

// The code of a source file without its comments and string contents, so that a comment or a
// message naming config.ini does not count as an access.
QString CodeOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression comments(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return text.remove(comments);
}

} // namespace

// Both programs start with this one read; unusable values read as the table's defaults, so the
// updater never sees a skin of -1.
TEST(ProgramSettings, StartUpReadTakesTheTablesDefaults) {
    struct Case {
        const char* Lines;
        const char* LangId;
        int Skin;
    };
    const Case cases[] = {
        {"[App]\r\nLangId=DE\r\nVersion=1.2\r\n[Opt]\r\nSkinIndex=2\r\nXPos=5\r\nFontColor="
         "0xFF\r\n",
         "de", 2},
        {"[App]\r\nVersion=1.2\r\n[Opt]\r\nSkinIndex=-1\r\nXPos=left\r\n", "", 0},
        {"[App]\r\nVersion=1.2\r\n[Opt]\r\nSkinIndex=7\r\n", "", 0},
    };
    for (const Case& c : cases) {
        TestProgramFolder folder;
        folder.Write(QStringLiteral("data/config.ini"), c.Lines);
        ProgramContext context(folder.Path());
        ReadProgramSettings(context);
        EXPECT_EQ(context.LangId, QLatin1String(c.LangId)) << c.Lines;
        EXPECT_EQ(context.AppVersion, QStringLiteral("1.2")) << c.Lines;
        EXPECT_EQ(context.SkinIndex, c.Skin) << c.Lines;
    }
}

// A key the table lacks is neither read nor written, and is recorded for the test entry, as
// is a key declared elsewhere with another type than the table gives it.
TEST(SettingsDoor, KeysOutsideTheTableAreRefusedAndRecorded) {
    TestProgramFolder folder;
    folder.Write(QStringLiteral("data/config.ini"),
                 "[Opt]\r\nStray=12\r\nXPos=7\r\n[Lookup]\r\nWebTranslatorName=Mine\r\n");
    ProgramContext context(folder.Path());
    context.OpenConfigFile();
    constexpr IntSetting StrayInt{"Opt", "Stray", 3};
    constexpr TextSetting StrayText{"Other", "Name"};
    // The same section and name as a key of the table, in another case, is that key.
    constexpr IntSetting SameKey{"OPT", "xpos", 100};
    constexpr TextSetting SameKeyAsText{"OPT", "xpos"};

    EXPECT_EQ(ReadSettingInt(context, StrayInt), 3);
    EXPECT_EQ(ReadSettingInt(context, SameKey), 7);
    EXPECT_EQ(ReadSettingText(context, Settings::WebTranslatorName), QStringLiteral("Mine"));
    EXPECT_EQ(ReadSettingText(context, SameKeyAsText), QStringLiteral("7")); // read as asked
    WriteSettings(context, {{&StrayText, QStringLiteral("x")}, {&Settings::YPos, 9}});
    EXPECT_EQ(Stored(folder, "Other", "Name"), QString());
    EXPECT_EQ(Stored(folder, "Opt", "YPos"), QStringLiteral("9"));
    EXPECT_EQ(
        TakeUnknownSettingKeys(),
        QStringList({QStringLiteral("Opt/Stray"), QStringLiteral("OPT/xpos (read as another type)"),
                     QStringLiteral("Other/Name")}));
    EXPECT_TRUE(TakeUnknownSettingKeys().isEmpty());
}

// A key of the table read as another type than its own does not compile.
template <class Key>
concept ReadsAsText = requires(const ProgramContext& c, const Key& key) {
    ReadSettingText(c, key);
};
template <class Key>
concept ReadsAsInt = requires(const ProgramContext& c, const Key& key) {
    ReadSettingInt(c, key);
};
template <class Key>
concept ReadsAsFlag = requires(const ProgramContext& c, const Key& key) {
    ReadSettingFlag(c, key);
};
static_assert(ReadsAsText<decltype(Settings::LangId)> && !ReadsAsInt<decltype(Settings::LangId)>);
static_assert(ReadsAsInt<decltype(Settings::XPos)> && !ReadsAsText<decltype(Settings::XPos)> &&
              !ReadsAsFlag<decltype(Settings::XPos)>);
static_assert(ReadsAsFlag<decltype(Settings::DelayShow)> &&
              !ReadsAsInt<decltype(Settings::DelayShow)>);
static_assert(!ReadsAsText<Setting>, "an untyped key is read by no one");

// Every key once, and every integer default usable by its own rules.
TEST(SettingsDoor, TableKeysAreUniqueAndTheirDefaultsInRange) {
    QStringList seen;
    for (const Setting* setting : AllSettings()) {
        const QString name = (setting->SectionName() + u'/' + setting->KeyName()).toLower();
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.append(name);
        EXPECT_TRUE(IsKnownSetting(*setting)) << name.toStdString();
        if (setting->Kind == Setting::Type::Integer) {
            EXPECT_GE(setting->DefaultInt, setting->Min) << name.toStdString();
            EXPECT_LE(setting->DefaultInt, setting->Max) << name.toStdString();
            EXPECT_GE(setting->DefaultInt, setting->Floor) << name.toStdString();
        }
    }
}

// The compiler keeps the raw file private to Settings.cpp; this keeps code from declaring keys
// of its own or opening config.ini by its path beside the table.
TEST(SettingsDoor, NoSourceGoesAroundTheTable) {
    const QString root = QStringLiteral(LINGTIDE_SOURCE_DIR "/src/");
    const QRegularExpression ownKey(
        QStringLiteral(R"(\b(Text|Int|Flag)?Setting\s+\w+\s*\{|\b(Text|Int|Flag)?Setting\s*\{)"));
    const QRegularExpression rawOpen(
        QStringLiteral(R"(\b(IniFile|IniDocument|QSettings|QFile|QSaveFile|AtomicFile)\b[^;]*)"
                       R"((ConfigPath\s*\(|"[^"]*config\.ini"))"));
    const QRegularExpression access(QStringLiteral(R"(\bConfigAccess\b)"));
    int files = 0;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size());
        const QString code = CodeOf(path);
        ++files;
        // FolderLayout copies the shipped config.ini whole into a new per-user folder; it
        // never reads or writes a key.
        const bool layer = relative.startsWith(u"common/Settings.") ||
                           relative.startsWith(u"common/ProgramContext.") ||
                           relative.startsWith(u"common/FolderLayout.");
        if (layer)
            continue;
        EXPECT_FALSE(ownKey.match(code).hasMatch()) << relative.toStdString();
        EXPECT_FALSE(rawOpen.match(code).hasMatch()) << relative.toStdString();
        EXPECT_FALSE(access.match(code).hasMatch()) << relative.toStdString();
    }
    EXPECT_GT(files, 50);
}
