// SPDX-License-Identifier: GPL-3.0-or-later
// CedictDictionary: a flat index over the mapped bytes of CC-CEDICT, built in one pass, and the
// lookup of a word (the index by character: CedictCharacters.cpp).
#include "CedictDictionary.h"

#include "CedictText.h"
#include "Pinyin.h"

#include <QFile>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string_view>

using namespace CedictText;

namespace {

// The hash covers the raw UTF-8 bytes and wraps modulo 2^32. Insert and Find must both use it,
// since a key stored under another hash would be probed for in the wrong place.
quint32 HashOf(const char* key, qsizetype size) {
    quint32 h = 2166136261u; // FNV-1a
    for (qsizetype i = 0; i < size; ++i)
        h = (h ^ static_cast<unsigned char>(key[i])) * 16777619u;
    return h;
}

std::mutex& SharedMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

CedictDictionary::CedictDictionary(const QString& path) : path_(path) {}

// Only a mapping needs releasing. Text held in read_ has the same address as its buffer and is
// freed with that member.
CedictDictionary::~CedictDictionary() {
    if (file_ && text_ && text_ != read_.constData())
        file_->unmap(reinterpret_cast<uchar*>(const_cast<char*>(text_)));
}

// The map holds weak pointers, so it keeps no dictionary alive; an expired one is replaced at the
// next request. The lock spans both lookup and insert, so that two threads asking for the same
// path get one object. Nothing is loaded here, which keeps the lock short.
std::shared_ptr<CedictDictionary> CedictDictionary::Shared(const QString& path) {
    static QHash<QString, std::weak_ptr<CedictDictionary>> open;
    std::lock_guard lock(SharedMutex());
    std::shared_ptr<CedictDictionary> dictionary = open.value(path).lock();
    if (!dictionary) {
        dictionary = std::make_shared<CedictDictionary>(path);
        open.insert(path, dictionary);
    }
    return dictionary;
}

// Threads arriving during the first call wait until Load has finished. A Load that returns early
// counts as done, so an unreadable file is not tried again by this object.
bool CedictDictionary::IsAvailable() {
    std::call_once(loaded_, [this] { Load(); });
    return !entries_.empty();
}

// The low bit of ref picks the form and the rest the entry: ref 6 is the simplified form of entry
// 3, ref 7 its traditional form.
QByteArrayView CedictDictionary::Form(quint32 ref) const {
    const Entry& e = entries_[ref >> 1];
    const char* line = text_ + e.start;
    return (ref & 1) == 0 ? QByteArrayView(line + e.traditional + 1, e.simplified)
                          : QByteArrayView(line, e.traditional);
}

// The 3 skips two blanks and the "[". With two forms of 6 bytes each, the reading starts at byte
// 15 of the line.
QByteArrayView CedictDictionary::ReadingView(quint32 entry) const {
    const Entry& e = entries_[entry];
    return QByteArrayView(text_ + e.start + e.traditional + e.simplified + 3, e.reading);
}

// Adds a key (ref: entry * 2, +1 for the traditional form). A key already present keeps its
// slot, which then points at the newest line; each line points at the one before. Slots hold
// only the ref: a key is compared with the form it points at, and the table kept at most half
// full makes most probes land on an empty slot.
void CedictDictionary::Insert(quint32 ref, const char* key, qsizetype size, quint32 hash) {
    // With 1024 slots the 512th key still fits; the 513th doubles the table first. The size stays
    // a power of two, which the mask needs, and there is always an empty slot to end a probe.
    if (static_cast<size_t>(keys_ + 1) * 2 > slots_.size()) {
        std::vector<quint32> bigger(std::max<size_t>(1024, slots_.size() * 2));
        const size_t mask = bigger.size() - 1;
        for (const quint32 s : slots_) {
            if (s == 0)
                continue;
            const QByteArrayView form = Form(s - 1);
            // Slots keep no hash, so it is computed again from the text. The keys moved are
            // already distinct, so the first empty slot will do.
            size_t i = HashOf(form.data(), form.size()) & mask;
            while (bigger[i] != 0)
                i = (i + 1) & mask;
            bigger[i] = s;
        }
        slots_.swap(bigger);
    }
    const size_t mask = slots_.size() - 1;
    const QByteArrayView k(key, size);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const quint32 s = slots_[i];
        if (s != 0 && Form(s - 1) == k) {
            // Load appends both links of an entry before inserting it, so next_[ref] exists here.
            next_[ref] = s - 1;
        } else if (s != 0) {
            continue;
        } else {
            ++keys_;
        }
        slots_[i] = ref + 1;
        return;
    }
}

// Returns the newest line's ref, from which next_ leads to earlier ones. The check for an empty
// table matters because a size of 0 would give a mask of all ones and an index out of range.
quint32 CedictDictionary::Find(QByteArrayView key) const {
    if (slots_.empty())
        return kNone;
    const quint32 hash = HashOf(key.data(), key.size());
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask; slots_[i] != 0; i = (i + 1) & mask) {
        if (Form(slots_[i] - 1) == key)
            return slots_[i] - 1;
    }
    return kNone;
}

