// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the readers of the challenge file and the score file. Every challenge line
// writes back as a line that reads the same, and sorting the score rows puts the highest
// score first and the rows without a number last, losing none.
//
// Input: a byte choosing the reader, then the file's bytes.
#include "ChallengeFiles.h"
#include "FuzzSupport.h"
#include "ScoreHistory.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1),
                               static_cast<qsizetype>(size - 1));
    if (data[0] % 2 == 0) {
        for (const ChallengeLine& line : ParseChallengeFile(bytes)) {
            const QString text = ChallengeLineText(line.Word, line.Pinyin, line.Explanation);
            FUZZ_CHECK(ParseChallengeLine(text) == line);
        }
        return 0;
    }
    QList<ScoreRow> rows = ParseScoreFile(bytes);
    const qsizetype count = rows.size();
    SortByScore(rows);
    FUZZ_CHECK(rows.size() == count);
    bool numbersEnded = false;
    std::optional<int> previous;
    for (const ScoreRow& row : rows) {
        const std::optional<int> score = ScoreValue(row);
        if (!score) {
            numbersEnded = true;
            continue;
        }
        FUZZ_CHECK(!numbersEnded);
        FUZZ_CHECK(!previous || *previous >= *score);
        previous = score;
    }
    return 0;
}
