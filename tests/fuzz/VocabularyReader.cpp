// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the vocabulary store's three loads and its search on any file content.
//
// Input: one flag byte, two bytes for the range load, a search text of up to eight UTF-16
// units (its length in the next byte), then the file. Flag bit 0 makes the rest plain entry
// text that is enciphered line by line first, so that the field splitting and decoding behind
// the cipher get structured input too; otherwise the rest is the file's bytes as they are.
#include "FuzzSupport.h"
#include "TextCipher.h"
#include "VocabularyStore.h"

#include <cstdint>

namespace {

const QString kKey = QStringLiteral("mibako19970425");

QByteArray EncipheredFile(QByteArrayView plain) {
    const TextCipher cipher(kKey, VocabularyStore::KeyBits);
    QString text;
    for (const QByteArray& line : plain.toByteArray().split('\n'))
        text += cipher.Encipher(QString::fromUtf8(line)) + QStringLiteral("\r\n");
    return QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder folder("vocab");
    // Listing makes the vocabulary folder the current one; libFuzzer's relative paths need
    // the one it started in.
    static const QString startFolder = QDir::currentPath();
    // The store lists its folder once, as it does for the program: the file is there from
    // the start and every run replaces it.
    static VocabularyStore& store = []() -> VocabularyStore& {
        WriteWhole(folder.File("v.qvl"), "", 0);
        static VocabularyStore created(folder.Path(), kKey);
        return created;
    }();
    struct Restore {
        ~Restore() { QDir::setCurrent(startFolder); }
    } restore;
    if (size < 4)
        return 0;
    const uint8_t flags = data[0];
    const int first = data[1] % 8;
    const int last = data[2] % 8;
    const qsizetype textUnits = qMin<qsizetype>(data[3] % 9, (size - 4) / 2);
    const QString search =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(data + 4), textUnits);
    const QByteArrayView rest(reinterpret_cast<const char*>(data + 4 + textUnits * 2),
                              static_cast<qsizetype>(size - 4 - textUnits * 2));
    const QByteArray file = flags & 1 ? EncipheredFile(rest) : rest.toByteArray();
    WriteWhole(store.PathOf(QStringLiteral("v")), file.constData(), file.size());

    QStringList words, pinyins, explanations;
    const LoadResult all = store.LoadWordLists(QStringLiteral("v"), words, pinyins, explanations);
    FUZZ_CHECK(words.size() == pinyins.size() && words.size() == explanations.size());
    FUZZ_CHECK(!store.Busy);

    QStringList rangeWords, rangePinyins, rangeExplanations;
    const LoadResult range = store.LoadWordRange(QStringLiteral("v"), first, last, rangeWords,
                                                 rangePinyins, rangeExplanations);
    FUZZ_CHECK(rangeWords.size() == rangePinyins.size() &&
               rangeWords.size() == rangeExplanations.size());
    // A range that loads holds the same entries as the whole load at those positions (a
    // range can be refused where the whole file is not: its lines mostly of another key).
    if (all.Ok() && range.Ok() && first >= 1 && last >= first) {
        const qsizetype count = qMax<qsizetype>(0, qMin<qsizetype>(last, words.size()) - first + 1);
        FUZZ_CHECK(rangeWords == words.mid(first - 1, count));
        FUZZ_CHECK(rangeExplanations == explanations.mid(first - 1, count));
    }

    EntryTable table;
    const LoadResult rows = store.LoadEntryTable(store.PathOf(QStringLiteral("v")), table);
    // The editor keeps a line of another key as an empty row in its place, so that the rows
    // after it keep their numbers; the play leaves it out. Apart from those rows, the table
    // holds the played entries in their order.
    const auto isBlank = [](const QString& w, const QString& p, const QString& e) {
        return w.isEmpty() && p.isEmpty() && e.isEmpty();
    };
    qsizetype played = 0;
    for (qsizetype i = 0; i < table.size(); ++i) {
        FUZZ_CHECK(table[i].Number == QString::number(i + 1));
        // A whole load that was refused holds nothing to compare with; the table, which stops
        // at its first line without brackets, may have read too few lines to refuse.
        if (!all.Ok() || isBlank(table[i].Word, table[i].Pinyin, table[i].Explanation))
            continue;
        while (played < words.size() &&
               isBlank(words[played], pinyins[played], explanations[played]))
            ++played;
        FUZZ_CHECK(played < words.size());
        FUZZ_CHECK(table[i].Word == words[played] && table[i].Pinyin == pinyins[played] &&
                   table[i].Explanation == explanations[played]);
        ++played;
    }
    if (all.Ok() && rows.Ok())
        FUZZ_CHECK(table.size() == words.size() + rows.Undeciphered);

    EntryTable hits;
    try {
        store.SearchWords(search, (flags & 2) != 0, hits);
    } catch (const std::exception&) {
        // A file that cannot be deciphered ends the search with its reason; the rows stay.
    }
    // The search compares the word before its trimming, so a hit's shown word may differ from
    // the text searched for; what must hold is where it came from and how many there can be.
    FUZZ_CHECK(hits.size() <= file.count('\n') + file.count('\r') + 1);
    for (const EntryRow& hit : std::as_const(hits))
        FUZZ_CHECK(hit.Vocabulary == QStringLiteral("v"));
    FUZZ_CHECK(!store.Busy);
    return 0;
}
