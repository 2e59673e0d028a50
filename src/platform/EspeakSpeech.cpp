// EspeakSpeech: espeak-ng synthesis on a worker thread and the QAudioSink that plays it.
#include "EspeakSpeech.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <QtGlobal>

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

namespace {

constexpr int DefaultRate = 0;
constexpr int DefaultVolume = 100;
// Length of the pieces espeak-ng hands over; a dropped text stops within one piece.
constexpr int PieceMs = 100;
// Audio synthesised ahead of the output. Bounds the memory a long text takes and lets Pause
// hold the rest of the text as text.
constexpr int AheadMs = 1000;
// Asked of the sound server; short, so that playback starts without waiting for more audio.
constexpr int SinkBufferMs = 250;
// An idle program keeps no audio stream open, so that the sound card can sleep.
constexpr int IdleCloseMs = 3000;
// After an audio device failed, it is not tried again for a while: each try may print warnings.
constexpr qint64 RetryDeviceMs = 10000;

qsizetype BytesFor(int sampleRate, int milliseconds) {
    return qsizetype(sampleRate) * qsizetype(sizeof(qint16)) * milliseconds / 1000;
}

void ScaleVolume(QByteArray& pcm, int volume) {
    if (volume >= 100)
        return;
    auto* samples = reinterpret_cast<qint16*>(pcm.data());
    const qsizetype count = pcm.size() / qsizetype(sizeof(qint16));
    for (qsizetype i = 0; i < count; ++i)
        samples[i] = static_cast<qint16>(samples[i] * volume / 100);
}

// espeak-ng is one synthesiser per process with global settings, so texts are synthesised one at
// a time, each with its voice and rate set just before.
class EspeakLibrary {
public:
    using PcmTaker = std::function<bool(const qint16* samples, int count)>;

    // The first call starts espeak-ng.
    static EspeakLibrary& Instance() {
        static EspeakLibrary library;
        return library;
    }
    // True once a start has failed; never starts espeak-ng itself.
    static bool KnownMissing() { return missing_.load(); }

    bool Available() const { return sampleRate_ > 0; }
    int SampleRate() const { return sampleRate_; }
    const QList<VoiceInfo>& Voices() const { return voices_; }

    // Hands the PCM over piece by piece; take answering false abandons the rest of the text.
    void Synthesise(const QString& text, const QString& voiceId, int rate, const PcmTaker& take);

private:
    EspeakLibrary();
    static int OnPiece(short* samples, int count, espeak_EVENT* events);

    std::mutex mutex_;
    int sampleRate_ = 0;
    QList<VoiceInfo> voices_;
    QByteArray loadedVoice_;
    static inline const PcmTaker* taker_ = nullptr; // set while mutex_ is held
    static inline std::atomic<bool> missing_{false};
};

EspeakLibrary::EspeakLibrary() {
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    // The espeak_ng_ calls report missing data; the older espeak_Initialize ends the process.
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    if (status == ENS_OK)
        status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, PieceMs, nullptr);
    if (status != ENS_OK) {
        char message[512] = {};
        espeak_ng_GetStatusCodeMessage(status, message, sizeof message);
        espeak_ng_ClearErrorContext(&context);
        qWarning("Speech is off: espeak-ng did not start (%s)", message);
        missing_ = true;
        return;
    }
    espeak_SetSynthCallback(&EspeakLibrary::OnPiece);
    for (const espeak_VOICE** voice = espeak_ListVoices(nullptr); voice && *voice; ++voice) {
        // (priority byte, language) pairs, the voice's own language first.
        const char* languages = (*voice)->languages;
        const QString language =
            languages && languages[0] ? QString::fromUtf8(languages + 1) : QString();
        voices_.append(
            {QString::fromUtf8((*voice)->identifier), QString::fromUtf8((*voice)->name), language});
    }
    sampleRate_ = espeak_ng_GetSampleRate();
}

