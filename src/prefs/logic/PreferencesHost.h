// PreferencesHost: what the Preferences window needs of the bar: its voices and the speech it uses.
#pragma once

#include "Speech.h"

#include <QList>
#include <QString>

class PreferencesHost {
public:
    virtual ~PreferencesHost() = default;
    // Every voice of the speech engine.
    virtual QList<VoiceInfo> SpeechVoices() const = 0;
    // The voice in use now ("" when the program chose it) and its rate, -10 to 10.
    virtual QString ChosenVoiceId() const = 0;
    virtual int SpeechRate() const = 0;
    // Takes the voice ("" for the program's own choice) and the rate at once.
    virtual void ApplySpeech(const QString& voiceId, int rate) = 0;
    // Takes the tone colours ([Opt] ToneColours) for every window at once.
    virtual void ApplyToneScheme(int /*scheme*/) {}
};
