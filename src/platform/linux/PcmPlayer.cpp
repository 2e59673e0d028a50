// SPDX-License-Identifier: GPL-3.0-or-later
// PcmPlayer: a pull-mode QAudioSink fed from the queue, closed when idle, dropping without device.
#include "PcmPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Asked of the sound server; short, so that playback starts without waiting for more audio.
constexpr int SinkBufferMs = 250;
// An idle program keeps no audio stream open, so that the sound card can sleep.
constexpr int IdleCloseMs = 3000;
// After an audio device failed, it is not tried again for a while: each try may print warnings.
constexpr qint64 RetryDeviceMs = 10000;

} // namespace

qint64 PcmQueue::Take(char* data, qint64 maxSize) {
    std::lock_guard lock(mutex);
    const qint64 size = std::min<qint64>(maxSize, pcm.size());
    if (size <= 0)
        return 0;
    if (data)
        std::memcpy(data, pcm.constData(), size_t(size));
    pcm.remove(0, size);
    outputBytes += size;
    wake.notify_one();
    return size;
}

// What the sink pulls from.
class PcmPlayer::Source final : public QIODevice {
public:
    explicit Source(PcmQueue& queue) : queue_(queue) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        std::lock_guard lock(queue_.mutex);
        return queue_.pcm.size() + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override { return queue_.Take(data, maxSize); }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    PcmQueue& queue_;
};

PcmPlayer::PcmPlayer(PcmQueue& queue) : queue_(queue), source_(std::make_unique<Source>(queue)) {
    idleClose_.setSingleShot(true);
    idleClose_.setInterval(IdleCloseMs);
    connect(&idleClose_, &QTimer::timeout, this, &PcmPlayer::CloseIfIdle);
}

PcmPlayer::~PcmPlayer() {
    // The sink's destructor may run the event loop; nothing queued for this object may run then.
    QCoreApplication::removePostedEvents(this);
    CloseSink(true);
}

void PcmPlayer::DropPcm() {
    queue_.Take(nullptr, std::numeric_limits<qint64>::max());
}

void PcmPlayer::PcmArrived() {
    if (paused_)
        return;
    {
        std::lock_guard lock(queue_.mutex);
        if (queue_.pcm.isEmpty())
            return;
    }
    if (!sink_ && !OpenSink()) {
        DropPcm();
        return;
    }
    idleClose_.stop();
    // A sink that ran dry stopped pulling; this starts it again.
    emit source_->readyRead();
}

void PcmPlayer::Pause() {
    paused_ = true;
    if (sink_)
        sink_->suspend();
}

void PcmPlayer::Resume() {
    if (!paused_)
        return;
    paused_ = false;
    if (sink_ && sink_->state() == QAudio::SuspendedState)
        sink_->resume();
    PcmArrived();
}

bool PcmPlayer::OpenSink() {
    if (sinceDeviceFailed_.isValid() && sinceDeviceFailed_.elapsed() < RetryDeviceMs)
        return false;
    int sampleRate = 0;
    {
        std::lock_guard lock(queue_.mutex);
        sampleRate = queue_.sampleRate;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isNull() && sampleRate > 0) {
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        sink_ = std::make_unique<QAudioSink>(device, format);
        sink_->setBufferSize(qsizetype(sampleRate) * qsizetype(sizeof(qint16)) * SinkBufferMs /
                             1000);
        // Queued: a sink reports a failed start from inside start().
        connect(sink_.get(), &QAudioSink::stateChanged, this, &PcmPlayer::OnSinkStateChanged,
                Qt::QueuedConnection);
        sink_->start(source_.get());
        if (sink_->state() != QAudio::StoppedState) {
            sinceDeviceFailed_.invalidate();
            return true;
        }
        CloseSink(false);
    }
    sinceDeviceFailed_.start();
    return false;
}

void PcmPlayer::CloseSink(bool deleteNow) {
    idleClose_.stop();
    if (!sink_)
        return;
    QAudioSink* sink = sink_.release();
    disconnect(sink, nullptr, this, nullptr);
    sink->stop();
    // Deleted later where possible: its destructor runs the event loop, which must not happen
    // inside the handlers of this object.
    if (deleteNow)
        delete sink;
    else
        sink->deleteLater();
}

void PcmPlayer::OnSinkStateChanged() {
    if (!sink_)
        return;
    switch (sink_->state()) {
    case QAudio::StoppedState:
        // Only failures stop a sink that is still ours: the device or the sound server went away.
        CloseSink(false);
        sinceDeviceFailed_.start();
        DropPcm();
        break;
    case QAudio::IdleState:
        idleClose_.start();
        break;
    default:
        idleClose_.stop();
        break;
    }
}

void PcmPlayer::CloseIfIdle() {
    if (!sink_ || sink_->state() != QAudio::IdleState)
        return;
    {
        std::lock_guard lock(queue_.mutex);
        if (!queue_.pcm.isEmpty() || queue_.MoreComing())
            return;
    }
    CloseSink(false);
}