void EspeakLibrary::Synthesise(const QString& text, const QString& voiceId, int rate,
                               const PcmTaker& take) {
    if (!Available())
        return;
    const QByteArray utf8 = text.toUtf8();
    const QByteArray voice =
        voiceId.isEmpty() ? QByteArrayLiteral(ESPEAKNG_DEFAULT_VOICE) : voiceId.toUtf8();
    std::lock_guard lock(mutex_);
    if (voice != loadedVoice_) {
        // An unknown voice speaks with the default one rather than with whichever came last.
        if (espeak_ng_SetVoiceByName(voice.constData()) != ENS_OK)
            espeak_ng_SetVoiceByName(ESPEAKNG_DEFAULT_VOICE);
        loadedVoice_ = voice;
    }
    espeak_ng_SetParameter(espeakRATE, EspeakWordsPerMinute(rate), 0);
    taker_ = &take;
    // The pause at the end keeps queued texts apart, as separate utterances.
    espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                         espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
    taker_ = nullptr;
}

int EspeakLibrary::OnPiece(short* samples, int count, espeak_EVENT*) {
    // No samples marks the end of the text; a count of 0 is only an empty piece.
    if (!samples || count <= 0 || !taker_)
        return 0;
    return (*taker_)(samples, count) ? 0 : 1;
}

struct Utterance {
    QString text;
    QString voiceId;
    int rate = DefaultRate;
    int volume = DefaultVolume;
};

// What the user-interface thread and the synthesis worker share, under one mutex.
struct SpeechQueue {
    std::mutex mutex;
    std::condition_variable wake; // the worker waits here for text, room in pcm, or stop
    std::deque<Utterance> texts;
    QByteArray pcm; // synthesised, not yet taken by the output
    bool synthesising = false;
    bool stop = false;
    qint64 outputBytes = 0;

    // Moves up to maxSize bytes of PCM to data, or drops them when data is null.
    qint64 Take(char* data, qint64 maxSize) {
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
};

// What the sink pulls from.
class PcmSource final : public QIODevice {
public:
    explicit PcmSource(SpeechQueue& queue) : queue_(queue) {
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
    SpeechQueue& queue_;
};

// Plays the synthesised PCM on the thread that owns it. Without a working audio device it drops
// the PCM instead, so that the queue moves on as if it had been heard.
class SpeechOutput final : public QObject {
public:
    explicit SpeechOutput(SpeechQueue& queue);
    ~SpeechOutput() override;

    // The worker's news that pcm is no longer empty.
    void PcmArrived();
    void Pause();
    void Resume();
    // Cuts off what the sound server still holds.
    void Stop() { CloseSink(false); }

private:
    bool OpenSink();
    void CloseSink(bool deleteNow);
    void DropPcm() { queue_.Take(nullptr, std::numeric_limits<qint64>::max()); }
    void OnSinkStateChanged();
    void CloseIfIdle();

