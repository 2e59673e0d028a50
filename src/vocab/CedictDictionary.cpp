// CedictDictionary: a flat index over the mapped bytes of CC-CEDICT, built in one pass, and
// an index from characters to entries built when first needed.
#include "CedictDictionary.h"

#include "Pinyin.h"

#include <QFile>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string_view>

// Where one line's parts lie in the text.
struct CedictDictionary::Entry {
    quint32 start;      // the line
    quint16 length;     // without its line end
    quint8 traditional; // bytes of the traditional form, from the start
    quint8 simplified;  // bytes of the simplified form, after one blank
    quint16 reading;    // bytes between "[" and "]", after the second blank
};

namespace {

constexpr quint32 kNone = 0xFFFFFFFFu;

quint32 HashOf(const char* key, qsizetype size) {
    quint32 h = 2166136261u; // FNV-1a
    for (qsizetype i = 0; i < size; ++i)
        h = (h ^ static_cast<unsigned char>(key[i])) * 16777619u;
    return h;
}

bool IsOneCharacter(QByteArrayView utf8) {
    if (utf8.isEmpty())
        return false;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return utf8.size() == length;
}

// Names and places have readings with a capital letter.
bool IsCapitalised(QByteArrayView reading) {
    return !reading.isEmpty() && reading[0] >= 'A' && reading[0] <= 'Z';
}

bool SameIgnoringCase(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string_view View(QByteArrayView v) {
    return {v.data(), static_cast<size_t>(v.size())};
}

// The code points of UTF-8 text. A byte that starts no complete sequence is skipped, so that
// a well-formed text found inside a form is always decoded there as it is on its own.
template <typename OnCharacter> void ForEachCharacter(QByteArrayView utf8, OnCharacter&& on) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p < end) {
        const unsigned char lead = *p;
        const int length = lead < 0x80   ? 1
                           : lead < 0xC2 ? 0
                           : lead < 0xE0 ? 2
                           : lead < 0xF0 ? 3
                           : lead < 0xF5 ? 4
                                         : 0;
        if (length == 0 || end - p < length) {
            ++p;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        int i = 1;
        for (; i < length && (p[i] & 0xC0) == 0x80; ++i)
            c = (c << 6) | (p[i] & 0x3F);
        if (i < length || c > 0x10FFFF) {
            ++p;
            continue;
        }
        on(c);
        p += length;
    }
}

std::mutex& SharedMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

CedictDictionary::CedictDictionary(const QString& path) : path_(path) {}

CedictDictionary::~CedictDictionary() {
    if (file_ && text_ && text_ != read_.constData())
        file_->unmap(reinterpret_cast<uchar*>(const_cast<char*>(text_)));
}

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

bool CedictDictionary::IsAvailable() {
    std::call_once(loaded_, [this] { Load(); });
    return !entries_.empty();
}

QByteArrayView CedictDictionary::Form(quint32 ref) const {
    const Entry& e = entries_[ref >> 1];
    const char* line = text_ + e.start;
    return (ref & 1) == 0 ? QByteArrayView(line + e.traditional + 1, e.simplified)
                          : QByteArrayView(line, e.traditional);
}

QByteArrayView CedictDictionary::ReadingView(quint32 entry) const {
    const Entry& e = entries_[entry];
    return QByteArrayView(text_ + e.start + e.traditional + e.simplified + 3, e.reading);
}

// Adds a key (ref: entry * 2, +1 for the traditional form). A key already present keeps its
// slot, which then points at the newest line; each line points at the one before. Slots hold
// only the ref: a key is compared with the form it points at, and the table kept at most half
// full makes most probes land on an empty slot.
void CedictDictionary::Insert(quint32 ref, const char* key, qsizetype size, quint32 hash) {
    if (static_cast<size_t>(keys_ + 1) * 2 > slots_.size()) {
        std::vector<quint32> bigger(std::max<size_t>(1024, slots_.size() * 2));
        const size_t mask = bigger.size() - 1;
        for (const quint32 s : slots_) {
            if (s == 0)
                continue;
            const QByteArrayView form = Form(s - 1);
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
        read_.truncate(std::max<qint64>(got, 0));
        text_ = read_.constData();
        textSize_ = read_.size();
    }
    const char* base = text_;
    const qsizetype size = textSize_;
    // About 78 bytes a line and 1.5 keys a line: sized once for the whole file.
    entries_.reserve(static_cast<size_t>(size / 64));
    slots_.resize(std::bit_ceil(static_cast<size_t>(size / 50 * 2) + 2));
    next_.reserve(entries_.capacity() * 2);
    for (qsizetype pos = 0; pos < size;) {
        // Lines: "Traditional Simplified [pin1 yin1] /meaning/.../"
        const char* line = base + pos;
        const char* nl = static_cast<const char*>(memchr(line, '\n', size - pos));
        const char* end = nl ? nl : base + size;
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
    out.Meanings.removeAll(QString());
    return out;
}

QList<CedictEntry> CedictDictionary::Lookup(QStringView word) {
    QList<CedictEntry> out;
    if (!IsAvailable())
        return out;
    for (quint32 ref = Find(word.toUtf8()); ref != kNone; ref = next_[ref])
        out.prepend(ToEntry(ref >> 1));
    return out;
}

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
