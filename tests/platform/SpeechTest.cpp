// SPDX-License-Identifier: GPL-3.0-or-later
// Speech tests: the choice of the Chinese voice, and the espeak-ng engine on real synthesis.
#include "Speech.h"
#include "EspeakSpeech.h"
#include "EspeakSynthesiser.h"
#include "SpeechText.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

VoiceInfo Voice(const char* id, const char* description, const char* language) {
    return {QString::fromUtf8(id), QString::fromUtf8(description), QString::fromUtf8(language)};
}

TEST(ChooseChineseVoice, TakesTheNamedVoiceElseMandarinElseNone) {
    const VoiceInfo english = Voice("gmw/en", "English (Great Britain)", "en");
    const VoiceInfo mandarin = Voice("sit/cmn", "Chinese (Mandarin, latin as English)", "cmn");
    const VoiceInfo cantonese = Voice("sit/yue", "Chinese (Cantonese)", "yue");
    // An empty chosenId stands for no voice at all.
    const struct {
        const char* what;
        QList<VoiceInfo> voices;
        const char* chosenId;
    } cases[] = {
        {"named voice beats Mandarin sorted before it",
         {english, mandarin, Voice("ms", "Microsoft Simplified Chinese", "")},
         "ms"},
        {"name in other case", {mandarin, Voice("ms", "MICROSOFT simplified chinese", "")}, "ms"},
        {"only the whole name counts",
         {Voice("ms", "Microsoft Simplified Chinese Extra", "en"), mandarin},
         "sit/cmn"},
        {"Mandarin by language", {english, cantonese, mandarin}, "sit/cmn"},
        {"the pinyin voice beats the one that reads characters",
         {mandarin,
          Voice("sit/cmn-Latn-pinyin", "Chinese (Mandarin, latin as Pinyin)", "cmn-latn-pinyin")},
         "sit/cmn-Latn-pinyin"},
        {"older voice sets call Mandarin zh", {english, Voice("zh", "Mandarin", "zh")}, "zh"},
        {"no Chinese voice", {english, cantonese}, ""},
        {"no voices", {}, ""},
    };
    for (const auto& c : cases) {
        const std::optional<VoiceInfo> chosen = ChooseChineseVoice(c.voices);
        // No choice is turned into an empty string so that it compares equal to the table's "".
        EXPECT_EQ(chosen ? chosen->Id.toStdString() : std::string(), c.chosenId) << c.what;
    }
}

TEST(EspeakWordsPerMinute, TriplesPerTenStepsInsideEspeakRange) {
    // The speed is 175 * 3^(rate / 10), held between 80 and 450. Rate 5 gives 175 * 1.732 = 303
    // and rate -5 gives 175 / 1.732 = 101. Rate 10 would give 525 and is cut to 450; rate -10
    // would give 58 and is raised to 80. Rates beyond ten steps stay at the same limits.
    const struct {
        int rate;
        int wordsPerMinute;
    } cases[] = {{-50, 80}, {-10, 80}, {-5, 101}, {0, 175},
                 {3, 243},  {5, 303},  {10, 450}, {50, 450}};
    for (const auto& c : cases)
        EXPECT_EQ(EspeakWordsPerMinute(c.rate), c.wordsPerMinute) << "rate " << c.rate;
}

// The loudest sample of 16-bit PCM, 0 for empty data. An odd last byte is ignored. The bytes are
// copied out because a byte array promises no alignment for qint16, and the sample is widened
// before abs so that -32768 gives 32768.
int Peak(const QByteArray& pcm) {
    int peak = 0;
    for (qsizetype i = 0; i + 1 < pcm.size(); i += 2) {
        qint16 sample;
        std::memcpy(&sample, pcm.constData() + i, sizeof sample);
        peak = std::max(peak, std::abs(int(sample)));
    }
    return peak;
}

// Gives an empty id when no Mandarin voice is found; the engine fixture turns that into a failure
// in its SetUp.
QString MandarinId() {
    const std::optional<VoiceInfo> voice = ChooseChineseVoice(EspeakSpeech().Voices());
    return voice ? voice->Id : QString();
}

