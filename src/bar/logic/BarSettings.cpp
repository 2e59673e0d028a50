// SPDX-License-Identifier: GPL-3.0-or-later
// BarSettings: reading the play's start values and collecting Exit's keys.
#include "BarSettings.h"

#include "BarVoice.h"

// Fills a PlayStart from the stored settings at start, and at Exit gathers the play's current
// values into a list of keys, which it returns without writing it. The two halves share
// replayCount_: ReadStart sets it and ExitValues hands it back, so ReadStart must have run first,
// or a count of 0 goes out.
PlayStart BarSettings::ReadStart() {
    PlayStart start;
    start.DbName = ReadSettingText(context_, Settings::DbName);
    start.PlayIndex = ReadSettingInt(context_, Settings::DBIndex);
    start.Mode = static_cast<DisplayMode>(ReadSettingInt(context_, Settings::PlayMode));
    start.Delay = ReadSettingFlag(context_, Settings::DelayShow);
    start.Exchange = ReadSettingFlag(context_, Settings::Exchange);
    start.Traditional = ReadSettingFlag(context_, Settings::Big5Show);
    replayCount_ = ReadSettingInt(context_, Settings::ReplayCount);
    start.Opacity = ReadSettingInt(context_, Settings::Transparent);
    start.SpeakRate = ReadSettingInt(context_, Settings::PlaySpeakSpeed);
    start.VoiceId = ReadSettingText(context_, Settings::SpeechVoice);
    start.Interval = ReadSettingInt(context_, Settings::PlaySpeed);
    start.Desktop = {ReadSettingInt(context_, Settings::XPos),
                     ReadSettingInt(context_, Settings::YPos),
                     ReadSettingInt(context_, Settings::FontColor)};
    return start;
}

// The voice id and the desktop position and colour, which ReadStart also reads, are not in this
// list, so their changes are not collected here.
SettingValues BarSettings::ExitValues(const BarPlay& play, int skinIndex) const {
    const BarOptions& options = play.Options();
    SettingValues values = {
        {&Settings::DbName, play.DbName()},
        {&Settings::DBIndex, play.PlayIndex()},
        {&Settings::PlayMode, static_cast<int>(options.Display)},
        {&Settings::DelayShow, options.Delay},
        {&Settings::Exchange, options.Exchange},
        {&Settings::Big5Show, options.Traditional},
        {&Settings::PlaySpeed, play.PlayInterval()},
        {&Settings::ReplayCount, replayCount_},
        {&Settings::Transparent, play.Opacity()},
    };
    // Without a voice the stored rate stays as it was.
    if (play.Voice())
        values.append({&Settings::PlaySpeakSpeed, play.Voice()->Rate()});
    // Appended after the optional rate to keep the order: eleven entries with a voice, ten without
    // one.
    values.append({&Settings::SkinIndex, skinIndex});
    return values;
}
