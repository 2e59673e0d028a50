// ToolsWindowHost: the bar as the tool windows see it, recording play and answering from a
// program folder's vocabulary store and dictionary.
#pragma once

#include "BarHosts.h"
#include "DictDB.h"
#include "ProgramContext.h"
#include "SpVoice.h"

#include <QStringList>

#include <memory>

class RecordingHost : public LookupHost {
public:
    RecordingHost(SpeechEngine& engine, const ProgramContext& context)
        : voice(TSpVoice::Create(engine)),
          store(context.DataFolder(), context.VocabularyKey(), context.DictionaryPath()) {}
    TSpVoice* BarVoice() override { return voice.get(); }
    void PausePlay() override { calls << QStringLiteral("Pause"); }
    void ResumePlay() override { calls << QStringLiteral("Resume"); }
    TDictDB& Store() override { return store; }
    bool ShowsTraditional() const override { return traditional; }

    std::unique_ptr<TSpVoice> voice;
    bool traditional = false;
    TDictDB store;
    QStringList calls;
};
