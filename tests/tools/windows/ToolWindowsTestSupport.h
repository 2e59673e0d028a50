// A stand-in for the bar as the editor and the search see it.
#pragma once

#include "BarHosts.h"
#include "ProgramFolder.h"

class FakeBar : public EditorHost, public SearchHost {
public:
    explicit FakeBar(const TestProgramFolder& folder)
        : store(folder.DataFolder(), TestProgramFolder::Key(),
                folder.File(QStringLiteral("dict/cedict_ts.u8"))) {}
    Voice* SharedVoice() override { return nullptr; }
    void PausePlay() override { ++pauses; }
    void ResumePlay() override { ++resumes; }
    QString VocabularyInPlay() const override { return inPlay; }
    LoadResult ReloadVocabulary(const QString& name) override {
        reloaded.append(name);
        return {};
    }
    bool RecentTicked() const override { return recent; }
    VocabularyStore& Store() override { return store; }

    VocabularyStore store;
    QString inPlay;
    bool recent = false;
    int pauses = 0, resumes = 0;
    QStringList reloaded;
};
