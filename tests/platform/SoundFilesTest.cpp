// SPDX-License-Identifier: GPL-3.0-or-later
// SoundFilesTest: the recordings a vocabulary may bring (wav, mp3, ogg, made here with sox) are
// decoded by Qt Multimedia on this system, and the player tells once why a file cannot be played.
#include "SoundFiles.h"
#include "WaitFor.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Error stays empty unless the decoder reports one. A decode that runs out of time reports none
// either, so callers must also check Frames.
struct Decoded {
    qint64 Frames = 0;
    double Peak = 0;
    QString Error;
};

// Turns the decoder's signals into a plain return value: buffers are read as they are announced,
// and either an error or the end of the file sets done, which ends the wait.
Decoded Decode(const QString& path) {
    Decoded out;
    QAudioDecoder decoder;
    bool done = false;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, [&] {
        const QAudioBuffer buffer = decoder.read();
        const QAudioFormat format = buffer.format();
        for (qsizetype i = 0; i < buffer.frameCount(); ++i) {
            // Samples of one frame lie side by side, so stepping by bytesPerFrame reads the first
            // channel of each frame. That is the whole sound for the mono files made below.
            const char* frame = buffer.constData<char>() + i * format.bytesPerFrame();
            out.Peak = std::max(out.Peak, std::abs(double(format.normalizedSampleValue(frame))));
        }
        out.Frames += buffer.frameCount();
    });
    // An error ends the wait as well, so a file that fails does not use up the ten seconds.
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error),
                     [&](QAudioDecoder::Error) {
                         out.Error = decoder.errorString();
                         done = true;
                     });
    QObject::connect(&decoder, &QAudioDecoder::finished, [&] { done = true; });
    decoder.setSource(QUrl::fromLocalFile(path));
    decoder.start();
    WaitFor([&] { return done; }, 10000);
    return out;
}
} // namespace

TEST(SoundFiles, WavMp3AndOggAreDecodedHere) {
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    if (sox.isEmpty())
        GTEST_SKIP() << "sox (scripts/setup-deps) makes the sound files";
    QTemporaryDir dir;
    const std::unique_ptr<SoundFilePlayer> player = CreateSoundFilePlayer();
    for (const char* kind : {"wav", "mp3", "ogg"}) {
        SCOPED_TRACE(kind);
        const QString path = dir.filePath(QStringLiteral("tone.") + QLatin1String(kind));
        // sox takes no input (-n) and makes a 440 Hz sine of 0.5 s at 22050 Hz in one channel,
        // which is 11025 frames. It picks the format from the file's ending.
        ASSERT_EQ(QProcess::execute(sox, {QStringLiteral("-n"), QStringLiteral("-r"),
                                          QStringLiteral("22050"), QStringLiteral("-c"),
                                          QStringLiteral("1"), path, QStringLiteral("synth"),
                                          QStringLiteral("0.5"), QStringLiteral("sine"),
                                          QStringLiteral("440")}),
                  0);
        const Decoded decoded = Decode(path);
        EXPECT_TRUE(decoded.Error.isEmpty()) << qPrintable(decoded.Error);
        // Half a second, give or take the encoders' padding, and a tone rather than silence.
        EXPECT_GT(decoded.Frames, 22050 * 4 / 10);
        // The two bounds are 8820 and 17640 frames around the expected 11025. They count frames at
        // 22050 Hz, so output resampled to 44100 Hz would give about 22050 and fail.
        EXPECT_LT(decoded.Frames, 22050 * 8 / 10);
        EXPECT_GT(decoded.Peak, 0.5);
        // The player takes it too (and drops the sound where there is no sound device).
        QStringList errors;
        player->Play(path, [&](const QString& error) { errors << error; });
        // The condition never holds, so this waits the full 700 ms: longer than the tone, with
        // time for a late error to arrive.
        WaitFor([] { return false; }, 700);
        EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QLatin1Char(' ')));
    }
}

TEST(SoundFiles, AFileThatCannotBePlayedIsToldOnce) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.mp3"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    const std::unique_ptr<SoundFilePlayer> player = CreateSoundFilePlayer();
    // One player gets both kinds of failure in turn, a file that exists but holds no sound and a
    // path with no file, so the first failure must not silence the second.
    for (const QString& path : {bad, dir.filePath(QStringLiteral("missing.mp3"))}) {
        QStringList errors;
        player->Play(path, [&](const QString& error) { errors << error; });
        EXPECT_TRUE(WaitFor([&] { return !errors.isEmpty(); }, 10000)) << qPrintable(path);
        // Goes on waiting after the first report, or a second one could come too late to be
        // counted.
        WaitFor([] { return false; }, 300);
        EXPECT_EQ(errors.size(), 1) << qPrintable(path);
    }
    // A stopped play reports nothing afterwards.
    QStringList late;
    player->Play(bad, [&](const QString& error) { late << error; });
    // Stop follows Play with no wait between them, so a report that needs the event loop is still
    // to come and has to be dropped.
    player->Stop();
    WaitFor([] { return false; }, 500);
    EXPECT_TRUE(late.isEmpty());
}