// What the bar hands espeak-ng for an entry, and what espeak-ng makes of it: Mandarin syllables
// with the entry's tones as pitch contours (55, 35, 214, 51, neutral 11), never English.
TEST(SpeechOfEntries, PinyinVoiceReadsTheEntrysTones) {
    const std::optional<VoiceInfo> voice = ChooseChineseVoice(EspeakSpeech().Voices());
    ASSERT_TRUE(voice) << "espeak-ng lists no Mandarin voice";
    ASSERT_TRUE(ReadsPinyin(*voice)) << "espeak-ng-data has no cmn-latn-pinyin voice";
    // The handed text carries the tone as a digit after the syllable, writes ü as v and marks the
    // neutral tone with 5: nǚ ér becomes "nv3 er2". In huìr the digit comes before the r, "hui4r",
    // and the r is then spoken as a neutral syllable of its own, hence three contours "35 51 11"
    // for two written syllables.
    const struct {
        const char16_t* word;
        const char16_t* pinyin;
        const char16_t* handed;
        const char* tones;
    } cases[] = {
        {u"银行", u"yín háng", u"yin2 hang2", "35 35"},
        {u"行走", u"xíng zǒu", u"xing2 zou3", "35 214"},
        {u"女儿", u"nǚ ér", u"nv3 er2", "214 35"},
        {u"一会儿", u"yí huìr", u"yi2 hui4r", "35 51 11"},
        {u"律师", u"lǜ shī", u"lv4 shi1", "51 55"},
        {u"东西", u"dōng xi", u"dong1 xi5", "55 11"},
    };
    // Each run of digits in the phoneme text is one pitch contour, so collecting the runs in order
    // gives one number per spoken syllable, such as "35 214" for xing2 zou3.
    static const QRegularExpression pitch(QStringLiteral("\\d+"));
    for (const auto& c : cases) {
        const QString word = QString::fromUtf16(c.word);
        const QString handed = SpeechTextForEntry(word, QString::fromUtf16(c.pinyin), true, {});
        EXPECT_EQ(handed, QString::fromUtf16(c.handed));
        const QString phonemes = EspeakSynthesiser::Instance().Phonemes(handed, voice->Id);
        // espeak-ng writes (en) into the phonemes where it switches to English.
        EXPECT_FALSE(phonemes.contains(QStringLiteral("(en)"))) << phonemes.toStdString();
        QStringList tones;
        for (const QRegularExpressionMatch& m : pitch.globalMatch(phonemes))
            tones << m.captured();
        EXPECT_EQ(tones.join(u' ').toStdString(), c.tones)
            << word.toStdString() << ": " << phonemes.toStdString();
    }
    // The fault this replaces: characters read by the voice that reads Latin as English.
    const QString characters =
        EspeakSynthesiser::Instance().Phonemes(QStringLiteral("银行"), QStringLiteral("sit/cmn"));
    // Also proves that the check for (en) in the loop can fail: the same word given as characters
    // to the other voice does bring the mark.
    EXPECT_TRUE(characters.contains(QStringLiteral("(en)"))) << characters.toStdString();
}

// 不 and 一 as they are spoken reach the voice: its pitch contours follow the changed tones, while
// the entry keeps the tones the list wrote (不客气 bù kè qi, said bú kèqi).
TEST(SpeechOfEntries, BuAndYiReachTheVoiceWithTheirSpokenTones) {
    const std::optional<VoiceInfo> voice = ChooseChineseVoice(EspeakSpeech().Voices());
    // The test for a voice comes first, because ReadsPinyin is given the voice itself.
    ASSERT_TRUE(voice && ReadsPinyin(*voice)) << "espeak-ng has no cmn-latn-pinyin voice";
    // 不 rises to 35 before a fourth tone (不是) and keeps 51 before a third (不好). 一 becomes 35
    // before a fourth tone (一个) and 51 before a first or third (一天, 一起), but keeps its own 55 at
    // the end of 第一, 统一 and 十一. The pinyin column holds the unchanged tones, so the change must
    // happen in SpeechTextForEntry or in the voice.
    const struct {
        const char16_t* word;
        const char16_t* pinyin;
        const char* tones;
    } cases[] = {
        {u"不客气", u"bù kè qi", "35 51 11"}, {u"不是", u"bù shì", "35 51"},
        {u"不好", u"bù hǎo", "51 214"},       {u"一个", u"yī gè", "35 51"},
        {u"一天", u"yī tiān", "51 55"},       {u"一起", u"yī qǐ", "51 214"},
        {u"第一", u"dì yī", "51 55"},         {u"统一", u"tǒng yī", "214 55"},
        {u"十一", u"shí yī", "35 55"},
    };
    static const QRegularExpression pitch(QStringLiteral("\\d+"));
    for (const auto& c : cases) {
        const QString word = QString::fromUtf16(c.word);
        const QString handed = SpeechTextForEntry(word, QString::fromUtf16(c.pinyin), true, {});
        const QString phonemes = EspeakSynthesiser::Instance().Phonemes(handed, voice->Id);
        QStringList tones;
        for (const QRegularExpressionMatch& m : pitch.globalMatch(phonemes))
            tones << m.captured();
        EXPECT_EQ(tones.join(u' ').toStdString(), c.tones)
            << word.toStdString() << ": " << phonemes.toStdString();
    }
}

