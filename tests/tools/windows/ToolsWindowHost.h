// SPDX-License-Identifier: GPL-3.0-or-later
// ToolsWindowHost: the bar as the tool windows see it, recording play and answering from a
// program folder's vocabulary store and dictionary.
#pragma once

#include "BarHosts.h"
#include "BarVoice.h"
#include "ProgramContext.h"
#include "VocabularyStore.h"

#include <QStringList>

#include <memory>

class RecordingHost : public LookupHost {
public:
    RecordingHost(SpeechEngine& engine, const ProgramContext& context)
        : voice(BarVoice::Create(engine)),
          store(context.DataFolder(), context.VocabularyKey(), context.DictionaryPath()) {}
    Voice* SharedVoice() override { return voice.get(); }
    void PausePlay() override { calls << QStringLiteral("Pause"); }
    void ResumePlay() override { calls << QStringLiteral("Resume"); }
    VocabularyStore& Store() override { return store; }
    bool ShowsTraditional() const override { return traditional; }

    std::unique_ptr<BarVoice> voice;
    bool traditional = false;
    VocabularyStore store;
    QStringList calls;
};
