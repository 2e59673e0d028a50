// SPDX-License-Identifier: GPL-3.0-or-later
// LangFilesTest: every shipped language file holds every text the program reads, in a usable form.
#include "IniFile.h"
#include "LangKeys.h"
#include "ProgramContext.h"
#include "TextTools.h"

#include <QDir>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString LangFolder = QStringLiteral(LINGTIDE_SOURCE_DIR "/data-src/lang");

// The language codes the program offers; LanguageFileName turns each into its file.
const char* const LanguageCodes[] = {"EN", "JA", "AR", "ES", "KO", "FR", "DE", "RU"};

// Groups of keys of one section.
struct SectionKeys {
    const char* section;
    const char* keys; // separated by blanks
};

// Templates and the arguments the program passes to them, in order; every other text has none.
struct Template {
    const char* section;
    const char* key;
    const char* placeholders;
};

const Template Templates[] = {
    {"Main", "WordHint", "%s %d"}, // vocabulary name, position
    {"Main", "NoDataFolder", "%s"},
    {"Prefs", "TestOk", "%d %d"},        // HTTP status, bytes
    {"Prefs", "TestFailed", "%s"},       // the failure
    {"Prefs", "SaveFailed", "%s"},       // the failure
    {"Prefs", "AutostartFailed", "%s"},  // the failure       // the folder and the failure
    {"Vocabulary", "HskLevel", "%s %s"}, // standard, levels
    {"Vocabulary", "HskLevel", "%s %s"},
    {"Figures", "DueNow", "%d"},
    {"Figures", "DueToday", "%d"},
    {"Figures", "NewToday", "%d"},
    {"Figures", "ReviewsToday", "%d"},
    {"Figures", "Learned", "%d"},
    {"Figures", "Retention", "%s %d"}, // percent, reviews
    {"Progress", "Exported", "%s"},
    {"Progress", "Imported", "%d %d"},      // added, skipped
    {"Progress", "ImportBadLine", "%d %s"}, // line, reason
    {"Progress", "Damaged", "%s"},
    {"Progress", "Locked", "%s"},
    {"Progress", "ReadOnly", "%s"},
    {"Progress", "Incompatible", "%s"},
    {"Progress", "BadInput", "%s"},
    {"Progress", "Failed", "%s"},
    {"Learn", "NothingDue", "%s"}, // standard, levels
    {"Learn", "DueNow", "%s"},     // "3 words", in the plural form it needs
    {"Learn", "NewLimit", "%s"},
    {"Sync", "NoDeviceId", "%s"},                       // why config.ini could not be written
    {"Sync", "Unreachable", "%s"},                      // the sync folder
    {"Sync", "Failed", "%s %s"},                        // the sync folder, the failure's text
    {"Sync", "Newer", "%s"},                            // the file name
    {"Sync", "Device", "%s"},                           // the device id
    {"Sync", "LastSync", "%s"},                         // date and time
    {"Sync", "StateUnreachable", "%s"},                 // the folder
    {"Sync", "StateFailed", "%s"},                      // the failure's text
    {"Sync", "Pending", "%d"},                          // answers waiting
    {"Sync", "Skipped", "%d"},                          // lines skipped
    {"Sync", "LeftAlone", "%s"},                        // file names
    {"VocabularyFolder", "ExportedHere", "%s"},         // the vocabulary's name
    {"VocabularyFolder", "ExportedElsewhere", "%s %s"}, // the file, the vocabulary folder
    {"VocabularyFolder", "Added", "%s"},                // the vocabulary's name
    {"VocabularyFolder", "RecordingFailed", "%s"},      // the player's error
    {"VocabularyFolder", "LatinHint", "%s"},            // the pinyin mode's name
    {"VocabularyFolder", "Recordings", "%d"},           // recordings kept
    {"VocabularyFolder", "MediaRefused", "%d"},         // sound files refused
    {"Counts", "WordsZero", "%d"},                      // a count in each plural form
    {"Counts", "WordsOne", "%d"},
    {"Counts", "WordsTwo", "%d"},
    {"Counts", "WordsFew", "%d"},
    {"Counts", "WordsMany", "%d"},
    {"Counts", "WordsOther", "%d"},
    {"Counts", "Labelled", "%s %s"}, // vocabulary's name, its count
    {"Main", "OpenFailed", "%s"},    // the address or path that could not be opened
    {"Dictionary", "Msg03", "%s"},   // the word
    {"Dictionary", "Msg04", "%s"},
    {"Dictionary", "Msg05", "%s"},
    {"Dictionary", "Msg09", "%s"},            // the word
    {"Dictionary", "MeasureWord", "%s"},      // the measure words
    {"Challenge", "Msg11", "%s"},             // the score as text
    {"Upgrade", "Msg06", "%s"},               // the file name
    {"VocabularyKey", "Refused", "%s %d %d"}, // the file, lines failed, lines
    {"Upgrade", "Msg10", "%s"},
    {"Vocabulary", "Msg24", "%d"},               // the number of word-list lines skipped
    {"Vocabulary", "Msg32", "%d"},               // the number of package notes skipped
    {"Vocabulary", "ImportLine", "%d %s"},       // line number, reason
    {"Vocabulary", "ImportNote", "%d %s"},       // note number, reason
    {"Vocabulary", "PreviewColumn", "%d"},       // column number
    {"Vocabulary", "PreviewDeckNotes", "%s %d"}, // deck name, number of notes
    {"Vocabulary", "PreviewProblems", "%d"},     // lines of the sample refused
    {"Common", "AnswerTooLarge", "%s %d"},       // the server, the limit in MiB
    {"Common", "AnswerTooSlow", "%s %d"},        // the server, the deadline in seconds
    {"Common", "FileTooLarge", "%s %s %s"},      // the file, its size, the limit
    {"Common", "UnreadableLines", "%d %s"},      // how many lines, the file
    {"Meanings", "TranslatedCount", "%s %d"},    // the list's label, words with French meanings
    {"Meanings", "Credit", "%s"},                // the credit line of the French dictionary
    {"Learner", "StrokeCount", "%s %d"},         // the character, its strokes
    {"Learner", "NoStrokes", "%s"},              // the character
    {"Learner", "NoParts", "%s"},
    {"Learner", "Radical", "%s"},
    {"Learner", "MeaningSound", "%s %s"}, // the part for the meaning, the part for the sound
    {"Learner", "Common", "%s %s"},       // the band, the rank
    {"Learner", "Rare", "%s"},            // the last band
    {"Learner", "NoSentences", "%s"},     // the word
    {"Learner", "BarExample", "%s %s"},   // the sentence, its translation
    {"Limits", "Sampling", "%s"},         // the file's name
    {"Limits", "ConfigNotAFile", "%s"},   // the path of config.ini
    {"Limits", "ConfigUnreadable", "%s"},
    {"Limits", "ConfigTooLarge", "%s"},
    {"Limits", "ConfigNotSaved", "%s"},
    {"Limits", "LockedAtStart", "%s %s"},   // the progress file, SQLite's text
    {"Limits", "ReviewTimeRange", "%d %s"}, // line, the time given
    {"Limits", "ReviewConflict", "%d %s"},  // line, the time given
    {"Limits", "ImportConflicts", "%d"},    // answers not taken
};