TEST(RenderSpeechPcm, MandarinNiHaoIsAudible) {
    const std::optional<VoiceInfo> voice = ChooseChineseVoice(EspeakSpeech().Voices());
    ASSERT_TRUE(voice) << "espeak-ng lists no Mandarin voice";
    // The text below is pinyin with tone digits, so the voice has to be the one that reads pinyin
    // and not plain cmn.
    EXPECT_EQ(voice->Language.toStdString(), "cmn-latn-pinyin");
    int sampleRate = 0;
    const QByteArray pcm =
        RenderSpeechPcm(QStringLiteral("ni3 hao3"), voice->Id, 0, 100, &sampleRate);
    ASSERT_GT(sampleRate, 0);
    // Two bytes a sample and one channel: 44100 bytes at 22050 Hz are one second.
    const double seconds = double(pcm.size()) / 2 / sampleRate;
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, 5.0);
    // Full scale is 32768, so 2000 is about six percent: enough to tell speech from silence
    // without fixing a loudness.
    EXPECT_GT(Peak(pcm), 2000);
}

TEST(RenderSpeechPcm, HigherRateIsShorter) {
    const QString voice = MandarinId();
    const QString text = QStringLiteral("我们今天学习汉语");
    // Sizes stand in for durations, since the same voice gives the same sample rate and bytes grow
    // with time. The caller does not need the rate and passes null for it.
    const qsizetype slowest = RenderSpeechPcm(text, voice, -10, 100, nullptr).size();
    const qsizetype normal = RenderSpeechPcm(text, voice, 0, 100, nullptr).size();
    const qsizetype fastest = RenderSpeechPcm(text, voice, 10, 100, nullptr).size();
    EXPECT_LT(fastest, normal);
    EXPECT_LT(normal, slowest);
    // The speeds differ by a factor of about 5.6. Asking for 3 leaves room for parts of the speech
    // that do not shrink in step with the rate.
    EXPECT_LT(fastest * 3, slowest); // 450 against 80 words per minute
}

TEST(RenderSpeechPcm, VolumeScalesTheSamples) {
    const QString voice = MandarinId();
    const QByteArray full = RenderSpeechPcm(QStringLiteral("你好"), voice, 0, 100, nullptr);
    const QByteArray half = RenderSpeechPcm(QStringLiteral("你好"), voice, 0, 50, nullptr);
    const QByteArray mute = RenderSpeechPcm(QStringLiteral("你好"), voice, 0, 0, nullptr);
    // espeak-ng carries a little state from one text to the next: renderings differ slightly.
    EXPECT_NEAR(double(mute.size()), double(full.size()), full.size() / 100.0);
    // Half volume must halve the peak within a tenth: for a full peak of 20000, between 9000 and
    // 11000.
    EXPECT_NEAR(Peak(half), Peak(full) / 2.0, Peak(full) / 20.0);
    // Volume 0 gives silence of the full length, not an empty result.
    EXPECT_EQ(Peak(mute), 0);
}

