// SPDX-License-Identifier: GPL-3.0-or-later
// Preferences: the values of the Preferences window, their checks, and the settings they become.
#pragma once

#include "Settings.h"
#include "WebFetch.h"

#include <QList>
#include <QString>

#include <array>

class ProgramContext;

// The four web sources of the dictionary lookup, in the settings' order.
inline constexpr int WebSourceCount = 4;

struct LookupSourceValues {
    QString Address;
    QString Name;
    bool operator==(const LookupSourceValues&) const = default;
};

struct PreferenceValues {
    QString LangId; // lower case, "en"
    std::array<LookupSourceValues, WebSourceCount> Sources;
    QString Engine; // "" for the web translator of the fourth source, or "libretranslate"
    QString TranslateUrl;
    QString ApiKey;
    QString VoiceId; // "" lets the program choose the Mandarin voice
    int SpeakRate = 0;
    bool StartWithDesktop = false;
    bool CheckUpdatesAtStart = false;
    int ToneScheme = 0; // [Opt] ToneColours
    bool operator==(const PreferenceValues&) const = default;
};

// An interface language whose file is there, named in its own language ("Français").
struct LanguageChoice {
    QString Code; // "fr"
    QString Name;
};
QList<LanguageChoice> AvailableLanguages(const QString& programFolder);

// The values as config.ini holds them now; StartWithDesktop is the autostart entry's, which the
// window reads itself.
PreferenceValues ReadPreferences(const ProgramContext& context);

// Which input a problem belongs to: the language, a source's address or name (Index 0-3), the
// translator's address or key, the speaking rate.
enum class PreferenceField { Language, SourceAddress, SourceName, TranslateUrl, ApiKey, SpeakRate };
struct PreferenceProblem {
    PreferenceField Field;
    int Index = 0;
    QString TextKey; // [Prefs] key of the reason shown beside the input
};
// Nothing when the values can be stored. Addresses must be http or https with a host and without
// query or fragment (as the lookup reads them), LibreTranslate needs its address, and no text may
// hold a line break or another control character (config.ini keeps one value a line).
QList<PreferenceProblem> CheckPreferences(const PreferenceValues& values,
                                          const QList<LanguageChoice>& languages);

// The settings to write for the values (texts trimmed, addresses in their stored form).
SettingValues PreferenceSettings(const PreferenceValues& values);

// What a source's Test button found: the request the lookup would send for a sample word,
// answered or not.
struct SourceProbe {
    bool Ok = false;
    int Status = 0;
    qsizetype Bytes = 0;
    QString Error; // the failure's own text when not Ok
};
SourceProbe ProbeLookupSource(int index, const QString& address, const WebFetch& fetch);