void CedictDictionary::Load() {
    file_ = std::make_unique<QFile>(path_);
    if (path_.isEmpty() || !file_->open(QIODevice::ReadOnly) || file_->size() >= 0xFFFFFFFFll)
        return; // offsets are 32-bit; CC-CEDICT is about 10 MB
    if (const uchar* mapped = file_->map(0, file_->size())) {
        text_ = reinterpret_cast<const char*>(mapped);
        textSize_ = file_->size();
    } else { // no mapping (an empty file, or a file system without): a buffer of its size
        read_ = QByteArray(file_->size(), Qt::Uninitialized);
        const qint64 got = file_->read(read_.data(), read_.size());
        // A failed read returns -1, which becomes an empty text.
        read_.truncate(std::max<qint64>(got, 0));
        text_ = read_.constData();
        textSize_ = read_.size();
    }
    const char* base = text_;
    const qsizetype size = textSize_;
    // About 78 bytes a line and 1.5 keys a line: sized once for the whole file.
    entries_.reserve(static_cast<size_t>(size / 64));
    // The mask needs a power of two: 10,000,000 bytes give 400,002, rounded up to 524,288 slots.
    // The + 2 leaves a valid table even for an empty file.
    slots_.resize(std::bit_ceil(static_cast<size_t>(size / 50 * 2) + 2));
    next_.reserve(entries_.capacity() * 2);
    for (qsizetype pos = 0; pos < size;) {
        // Lines: "Traditional Simplified [pin1 yin1] /meaning/.../"
        const char* line = base + pos;
        const char* nl = static_cast<const char*>(memchr(line, '\n', size - pos));
        const char* end = nl ? nl : base + size;
        // Taken before a CR is cut off, so the next line starts right after the LF. Without a
        // final LF, pos ends at size + 1 and the loop stops.
        pos = end - base + 1;
        if (end > line && end[-1] == '\r')
            --end;
        if (line == end || *line == '#')
            continue;
        const char* sp1 = static_cast<const char*>(memchr(line, ' ', end - line));
        const char* sp2 =
            sp1 ? static_cast<const char*>(memchr(sp1 + 1, ' ', end - sp1 - 1)) : nullptr;
        if (!sp2 || end - sp2 < 2 || sp2[1] != '[')
            continue;
        const char* close = static_cast<const char*>(memchr(sp2 + 2, ']', end - sp2 - 2));
        // Both forms must be non-empty and every length must fit its field in Entry; a longer line
        // is skipped, not cut short.
        if (!close || sp1 == line || sp2 == sp1 + 1 || sp1 - line > 255 || sp2 - sp1 - 1 > 255 ||
            end - line > 0xFFFF)
            continue;
        const auto entry = static_cast<quint32>(entries_.size());
        entries_.push_back({static_cast<quint32>(line - base), static_cast<quint16>(end - line),
                            static_cast<quint8>(sp1 - line), static_cast<quint8>(sp2 - sp1 - 1),
                            static_cast<quint16>(close - sp2 - 2)});
        next_.push_back(kNone);
        next_.push_back(kNone);
        meaningBytes_ += end - close - 1;
        const qsizetype simplifiedSize = sp2 - sp1 - 1;
        Insert(entry * 2, sp1 + 1, simplifiedSize, HashOf(sp1 + 1, simplifiedSize));
        // When both forms are equal, a second key would chain the entry to itself and Lookup would
        // list the line twice.
        if (sp1 - line != simplifiedSize || memcmp(line, sp1 + 1, simplifiedSize) != 0)
            Insert(entry * 2 + 1, line, sp1 - line, HashOf(line, sp1 - line));
    }
    entries_.shrink_to_fit(); // the estimate above leaves about a fifth unused
    next_.shrink_to_fit();
}

CedictEntry CedictDictionary::ToEntry(quint32 entry) const {
    const Entry& e = entries_[entry];
    const char* line = text_ + e.start;
    const QByteArrayView reading = ReadingView(entry);
    const char* meanings = reading.data() + reading.size() + 1;
    const QString numbered = QString::fromUtf8(reading);
    CedictEntry out{QString::fromUtf8(line, e.traditional),
                    QString::fromUtf8(line + e.traditional + 1, e.simplified), numbered,
                    PinyinDictionary::MarkTones(numbered), QStringList()};
    const QString text = QString::fromUtf8(meanings, line + e.length - meanings);
    out.Meanings = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (QString& m : out.Meanings)
        m = m.trimmed();
    // The blank between "]" and the first "/" survives the split as a piece of its own; trimming
    // empties it and it is dropped here.
    out.Meanings.removeAll(QString());
    return out;
}

QList<CedictEntry> CedictDictionary::Lookup(QStringView word) {
    QList<CedictEntry> out;
    if (!IsAvailable())
        return out;
    // The chain runs from newest to oldest, so prepending restores file order. It may mix
    // simplified and traditional refs, because both kinds of form share one table.
    for (quint32 ref = Find(word.toUtf8()); ref != kNone; ref = next_[ref])
        out.prepend(ToEntry(ref >> 1));
    return out;
}

qsizetype CedictDictionary::TextBytes() const {
    return text_ && text_ == read_.constData() ? read_.capacity() : textSize_;
}

qsizetype CedictDictionary::IndexBytes() const {
    return static_cast<qsizetype>(
        entries_.capacity() * sizeof(Entry) + next_.capacity() * sizeof(quint32) +
        slots_.capacity() * sizeof(quint32) + indexedCharacters_.capacity() * sizeof(char32_t) +
        postingStarts_.capacity() * sizeof(quint32) + postings_.capacity());
}

qsizetype CedictDictionary::MeaningBytes() const {
    return meaningBytes_;
}
