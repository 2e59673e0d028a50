// SPDX-License-Identifier: GPL-3.0-or-later
// EspeakSpeech: the speech engine, an espeak-ng synthesis worker feeding the PCM player.
#include "EspeakSpeech.h"

#include "EspeakSynthesiser.h"
#include "PcmPlayer.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include <algorithm>
#include <deque>
#include <thread>

namespace {

// Texts queued by the caller are synthesised one at a time on a worker thread, which appends
// volume-scaled PCM to the queue PcmPlayer plays from. The queue's mutex guards the texts, flags
// and PCM shared by both sides, and its condition variable wakes the worker. Voice, rate and
// volume stay with the caller and are copied into each text. The first SpeakAsync starts the
// worker; StopWorker must join it before the queue and player are destroyed.
constexpr int DefaultRate = 0;
constexpr int DefaultVolume = 100;
// Audio synthesised ahead of the output. Bounds the memory a long text takes and lets Pause
// hold the rest of the text as text.
constexpr int AheadMs = 1000;

// Settings as they stood when the text was queued; a later SetRate or SetVolume leaves it
// unchanged.
struct Utterance {
    QString text;
    QString voiceId;
    int rate = DefaultRate;
    int volume = DefaultVolume;
};

// The texts waiting for the worker share the PCM queue's mutex.
struct SpeechQueue final : PcmQueue {
    std::deque<Utterance> texts;
    bool synthesising = false;
    bool stop = false;

    // Takes no lock, so the caller must hold the mutex. The flag covers the last text, which has
    // left the deque but is still producing PCM.
    bool MoreComing() const override { return !texts.empty() || synthesising; }
};

// Only blanks, by any definition (the ideographic space included): nothing to say.
bool NothingToSay(const QString& text) {
    // Also true for an empty text, since all_of over nothing is true.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

} // namespace

class EspeakSpeech::Impl {
public:
    Impl() : output(queue) {}
    ~Impl() { StopWorker(); }

    // Drops every queued text and returns when the worker has ended.
    void StopWorker();
    void RunWorker();
    bool HandOver(const qint16* samples, int count, int volume, qsizetype aheadBytes);

