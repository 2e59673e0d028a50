// SPDX-License-Identifier: GPL-3.0-or-later
// PreferencesHost: what the Preferences window needs of the bar: its voices and the speech it uses.
#pragma once

#include "Speech.h"

#include <QList>
#include <QString>
#include <QStringList>

// Progress kept in step through a sync folder, as the Preferences window shows it.
struct SyncView {
    enum class State { Off, Ok, Unreachable, Failed };
    QString Folder;   // "" while off
    QString DeviceId; // "" until sync is first used
    State Now = State::Off;
    qint64 LastSyncMs = 0; // 0 before the first read of the folder
    int Skipped = 0;       // lines of other devices' files that could not be read
    int Pending = 0;       // answers waiting for the folder
    QStringList LeftAlone; // files of a newer format, or no device files
    QString Detail;
};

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
    // The sync folder and where it stands; taking another folder ("" for off) stores it and
    // starts at once. Throws IniWriteError when config.ini cannot be written.
    virtual SyncView ProgressSync() const = 0;
    virtual void ApplySyncFolder(const QString& folder) = 0;
    // Takes the tone colours ([Opt] ToneColours) for every window at once.
    virtual void ApplyToneScheme(int /*scheme*/) {}
};
