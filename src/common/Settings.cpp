// SPDX-License-Identifier: GPL-3.0-or-later
// Settings: reading keys with the table's defaults, and writing a set of them. The raw INI of
// config.ini is reached from here only.
#include "Settings.h"

#include "ProgramContext.h"

#include <QMutex>
#include <QMutexLocker>

#include <utility>

// The one friend of ProgramContext that reaches the open config.ini.
class ConfigAccess {
public:
    static IniFile& File(ProgramContext& context) { return context.config_; }
    static const IniFile& File(const ProgramContext& context) { return context.config_; }
};

namespace {

QString KeyPath(const Setting& setting) {
    return setting.SectionName() + u'/' + setting.KeyName();
}

// A worker thread may read a setting too; the record stays whole.
QMutex unknownMutex;
QStringList unknownKeys; // guarded by unknownMutex

// The table's entry of that section and name.
const Setting* Find(const Setting& setting) {
    for (const Setting* known : AllSettings()) {
        if (known == &setting || (qstricmp(known->Section, setting.Section) == 0 &&
                                  qstricmp(known->Name, setting.Name) == 0))
            return known;
    }
    return nullptr;
}

void Record(const QString& what) {
    const QMutexLocker lock(&unknownMutex);
    if (!unknownKeys.contains(what))
        unknownKeys.append(what);
}

// The door: false, and the key recorded, when the table does not hold it. A key read as another
// type than the table gives it is recorded too, and read as asked.
bool Admit(const Setting& setting, Setting::Type readAs) {
    const Setting* known = Find(setting);
    if (!known) {
        Record(KeyPath(setting));
        return false;
    }
    if (known->Kind != readAs)
        Record(KeyPath(setting) + QStringLiteral(" (read as another type)"));
    return true;
}

} // namespace

const QList<const Setting*>& AllSettings() {
#define LINGTIDE_LIST_SETTING(type, name, ...) &Settings::name,
    static const QList<const Setting*> all = {LINGTIDE_SETTINGS(LINGTIDE_LIST_SETTING)};
#undef LINGTIDE_LIST_SETTING
    return all;
}

bool IsKnownSetting(const Setting& setting) {
    return Find(setting) != nullptr;
}

QStringList TakeUnknownSettingKeys() {
    const QMutexLocker lock(&unknownMutex);
    return std::exchange(unknownKeys, QStringList());
}

void ReadProgramSettings(ProgramContext& context) {
    using namespace Settings;
    context.OpenConfigFile();
    context.LangId = ReadSettingText(context, LangId).toLower();
    context.AppVersion = ReadSettingText(context, Version);
    context.SkinIndex = ReadSettingInt(context, SkinIndex);
}

QString ReadSettingText(const ProgramContext& context, const TextSetting& setting) {
    const QString fallback =
        setting.DefaultText ? QString::fromUtf8(setting.DefaultText) : QString();
    if (!Admit(setting, Setting::Type::Text))
        return fallback;
    const QString value =
        ConfigAccess::File(context).ReadString(setting.SectionName(), setting.KeyName());
    return value.isEmpty() ? fallback : value;
}

int ReadSettingInt(const ProgramContext& context, const IntSetting& setting) {
    if (!Admit(setting, Setting::Type::Integer))
        return setting.DefaultInt;
    const int value = ConfigAccess::File(context).ReadInt(setting.SectionName(), setting.KeyName(),
                                                          setting.DefaultInt);
    if (value < setting.Min || value > setting.Max)
        return setting.DefaultInt;
    return value < setting.Floor ? setting.Floor : value;
}

bool ReadSettingFlag(const ProgramContext& context, const FlagSetting& setting) {
    if (!Admit(setting, Setting::Type::Flag))
        return setting.DefaultFlag;
    return ConfigAccess::File(context).ReadBool(setting.SectionName(), setting.KeyName(),
                                                setting.DefaultFlag);
}

void WriteSettings(ProgramContext& context, const SettingValues& values) {
    // One write of the whole file: a kill or a failure leaves either every old key or every new
    // one, never a mix.
    IniFile& file = ConfigAccess::File(context);
    IniFile::Batch batch(file);
    for (const SettingValue& value : values) {
        if (!Admit(*value.Key, value.Key->Kind))
            continue;
        const QString section = value.Key->SectionName();
        const QString key = value.Key->KeyName();
        switch (value.Key->Kind) {
        case Setting::Type::Text:
            file.WriteString(section, key, value.Value.toString());
            break;
        case Setting::Type::Integer:
            file.WriteInt(section, key, value.Value.toInt());
            break;
        case Setting::Type::Flag:
            file.WriteBool(section, key, value.Value.toBool());
            break;
        }
    }
    batch.Commit();
    file.Flush();
}

void WriteSetting(ProgramContext& context, const Setting& setting, const QVariant& value) {
    WriteSettings(context, {{&setting, value}});
}
