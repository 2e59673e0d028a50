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
    // Texts default to the empty text.

    QString SectionName() const { return QLatin1String(Section); }
    QString KeyName() const { return QLatin1String(Name); }
};

namespace Settings {
using T = Setting::Type;
// [App]
inline constexpr Setting LangId{"App", "LangId", T::Text};
inline constexpr Setting Version{"App", "Version", T::Text};
inline constexpr Setting Url{"App", "Url", T::Text};
// The update folder for makers of their own builds; the language file's [Common] UpdLink else.
inline constexpr Setting UpdLink{"App", "UpdLink", T::Text};
// Base64 of the Ed25519 public key that release descriptions must be signed with.
inline constexpr Setting UpdKey{"App", "UpdKey", T::Text};
// Whether the bar looks for a newer release when it starts.
inline constexpr Setting CheckUpdatesAtStart{"App", "CheckUpdates", T::Flag};
// [Opt]
inline constexpr Setting SkinIndex{"Opt", "SkinIndex", T::Integer, 0, 0, 2};
inline constexpr Setting XPos{"Opt", "XPos", T::Integer, 100};
inline constexpr Setting YPos{"Opt", "YPos", T::Integer, 120};
inline constexpr Setting FontColor{"Opt", "FontColor", T::Integer, 0x00FFFF};
// A timer without a positive interval would never step; one under 200 ms would keep a core busy.
inline constexpr Setting PlaySpeed{"Opt", "PlaySpeed", T::Integer, 3000, 1, INT_MAX, false, 200};
inline constexpr Setting ReplayCount{"Opt", "ReplayCount", T::Integer, 1};
// The engine clamps the rate itself.
inline constexpr Setting PlaySpeakSpeed{"Opt", "PlaySpeakSpeed", T::Integer, 0};
// Opacity is a byte: a stray value must not make the bar vanish.
inline constexpr Setting Transparent{"Opt", "Transparent", T::Integer, 255, 0, 255};
// [Init]
inline constexpr Setting DbName{"Init", "DbName", T::Text};
// The play loop brings a position beyond the vocabulary back to its first word.
inline constexpr Setting DBIndex{"Init", "DBIndex", T::Integer, 0};
// Anything but the two hidden modes starts on the bar.
inline constexpr Setting PlayMode{"Init", "PlayMode", T::Integer, 0, 0, 2};
inline constexpr Setting DelayShow{"Init", "DelayShow", T::Flag};
inline constexpr Setting Exchange{"Init", "Exchange", T::Flag};
inline constexpr Setting Big5Show{"Init", "Big5Show", T::Flag};
inline constexpr Setting BookMark{"Init", "BookMark", T::Text};
// [Vocab]: the key vocabulary files are enciphered with; no built-in value.
inline constexpr Setting CipherKey{"Vocab", "CipherKey", T::Text};
// [Lookup]: the web sources of the dictionary lookup (an empty address: not set up) and the
// names the source list shows for them.
inline constexpr Setting DictSite{"Lookup", "DictSite", T::Text};
inline constexpr Setting DictSiteName{"Lookup", "DictSiteName", T::Text};
inline constexpr Setting SearchDict{"Lookup", "SearchDict", T::Text};
inline constexpr Setting SearchDictName{"Lookup", "SearchDictName", T::Text};
inline constexpr Setting PortalTranslator{"Lookup", "PortalTranslator", T::Text};
inline constexpr Setting PortalTranslatorName{"Lookup", "PortalTranslatorName", T::Text};
inline constexpr Setting WebTranslator{"Lookup", "WebTranslator", T::Text};
inline constexpr Setting WebTranslatorName{"Lookup", "WebTranslatorName", T::Text};
// [Translate]: the translation engine (empty: the web translator's page), its address and key.
inline constexpr Setting TranslateEngine{"Translate", "Engine", T::Text};
inline constexpr Setting TranslateUrl{"Translate", "Url", T::Text};
inline constexpr Setting TranslateApiKey{"Translate", "ApiKey", T::Text};
// [Speech]: the voice's identifier; empty lets the program choose the Mandarin voice.
inline constexpr Setting SpeechVoice{"Speech", "Voice", T::Text};
// [Learn]: how many words the Learn play mode introduces a day.
inline constexpr Setting NewPerDay{"Learn", "NewPerDay", T::Integer, 20, 0, 1000};
} // namespace Settings

// Every key above, in file order.
const QList<const Setting*>& AllSettings();

// True when the table holds a key of that section and name (letter case ignored, as the file
// reads). A read of any other key gives its default without looking at the file, a write of one
// is dropped, and both are recorded here, as is a key read as another type than the table's;
// the test entry fails every test whose code did so.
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

QString ReadSettingText(const ProgramContext& context, const Setting& setting);
// The value, or the default when it is missing, unreadable or out of range; raised to Floor.
int ReadSettingInt(const ProgramContext& context, const Setting& setting);
bool ReadSettingFlag(const ProgramContext& context, const Setting& setting);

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
