// SPDX-License-Identifier: GPL-3.0-or-later
// Settings: every key of config.ini with its section, name, type and default, in one table, and
// the only door to config.ini: nothing else in the program reads or writes the file.
#pragma once

#include "IniFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <climits>

class ProgramContext;

struct Setting {
    enum class Type { Text, Integer, Flag };

    const char* Section;
    const char* Name;
    Type Kind;
    // Integers outside Min … Max read as the default, like missing or unreadable ones.
    int DefaultInt = 0;
    int Min = INT_MIN;
    int Max = INT_MAX;
    bool DefaultFlag = false;
    // Integers in range but under Floor read as Floor.
    int Floor = INT_MIN;
    // A text missing or empty in the file reads as this one (nullptr: the empty text).
    const char* DefaultText = nullptr;

    QString SectionName() const { return QLatin1String(Section); }
    QString KeyName() const { return QLatin1String(Name); }
};

// A key of each type is a type of its own: reading a key as another type does not compile.
struct TextSetting : Setting {
    constexpr TextSetting(const char* section, const char* name, const char* defaultText = nullptr)
        : Setting{section, name, Type::Text, 0, INT_MIN, INT_MAX, false, INT_MIN, defaultText} {}
};
struct IntSetting : Setting {
    constexpr IntSetting(const char* section, const char* name, int defaultValue, int min = INT_MIN,
                         int max = INT_MAX, int floor = INT_MIN)
        : Setting{section, name, Type::Integer, defaultValue, min, max, false, floor} {}
};
struct FlagSetting : Setting {
    constexpr FlagSetting(const char* section, const char* name, bool defaultValue = false)
        : Setting{section, name, Type::Flag, 0, INT_MIN, INT_MAX, defaultValue} {}
};

// Every key of config.ini, in file order, declared once: X(type, name, section, key, default
// and range). The named keys below and the table AllSettings() are both made from this list;
// a new setting is one line here.
#define LINGTIDE_SETTINGS(X)                                                                       \
    /* [App] */                                                                                    \
    X(TextSetting, LangId, "App", "LangId")                                                        \
    X(TextSetting, Version, "App", "Version")                                                      \
    X(TextSetting, Url, "App", "Url")                                                              \
    /* The update folder for makers of their own builds; the language file's [Common] */           \
    /* UpdLink else. */                                                                            \
    X(TextSetting, UpdLink, "App", "UpdLink")                                                      \
    /* Base64 of the Ed25519 public key that release descriptions must be signed with. */          \
    X(TextSetting, UpdKey, "App", "UpdKey")                                                        \
    /* Whether the bar looks for a newer release when it starts. */                                \
    X(FlagSetting, CheckUpdatesAtStart, "App", "CheckUpdates")                                     \
    /* Whether a start has told (in the bar's hint) that every command is in the menu. */          \
    X(FlagSetting, MenuHintShown, "App", "MenuHintShown")                                          \
    /* [Opt] */                                                                                    \
    X(IntSetting, SkinIndex, "Opt", "SkinIndex", 0, 0, 2)                                          \
    X(IntSetting, XPos, "Opt", "XPos", 100)                                                        \
    X(IntSetting, YPos, "Opt", "YPos", 120)                                                        \
    X(IntSetting, FontColor, "Opt", "FontColor", 0x00FFFF)                                         \
    /* A timer without a positive interval would never step; one under 200 ms would keep a */      \
    /* core busy. */                                                                               \
    X(IntSetting, PlaySpeed, "Opt", "PlaySpeed", 3000, 1, INT_MAX, 200)                            \
    X(IntSetting, ReplayCount, "Opt", "ReplayCount", 1)                                            \
    /* The engine clamps the rate itself. */                                                       \
    X(IntSetting, PlaySpeakSpeed, "Opt", "PlaySpeakSpeed", 0)                                      \
    /* Opacity is a byte: a stray value must not make the bar vanish. */                           \
    X(IntSetting, Transparent, "Opt", "Transparent", 255, 0, 255)                                  \
    /* The tone colours: 0 red-green-blue-purple, 1 blue-green-orange-red, */                      \
    /* 2 red-orange-green-blue, 3 none. */                                                         \
    X(IntSetting, ToneColours, "Opt", "ToneColours", 0, 0, 3)                                      \
    /* [Init] */                                                                                   \
    X(TextSetting, DbName, "Init", "DbName")                                                       \
    /* The play loop brings a position beyond the vocabulary back to its first word. */            \
    X(IntSetting, DBIndex, "Init", "DBIndex", 0)                                                   \
    /* Anything but the two hidden modes starts on the bar. */                                     \
    X(IntSetting, PlayMode, "Init", "PlayMode", 0, 0, 2)                                           \
    X(FlagSetting, DelayShow, "Init", "DelayShow")                                                 \
    X(FlagSetting, Exchange, "Init", "Exchange")                                                   \
    X(FlagSetting, Big5Show, "Init", "Big5Show")                                                   \
    X(TextSetting, BookMark, "Init", "BookMark")                                                   \
    /* [Vocab]: the key vocabulary files are enciphered with. A file without the line (one */      \
    /* from an older version, or made anew) reads with the key of the shipped vocabularies. */     \
    X(TextSetting, CipherKey, "Vocab", "CipherKey", "mibako19970425")                              \
    /* [Lookup]: the web sources of the dictionary lookup (an empty address: not set up) */        \
    /* and the */                                                                                  \
    /* names the source list shows for them. */                                                    \
    X(TextSetting, DictSite, "Lookup", "DictSite")                                                 \
    X(TextSetting, DictSiteName, "Lookup", "DictSiteName")                                         \
    X(TextSetting, SearchDict, "Lookup", "SearchDict")                                             \
    X(TextSetting, SearchDictName, "Lookup", "SearchDictName")                                     \
    X(TextSetting, PortalTranslator, "Lookup", "PortalTranslator")                                 \
    X(TextSetting, PortalTranslatorName, "Lookup", "PortalTranslatorName")                         \
    X(TextSetting, WebTranslator, "Lookup", "WebTranslator")                                       \
    X(TextSetting, WebTranslatorName, "Lookup", "WebTranslatorName")                               \
    /* [Translate]: the translation engine (empty: the web translator's page), its address */      \
    /* and key. */                                                                                 \
    X(TextSetting, TranslateEngine, "Translate", "Engine")                                         \
    X(TextSetting, TranslateUrl, "Translate", "Url")                                               \
    X(TextSetting, TranslateApiKey, "Translate", "ApiKey")                                         \
    /* [Speech]: the voice's identifier; empty lets the program choose the Mandarin voice. */      \
    X(TextSetting, SpeechVoice, "Speech", "Voice")                                                 \
    /* [Learn]: how many words the Learn play mode introduces a day. */                            \
    X(IntSetting, NewPerDay, "Learn", "NewPerDay", 20, 0, 9999)                                    \
    /* Whether the bar plays in Learn mode, kept across starts. */                                 \
    X(FlagSetting, LearnEnabled, "Learn", "Enabled")                                               \
    /* The scheduler's desired retention in hundredths: 90 is FSRS's 0.90. */                      \
    X(IntSetting, DesiredRetention, "Learn", "DesiredRetention", 90, 70, 97)                       \
    /* [Learn] SyncFolder: the folder the learner's syncer keeps the same on their machines, */    \
    /* through which the progress is kept in step; empty: off. DeviceId: this installation's */    \
    /* name there, made at random when sync is first used. */                                      \
    X(TextSetting, SyncFolder, "Learn", "SyncFolder")                                              \
    X(TextSetting, DeviceId, "Learn", "DeviceId")

