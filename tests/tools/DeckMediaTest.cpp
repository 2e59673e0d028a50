// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the recordings an import brings along: the media of deck packages in both forms,
// sound files beside a word list, hostile media names, and the media folder Export writes;
// and of two-field backs ("pinyin<br>meaning") split into their columns.
#include "DeckFixture.h"
#include "ToolsTestSupport.h"
#include "VocabularyMedia.h"
#include "WordImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
using namespace deckfixture;

// Follows recordings through an import: a [sound:...] tag names a file, the read holds it in
// Media, SaveBeside writes it to a folder next to the vocabulary, and RecordingIndex finds it
// again by word. SoundPackage makes the same notes and sounds in the older or newer package form,
// and a second test takes its sounds from files beside a word list. The last two tests call the
// name check, the index parser and the cell splitter directly with tables of cases. Tests that
// touch files work in temporary directories.
QString Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Flattens each row to "Word|Pinyin|Explanation", so a whole table is compared at once and a
// mismatch prints all of it.
QStringList Rows(const EntryTable& table) {
    QStringList out;
    for (const EntryRow& r : table)
        out.append(r.Word + QLatin1Char('|') + r.Pinyin + QLatin1Char('|') + r.Explanation);
    return out;
}

// The newer media list: entries of a name each, numbered in order.
QByteArray MediaList(const QStringList& names) {
    QByteArray out;
    for (const QString& name : names) {
        const QByteArray utf8 = name.toUtf8();
        // Each level is a 0x0A byte, a length and the content. "xuexi.ogg" has 9 bytes, so its
        // entry is 11 bytes long and the outer length is 11. The length takes a single byte, which
        // suits names as short as the ones used here.
        const QByteArray entry = QByteArray(1, char(0x0A)) + char(utf8.size()) + utf8;
        out += QByteArray(1, char(0x0A)) + char(entry.size()) + entry;
    }
    return out;
}

const QList<Deck> Decks = {{1, QStringLiteral("Default")}};

// A package of two-field notes (front, back) with the sounds named in the backs, its media map
// in the older (JSON) or newer (zstd-compressed list) form, and its media entries "0", "1", ….
QString SoundPackage(const QTemporaryDir& dir, bool newer) {
    // The first two notes name ordinary sounds, the next two name paths, and the last names a
    // sound the package does not hold. The backs break after the pinyin with either <br> or <div>,
    // so both kinds of markup are covered.
    const QList<Note> notes = {
        {1, {QStringLiteral("银行"), QStringLiteral("yín háng<br>bank[sound:yinhang.mp3]")}},
        {1, {QStringLiteral("学习"), QStringLiteral("xué xí<div>to study</div>[sound:xuexi.ogg]")}},
        {1, {QStringLiteral("你好"), QStringLiteral("nǐ hǎo<br>hello[sound:../x.mp3]")}},
        {1, {QStringLiteral("谢谢"), QStringLiteral("xiè xie<br>thanks[sound:/etc/x.mp3]")}},
        {1, {QStringLiteral("再见"), QStringLiteral("zài jiàn<br>goodbye[sound:missing.mp3]")}},
    };
    const QByteArray collection =
        Collection(dir.filePath(QStringLiteral("c.db")), newer, Decks,
                   {QStringLiteral("Front"), QStringLiteral("Back")}, notes);
    // The position of a name is the name of its zip entry: "xuexi.ogg" is entry "1". "missing.mp3"
    // is left out on purpose.
    const QStringList names = {QStringLiteral("yinhang.mp3"), QStringLiteral("xuexi.ogg"),
                               QStringLiteral("../x.mp3"), QStringLiteral("/etc/x.mp3")};
    QList<std::pair<QString, QByteArray>> entries;
    if (newer) {
        entries = {{QStringLiteral("collection.anki21b"), Zstd(collection)},
                   {QStringLiteral("media"), Zstd(MediaList(names))},
                   // The newer packages compress the media files too.
                   {QStringLiteral("0"), Zstd(QByteArray("ID3 yinhang"))},
                   {QStringLiteral("1"), Zstd(QByteArray("OggS xuexi"))}};
    } else {
        QJsonObject map;
        for (int i = 0; i < names.size(); ++i)
            map.insert(QString::number(i), names[i]);
        entries = {{QStringLiteral("collection.anki2"), collection},
                   {QStringLiteral("media"), QJsonDocument(map).toJson()},
                   {QStringLiteral("0"), QByteArray("ID3 yinhang")},
                   {QStringLiteral("1"), QByteArray("OggS xuexi")}};
    }
    // The data for "../x.mp3" and "/etc/x.mp3" is present in both forms, so these two are turned
    // down for their names and not because an entry is absent.
    entries +=
        {{QStringLiteral("2"), QByteArray("evil")}, {QStringLiteral("3"), QByteArray("evil")}};
    return Write(dir.filePath(QStringLiteral("sounds.apkg")),
                 Zip(dir.filePath(QStringLiteral("z.zip")), entries));
}