    // Declared before the player, which refers to it, and so destroyed after it.
    SpeechQueue queue;
    PcmPlayer output;
    std::thread worker;
    QString voiceId;
    int rate = DefaultRate;
    int volume = DefaultVolume;
};

void EspeakSpeech::Impl::StopWorker() {
    {
        std::lock_guard lock(queue.mutex);
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        queue.stop = true;
        queue.texts.clear();
    }
    queue.wake.notify_all();
    // Joined without the lock, which the worker needs in order to finish.
    if (worker.joinable())
        worker.join();
    std::lock_guard lock(queue.mutex);
    // Cleared only after the join; the next SpeakAsync can then start a new worker.
    queue.stop = false;
    queue.synthesising = false;
    queue.pcm.clear();
}

void EspeakSpeech::Impl::RunWorker() {
    EspeakSynthesiser& library = EspeakSynthesiser::Instance();
    // One second of 16-bit mono: at 22050 Hz, 22050 * 2 * 1000 / 1000 = 44100 bytes.
    const qsizetype aheadBytes =
        qsizetype(library.SampleRate()) * qsizetype(sizeof(qint16)) * AheadMs / 1000;
    {
        std::lock_guard lock(queue.mutex);
        queue.sampleRate = library.SampleRate();
    }
    for (;;) {
        Utterance next;
        {
            std::unique_lock lock(queue.mutex);
            if (!library.Available()) {
                // Texts that can never be spoken are dropped, or IsSpeaking would stay true.
                queue.texts.clear();
                return;
            }
            queue.wake.wait(lock, [this] { return queue.stop || !queue.texts.empty(); });
            if (queue.stop)
                return;
            next = std::move(queue.texts.front());
            queue.texts.pop_front();
            // Set under the same lock as the pop, so IsSpeaking never sees a gap between the two.
            queue.synthesising = true;
        }
        library.Synthesise(next.text, next.voiceId, next.rate,
                           [&](const qint16* samples, int count) {
                               return HandOver(samples, count, next.volume, aheadBytes);
                           });
        std::lock_guard lock(queue.mutex);
        queue.synthesising = false;
    }
}

bool EspeakSpeech::Impl::HandOver(const qint16* samples, int count, int volume,
                                  qsizetype aheadBytes) {
    QByteArray piece(reinterpret_cast<const char*>(samples),
                     qsizetype(count) * qsizetype(sizeof(qint16)));
    ScaleVolume(piece, volume);
    std::unique_lock lock(queue.mutex);
    // The limit is tested before appending, so the queue can pass it by one piece: with 44000 of
    // 44100 bytes waiting, a 4410-byte piece still goes in whole.
    queue.wake.wait(lock, [&] { return queue.stop || queue.pcm.size() < aheadBytes; });
    // False makes the espeak-ng callback return 1, which ends the synthesis of this text.
    if (queue.stop)
        return false;
    const bool wasEmpty = queue.pcm.isEmpty();
    queue.pcm.append(piece);
    lock.unlock();
    // Only the step from empty to filled is announced, and through the event loop, because the
    // player belongs to the thread that created it.
    if (wasEmpty) {
        PcmPlayer* target = &output;
        QMetaObject::invokeMethod(
            target, [target] { target->PcmArrived(); }, Qt::QueuedConnection);
    }
    return true;
}

EspeakSpeech::EspeakSpeech() : impl_(std::make_unique<Impl>()) {}

EspeakSpeech::~EspeakSpeech() = default;

QList<VoiceInfo> EspeakSpeech::Voices() {
    return EspeakSynthesiser::Instance().Voices();
}

void EspeakSpeech::SetVoice(const QString& id) {
    impl_->voiceId = id;
}

void EspeakSpeech::SpeakAsync(const QString& text) {
    if (NothingToSay(text) || EspeakSynthesiser::KnownMissing())
        return;
    {
        std::lock_guard lock(impl_->queue.mutex);
        impl_->queue.texts.push_back({text, impl_->voiceId, impl_->rate, impl_->volume});
    }
    impl_->queue.wake.notify_one();
    // The worker starts espeak-ng, so that the first text does not wait for it either.
    if (!impl_->worker.joinable())
        impl_->worker = std::thread([impl = impl_.get()] { impl->RunWorker(); });
}

void EspeakSpeech::Pause() {
    // Only the output is held; the worker goes on until the PCM limit stops it.
    impl_->output.Pause();
}

void EspeakSpeech::Resume() {
    impl_->output.Resume();
}

void EspeakSpeech::SetRate(int rate) {
    impl_->rate = std::clamp(rate, -10, 10);
}

int EspeakSpeech::Rate() const {
    return impl_->rate;
}

void EspeakSpeech::SetVolume(int volume) {
    impl_->volume = std::clamp(volume, 0, 100);
}

int EspeakSpeech::Volume() const {
    return impl_->volume;
}

void EspeakSpeech::Disconnect() {
    // The worker ends first, so no new PCM is queued once the player has stopped. The chosen voice
    // is kept.
    impl_->StopWorker();
    impl_->output.Stop();
    impl_->rate = DefaultRate;
    impl_->volume = DefaultVolume;
}

bool EspeakSpeech::IsSpeaking() const {
    std::lock_guard lock(impl_->queue.mutex);
    return !impl_->queue.texts.empty() || impl_->queue.synthesising || !impl_->queue.pcm.isEmpty();
}

qint64 EspeakSpeech::OutputBytes() const {
    std::lock_guard lock(impl_->queue.mutex);
    return impl_->queue.outputBytes;
}

std::unique_ptr<SpeechEngine> CreateSpeechEngine() {
    return std::make_unique<EspeakSpeech>();
}

bool EspeakSpeech::HasAudioOutput() const {
    return !QMediaDevices::audioOutputs().isEmpty();
}
