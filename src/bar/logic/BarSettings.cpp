// BarSettings: reading and writing the [Init] and [Opt] keys of the bar.
#include "BarSettings.h"

#include "ProgramContext.h"

namespace {
const QString Init = QStringLiteral("Init");
const QString Opt = QStringLiteral("Opt");
} // namespace

BarSettings BarSettings::Read(const ProgramContext& context) {
    BarSettings s;
    s.DbName = context.ConfigReadString(Init, QStringLiteral("DBName"));
    s.PlayIndex = context.ConfigReadInt(Init, QStringLiteral("DBIndex"));
    s.PlayMode = context.ConfigReadInt(Init, QStringLiteral("PlayMode"));
    // Anything but the two hidden modes starts on the bar: a missing key must not start the
    // program hidden in a mode whose menu item is not even checked.
    if (s.PlayMode != 1 && s.PlayMode != 2)
        s.PlayMode = 0;
    s.DelayShow = context.ConfigReadBool(Init, QStringLiteral("DelayShow"), false);
    s.Exchange = context.ConfigReadBool(Init, QStringLiteral("Exchange"), false);
    s.Big5Show = context.ConfigReadBool(Init, QStringLiteral("Big5Show"), false);
    s.PlaySpeed = context.ConfigReadInt(Opt, QStringLiteral("PlaySpeed"));
    if (s.PlaySpeed <= 0)
        s.PlaySpeed = DefaultPlaySpeed;
    s.ReplayCount = context.ConfigReadInt(Opt, QStringLiteral("ReplayCount"));
    s.PlaySpeakSpeed = context.ConfigReadInt(Opt, QStringLiteral("PlaySpeakSpeed"));
    s.Transparent = context.ConfigReadInt(Opt, QStringLiteral("Transparent"));
    // Opacity is a byte: a missing key (-1) or a stray value must not make the bar vanish.
    if (s.Transparent < 0 || s.Transparent > 255)
        s.Transparent = 255;
    return s;
}

void BarSettings::Write(ProgramContext& context, bool hasVoice) const {
    context.ConfigWriteString(Init, QStringLiteral("DbName"), DbName);
    context.ConfigWriteInt(Init, QStringLiteral("DBIndex"), PlayIndex);
    context.ConfigWriteInt(Init, QStringLiteral("PlayMode"), PlayMode);
    context.ConfigWriteBool(Init, QStringLiteral("DelayShow"), DelayShow);
    context.ConfigWriteBool(Init, QStringLiteral("Exchange"), Exchange);
    context.ConfigWriteBool(Init, QStringLiteral("Big5Show"), Big5Show);
    context.ConfigWriteInt(Opt, QStringLiteral("PlaySpeed"), PlaySpeed);
    context.ConfigWriteInt(Opt, QStringLiteral("ReplayCount"), ReplayCount);
    context.ConfigWriteInt(Opt, QStringLiteral("Transparent"), Transparent);
    if (hasVoice)
        context.ConfigWriteInt(Opt, QStringLiteral("PlaySpeakSpeed"), PlaySpeakSpeed);
    context.ConfigWriteInt(Opt, QStringLiteral("SkinIndex"), context.SkinIndex);
}
