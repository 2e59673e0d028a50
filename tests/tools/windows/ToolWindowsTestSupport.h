// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the bar as the editor and the search see it.
#pragma once

#include "BarHosts.h"
#include "ProgramFolder.h"

// A voice that records what it was asked to say: "entry:<word>", "of:<vocabulary>:<word>",
// "recording:<path>:<word>", "text:<text>".
class RecordingVoice final : public Voice {
public:
    void SpeakEntry(const QString& word, const QString&) override {
        Said << QStringLiteral("entry:") + word;
    }
    void SpeakEntryOf(const QString& vocabulary, const QString& word, const QString&) override {
        Said << QStringLiteral("of:") + vocabulary + u':' + word;
    }
    void SpeakRecording(const QString& path, const QString& word, const QString&) override {
        Said << QStringLiteral("recording:") + path + u':' + word;
    }
    void SpeakText(const QString& text) override { Said << QStringLiteral("text:") + text; }
    void RestartVoice() override {}
    QStringList Said;
};

class FakeBar : public EditorHost, public SearchHost {
public:
    explicit FakeBar(const TestProgramFolder& folder)
        : store(folder.DataFolder(), TestProgramFolder::Key(),
                folder.File(QStringLiteral("dict/cedict_ts.u8"))) {}
    Voice* SharedVoice() override { return voice; }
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
    Voice* voice = nullptr; // none: the windows have nothing to speak with
    QString inPlay;
    bool recent = false;
    int pauses = 0, resumes = 0;
    QStringList reloaded;
};