// Texts that the program puts directly in front of a number or a name.
const std::pair<const char*, const char*> PrefixTexts[] = {
    {"Common", "ErrorMsg"},   {"Common", "RecordCount"}, {"Vocabulary", "WordCount"},
    {"Vocabulary", "WordNo"}, {"Play", "WordListWin"},   {"Challenge", "TestWin"},
};

// Groups of texts whose values the windows compare to tell a mode or direction apart.
const SectionKeys ModeTexts[] = {
    {"Options", "Transparency PlayInterval SpeakRate VoiceVolume PlayProgress"},
    {"Translate", "Chinese Native"},
    {"Convert", "SimpChinese TradChinese"},
    {"ToneColours", "RedGreenBlue BlueGreenOrange RedOrangeGreen None"},
};

struct Key {
    QString section;
    QString key;
};

QList<Key> KeysOf(const SectionKeys& group) {
    QList<Key> keys;
    const QString section = QString::fromLatin1(group.section);
    const QStringList names =
        QString::fromLatin1(group.keys).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& name : names)
        keys.append({section, name});
    return keys;
}

// Every key the program reads: the lists of every window, each key once.
QList<Key> AllRequiredKeys() {
    QList<Key> keys;
    QSet<QString> seen;
    for (const LangKeyList& list : LanguageKeysByWindow()) {
        for (const QString& name : list.KeyNames()) {
            if (!seen.contains(list.SectionName().toLower() + u'/' + name.toLower())) {
                seen.insert(list.SectionName().toLower() + u'/' + name.toLower());
                keys.append({list.SectionName(), name});
            }
        }
    }
    return keys;
}

