// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the choice of a challenge's words and of the set-up's Apply: the random draw, the
// words answered wrongly before taking the first places, and the challenge file cleaning itself.
#include "ChallengeFixture.h"
#include "ChallengeSetup.h"

using namespace challengetest;

namespace {

// Words of the vocabulary by number, "w03" for 3.
QStringList Words(std::initializer_list<int> numbers) {
    QStringList words;
    for (int i : numbers)
        words << u"w"_s + Num(i);
    return words;
}

// Keeps the order of the numbers given, so a case can put lines on disk unsorted: Lines({7, 2, 5})
// begins with the line of w07.
QStringList Lines(std::initializer_list<int> numbers) {
    QStringList lines;
    for (int i : numbers)
        lines << Line(i);
    return lines;
}

class LoadChallengeWordsTest : public DataFolderTest {};

// A vocabulary of 30 words; the draw takes the last word left each time (w29, w28, ...), so
// that the challenge file's words are not drawn unless a case says so.
TEST_F(LoadChallengeWordsTest, TheChallengeFileTakesTheFirstPlacesAndCleansItself) {
    // The expected words fit two steps. The draw first fills all the places, with Last() w29 down
    // to w20 for ten questions. Then the sorted file is walked from its end, and a usable line at
    // position i puts its word at question i. For the lines of w07, w02 and w05, positions 0 to 2
    // of the sorted file give w02, w05 and w07, while w26 to w20 stay from the draw.
    const struct {
        const char* name;
        int wordCount;
        NumberBag::RandomSource draw;
        QStringList file; // as it lies on disk; none when empty
        // A dropped line leaves its place to the draw. With w01, gone and w03, the sorted file
        // begins with gone, so question 0 keeps w29 while w01 and w03 take questions 1 and 2.
        QStringList words;
        // With more lines than questions, the walk meets zgone2 and zgone1 first and drops them,
        // then stops at w25, which is at position 11 and so past the ten questions. The line of
        // agone, at position 0, is not reached: it stays in the file, and no drawn word is
        // replaced.
        QStringList fileAfter;
    } cases[] = {
        {"three lines, ten questions: questions 0-2 in sorted order, the file sorted", 10, Last(),
         Lines({7, 2, 5}), Words({2, 5, 7, 26, 25, 24, 23, 22, 21, 20}), Lines({2, 5, 7})},
        {"more lines than questions: the visit stops at the first usable line past the end", 10,
         Last(),
         QStringList{u"agone#x#y"_s} + Lines({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 25}) +
             QStringList{u"zgone1#x#y"_s, u"zgone2#x#y"_s},
         Words({29, 28, 27, 26, 25, 24, 23, 22, 21, 20}),
         QStringList{u"agone#x#y"_s} + Lines({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 25})},
        {"a word already drawn is asked once, where the draw put it", 10, First(), Lines({15, 3}),
         Words({0, 15, 2, 3, 4, 5, 6, 7, 8, 9}), Lines({3, 15})},
        {"stale explanation or pinyin: asked with today's texts, the line goes", 10, Last(),
         QStringList{u"w04#p04#old meaning"_s, u"w06#old#e06"_s, Line(8)},
         Words({4, 6, 8, 26, 25, 24, 23, 22, 21, 20}), Lines({8})},
        {"a word gone from the vocabulary: the line goes", 10, Last(),
         QStringList{Line(1), u"gone#p#e"_s, Line(3)},
         Words({29, 1, 3, 26, 25, 24, 23, 22, 21, 20}), Lines({1, 3})},
        {"words are matched ignoring case; the line's spelling is asked", 10, Last(),
         QStringList{u"W09#p09#e09"_s},
         QStringList{u"W09"_s} + Words({28, 27, 26, 25, 24, 23, 22, 21, 20}),
         QStringList{u"W09#p09#e09"_s}},
        {"blank and short lines do no harm and go", 10, Last(),
         QStringList{QString(), u"w02"_s, u"w03#p03"_s, Line(4)},
         Words({29, 2, 3, 4, 25, 24, 23, 22, 21, 20}), Lines({4})},
        {"a vocabulary of exactly the word number: every word once",
         30,
         Last(),
         {},
         Words({29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15,
                14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0}),
         {}},
    };
    const WordLists vocabulary = Vocabulary(30);
    for (const auto& k : cases) {
        const QString file = u"HSK.tst"_s;
        // The cases share one folder, so the file of the case before has to go; a case without a
        // file would otherwise find it.
        QFile::remove(Path(file));
        if (!k.file.isEmpty())
            Write(file, EncodeLines(k.file));

        ChallengeLists lists;
        const FileOutcome outcome =
            LoadChallengeWords(vocabulary, k.wordCount, Folder(), u"HSK"_s, lists, k.draw);
        ASSERT_TRUE(outcome.Ok) << k.name << ": " << outcome.Error.toStdString();

        EXPECT_EQ(lists.Words, k.words) << k.name;
        ASSERT_EQ(lists.Count(), k.wordCount) << k.name;
        for (int q = 0; q < lists.Count(); ++q) {
            // Indexes holds the position in the vocabulary as text. Word, pinyin and explanation
            // of a question must all belong to that one entry, which catches a replacement that
            // changes the word but leaves the index or texts of the drawn one.
            const int c = lists.Indexes[q].toInt();
            // Lower case, because the spelling of the challenge file is what is asked: W09 has to
            // match w09 of the vocabulary.
            EXPECT_EQ(lists.Words[q].toLower(), vocabulary.Words[c]) << k.name << " " << q;
            EXPECT_EQ(lists.Pinyins[q], vocabulary.Pinyins[c]) << k.name << " " << q;
            EXPECT_EQ(lists.Explanations[q], vocabulary.Explanations[c]) << k.name << " " << q;
            EXPECT_EQ(lists.Results[q], u"0"_s) << k.name << " " << q;
        }
        if (k.file.isEmpty())
            EXPECT_FALSE(Exists(file)) << k.name << ": no file is created here";
        else
            EXPECT_EQ(Read(file), EncodeLines(k.fileAfter)) << k.name;
    }
}

// No source is passed, so the draw can't be foretold and just the lack of repeats is checked.
// Taking 25 of 30 is enough for that: 25 independent picks would all differ less than once in a
// million runs.
TEST_F(LoadChallengeWordsTest, ARandomDrawHasNoRepeats) {
    const WordLists vocabulary = Vocabulary(30);
    ChallengeLists lists;
    ASSERT_TRUE(LoadChallengeWords(vocabulary, 25, Folder(), u"HSK"_s, lists).Ok);
    ASSERT_EQ(lists.Count(), 25);
    QStringList indexes = lists.Indexes;
    indexes.removeDuplicates();
    EXPECT_EQ(indexes.size(), 25);
}

TEST_F(LoadChallengeWordsTest, AnUnreadableFileIsReportedAndLeftAlone) {
    // A folder under the file's name makes reading fail, whatever rights the user running the
    // tests has.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"HSK.tst"_s));
    ChallengeLists lists;
    const FileOutcome outcome =
        LoadChallengeWords(Vocabulary(30), 10, Folder(), u"HSK"_s, lists, Last());
    EXPECT_FALSE(outcome.Ok);
    EXPECT_TRUE(outcome.Error.contains(u"HSK.tst"_s)) << outcome.Error.toStdString();
    // The drawn words are there in spite of the failure, so a caller must look at Ok and not at
    // whether the lists are filled.
    EXPECT_EQ(lists.Words, Words({29, 28, 27, 26, 25, 24, 23, 22, 21, 20}));
    EXPECT_TRUE(QFileInfo(Path(u"HSK.tst"_s)).isDir());
}

TEST_F(LoadChallengeWordsTest, AFailedRewriteIsReportedAndKeepsTheOldFile) {
    // The line of gone has to be dropped, so a finished rewrite would leave other bytes than
    // these. Finding them unchanged shows that the failed one did not touch the file.
    const QByteArray old = EncodeLines({u"gone#p#e"_s, Line(3)});
    Write(u"HSK.tst"_s, old);
    ChallengeLists lists;
    const FileOutcome outcome = LoadChallengeWords(
        Vocabulary(30), 10, Folder(FailingWriter{u".tst"_s}), u"HSK"_s, lists, Last());
    EXPECT_FALSE(outcome.Ok);
    EXPECT_TRUE(outcome.Error.contains(u"No space left"_s)) << outcome.Error.toStdString();
    EXPECT_EQ(Read(u"HSK.tst"_s), old);
}

class ChallengeSetupTest : public DataFolderTest {};

// The result is a position in the list of names, or -1 when none matches. An empty list with an
// empty name gives -1 too, so a caller must test for it before indexing.
TEST_F(ChallengeSetupTest, PreselectionComparesTheNameExactly) {
    const QStringList names{u"LingtideLevel1"_s, u"LingtideLevel2"_s};
    EXPECT_EQ(ChallengeSetup::PreselectedVocabulary(names, u"LingtideLevel2"_s), 1);
    EXPECT_EQ(ChallengeSetup::PreselectedVocabulary(names, u"lingtidelevel2"_s), -1);
    EXPECT_EQ(ChallengeSetup::PreselectedVocabulary(names, u"Mine"_s), -1);
    EXPECT_EQ(ChallengeSetup::PreselectedVocabulary({}, QString()), -1);
    EXPECT_EQ(ChallengeSetup::WordNumberChoices().first(), u"10"_s);
    EXPECT_EQ(ChallengeSetup::ThinkTimeChoices().first(), u"5"_s);
}

// The check comes before any work on the challenge: 24 words for 25 questions are refused, the
// lists stay empty and nothing is written. A vocabulary that is missing or could not be loaded
// arrives as empty lists and takes the same way out.
TEST_F(ChallengeSetupTest, ApplyRefusesTooFewWords) {
    const struct {
        const char* name;
        QString vocabulary;
        int wordCount;
        WordLists loaded;
    } cases[] = {
        {"fewer words than asked", u"HSK"_s, 25, Vocabulary(24)},
        {"no vocabulary chosen", QString(), 10, WordLists()},
        {"unreadable: nothing loaded", u"Broken"_s, 10, WordLists()},
    };
    for (const auto& k : cases) {
        ChallengeSetup setup;
        const auto result = setup.Apply(k.vocabulary, k.wordCount, 5, k.loaded, Folder());
        EXPECT_EQ(result.Outcome, ChallengeSetup::ApplyOutcome::TooSmall) << k.name;
        EXPECT_EQ(setup.Lists.Count(), 0) << k.name;
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// One object is applied twice with different values each time, so anything left from the first
// round shows in the second.
TEST_F(ChallengeSetupTest, EachApplyStartsAfresh) {
    ChallengeSetup setup;
    auto result = setup.Apply(u"HSK"_s, 10, 20, Vocabulary(30), Folder(), Last());
    ASSERT_EQ(result.Outcome, ChallengeSetup::ApplyOutcome::Ready);
    EXPECT_EQ(setup.ThinkSeconds, 20);
    // Marks a question as the first challenge would leave it; the second Apply has to bring all
    // the results back to "0".
    setup.Lists.Results[0] = u"1"_s;

    // A vocabulary of exactly the number asked for is enough: 25 words for 25 questions are
    // accepted, where 24 are refused above.
    result = setup.Apply(u"Other"_s, 25, 5, Vocabulary(25), Folder(), First());
    ASSERT_EQ(result.Outcome, ChallengeSetup::ApplyOutcome::Ready);
    EXPECT_EQ(setup.ChallengeWordCount, 25);
    EXPECT_EQ(setup.VocabularyName, u"Other"_s);
    EXPECT_EQ(setup.Lists.Count(), 25);
    EXPECT_EQ(setup.Lists.Results, QStringList(25, u"0"_s));
    EXPECT_EQ(setup.Lists.Words.first(), u"w00"_s);
}

TEST_F(ChallengeSetupTest, ApplyReportsAChallengeFileItCannotRead) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"HSK.tst"_s));
    ChallengeSetup setup;
    const auto result = setup.Apply(u"HSK"_s, 10, 5, Vocabulary(30), Folder());
    // An unreadable challenge file has its own outcome, apart from TooSmall, since the vocabulary
    // itself had words enough.
    EXPECT_EQ(result.Outcome, ChallengeSetup::ApplyOutcome::FileFailed);
    EXPECT_TRUE(result.Error.contains(u"HSK.tst"_s)) << result.Error.toStdString();
}

} // namespace
