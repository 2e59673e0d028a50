// SPDX-License-Identifier: GPL-3.0-or-later
// PcmPlayer: plays 16-bit mono PCM that another thread produces, through a QAudioSink.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QIODevice>
#include <QObject>
#include <QTimer>

#include <condition_variable>
#include <memory>
#include <mutex>

class QAudioSink;

// The PCM between a producer thread and the player, under one mutex. The producer appends to
// pcm, sets sampleRate and tells the player through PcmArrived; Take notifies wake when it made
// room.
struct PcmQueue {
    virtual ~PcmQueue() = default;

    std::mutex mutex;
    std::condition_variable wake;
    QByteArray pcm; // produced, not yet taken by the output
    int sampleRate = 0;
    qint64 outputBytes = 0; // taken by the output, or dropped for want of one

    // Moves up to maxSize bytes to data, or drops them when data is null.
    qint64 Take(char* data, qint64 maxSize);
    // Whether the producer will add more; asked with mutex held.
    virtual bool MoreComing() const { return false; }
};

// Plays on the thread that owns it, which must run a Qt event loop. Without a working audio
// device it drops the PCM instead, so that the producer moves on as if it had been heard. An
// idle player keeps no audio stream open, so that the sound card can sleep.
class PcmPlayer final : public QObject {
public:
    explicit PcmPlayer(PcmQueue& queue);
    ~PcmPlayer() override;

    // The producer's news that pcm is no longer empty (queue it to this object's thread).
    void PcmArrived();
    void Pause();
    void Resume();
    // Cuts off what the sound server still holds.
    void Stop() { CloseSink(false); }

private:
    class Source;

    bool OpenSink();
    void CloseSink(bool deleteNow);
    void DropPcm();
    void OnSinkStateChanged();
    void CloseIfIdle();

    PcmQueue& queue_;
    std::unique_ptr<Source> source_;
    std::unique_ptr<QAudioSink> sink_;
    QTimer idleClose_;
    QElapsedTimer sinceDeviceFailed_;
    bool paused_ = false;
};
