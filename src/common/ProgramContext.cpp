// SPDX-License-Identifier: GPL-3.0-or-later
// ProgramContext: file locations and the readers and writers of the three INI files.
#include "ProgramContext.h"

#include "LangKeys.h"
#include "Settings.h"
#include "TextTools.h"

ProgramContext::ProgramContext(const QString& programFolder) : programFolder_(programFolder) {
    if (!programFolder_.endsWith(QLatin1Char('/')))
        programFolder_ += QLatin1Char('/');
    dataFolder_ = programFolder_ + QStringLiteral("data");
    shippedDataFolder_ = dataFolder_;
}

ProgramContext::ProgramContext(const FolderLayout& layout) : ProgramContext(layout.ProgramFolder) {
    dataFolder_ = layout.DataFolder;
    shippedDataFolder_ = layout.ShippedDataFolder;
    perUserData_ = layout.PerUserData;
}

// An unknown code still gives a path, because LanguageFileName falls back to English: "xx" leads
// to lang/English.lng.
QString ProgramContext::LanguagePath(const QString& code) const {
    return programFolder_ + QStringLiteral("lang/") + LanguageFileName(code) +
           QStringLiteral(".lng");
}

QString ProgramContext::LangText(const QString& section, const QString& key) const {
    RecordLangKeyAskedFor(section, key);
    return language_.ReadString(section, key);
}

QString ProgramContext::VersionReadString(const QString& section, const QString& key) const {
    return version_.ReadString(section, key);
}

// Read anew at each call, so nothing here has to be refreshed after the setting changes.
QString ProgramContext::VocabularyKey() const {
    return ReadSettingText(*this, Settings::CipherKey);
}
