// SPDX-License-Identifier: GPL-3.0-or-later
// SearchRunner: runs the vocabulary search on a worker thread and hands its hits to the window
// in batches, so that the window and the bar stay responsive while a large collection is read.
#pragma once

#include "VocabularyStore.h"

#include <QMutex>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

// What a search compares: the word (containing or equal to the text), or the pinyin and the
// explanation (the text as whole syllables, with or without tones, or as whole words).
enum class SearchMode { Partial, Complete, PinyinOrMeaning };

// The mode a search runs in: the default (partial) mode searches the pinyin and the meanings
// for a query of Latin letters (with or without tone marks or digits), and the words for a query
// that holds Chinese characters; the other modes are taken as chosen.
SearchMode EffectiveSearchMode(const QString& text, SearchMode chosen);
// Whether a word search for this text can find nothing but would in the pinyin or meanings: a
// query without Chinese characters that holds a Latin letter.
bool IsLatinQuery(const QString& text);

class SearchRunner : public QObject {
    Q_OBJECT
public:
    // store: its folder and vocabulary list are searched, through a store of the worker's own
    // (key: the vocabulary cipher key), so the bar's store stays free for the bar.
    SearchRunner(VocabularyStore& store, QString key, QObject* parent = nullptr);
    // Stops a running search and waits for its thread.
    ~SearchRunner() override;

    // Stops a running search first (its last hits and its end are not reported), then starts
    // this one.
    void Start(const QString& text, SearchMode mode);
    void Start(const QString& text, bool exact) {
        Start(text, exact ? SearchMode::Complete : SearchMode::Partial);
    }
    // Returns at once; the search ends after its current line and Finished follows.
    void Stop();
    bool Running() const { return timer_.isActive(); }

    // How often the window's thread collects the hits found meanwhile, in milliseconds.
    static constexpr int BatchMs = 25;

signals:
    // Hits found since the last batch, and the number of hits so far.
    void Hits(const EntryTable& batch, int total);
    // stopped: Stop ended it; error: the failure's own text, empty when there was none.
    void Finished(bool stopped, const QString& error);

private:
    // What the worker shares with the window's thread.
    struct Shared {
        QMutex Lock;
        EntryTable Pending;
        int Total = 0;
        bool Done = false;
        QString Error;
        std::atomic<bool> Stop{false};
    };
    void Collect();
    void StopAndWait();

    VocabularyStore& store_;
    QString key_;
    QTimer timer_;
    std::unique_ptr<QThread> thread_;
    std::shared_ptr<VocabularyStore> worker_;
    std::shared_ptr<Shared> shared_;
};