QString FileNameFor(const char* code) {
    return LanguageFileName(QString::fromLatin1(code)) + QStringLiteral(".lng");
}

QString Where(const QString& file, const QString& section, const QString& key) {
    return file + QStringLiteral(" [") + section + QStringLiteral("] ") + key;
}

// The %s/%d placeholders of a text in order (%S and %D count as well, %% is a percent sign);
// a percent sign before any other letter or digit is reported as malformed.
QStringList Placeholders(const QString& text, QStringList* malformed) {
    QStringList found;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('%'))
            continue;
        const QChar next = text[i + 1];
        const QChar kind = next.toLower();
        if (next == QLatin1Char('%')) {
            ++i;
        } else if (kind == QLatin1Char('s') || kind == QLatin1Char('d')) {
            found.append(QLatin1Char('%') + kind);
            ++i;
        } else if (next.isLetterOrNumber()) {
            malformed->append(text.mid(i, 2));
        }
    }
    return found;
}

// The "(*.ext ...)" patterns of a file-dialog filter.
QStringList FilterPatterns(const QString& filter) {
    QStringList patterns;
    qsizetype from = 0;
    while ((from = filter.indexOf(QLatin1Char('('), from)) >= 0) {
        const qsizetype to = filter.indexOf(QLatin1Char(')'), from);
        if (to < 0)
            break;
        patterns.append(filter.mid(from, to - from + 1));
        from = to + 1;
    }
    return patterns;
}

class LangFile : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        fileName_ = FileNameFor(GetParam());
        const QString path = LangFolder + QLatin1Char('/') + fileName_;
        ASSERT_TRUE(QFileInfo::exists(path)) << qPrintable(path) << " is missing";
        file_.Open(path);
        english_.Open(LangFolder + QStringLiteral("/English.lng"));
    }

    QString Text(const QString& section, const QString& key) const {
        return file_.ReadString(section, key);
    }
    QString Where(const QString& section, const QString& key) const {
        return ::Where(fileName_, section, key);
    }

    QString fileName_;
    IniFile file_;
    IniFile english_;
};

TEST_P(LangFile, HoldsEveryTextTheProgramReads) {
    for (const Key& k : AllRequiredKeys()) {
        const QString text = Text(k.section, k.key);
        EXPECT_FALSE(Trimmed(text).isEmpty())
            << qPrintable(Where(k.section, k.key)) << ": missing or empty";
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter))
            << qPrintable(Where(k.section, k.key)) << ": not valid UTF-8";
    }
}

