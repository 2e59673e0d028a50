// SPDX-License-Identifier: GPL-3.0-or-later
// CedictDictionary's index from characters to entries, built when first needed, and what it
// answers: the words holding a text, the entries a filter keeps, and a word's reading.
#include "CedictDictionary.h"

#include "CedictText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace CedictText;

// For each character of either form, the entries holding it: counted per code point first,
// then filled in file order, so that the postings of a character are ascending.
void CedictDictionary::IndexCharacters() {
    constexpr size_t kCodePoints = 0x110000;
    // Zeroed lazily by the kernel: only the pages of characters in use are ever touched.
    std::unique_ptr<quint32, decltype(&std::free)> slot(
        static_cast<quint32*>(std::calloc(kCodePoints, sizeof(quint32))), &std::free);
    if (!slot)
        return;
    std::vector<char32_t> characters;
    const auto entryCharacters = [&](quint32 entry) {
        characters.clear();
        const auto add = [&](char32_t c) { characters.push_back(c); };
        ForEachCharacter(Form(entry * 2), add);
        ForEachCharacter(Form(entry * 2 + 1), add);
        std::sort(characters.begin(), characters.end());
        characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    };
    const auto count = static_cast<quint32>(entries_.size());
    size_t total = 0;
    for (quint32 entry = 0; entry < count; ++entry) {
        entryCharacters(entry);
        for (const char32_t c : characters)
            ++slot.get()[c];
        total += characters.size();
    }
    if (total >= 0xFFFFFFFFull || count > 0xFFFFFF) // positions of 32 bits, entries of 24
        return;
    // The counts become each character's next free posting.
    quint32 start = 0;
    for (char32_t c = 0; c < kCodePoints; ++c) {
        const quint32 n = slot.get()[c];
        if (n == 0)
            continue;
        indexedCharacters_.push_back(c);
        postingStarts_.push_back(start);
        slot.get()[c] = start;
        start += n;
    }
    postingStarts_.push_back(start);
    postings_.resize(total * 3);
    for (quint32 entry = 0; entry < count; ++entry) {
        entryCharacters(entry);
        for (const char32_t c : characters) {
            unsigned char* p = postings_.data() + size_t(slot.get()[c]++) * 3;
            p[0] = static_cast<unsigned char>(entry);
            p[1] = static_cast<unsigned char>(entry >> 8);
            p[2] = static_cast<unsigned char>(entry >> 16);
        }
    }
    indexedCharacters_.shrink_to_fit();
    postingStarts_.shrink_to_fit();
    hasCharacterIndex_ = true;
}

bool CedictDictionary::EntriesWith(char32_t character, Postings& postings) const {
    if (!hasCharacterIndex_)
        return false;
    const auto at =
        std::lower_bound(indexedCharacters_.begin(), indexedCharacters_.end(), character);
    postings = {postings_.data(), 0};
    if (at != indexedCharacters_.end() && *at == character) {
        const auto i = static_cast<size_t>(at - indexedCharacters_.begin());
        postings = {postings_.data() + size_t(postingStarts_[i]) * 3,
                    qsizetype(postingStarts_[i + 1] - postingStarts_[i])};
    }
    return true;
}

// Only the entries holding the text's rarest character can hold the text; they are checked in
// file order as a scan of every entry would.
QList<CedictEntry> CedictDictionary::WordsContaining(QStringView text, int limit) {
    QList<CedictEntry> out;
    const QByteArray key = text.toUtf8();
    if (key.isEmpty() || limit <= 0 || !IsAvailable())
        return out;
    std::call_once(charactersIndexed_, [this] { IndexCharacters(); });
    Postings fewest;
    bool indexed = false;
    ForEachCharacter(key, [&](char32_t c) {
        Postings postings;
        if (EntriesWith(c, postings) && (!indexed || postings.count < fewest.count)) {
            fewest = postings;
            indexed = true;
        }
    });
    // Without the index (it could not be built): every entry.
    const qsizetype candidates = indexed ? fewest.count : qsizetype(entries_.size());
    for (qsizetype i = 0; i < candidates && out.size() < limit; ++i) {
        const quint32 entry = indexed ? fewest[i] : quint32(i);
        const QByteArrayView simplified = Form(entry * 2);
        const QByteArrayView traditional = Form(entry * 2 + 1);
        if (simplified == key || traditional == key)
            continue;
        if (View(simplified).find(View(key)) != std::string_view::npos ||
            View(traditional).find(View(key)) != std::string_view::npos)
            out.append(ToEntry(entry));
    }
    return out;
}