namespace Settings {
#define LINGTIDE_DECLARE_SETTING(type, name, ...) inline constexpr type name{__VA_ARGS__};
LINGTIDE_SETTINGS(LINGTIDE_DECLARE_SETTING)
#undef LINGTIDE_DECLARE_SETTING
} // namespace Settings

// Every key above, in file order.
const QList<const Setting*>& AllSettings();

// True when the table holds a key of that section and name (letter case ignored, as the file
// reads). A read of any other key gives its default without looking at the file, a write of one
// is dropped, and both are recorded here, as is a value written as another type than the
// table's; the test entry fails every test whose code did so.
bool IsKnownSetting(const Setting& setting);
// "Section/Name" of each unknown key met since the last call, and forgets them.
QStringList TakeUnknownSettingKeys();

// The start-up read of both programs: opens config.ini and fills the context's program-wide
// values from it ([App] LangId lower-cased, [App] Version and [Opt] SkinIndex), so that both
// programs see the same values for the same file.
void ReadProgramSettings(ProgramContext& context);

// Why config.ini is not used (a folder in its place, unreadable, over 1 MB); None when it is.
// A refused file reads as empty, so the program runs on the defaults, and is never written.
IniFile::Refusal ConfigRefusal(const ProgramContext& context);
// The message telling so, naming the file: empty when config.ini is used.
QString ConfigRefusalText(const ProgramContext& context);

QString ReadSettingText(const ProgramContext& context, const TextSetting& setting);
// The value, or the default when it is missing, unreadable or out of range; raised to Floor.
int ReadSettingInt(const ProgramContext& context, const IntSetting& setting);
bool ReadSettingFlag(const ProgramContext& context, const FlagSetting& setting);

// One key and the value to store: a QString for texts, an int for integers, a bool for flags.
struct SettingValue {
    const Setting* Key;
    QVariant Value;
};
using SettingValues = QList<SettingValue>;

// Writes the values, flags as "-1" and "0", to config.ini in one write of the whole file, and
// flushes it. Throws IniWriteError when the write fails; the file and the values read then stay
// as they were. Every write of settings goes through here.
void WriteSettings(ProgramContext& context, const SettingValues& values);
// WriteSettings of one key.
void WriteSetting(ProgramContext& context, const Setting& setting, const QVariant& value);
