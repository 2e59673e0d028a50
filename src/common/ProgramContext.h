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

    void OpenConfigFile() { config_.Open(ConfigPath()); }
    void CloseConfigFile() { config_.Close(); }
    QString ConfigReadString(const QString& section, const QString& key) const;
    int ConfigReadInt(const QString& section, const QString& key) const;
    // defaultValue when the key is missing or unreadable (a stored -1 stays -1).
    int ConfigReadInt(const QString& section, const QString& key, int defaultValue) const;
    bool ConfigReadBool(const QString& section, const QString& key, bool defaultValue) const;
    void ConfigWriteString(const QString& section, const QString& key, const QString& value);
    void ConfigWriteInt(const QString& section, const QString& key, int value);
    void ConfigWriteBool(const QString& section, const QString& key, bool value);
    void ConfigFlush() { config_.Flush(); }
    // For IniFile::Batch: several keys written to config.ini as one file.
    IniFile& ConfigFile() { return config_; }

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
    QString programFolder_;
    IniFile config_;
    IniFile language_;
    IniFile version_;
};
