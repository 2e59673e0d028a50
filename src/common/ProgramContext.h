// ProgramContext: the program-wide values and the open settings and language files.
#pragma once

#include "IniFile.h"

#include <QString>

class ProgramContext {
public:
    // folder: the program folder, where data/, lang/ and dict/ lie.
    explicit ProgramContext(const QString& programFolder);

    QString ProgramFolder() const { return programFolder_; }
    QString DataFolder() const { return programFolder_ + QStringLiteral("data"); }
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
    int XPos = 0;
    int YPos = 0;
    int FontColor = 0;
    QString AppName;
    QString AppVersion;
    QString InfoCaption;
    QString WarnCaption;
    QString RunMsg;

private:
    friend class ConfigAccess; // Settings.cpp
    QString programFolder_;
    IniFile config_;
    IniFile language_;
    IniFile version_;
};
