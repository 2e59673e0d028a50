// SPDX-License-Identifier: GPL-3.0-or-later
// EspeakSynthesiser: starting espeak-ng, listing its voices and synthesising in pieces.
#include "EspeakSynthesiser.h"

#include <QStringList>
#include <QtGlobal>

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Length of the pieces espeak-ng hands over; a dropped text stops within one piece.
constexpr int PieceMs = 100;

// Set while the synthesiser's mutex is held: espeak-ng's callback has no user pointer in
// synchronous mode.
const EspeakSynthesiser::PcmTaker* taker = nullptr;
std::atomic<bool> missing{false};

int OnPiece(short* samples, int count, espeak_EVENT*) {
    // No samples marks the end of the text; a count of 0 is only an empty piece.
    if (!samples || count <= 0 || !taker)
        return 0;
    return (*taker)(samples, count) ? 0 : 1;
}

} // namespace

int EspeakWordsPerMinute(int rate) {
    const double wordsPerMinute =
        espeakRATE_NORMAL * std::pow(3.0, std::clamp(rate, -10, 10) / 10.0);
    return std::clamp(static_cast<int>(std::lround(wordsPerMinute)), espeakRATE_MINIMUM,
                      espeakRATE_MAXIMUM);
}

void ScaleVolume(QByteArray& pcm, int volume) {
    if (volume >= 100)
        return;
    auto* samples = reinterpret_cast<qint16*>(pcm.data());
    const qsizetype count = pcm.size() / qsizetype(sizeof(qint16));
    for (qsizetype i = 0; i < count; ++i)
        samples[i] = static_cast<qint16>(samples[i] * volume / 100);
}

EspeakSynthesiser& EspeakSynthesiser::Instance() {
    static EspeakSynthesiser synthesiser;
    return synthesiser;
}

bool EspeakSynthesiser::KnownMissing() {
    return missing.load();
}

EspeakSynthesiser::EspeakSynthesiser() {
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
        missing = true;
        return;
    }
    espeak_SetSynthCallback(&OnPiece);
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

void EspeakSynthesiser::Synthesise(const QString& text, const QString& voiceId, int rate,
                                   const PcmTaker& take) {
    if (!Available())
        return;
    const QByteArray utf8 = text.toUtf8();
    std::lock_guard lock(mutex_);
    LoadVoice(voiceId);
    espeak_ng_SetParameter(espeakRATE, EspeakWordsPerMinute(rate), 0);
    taker = &take;
    // The pause at the end keeps queued texts apart, as separate utterances.
    espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                         espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
    taker = nullptr;
}

void EspeakSynthesiser::LoadVoice(const QString& voiceId) {
    const QByteArray voice =
        voiceId.isEmpty() ? QByteArrayLiteral(ESPEAKNG_DEFAULT_VOICE) : voiceId.toUtf8();
    if (voice == loadedVoice_)
        return;
    // An unknown voice speaks with the default one rather than with whichever came last.
    if (espeak_ng_SetVoiceByName(voice.constData()) != ENS_OK)
        espeak_ng_SetVoiceByName(ESPEAKNG_DEFAULT_VOICE);
    loadedVoice_ = voice;
}

QString EspeakSynthesiser::Phonemes(const QString& text, const QString& voiceId) {
    if (!Available())
        return {};
    const QByteArray utf8 = text.toUtf8();
    std::lock_guard lock(mutex_);
    LoadVoice(voiceId);
    QStringList clauses;
    const void* rest = utf8.constData();
    while (rest) {
        if (const char* phonemes = espeak_TextToPhonemes(&rest, espeakCHARS_UTF8, 0))
            clauses.append(QString::fromUtf8(phonemes));
    }
    return clauses.join(QLatin1Char(' '));
}

QByteArray RenderSpeechPcm(const QString& text, const QString& voiceId, int rate, int volume,
                           int* sampleRate) {
    EspeakSynthesiser& synthesiser = EspeakSynthesiser::Instance();
    if (sampleRate)
        *sampleRate = synthesiser.SampleRate();
    QByteArray pcm;
    synthesiser.Synthesise(text, voiceId, rate, [&](const qint16* samples, int count) {
        pcm.append(reinterpret_cast<const char*>(samples),
                   qsizetype(count) * qsizetype(sizeof(qint16)));
        return true;
    });
    ScaleVolume(pcm, std::clamp(volume, 0, 100));
    return pcm;
}