// A key the program never reads is a typo or a leftover; a key given twice hides one of its values.
TEST_P(LangFile, HoldsNoUnknownOrRepeatedKey) {
    QSet<QString> known;
    for (const Key& k : AllRequiredKeys())
        known.insert(k.section.toLower() + QLatin1Char('\n') + k.key.toLower());

    QSet<QString> sectionsSeen;
    for (const QString& section : file_.Sections()) {
        EXPECT_FALSE(sectionsSeen.contains(section.toLower()))
            << qPrintable(fileName_) << " [" << qPrintable(section) << "]: section given twice";
        sectionsSeen.insert(section.toLower());
        QSet<QString> keysSeen;
        for (const QString& key : file_.Keys(section)) {
            const QString id = section.toLower() + QLatin1Char('\n') + key.toLower();
            EXPECT_TRUE(known.contains(id))
                << qPrintable(Where(section, key)) << ": not a key the program reads";
            EXPECT_FALSE(keysSeen.contains(id))
                << qPrintable(Where(section, key)) << ": key given twice";
            keysSeen.insert(id);
        }
    }
}

TEST_P(LangFile, TemplatesCarryTheSamePlaceholdersAsEnglish) {
    for (const Key& k : AllRequiredKeys()) {
        QStringList malformed;
        const QStringList expected =
            Placeholders(english_.ReadString(k.section, k.key), &malformed);
        const QStringList actual = Placeholders(Text(k.section, k.key), &malformed);
        EXPECT_EQ(actual, expected)
            << qPrintable(Where(k.section, k.key)) << ": placeholders "
            << qPrintable(actual.join(QLatin1Char(' '))) << " where English has "
            << qPrintable(expected.join(QLatin1Char(' ')));
        EXPECT_TRUE(malformed.isEmpty())
            << qPrintable(Where(k.section, k.key)) << ": malformed placeholder "
            << qPrintable(malformed.join(QLatin1Char(' ')));
    }
}

// The program appends the number or name without a blank of its own.
TEST_P(LangFile, TextsInFrontOfAValueEndInASeparator) {
    for (const auto& [section, key] : PrefixTexts) {
        const QString text = Text(QString::fromLatin1(section), QString::fromLatin1(key));
        ASSERT_FALSE(text.isEmpty())
            << qPrintable(Where(QString::fromLatin1(section), QString::fromLatin1(key)));
        const QChar last = text.back();
        const bool fullWidthPunctuation = last.unicode() >= 0x3000 && last.isPunct();
        EXPECT_TRUE(last.isSpace() || fullWidthPunctuation)
            << qPrintable(Where(QString::fromLatin1(section), QString::fromLatin1(key)))
            << ": a value follows it directly, so it must end in a blank";
    }
}

TEST_P(LangFile, TextsThatTellModesApartDiffer) {
    for (const SectionKeys& group : ModeTexts) {
        QHash<QString, QString> owner;
        for (const Key& k : KeysOf(group)) {
            const QString text = Text(k.section, k.key);
            EXPECT_FALSE(owner.contains(text))
                << qPrintable(Where(k.section, k.key)) << ": same text as "
                << qPrintable(owner.value(text));
            owner.insert(text, k.key);
        }
    }
}

// The updater saves the graded vocabularies under these names; bookmarks split a line at "/" and
// "-", challenge and score files at "#".
TEST_P(LangFile, GradedVocabularyNamesAreUsableFileNames) {
    const QString forbidden = QStringLiteral("\\/:*?\"<>|#-");
    QSet<QString> seen;
    for (int level = 1; level <= 4; ++level) {
        const QString key = QStringLiteral("Level") + QString::number(level);
        const QString name = Text(QStringLiteral("Upgrade"), key);
        EXPECT_FALSE(name.isEmpty()) << qPrintable(Where(QStringLiteral("Upgrade"), key));
        EXPECT_EQ(name, Trimmed(name))
            << qPrintable(Where(QStringLiteral("Upgrade"), key)) << ": blanks at the ends";
        for (const QChar c : name) {
            EXPECT_FALSE(forbidden.contains(c) || c.unicode() < 32)
                << qPrintable(Where(QStringLiteral("Upgrade"), key)) << ": character '"
                << qPrintable(QString(c)) << "' cannot stand in a vocabulary name";
        }
        EXPECT_FALSE(seen.contains(name.toLower()))
            << qPrintable(Where(QStringLiteral("Upgrade"), key)) << ": same name as another level";
        seen.insert(name.toLower());
    }
}