    SpeechQueue& queue_;
    PcmSource source_;
    std::unique_ptr<QAudioSink> sink_;
    QTimer idleClose_;
    QElapsedTimer sinceDeviceFailed_;
    bool paused_ = false;
};

SpeechOutput::SpeechOutput(SpeechQueue& queue) : queue_(queue), source_(queue) {
    idleClose_.setSingleShot(true);
    idleClose_.setInterval(IdleCloseMs);
    connect(&idleClose_, &QTimer::timeout, this, &SpeechOutput::CloseIfIdle);
}

SpeechOutput::~SpeechOutput() {
    // The sink's destructor may run the event loop; nothing queued for this object may run then.
    QCoreApplication::removePostedEvents(this);
    CloseSink(true);
}

void SpeechOutput::PcmArrived() {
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
    emit source_.readyRead();
}

void SpeechOutput::Pause() {
    paused_ = true;
    if (sink_)
        sink_->suspend();
}

void SpeechOutput::Resume() {
    if (!paused_)
        return;
    paused_ = false;
    if (sink_ && sink_->state() == QAudio::SuspendedState)
        sink_->resume();
    PcmArrived();
}

bool SpeechOutput::OpenSink() {
    if (sinceDeviceFailed_.isValid() && sinceDeviceFailed_.elapsed() < RetryDeviceMs)
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isNull()) {
        const int sampleRate = EspeakLibrary::Instance().SampleRate();
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        sink_ = std::make_unique<QAudioSink>(device, format);
        sink_->setBufferSize(BytesFor(sampleRate, SinkBufferMs));
        // Queued: a sink reports a failed start from inside start().
        connect(sink_.get(), &QAudioSink::stateChanged, this, &SpeechOutput::OnSinkStateChanged,
                Qt::QueuedConnection);
        sink_->start(&source_);
        if (sink_->state() != QAudio::StoppedState) {
            sinceDeviceFailed_.invalidate();
            return true;
        }
        CloseSink(false);
    }
    sinceDeviceFailed_.start();
    return false;
}

void SpeechOutput::CloseSink(bool deleteNow) {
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

void SpeechOutput::OnSinkStateChanged() {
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

void SpeechOutput::CloseIfIdle() {
    if (!sink_ || sink_->state() != QAudio::IdleState)
        return;
    {
        std::lock_guard lock(queue_.mutex);
        if (!queue_.pcm.isEmpty() || !queue_.texts.empty() || queue_.synthesising)
            return;
    }
    CloseSink(false);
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

    SpeechQueue queue;
    SpeechOutput output;
    std::thread worker;
    QString voiceId;
    int rate = DefaultRate;
    int volume = DefaultVolume;
};

void EspeakSpeech::Impl::StopWorker() {
    {
        std::lock_guard lock(queue.mutex);
        queue.stop = true;
        queue.texts.clear();
    }
    queue.wake.notify_all();
    if (worker.joinable())
        worker.join();
    std::lock_guard lock(queue.mutex);
    queue.stop = false;
    queue.synthesising = false;
    queue.pcm.clear();
}

void EspeakSpeech::Impl::RunWorker() {
    EspeakLibrary& library = EspeakLibrary::Instance();
    const qsizetype aheadBytes = BytesFor(library.SampleRate(), AheadMs);
    for (;;) {
        Utterance next;
        {
            std::unique_lock lock(queue.mutex);
            if (!library.Available()) {
                queue.texts.clear();
                return;
            }
            queue.wake.wait(lock, [this] { return queue.stop || !queue.texts.empty(); });
            if (queue.stop)
                return;
            next = std::move(queue.texts.front());
            queue.texts.pop_front();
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
    queue.wake.wait(lock, [&] { return queue.stop || queue.pcm.size() < aheadBytes; });
    if (queue.stop)
        return false;
    const bool wasEmpty = queue.pcm.isEmpty();
    queue.pcm.append(piece);
    lock.unlock();
    if (wasEmpty) {
        SpeechOutput* target = &output;
        QMetaObject::invokeMethod(
            target, [target] { target->PcmArrived(); }, Qt::QueuedConnection);
    }
    return true;
}

EspeakSpeech::EspeakSpeech() : impl_(std::make_unique<Impl>()) {}

EspeakSpeech::~EspeakSpeech() = default;

QList<VoiceInfo> EspeakSpeech::Voices() {
    return EspeakLibrary::Instance().Voices();
}

void EspeakSpeech::SetVoice(const QString& id) {
    impl_->voiceId = id;
}

void EspeakSpeech::SpeakAsync(const QString& text) {
    if (text.trimmed().isEmpty() || EspeakLibrary::KnownMissing())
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

int EspeakWordsPerMinute(int rate) {
    const double wordsPerMinute =
        espeakRATE_NORMAL * std::pow(3.0, std::clamp(rate, -10, 10) / 10.0);
    return std::clamp(static_cast<int>(std::lround(wordsPerMinute)), espeakRATE_MINIMUM,
                      espeakRATE_MAXIMUM);
}

QByteArray RenderSpeechPcm(const QString& text, const QString& voiceId, int rate, int volume,
                           int* sampleRate) {
    EspeakLibrary& library = EspeakLibrary::Instance();
    if (sampleRate)
        *sampleRate = library.SampleRate();
    QByteArray pcm;
    library.Synthesise(text, voiceId, rate, [&](const qint16* samples, int count) {
        pcm.append(reinterpret_cast<const char*>(samples),
                   qsizetype(count) * qsizetype(sizeof(qint16)));
        return true;
    });
    ScaleVolume(pcm, std::clamp(volume, 0, 100));
    return pcm;
}

std::unique_ptr<SpeechEngine> CreateSpeechEngine() {
    return std::make_unique<EspeakSpeech>();
}
