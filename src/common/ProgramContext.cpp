// ProgramContext: file locations and the readers and writers of the three INI files.
#include "ProgramContext.h"

#include "QvlFunc.h"
#include "Settings.h"

ProgramContext::ProgramContext(const QString& programFolder) : programFolder_(programFolder) {
    if (!programFolder_.endsWith(QLatin1Char('/')))
        programFolder_ += QLatin1Char('/');
}

QString ProgramContext::LanguagePath(const QString& code) const {
    return programFolder_ + QStringLiteral("lang/") + LanguageFileName(code) +
           QStringLiteral(".lng");
}

QString ProgramContext::LangText(const QString& section, const QString& key) const {
    return language_.ReadString(section, key);
}

QString ProgramContext::VersionReadString(const QString& section, const QString& key) const {
    return version_.ReadString(section, key);
}

QString ProgramContext::VocabularyKey() const {
    return ReadSettingText(*this, Settings::CipherKey);
}
