// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyStore's search over every listed vocabulary: by word (deciphering only as much of a
// line as the word needs) or by any test of the pinyin and explanation.
#include "VocabularyStore.h"

#include "VocabularyStoreLines.h"

#include <cstring>
#include <stdexcept>

using VocabularyStoreLines::TrimmedView;

namespace {

// True when `digits` hex digits are the exact length of a line that this program writes for
// whole AES blocks: base64 of 16·m bytes with CR LF after every 76 characters.
bool IsWrittenLength(qsizetype digits) {
    if (digits <= 0 || digits % 2 != 0)
        return false;
    const qsizetype chars = digits / 2;
    const qsizetype e = chars - 2 * (chars / 78);
    if (e + 2 * (e / 76) != chars || e % 4 != 0)
        return false;
    const qsizetype blocks = 3 * e / 64;
    return blocks > 0 && (16 * blocks + 2) / 3 * 4 == e;
}

// Words of up to three characters end within the first block of the plaintext, words of up
// to seven within the first two.
constexpr qsizetype kShortWordBlocks = 1;
constexpr qsizetype kWordBlocks = 2;

} // namespace

// The search needs only the word, which sits at the start of the plaintext: the first block
// is deciphered, then the first two, and the whole line only when its "[" lies further. A line of
// another length than this program writes is deciphered whole, so that a cut or damaged line still
// ends the search with its error.
void VocabularyStore::WordOfLine(QStringView line, QByteArray& plain, QString& word,
                                 bool& whole) const {
    whole = !IsWrittenLength(line.size());
    if (whole)
        cipher_.DecipherInto(line, plain);
    else
        whole = cipher_.DecipherPrefix(line, kShortWordBlocks, plain);
    const char* begin = nullptr;
    const char* open = nullptr;
    const auto findOpen = [&] {
        begin = plain.constData();
        const char* end = begin + plain.size();
        while (begin < end && static_cast<unsigned char>(*begin) <= 32)
            ++begin;
        open = static_cast<const char*>(memchr(begin, '[', static_cast<size_t>(end - begin)));
    };
    findOpen();
    if (!open && !whole) { // a longer word
        whole = cipher_.DecipherPrefix(line, kWordBlocks, plain);
        findOpen();
    }
    if (!open && !whole) { // the word goes on past the first blocks
        cipher_.DecipherInto(line, plain);
        whole = true;
        findOpen();
    }
    // DecodeField without trimming: empty unless a whole number of characters.
    const qsizetype n = open ? open - begin : 0;
    VocabularyStoreLines::DecodeHex(begin, n, word);
}

// Every line of every listed vocabulary goes to hit(line, plain); a line it takes (with plain
// holding the whole deciphered line) becomes the next row of the table. A vocabulary that
// cannot be read ends the search with its message.
template <typename Hit>
void VocabularyStore::SearchVocabularies(EntryTable& table, const ProgressSink& progress,
                                         Hit&& hit) {
    StopWork();
    Busy = true;
    int hits = 0;
    QByteArray plain; // kept across lines, so that a search allocates once
    for (int i = 0; i < VocabularyCount && i < VocabularyNames.size(); ++i) {
        const QString name = VocabularyNames[i];
        const LoadResult result = ReadLines(PathOf(name), [&](int, QStringView line) {
            if (!hit(TrimmedView(line), plain))
                return LoadStatus::Ok;
            Fields f = SplitPlain(plain);
            if (!f.IsText)
                return LoadStatus::Ok; // a line of another key: never a hit
            ++hits;
            table.append({QString::number(hits), std::move(f.Word), std::move(f.Pinyin),
                          std::move(f.Explanation), name});
            if (progress)
                progress(QStringLiteral("Record Count:") + QString::number(hits));
            return LoadStatus::Ok;
        });
        if (result.Status == LoadStatus::Stopped)
            break;
        if (!result.Ok()) {
            Busy = false;
            throw std::runtime_error(result.Message.toStdString());
        }
    }
    Busy = false;
}

void VocabularyStore::SearchWords(const QString& text, bool exact, EntryTable& table,
                                  const ProgressSink& progress) {
    QString word;
    SearchVocabularies(table, progress, [&](QStringView line, QByteArray& plain) {
        bool whole = false;
        WordOfLine(line, plain, word, whole);
        const bool hit = exact ? word == text : word.contains(text);
        if (hit && !whole)
            cipher_.DecipherInto(line, plain);
        return hit;
    });
}

void VocabularyStore::SearchEntries(const EntryMatcher& matches, EntryTable& table,
                                    const ProgressSink& progress) {
    QString pinyin, explanation; // kept across lines, as the plain text is
    SearchVocabularies(table, progress, [&](QStringView line, QByteArray& plain) {
        cipher_.DecipherInto(line, plain);
        const char* begin = plain.constData();
        const char* end = begin + plain.size();
        const char* open = static_cast<const char*>(memchr(begin, '[', plain.size()));
        const char* close = static_cast<const char*>(memchr(begin, ']', plain.size()));
        if (open && close && open < close)
            VocabularyStoreLines::DecodeTrimmedInto(open + 1, close, pinyin);
        else
            pinyin.resize(0);
        if (close)
            VocabularyStoreLines::DecodeTrimmedInto(close + 1, end, explanation);
        else
            explanation.resize(0);
        return matches(pinyin, explanation);
    });
}
