// SPDX-License-Identifier: GPL-3.0-or-later
// ProgramContext: the program-wide values and the open settings and language files.
#pragma once

#include "FolderLayout.h"
#include "IniFile.h"

#include <QString>

class ProgramContext {
public:
    // folder: a portable program folder, where data/, lang/ and dict/ lie.
    explicit ProgramContext(const QString& programFolder);
    // An installed copy, or any layout: the shipped files and the user's apart.
    explicit ProgramContext(const FolderLayout& layout);

    QString ProgramFolder() const { return programFolder_; }
    // Where the user's files are kept: config.ini, bookmarks, challenges, own vocabularies.
    QString DataFolder() const { return dataFolder_; }
    // Where the shipped vocabularies lie; the same as DataFolder in a portable folder.
    QString ShippedDataFolder() const { return shippedDataFolder_; }
    // The user's files live apart from the program, which the package manager updates.
    bool PerUserData() const { return perUserData_; }
    QString ConfigPath() const { return DataFolder() + QStringLiteral("/config.ini"); }
    QString VersionPath() const { return DataFolder() + QStringLiteral("/version.ini"); }
    QString LanguagePath(const QString& code) const;
    QString DictionaryPath() const { return programFolder_ + QStringLiteral("dict/cedict_ts.u8"); }

    // config.ini is read and written through the settings table (Settings.h) only.
    void OpenConfigFile() { config_.Open(ConfigPath()); }
    void CloseConfigFile() { config_.Close(); }

    void OpenLanguageFile(const QString& code) { language_.Open(LanguagePath(code)); }
    void CloseLanguageFile() { language_.Close(); }
    QString LangText(const QString& section, const QString& key) const;

    void OpenVersionFile() { version_.Open(VersionPath()); }
    void CloseVersionFile() { version_.Close(); }
    QString VersionReadString(const QString& section, const QString& key) const;

    // The key the vocabulary files are enciphered with, kept in config.ini [Vocab] CipherKey.
    QString VocabularyKey() const;

    // Program-wide values, filled by the entry at start-up.
    QString LangId;
    int SkinIndex = 0;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    QString AppName;
    QString AppVersion;
    QString InfoCaption;
    QString WarnCaption;
    QString RunMsg;

private:
    friend class ConfigAccess; // Settings.cpp
    QString programFolder_;
    QString dataFolder_;
    QString shippedDataFolder_;
    bool perUserData_ = false;
    IniFile config_;
    IniFile language_;
    IniFile version_;
};
