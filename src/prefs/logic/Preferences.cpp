// SPDX-License-Identifier: GPL-3.0-or-later
// Preferences: reading, checking and storing what the Preferences window edits.
#include "Preferences.h"

#include "LookupRequests.h"
#include "ProgramContext.h"
#include "TextTools.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Carries the preferences from the settings into one PreferenceValues, checks an edited copy and
// turns it back into a list of settings, which the caller has to write. The two tables tie a
// source's index, 0 to 3, to its settings, so reading, checking and storing walk the sources in
// the same order. CheckPreferences belongs before PreferenceSettings, which drops the reason an
// address was refused. ProbeLookupSource stands apart from that path: it tries one address through
// the fetch it is given and stores nothing.
const TextSetting* const AddressSettings[WebSourceCount] = {
    &Settings::DictSite, &Settings::SearchDict, &Settings::PortalTranslator,
    &Settings::WebTranslator};
// Runs parallel to AddressSettings: entry i of both belongs to the same source. An entry left out
// would be a null pointer, which ReadPreferences dereferences.
const TextSetting* const NameSettings[WebSourceCount] = {
    &Settings::DictSiteName, &Settings::SearchDictName, &Settings::PortalTranslatorName,
    &Settings::WebTranslatorName};

// Tab (9) and the line breaks (10 and 13) count, a space (32) does not. Empty text holds none.
bool HoldsControl(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
}

} // namespace

// The folder must end with a separator, because "lang/" is joined straight to it. The result keeps
// the table's order; it is empty when no file is found, and CheckPreferences then reports
// NoLanguage whatever LangId holds.
QList<LanguageChoice> AvailableLanguages(const QString& programFolder) {
    static const char* const table[][2] = {
        {"en", "English"}, {"fr", "Français"}, {"de", "Deutsch"}, {"es", "Español"},
        {"ru", "Русский"}, {"ar", "العربية"},  {"ja", "日本語"},  {"ko", "한국어"},
    };
    QList<LanguageChoice> languages;
    for (const auto& row : table) {
        const QString code = QLatin1String(row[0]);
        if (QFileInfo::exists(programFolder + QStringLiteral("lang/") + LanguageFileName(code) +
                              QStringLiteral(".lng")))
            languages.append({code, QString::fromUtf8(row[1])});
    }
    return languages;
}

// StartWithDesktop keeps its default, false, so it has to be filled in before the result is
// compared with another PreferenceValues by ==.
PreferenceValues ReadPreferences(const ProgramContext& context) {
    PreferenceValues values;
    // CheckPreferences compares codes exactly, so a stored "EN" has to become "en" to match.
    values.LangId = ReadSettingText(context, Settings::LangId).toLower();
    for (int i = 0; i < WebSourceCount; ++i) {
        values.Sources[i].Address = ReadSettingText(context, *AddressSettings[i]);
        values.Sources[i].Name = ReadSettingText(context, *NameSettings[i]);
    }
    values.Engine = ReadSettingText(context, Settings::TranslateEngine).toLower();
    values.TranslateUrl = ReadSettingText(context, Settings::TranslateUrl);
    values.ApiKey = ReadSettingText(context, Settings::TranslateApiKey);
    values.VoiceId = ReadSettingText(context, Settings::SpeechVoice);
    values.SpeakRate = ReadSettingInt(context, Settings::PlaySpeakSpeed);
    values.CheckUpdatesAtStart = ReadSettingFlag(context, Settings::CheckUpdatesAtStart);
    values.ToneScheme = ReadSettingInt(context, Settings::ToneColours);
    return values;
}

