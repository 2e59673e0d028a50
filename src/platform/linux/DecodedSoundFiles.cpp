// SPDX-License-Identifier: GPL-3.0-or-later
// DecodedSoundFiles: sound files decoded by QAudioDecoder into 16-bit mono PCM and played by
// the same PcmPlayer the speech uses, so that a machine without a sound device drops the sound
// instead of failing.
#include "PcmPlayer.h"
#include "SoundFiles.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace {
// A recording of a word lasts seconds; this is ten minutes of 48 kHz sound.
constexpr qint64 MaxPcmBytes = qint64(48000) * 2 * 600;

// One sample of a frame as a value from -1 to 1, the channels mixed.
float MixedSample(const QAudioBuffer& buffer, qsizetype frame) {
    const QAudioFormat format = buffer.format();
    const int channels = std::max(1, format.channelCount());
    const char* data = buffer.constData<char>() + frame * format.bytesPerFrame();
    float sum = 0;
    for (int c = 0; c < channels; ++c)
        sum += format.normalizedSampleValue(data + c * format.bytesPerSample());
    return sum / float(channels);
}

class DecodedSoundFiles final : public SoundFilePlayer {
public:
    DecodedSoundFiles() : player_(queue_) {}
    ~DecodedSoundFiles() override { Stop(); }

    void Play(const QString& path, std::function<void(const QString&)> failed) override {
        Stop();
        failed_ = std::move(failed);
        if (!QFileInfo(path).isFile()) {
            Fail(path + QStringLiteral(": the file is missing"));
            return;
        }
        decoder_ = std::make_unique<QAudioDecoder>();
        QObject::connect(decoder_.get(), &QAudioDecoder::bufferReady, decoder_.get(),
                         [this] { TakeBuffer(); });
        QObject::connect(decoder_.get(), qOverload<QAudioDecoder::Error>(&QAudioDecoder::error),
                         decoder_.get(), [this](QAudioDecoder::Error) {
                             Fail(QFileInfo(decoder_->source().toLocalFile()).fileName() +
                                  QStringLiteral(": ") + decoder_->errorString());
                         });
        // The GStreamer decoder opens absolute paths only.
        decoder_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        decoder_->start();
    }

    void Stop() override {
        failed_ = nullptr;
        if (decoder_) {
            decoder_->disconnect();
            decoder_->stop();
            // Stop may come from inside one of the decoder's own signals.
            decoder_.release()->deleteLater();
        }
        {
            std::lock_guard lock(queue_.mutex);
            queue_.pcm.clear();
        }
        player_.Stop();
    }
    void Pause() override { player_.Pause(); }
    void Resume() override { player_.Resume(); }
    void SetVolume(int volume) override { volume_ = std::clamp(volume, 0, 100); }

private:
    void TakeBuffer() {
        const QAudioBuffer buffer = decoder_->read();
        if (!buffer.isValid() || buffer.format().bytesPerFrame() <= 0)
            return;
        QByteArray pcm(buffer.frameCount() * qsizetype(sizeof(qint16)), Qt::Uninitialized);
        auto* out = reinterpret_cast<qint16*>(pcm.data());
        const float gain = float(volume_) / 100.0f;
        for (qsizetype i = 0; i < buffer.frameCount(); ++i)
            out[i] = qint16(std::clamp(MixedSample(buffer, i) * gain, -1.0f, 1.0f) * 32767.0f);
        {
            std::lock_guard lock(queue_.mutex);
            if (queue_.outputBytes + queue_.pcm.size() + pcm.size() > MaxPcmBytes)
                return;
            queue_.sampleRate = buffer.format().sampleRate();
            queue_.pcm.append(pcm);
        }
        player_.PcmArrived();
    }

    void Fail(const QString& error) {
        // Called once: the decoder may report more than one error for one file.
        if (auto failed = std::exchange(failed_, nullptr))
            failed(error);
    }

    PcmQueue queue_;
    PcmPlayer player_;
    std::unique_ptr<QAudioDecoder> decoder_;
    std::function<void(const QString&)> failed_;
    int volume_ = 100;
};
} // namespace

std::unique_ptr<SoundFilePlayer> CreateSoundFilePlayer() {
    return std::make_unique<DecodedSoundFiles>();
}