// Offers a meaning for any word, so a meaning wrongly taken from the dictionary would show up in
// the rows and in FilledCells.
RowFiller DictionaryFiller() {
    RowFiller filler;
    filler.MeaningOf = [](const QString&) { return QStringLiteral("from the dictionary"); };
    return filler;
}
} // namespace

TEST(DeckMedia, PackageSoundsLandInTheMediaFolderAndHostileNamesAreRefused) {
    for (const bool newer : {false, true}) {
        SCOPED_TRACE(newer ? "newer media list" : "older media map");
        // A new directory for each form: a file left by the first round could otherwise satisfy
        // the checks of the second, and the collection path must be unused.
        QTemporaryDir dir;
        const QString path = SoundPackage(dir, newer);
        const std::atomic<bool> stop{false};
        const ImportRead read = ReadImport(path, {}, DictionaryFiller(), stop);
        ASSERT_EQ(read.Error, ImportFileError::None);
        // The backs split: reading to pinyin, the rest to the meaning, never the dictionary's.
        EXPECT_EQ(Rows(read.Rows), (QStringList{QStringLiteral("银行|yín háng|bank"),
                                                QStringLiteral("学习|xué xí|to study"),
                                                QStringLiteral("你好|nǐ hǎo|hello"),
                                                QStringLiteral("谢谢|xiè xie|thanks"),
                                                QStringLiteral("再见|zài jiàn|goodbye")}));
        EXPECT_EQ(read.FilledCells, 0);
        // Media is dereferenced from here on, so the test stops if there is none.
        ASSERT_TRUE(read.Media);
        EXPECT_EQ(read.Media->Count(), 2);
        EXPECT_EQ(read.Media->Refused(), 3); // "../x.mp3", "/etc/x.mp3", and one not in the zip
        EXPECT_TRUE(read.Media->FileOf(QStringLiteral("你好")).isEmpty());
        EXPECT_TRUE(read.Media->FileOf(QStringLiteral("谢谢")).isEmpty());

        // The data folder does not exist yet; saving has to create it. The media folder takes its
        // name from the vocabulary: Deck.qvl gives Deck.media.
        const QString vocabulary = dir.filePath(QStringLiteral("data/Deck.qvl"));
        QStringList words;
        for (const EntryRow& r : read.Rows)
            words.append(r.Word);
        QString error;
        ASSERT_TRUE(read.Media->SaveBeside(vocabulary, words, &error)) << qPrintable(error);
        const QString folder = dir.filePath(QStringLiteral("data/Deck.media"));
        // The newer package holds these sounds compressed, so plain bytes here show that they were
        // unpacked on the way.
        EXPECT_EQ(ReadAll(folder + QStringLiteral("/yinhang.mp3")), QByteArray("ID3 yinhang"));
        EXPECT_EQ(ReadAll(folder + QStringLiteral("/xuexi.ogg")), QByteArray("OggS xuexi"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3); // the two and the index
        // "../x.mp3" joined to data/Deck.media would land in data, and joined to data it would
        // land one level higher; both places are checked.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("data/x.mp3"))));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.mp3"))));

        // Looks up the recording from the vocabulary's path alone, so it depends on what was saved
        // and not on the read still in memory.
        RecordingIndex index;
        EXPECT_EQ(index.RecordingOf(vocabulary, QStringLiteral("银行")),
                  folder + QStringLiteral("/yinhang.mp3"));
        EXPECT_TRUE(index.RecordingOf(vocabulary, QStringLiteral("你好")).isEmpty());
    }
}

TEST(DeckMedia, WordListSoundsComeFromBesideTheList) {
    QTemporaryDir dir;
    // Sounds are looked for in two places, next to the list (a.mp3) and in a collection.media
    // folder beside it (b.wav).
    QDir().mkpath(dir.filePath(QStringLiteral("collection.media")));
    Write(dir.filePath(QStringLiteral("a.mp3")), "ID3 a");
    Write(dir.filePath(QStringLiteral("collection.media/b.wav")), "RIFF b");
    // Lies right beside the list, while the list asks for "../secret.mp3". Cutting that path down
    // to its last part would find this file, and the counts below would change.
    Write(dir.filePath(QStringLiteral("secret.mp3")), "not to be taken");
    const QString list = Write(dir.filePath(QStringLiteral("words.tsv")),
                               "银行\tyín háng\tbank [sound:a.mp3]\n"
                               "学习\txué xí\tto study [sound:b.wav]\n"
                               "你好\tnǐ hǎo\thello [sound:../secret.mp3]\n"
                               "谢谢\txiè xie\tthanks [sound:notes.txt]\n");
    const std::atomic<bool> stop{false};
    const ImportRead read = ReadImport(list, {}, {}, stop);
    ASSERT_TRUE(read.Media);
    EXPECT_EQ(read.Media->Count(), 2);
    EXPECT_EQ(read.Media->Refused(), 2); // a path, and a file that is no sound
    EXPECT_EQ(ReadAll(read.Media->PathOf(QStringLiteral("学习"))), QByteArray("RIFF b"));
    // The sound tag is gone from the meaning, together with the space before it.
    EXPECT_EQ(Rows(read.Rows).first(), QStringLiteral("银行|yín háng|bank"));
}

TEST(DeckMedia, MediaNamesAndIndexLines) {
    // Spaces and Chinese characters are allowed. Separators of either kind, a drive prefix, a
    // leading dot and an empty name are not. A line break is refused too, as the index keeps one
    // word and file name to a line.
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"yinhang.mp3", true}, {"银行 1.ogg", true}, {"../x", false},      {"/etc/x", false},
        {"a/b.mp3", false},    {"a\\b.mp3", false},  {"C:x.mp3", false},   {".hidden.mp3", false},
        {"..", false},         {"", false},          {"index.tsv", false}, {"a\nb.mp3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeMediaName(QString::fromUtf8(c.name)), c.safe) << c.name;
    // An index edited by hand cannot point out of its folder.
    const QHash<QString, QString> files =
        ParseMediaIndex("银行\tyinhang.mp3\n你好\t../../etc/passwd\nno tab\n学习\txuexi.ogg\r\n");
    // Two of the four lines survive: the one with a path and the one without a tab are dropped.
    EXPECT_EQ(files.size(), 2);
    // The line ends in "\r\n", and the carriage return must not become part of the file name.
    EXPECT_EQ(files.value(QStringLiteral("学习")), QStringLiteral("xuexi.ogg"));
}

TEST(TwoFieldBacks, SplitIntoPinyinAndMeaningWithoutReplacingTheLearnersMeaning) {
    // The first two strings are the cells before the split, the last two the cells after it. In
    // the second case the learner's own meaning stays and "bank" from the pinyin cell is dropped.
    // In the third the pinyin line moves out of the meaning, and the remaining lines keep their
    // break. In the last no line is pinyin, so nothing moves.
    const struct {
        const char* pinyin;
        const char* meaning;
        const char* wantPinyin;
        const char* wantMeaning;
    } cases[] = {
        {"yín háng\nbank", "", "yín háng", "bank"},
        {"yín háng\nbank", "my own meaning", "yín háng", "my own meaning"},
        {"", "yín háng\nbank\nfinancial", "yín háng", "bank\nfinancial"},
        {"yín háng", "bank", "yín háng", "bank"},
        {"yín\nháng", "", "yín háng", ""}, // two lines of pinyin are one reading
        {"", "bank\nriver bank", "", "bank\nriver bank"},
    };
    for (const auto& c : cases) {
        QString pinyin = QString::fromUtf8(c.pinyin), meaning = QString::fromUtf8(c.meaning);
        // Both cells are changed in place, which is why they are copied from the table first.
        SplitReadingCells(pinyin, meaning);
        EXPECT_EQ(pinyin, QString::fromUtf8(c.wantPinyin)) << c.pinyin;
        EXPECT_EQ(meaning, QString::fromUtf8(c.wantMeaning)) << c.pinyin;
    }
}