QList<PreferenceProblem> CheckPreferences(const PreferenceValues& values,
                                          const QList<LanguageChoice>& languages) {
    QList<PreferenceProblem> problems;
    if (std::none_of(languages.cbegin(), languages.cend(),
                     [&](const LanguageChoice& l) { return l.Code == values.LangId; }))
        problems.append({PreferenceField::Language, 0, QStringLiteral("NoLanguage")});
    // Control characters are looked for in the text as typed, before any trimming. A blank address
    // passes, as a source may go without one; any other must survive NormalizeWebAddress.
    const auto checkAddress = [&](const QString& address, PreferenceField field, int index) {
        QString problem;
        if (HoldsControl(address) ||
            (!Trimmed(address).isEmpty() && NormalizeWebAddress(address, &problem).isEmpty()))
            problems.append({field, index, QStringLiteral("BadAddress")});
    };
    for (int i = 0; i < WebSourceCount; ++i) {
        checkAddress(values.Sources[i].Address, PreferenceField::SourceAddress, i);
        if (HoldsControl(values.Sources[i].Name))
            problems.append({PreferenceField::SourceName, i, QStringLiteral("BadText")});
    }
    // Only this engine makes a blank address a problem. The else leaves the field with one reason
    // at most.
    if (values.Engine == QLatin1String("libretranslate") && Trimmed(values.TranslateUrl).isEmpty())
        problems.append({PreferenceField::TranslateUrl, 0, QStringLiteral("NeedAddress")});
    else
        checkAddress(values.TranslateUrl, PreferenceField::TranslateUrl, 0);
    if (HoldsControl(values.ApiKey))
        problems.append({PreferenceField::ApiKey, 0, QStringLiteral("BadText")});
    // Both ends are allowed: 10 passes, 11 is reported.
    if (values.SpeakRate < -10 || values.SpeakRate > 10)
        problems.append({PreferenceField::SpeakRate, 0, QStringLiteral("BadRate")});
    return problems;
}

// Expects values that passed CheckPreferences: an address NormalizeWebAddress refuses would come
// out empty here, without a word. StartWithDesktop is not among the settings returned.
SettingValues PreferenceSettings(const PreferenceValues& values) {
    const auto address = [](const QString& text) {
        QString problem;
        return NormalizeWebAddress(text, &problem);
    };
    SettingValues settings = {{&Settings::LangId, values.LangId}};
    for (int i = 0; i < WebSourceCount; ++i) {
        settings.append({AddressSettings[i], address(values.Sources[i].Address)});
        settings.append({NameSettings[i], Trimmed(values.Sources[i].Name)});
    }
    settings.append({&Settings::TranslateEngine, values.Engine});
    settings.append({&Settings::TranslateUrl, address(values.TranslateUrl)});
    settings.append({&Settings::TranslateApiKey, Trimmed(values.ApiKey)});
    settings.append({&Settings::SpeechVoice, values.VoiceId});
    settings.append({&Settings::PlaySpeakSpeed, values.SpeakRate});
    settings.append({&Settings::CheckUpdatesAtStart, values.CheckUpdatesAtStart});
    settings.append({&Settings::ToneColours, values.ToneScheme});
    return settings;
}

// Takes the address as an argument, so one that is not stored yet can be tried. Calls fetch once,
// or not at all when the address is blank or refused.
SourceProbe ProbeLookupSource(int index, const QString& address, const WebFetch& fetch) {
    SourceProbe probe;
    const QString base = NormalizeWebAddress(address, &probe.Error);
    if (base.isEmpty()) {
        // A refused address has left its reason in Error; this covers an empty result that came
        // without one.
        if (probe.Error.isEmpty())
            probe.Error = QStringLiteral("no address");
        return probe;
    }
    // The word a learner would look up first: what the lookup sends is what is tried.
    const QString word = QStringLiteral("好");
    WebRequest request;
    // The cases follow the order of AddressSettings. The default serves index 3 and also any other
    // number, so the request is filled in on every path.
    switch (index) {
    case 0:
        request = DictSiteRequest(base, word);
        break;
    case 1:
        request = SearchDictRequest(base, word);
        break;
    case 2:
        request = PortalTranslatorRequest(base, word);
        break;
    default:
        request = WebTranslatorRequest(base, word, QStringLiteral("zh-CN"), QStringLiteral("en"),
                                       ClientSettings::LookupSource);
        break;
    }
    const WebResponse response = fetch(request);
    probe.Ok = response.Ok;
    probe.Status = response.Status;
    probe.Bytes = response.Body.size();
    probe.Error = response.Error;
    return probe;
}