TEST_P(LangFile, LinksAndFileFiltersAreUsable) {
    const QString common = QStringLiteral("Common");
    for (const char* key : {"HomeLink", "FaqLink", "DownLink", "UpdLink"}) {
        const QString link = Text(common, QString::fromLatin1(key));
        EXPECT_TRUE(link.startsWith(QStringLiteral("https://")) ||
                    link.startsWith(QStringLiteral("http://")))
            << qPrintable(Where(common, QString::fromLatin1(key))) << ": not a web address";
    }
    // "version.ini" and the release's file names are appended to it directly.
    EXPECT_TRUE(Text(common, QStringLiteral("UpdLink")).endsWith(QLatin1Char('/')))
        << qPrintable(Where(common, QStringLiteral("UpdLink"))) << ": must end in /";

    for (const char* section : {"Vocabulary", "Translate"}) {
        const QString s = QString::fromLatin1(section);
        const QString key = QStringLiteral("FileType");
        EXPECT_EQ(FilterPatterns(Text(s, key)), FilterPatterns(english_.ReadString(s, key)))
            << qPrintable(Where(s, key)) << ": file patterns differ from English";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LangFile, ::testing::ValuesIn(LanguageCodes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return LanguageFileName(QString::fromLatin1(info.param)).toStdString();
                         });

// The other languages are compared with English, so English itself must match the program.
TEST(EnglishLangFile, TemplatesCarryTheArgumentsTheProgramPasses) {
    const IniFile english(LangFolder + QStringLiteral("/English.lng"));
    for (const Key& k : AllRequiredKeys()) {
        QString expected;
        for (const Template& t : Templates) {
            if (k.section == QLatin1String(t.section) && k.key == QLatin1String(t.key))
                expected = QString::fromLatin1(t.placeholders);
        }
        QStringList malformed;
        const QString actual =
            Placeholders(english.ReadString(k.section, k.key), &malformed).join(QLatin1Char(' '));
        EXPECT_EQ(actual, expected)
            << qPrintable(Where(QStringLiteral("English.lng"), k.section, k.key));
    }
}

// A file under any other name is never opened; a language without its file shows no texts.
TEST(LangFolder, HoldsOneFileForEachLanguageCode) {
    QStringList expected;
    for (const char* code : LanguageCodes)
        expected.append(FileNameFor(code));
    QStringList actual = QDir(LangFolder).entryList({QStringLiteral("*.lng")}, QDir::Files);
    expected.sort();
    actual.sort();
    EXPECT_EQ(actual, expected);
}

} // namespace

// A text the code asks for that no window lists would escape the checks above: it is recorded,
// and the test entry fails the test that asked for it.
TEST(LangKeyLists, ATextNoWindowListsIsRecordedWhenAskedFor) {
    ProgramContext context(QStringLiteral("/nonexistent"));
    context.LangText(QStringLiteral("Vocabulary"), QStringLiteral("MakeWin"));
    context.LangText(QStringLiteral("Vocabulary"), QStringLiteral("NoSuchText"));
    context.LangText(QStringLiteral("NoSuchSection"), QStringLiteral("MakeWin"));
    EXPECT_EQ(TakeUnlistedLangKeys(), QStringList({QStringLiteral("Vocabulary/NoSuchText"),
                                                   QStringLiteral("NoSuchSection/MakeWin")}));
    EXPECT_TRUE(TakeUnlistedLangKeys().isEmpty());
}
