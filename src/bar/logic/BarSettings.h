// BarSettings: the bar's settings as read at its creation and written back by Exit.
#pragma once

#include <QString>

class ProgramContext;

struct BarSettings {
    // The play interval when config.ini has none it can read: a timer without an interval
    // would never step.
    static constexpr int DefaultPlaySpeed = 3000;

    QString DbName;
    int PlayIndex = 0;
    int PlayMode = 0; // 0 bar, 1 Desktop display, 2 Secret display
    bool DelayShow = false;
    bool Exchange = false;
    bool Big5Show = false;
    int PlaySpeed = DefaultPlaySpeed;
    int ReplayCount = 0;
    int PlaySpeakSpeed = 0;
    int Transparent = 255;

    static BarSettings Read(const ProgramContext& context);
    // Every key Exit stores, in Exit's order; [Opt] PlaySpeakSpeed only when there is a voice.
    // Throws IniWriteError at the first write that fails.
    void Write(ProgramContext& context, bool hasVoice) const;
};