QList<CedictEntry> CedictDictionary::EntriesWhere(const EntryFilter& keep, int limit) {
    QList<CedictEntry> out;
    if (limit <= 0 || !IsAvailable())
        return out;
    for (quint32 entry = 0; entry < entries_.size() && out.size() < limit; ++entry) {
        if (keep(Form(entry * 2), ReadingView(entry)))
            out.append(ToEntry(entry));
    }
    return out;
}

QByteArray CedictDictionary::ReadingOf(QStringView word) {
    if (!IsAvailable())
        return QByteArray();
    const QByteArray key = word.toUtf8();
    const quint32 head = Find(key);
    if (head == kNone)
        return QByteArray();
    if (IsOneCharacter(key) && next_[head] != kNone)
        return ReadingView(CharacterReading(key, head)).toByteArray();
    // The chain runs from the last line to the first: the earliest common reading wins.
    quint32 first = head >> 1, firstCommon = kNone;
    for (quint32 ref = head; ref != kNone; ref = next_[ref]) {
        first = ref >> 1;
        if (!IsCapitalised(ReadingView(first)))
            firstCommon = first;
    }
    return ReadingView(firstCommon != kNone ? firstCommon : first).toByteArray();
}

// A character with several readings takes the one its compounds use most, counting each
// compound once by its simplified form, syllable by character; ties go to a common reading,
// then to the earlier line. Worked out when first asked and remembered.
quint32 CedictDictionary::CharacterReading(QByteArrayView character, quint32 head) {
    std::lock_guard lock(mutex_);
    const auto cached = characters_.constFind(character.toByteArray());
    if (cached != characters_.cend())
        return *cached;
    std::vector<quint32> candidates;
    for (quint32 ref = head; ref != kNone; ref = next_[ref])
        candidates.push_back(ref >> 1);
    std::reverse(candidates.begin(), candidates.end());
    std::vector<int> uses(candidates.size(), 0);
    if (static_cast<unsigned char>(character[0]) >= 0xE0) {
        // The compounds: those the character index lists once it is built, else every entry.
        Postings listed;
        bool indexed = false;
        ForEachCharacter(character,
                         [&](char32_t c) { indexed = indexed || EntriesWith(c, listed); });
        const auto count =
            static_cast<quint32>(indexed ? listed.count : qsizetype(entries_.size()));
        for (quint32 i = 0; i < count; ++i) {
            const quint32 entry = indexed ? listed[i] : i;
            const QByteArrayView word = Form(entry * 2);
            if (IsOneCharacter(word) || View(word).find(View(character)) == std::string_view::npos)
                continue;
            const QByteArrayView reading = ReadingView(entry);
            qsizetype at = 0;
            for (qsizetype from = 0; from < reading.size();) {
                qsizetype end = View(reading).find(' ', static_cast<size_t>(from));
                if (end < 0 || end > reading.size())
                    end = reading.size();
                // Syllables line up with characters only while the characters are Chinese.
                if (at >= word.size() || static_cast<unsigned char>(word[at]) < 0xE0)
                    break;
                const qsizetype length = static_cast<unsigned char>(word[at]) < 0xF0 ? 3 : 4;
                if (word.sliced(at, std::min(length, word.size() - at)) == character) {
                    const QByteArrayView syllable = reading.sliced(from, end - from);
                    for (size_t j = 0; j < candidates.size(); ++j)
                        uses[j] += SameIgnoringCase(syllable, ReadingView(candidates[j]));
                }
                at += length;
                from = end + 1;
            }
        }
    }
    size_t best = 0;
    int bestScore = -1;
    for (size_t j = 0; j < candidates.size(); ++j) {
        const int score = uses[j] * 2 + !IsCapitalised(ReadingView(candidates[j]));
        if (score > bestScore) {
            best = j;
            bestScore = score;
        }
    }
    characters_.insert(character.toByteArray(), candidates[best]);
    return candidates[best];
}