// Waits a fixed time while events are still handled. A plain sleep would hold back timers and
// queued signals of this thread, and WaitFor could return early, which is no use for showing that
// nothing happens.
void RunEventLoopFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// About two seconds of synthesis here, far beyond what "at once" allows below.
QString LongText() {
    // Fifteen characters 200 times over, 3000 in all.
    return QStringLiteral("我们今天学习汉语，明天去北京。").repeated(200);
}

// On the test machine there is no sound device, so the output drops what it gets; with one, the
// same tests hold, only slower.
class EspeakEngine : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on with an engine
    // that has no voice.
    void SetUp() override {
        voice_ = MandarinId();
        ASSERT_FALSE(voice_.isEmpty());
        engine_.SetVoice(voice_);
    }
    // The size in bytes that a text has when rendered on its own with the fixture's voice. Tests
    // add up these sizes and compare the sum with the engine's OutputBytes.
    qint64 Rendered(const char* text, int rate = 0, int volume = 100) const {
        return RenderSpeechPcm(QString::fromUtf8(text), voice_, rate, volume, nullptr).size();
    }
    // Renderings of the same text differ by a few samples; a text cut short or dropped, by far
    // more than one percent.
    void ExpectOutput(qint64 bytes, qint64 rendered) const {
        EXPECT_NEAR(double(bytes), double(rendered), rendered / 100.0);
    }
    // Waits until nothing is spoken or queued, 20 seconds at most. Only then is OutputBytes final,
    // so tests assert this before they compare sizes.
    bool WaitQuiet() {
        return WaitFor([this] { return !engine_.IsSpeaking(); }, 20000);
    }

    // googletest builds a new fixture for each test, so each starts with an engine that has put
    // out nothing, and OutputBytes can be compared with absolute sizes.
    EspeakSpeech engine_;
    QString voice_;
};

TEST_F(EspeakEngine, SpeakAsyncReturnsAtOnceEvenForALongText) {
    QElapsedTimer clock;
    clock.start();
    engine_.SpeakAsync(LongText());
    EXPECT_LT(clock.elapsed(), 500);
    // Text counts as being spoken from the moment it is queued, even before any sound has come
    // out; otherwise WaitQuiet could return before the work began.
    EXPECT_TRUE(engine_.IsSpeaking());
}

TEST_F(EspeakEngine, QueuedTextsAreSpokenInTurnInFullWithTheirSettings) {
    engine_.SpeakAsync(QStringLiteral("你好"));
    // The settings change while the first text is still queued or speaking. It must keep the rate
    // it was queued with: the expected sum takes 你好 at rate 0 and only 谢谢你 at rate 10. A different
    // volume leaves the size nearly unchanged.
    engine_.SetRate(10);
    engine_.SetVolume(40);
    engine_.SpeakAsync(QStringLiteral("谢谢你"));
    ASSERT_TRUE(WaitQuiet());
    ExpectOutput(engine_.OutputBytes(), Rendered("你好") + Rendered("谢谢你", 10, 40));
}

TEST_F(EspeakEngine, PauseHoldsQueuedTextUntilResume) {
    engine_.Pause();
    engine_.SpeakAsync(QStringLiteral("你好"));
    RunEventLoopFor(300);
    // Text held by a pause still counts as speaking, so whoever waits for quiet must resume first.
    EXPECT_TRUE(engine_.IsSpeaking());
    EXPECT_EQ(engine_.OutputBytes(), 0);
    engine_.Resume();
    ASSERT_TRUE(WaitQuiet());
    ExpectOutput(engine_.OutputBytes(), Rendered("你好"));
}

TEST_F(EspeakEngine, DisconnectDropsHeldTextAndStaysPaused) {
    engine_.Pause();
    engine_.SpeakAsync(QStringLiteral("你好"));
    engine_.Disconnect();
    // Queued after the Disconnect and without a new Pause: the zero bytes below show that the
    // pause is still in force, and the size after Resume that only this second text is spoken.
    engine_.SpeakAsync(QStringLiteral("谢谢"));
    RunEventLoopFor(300);
    EXPECT_EQ(engine_.OutputBytes(), 0);
    engine_.Resume();
    ASSERT_TRUE(WaitQuiet());
    ExpectOutput(engine_.OutputBytes(), Rendered("谢谢"));
}

