// Settings: reading keys with the table's defaults, and writing a set of them.
#include "Settings.h"

#include "ProgramContext.h"

const QList<const Setting*>& AllSettings() {
    using namespace Settings;
    static const QList<const Setting*> all = {
        &LangId,
        &Version,
        &Url,
        &UpdLink,
        &UpdKey,
        &CheckUpdatesAtStart,
        &SkinIndex,
        &XPos,
        &YPos,
        &FontColor,
        &PlaySpeed,
        &ReplayCount,
        &PlaySpeakSpeed,
        &Transparent,
        &DbName,
        &DBIndex,
        &PlayMode,
        &DelayShow,
        &Exchange,
        &Big5Show,
        &BookMark,
        &CipherKey,
        &DictSite,
        &DictSiteName,
        &SearchDict,
        &SearchDictName,
        &PortalTranslator,
        &PortalTranslatorName,
        &WebTranslator,
        &WebTranslatorName,
        &TranslateEngine,
        &TranslateUrl,
        &TranslateApiKey,
        &SpeechVoice,
    };
    return all;
}

QString ReadSettingText(const ProgramContext& context, const Setting& setting) {
    return context.ConfigReadString(setting.SectionName(), setting.KeyName());
}

int ReadSettingInt(const ProgramContext& context, const Setting& setting) {
    const int value =
        context.ConfigReadInt(setting.SectionName(), setting.KeyName(), setting.DefaultInt);
    if (value < setting.Min || value > setting.Max)
        return setting.DefaultInt;
    return value < setting.Floor ? setting.Floor : value;
}

bool ReadSettingFlag(const ProgramContext& context, const Setting& setting) {
    return context.ConfigReadBool(setting.SectionName(), setting.KeyName(), setting.DefaultFlag);
}

void WriteSettings(ProgramContext& context, const SettingValues& values) {
    // One write of the whole file: a kill or a failure leaves either every old key or every new
    // one, never a mix.
    IniFile::Batch batch(context.ConfigFile());
    for (const SettingValue& value : values) {
        const QString section = value.Key->SectionName();
        const QString key = value.Key->KeyName();
        switch (value.Key->Kind) {
        case Setting::Type::Text:
            context.ConfigWriteString(section, key, value.Value.toString());
            break;
        case Setting::Type::Integer:
            context.ConfigWriteInt(section, key, value.Value.toInt());
            break;
        case Setting::Type::Flag:
            context.ConfigWriteBool(section, key, value.Value.toBool());
            break;
        }
    }
    batch.Commit();
    context.ConfigFlush();
}
