// SPDX-License-Identifier: GPL-3.0-or-later
// LearnBench: choosing the next word of the Learn order over 50,000 cards, next to the
// baseline of one indexed SQLite query; one step of the round; the Progress window's figures;
// one answer (one transaction); and the size of the progress database after ten years of 50
// answers a day.
#include "LearnQueue.h"
#include "ProgressStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCards = 50000;
constexpr qint64 kDay = FsrsScheduler::DayMs;
constexpr qint64 kStart = 1'704'067'200'000; // 2024-01-01 00:00 UTC
const QString kVocabulary = u"HSK 3.0 Level 7-9"_s;

// Two-character words as the shipped vocabularies hold them.
QString WordNumber(int i) {
    return QString(QChar(0x4E00 + i % 20000)) + QChar(0x4E00 + (i * 7 + i / 20000) % 20000);
}

// A database of 50,000 cards, each answered once on one of the last 60 days, made once.
struct CardsFixture {
    QTemporaryDir dir;
    std::unique_ptr<ProgressStore> store;
    QStringList words;
    qint64 now = kStart + 60 * kDay;

    CardsFixture() {
        store = std::move(ProgressStore::Open(dir.filePath(u"progress.sqlite"_s)).Store);
        std::mt19937 random(7);
        std::vector<ReviewEntry> entries;
        for (int i = 0; i < kCards; ++i) {
            words.push_back(WordNumber(i));
            entries.push_back({kVocabulary, words.back(), 1 + static_cast<int>(random() % 4),
                               kStart + static_cast<qint64>(random() % (60 * kDay))});
        }
        for (int i = kCards; i < kCards + 1000; ++i) {
            words.push_back(WordNumber(i)); // new words after the answered ones
        }
        store->AddReviews(entries);
    }
    static CardsFixture& Get() {
        static CardsFixture fixture;
        return fixture;
    }
};

// The Learn order's choice, the queue built once (as when the vocabulary is loaded).
void BM_LearnNext(benchmark::State& state) {
    CardsFixture& f = CardsFixture::Get();
    const LearnQueue queue(f.words, f.store->Cards(kVocabulary),
                           f.store->FirstReviews(kVocabulary));
    // 1: a word is due; 0: nothing is due and no new word is left for today.
    const qint64 now = state.range(0) ? f.now : kStart - kDay;
    const int newPerDay = state.range(0) ? 20 : 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(queue.Next(now, now - now % kDay, newPerDay));
    }
}
BENCHMARK(BM_LearnNext)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// One step of the ambient round: the choice and the word shown and not answered, over
// thousands of due words, so that the words waiting for their next turn pile up.
void BM_LearnRoundStep(benchmark::State& state) {
    CardsFixture& f = CardsFixture::Get();
    LearnQueue queue(f.words, f.store->Cards(kVocabulary), f.store->FirstReviews(kVocabulary));
    for (auto _ : state) {
        const LearnPick pick = queue.Next(f.now, f.now - f.now % kDay, 20);
        queue.Shown(pick.Index, f.now);
        benchmark::DoNotOptimize(pick);
    }
}
BENCHMARK(BM_LearnRoundStep)->Unit(benchmark::kMicrosecond);

// Every figure of the Progress window from the 50,000 cards and their log.
void BM_ProgressStats(benchmark::State& state) {
    CardsFixture& f = CardsFixture::Get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.store->Stats(f.now));
    }
}
BENCHMARK(BM_ProgressStats)->Unit(benchmark::kMillisecond);

// Building the queue from the database: once per vocabulary loaded.
void BM_LearnQueueBuild(benchmark::State& state) {
    CardsFixture& f = CardsFixture::Get();
    for (auto _ : state) {
        LearnQueue queue(f.words, f.store->Cards(kVocabulary), f.store->FirstReviews(kVocabulary));
        benchmark::DoNotOptimize(queue);
    }
}
BENCHMARK(BM_LearnQueueBuild)->Unit(benchmark::kMillisecond);

// Baseline: the most overdue card in one query on the (vocabulary, due) index.
void BM_SqliteMostOverdue(benchmark::State& state) {
    CardsFixture& f = CardsFixture::Get();
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"bench"_s);
    db.setDatabaseName(f.store->Path());
    db.open();
    {
        QSqlQuery q(db);
        q.prepare(
            u"SELECT word FROM cards WHERE vocabulary = ? AND due <= ? ORDER BY due LIMIT 1"_s);
        for (auto _ : state) {
            q.addBindValue(kVocabulary);
            q.addBindValue(f.now);
            q.exec();
            benchmark::DoNotOptimize(q.next());
            q.finish();
        }
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(u"bench"_s);
}
BENCHMARK(BM_SqliteMostOverdue)->Unit(benchmark::kMicrosecond);

// Opening the database of 50,000 cards, as start-up does.
void BM_Open(benchmark::State& state) {
    CardsFixture& f = CardsFixture::Get();
    for (auto _ : state) {
        ProgressOpenResult opened = ProgressStore::Open(f.store->Path());
        if (opened.Error) {
            state.SkipWithError(opened.Error.Detail.toUtf8().constData());
            break;
        }
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);

// One answer: one transaction reading the card and writing the log and the card.
void BM_Answer(benchmark::State& state) {
    CardsFixture& f = CardsFixture::Get();
    qint64 at = f.now;
    int i = 0;
    for (auto _ : state) {
        const AnswerResult result = f.store->Answer(kVocabulary, f.words[i++ % kCards], 3, at++);
        if (result.Error) {
            state.SkipWithError(result.Error.Detail.toUtf8().constData());
            break;
        }
    }
}
BENCHMARK(BM_Answer)->Unit(benchmark::kMicrosecond);

// Ten years of a learner who gives 50 answers a day in Learn order (due words first, then
// up to 20 new ones, the rest on words that are not yet due), one in ten of them Again.
void BM_TenYearsSize(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"progress.sqlite"_s);
        QStringList words;
        for (int i = 0; i < 11000; ++i) {
            words.push_back(WordNumber(i));
        }
        std::mt19937 random(3);
        qint64 answers = 0;
        {
            auto store = std::move(ProgressStore::Open(path).Store);
            LearnQueue queue(words, {}, {});
            for (int day = 0; day < 3650; ++day) {
                const qint64 dayStart = kStart + day * kDay;
                for (int n = 0; n < 50; ++n) {
                    const qint64 now = dayStart + 9 * 3'600'000 + n * 60'000;
                    const LearnPick pick = queue.Next(now, dayStart, 20);
                    const int index = pick.What == LearnPick::Kind::NothingDue
                                          ? static_cast<int>(random() % 11000)
                                          : pick.Index;
                    const int rating = random() % 10 == 0 ? 1 : 3;
                    const AnswerResult r = store->Answer(kVocabulary, words[index], rating, now);
                    queue.Update(words[index], r.Card);
                    ++answers;
                }
            }
        } // closing checkpoints the write-ahead log into the file
        const double mb = static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
        state.counters["MB"] = mb;
        state.counters["answers"] = static_cast<double>(answers);
    }
}
BENCHMARK(BM_TenYearsSize)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