TEST_F(EspeakEngine, DisconnectWhileSpeakingStopsAtOnceAndRestoresDefaults) {
    engine_.SetRate(5);
    engine_.SetVolume(30);
    engine_.SpeakAsync(LongText());
    engine_.SpeakAsync(LongText());
    // Waits for the first sound so that Disconnect meets a text in the middle of its output, with
    // another one queued behind it.
    ASSERT_TRUE(WaitFor([this] { return engine_.OutputBytes() > 0; }, 5000));
    QElapsedTimer clock;
    clock.start();
    engine_.Disconnect();
    EXPECT_LT(clock.elapsed(), 500);
    // Checked with no wait in between: when Disconnect returns, the engine is already quiet and
    // the queue empty.
    EXPECT_FALSE(engine_.IsSpeaking());
    EXPECT_EQ(engine_.Rate(), 0);
    EXPECT_EQ(engine_.Volume(), 100);

    // The interrupted text has already added to the count, so only the growth from here on is
    // compared.
    const qint64 before = engine_.OutputBytes();
    engine_.SpeakAsync(QStringLiteral("你好")); // same voice, the engine's own rate and volume
    ASSERT_TRUE(WaitQuiet());
    ExpectOutput(engine_.OutputBytes() - before, Rendered("你好"));
}

// User and kernel time of the whole process, all threads together, so a worker thread that spins
// while it waits is counted too. Two seconds and 500000 microseconds give 2.5.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST_F(EspeakEngine, WaitingTakesNoProcessorTime) {
    engine_.SpeakAsync(QStringLiteral("你好"));
    ASSERT_TRUE(WaitQuiet());
    // Both ways of waiting: nothing to say, and paused with text held back.
    for (const bool paused : {false, true}) {
        // The idle round runs first, because this one leaves the engine paused with text held
        // back.
        if (paused) {
            engine_.Pause();
            engine_.SpeakAsync(LongText());
            RunEventLoopFor(300); // lets the worker fill what it synthesises ahead
        }
        const double before = CpuSeconds();
        RunEventLoopFor(1000);
        // At most 0.1 s of processor time in one second of waiting, a tenth of one core; a loop
        // that polls without sleeping would use close to the whole second.
        EXPECT_LT(CpuSeconds() - before, 0.1) << (paused ? "paused" : "idle");
    }
}

// A system without espeak-ng data: espeak-ng reads ESPEAK_DATA_PATH first, and an empty data
// folder there stands for the missing package. espeak-ng starts once per process, so the check
// runs in a child process of this program.
TEST(EspeakWithoutData, HasNoVoicesAndSpeaksNothing) {
    // The child runs this same test and is told apart by the variable. Without this branch and its
    // return, each child would start another.
    if (qEnvironmentVariableIsSet("LINGTIDE_SPEECH_CHILD")) {
        EspeakSpeech engine;
        EXPECT_TRUE(engine.Voices().isEmpty());
        engine.SpeakAsync(QStringLiteral("你好"));
        engine.Pause();
        engine.Resume();
        // Without voices the queued text must still come to an end, or anyone waiting for quiet
        // would wait for good.
        EXPECT_TRUE(WaitFor([&] { return !engine.IsSpeaking(); }, 5000));
        EXPECT_EQ(engine.OutputBytes(), 0);
        engine.Disconnect();
        int sampleRate = -1;
        EXPECT_TRUE(RenderSpeechPcm(QStringLiteral("你好"), {}, 0, 100, &sampleRate).isEmpty());
        // Starts at -1, so the 0 shows that a failed rendering does write the rate.
        EXPECT_EQ(sampleRate, 0);
        return;
    }
    QTemporaryDir data;
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("espeak-ng-data")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ESPEAK_DATA_PATH"), data.path());
    environment.insert(QStringLiteral("LINGTIDE_SPEECH_CHILD"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    // Both output streams come back as one, so a failure message shows everything the child wrote.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=EspeakWithoutData.*")});
    ASSERT_TRUE(child.waitForFinished(30000));
    const QByteArray output = child.readAll();
    // Checked before the exit code, which means something only when the child ended normally.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    // A filter that matches no test also exits with 0, so the code alone would not show that the
    // test ran in the child.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}

} // namespace
