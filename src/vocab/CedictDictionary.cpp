// CedictDictionary: a flat index over the bytes of CC-CEDICT, built in one pass.
#include "CedictDictionary.h"

#include "Pinyin.h"

#include <QFile>

#include <algorithm>
#include <bit>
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

std::mutex& SharedMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

CedictDictionary::CedictDictionary(const QString& path) : path_(path) {}

CedictDictionary::~CedictDictionary() = default;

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
    const char* line = text_.constData() + e.start;
    return (ref & 1) == 0 ? QByteArrayView(line + e.traditional + 1, e.simplified)
                          : QByteArrayView(line, e.traditional);
}

QByteArrayView CedictDictionary::ReadingView(quint32 entry) const {
    const Entry& e = entries_[entry];
    return QByteArrayView(text_.constData() + e.start + e.traditional + e.simplified + 3,
                          e.reading);
}

// Adds a key (ref: entry * 2, +1 for the traditional form). A key already present keeps its
// slot, which then points at the newest line; each line points at the one before.
void CedictDictionary::Insert(quint32 ref, const char* key, qsizetype size, quint32 hash) {
    if (static_cast<size_t>(keys_ + 1) * 2 > slots_.size()) { // keep the table at most half full
        std::vector<quint64> bigger(std::max<size_t>(1024, slots_.size() * 2));
        const size_t mask = bigger.size() - 1;
        for (const quint64 s : slots_) {
            if (s == 0)
                continue;
            size_t i = (s >> 32) & mask;
            while (bigger[i] != 0)
                i = (i + 1) & mask;
            bigger[i] = s;
        }
        slots_.swap(bigger);
    }
    const size_t mask = slots_.size() - 1;
    const QByteArrayView k(key, size);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const quint64 s = slots_[i];
        if (s != 0 && static_cast<quint32>(s >> 32) == hash &&
            Form(static_cast<quint32>(s) - 1) == k) {
            next_[ref] = static_cast<quint32>(s) - 1;
        } else if (s != 0) {
            continue;
        } else {
            ++keys_;
        }
        slots_[i] = (static_cast<quint64>(hash) << 32) | (ref + 1);
        return;
    }
}

quint32 CedictDictionary::Find(QByteArrayView key) const {
    if (slots_.empty())
        return kNone;
    const quint32 hash = HashOf(key.data(), key.size());
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask; slots_[i] != 0; i = (i + 1) & mask) {
        const quint64 s = slots_[i];
        if (static_cast<quint32>(s >> 32) == hash && Form(static_cast<quint32>(s) - 1) == key)
            return static_cast<quint32>(s) - 1;
    }
    return kNone;
}

void CedictDictionary::Load() {
    QFile file(path_);
    if (path_.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    // Read into a buffer of the file's size: readAll would leave up to twice that reserved.
    text_ = QByteArray(file.size(), Qt::Uninitialized);
    const qint64 got = file.read(text_.data(), text_.size());
    text_.truncate(std::max<qint64>(got, 0));
    const char* base = text_.constData();
    const qsizetype size = text_.size();
    if (size >= 0xFFFFFFFFll) { // offsets are 32-bit; CC-CEDICT is about 10 MB
        text_.clear();
        return;
    }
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
    const char* line = text_.constData() + e.start;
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

QList<CedictEntry> CedictDictionary::WordsContaining(QStringView text, int limit) {
    QList<CedictEntry> out;
    const QByteArray key = text.toUtf8();
    if (key.isEmpty() || limit <= 0 || !IsAvailable())
        return out;
    for (quint32 entry = 0; entry < entries_.size() && out.size() < limit; ++entry) {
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
        for (quint32 entry = 0; entry < entries_.size(); ++entry) {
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
    return text_.capacity();
}

qsizetype CedictDictionary::IndexBytes() const {
    return static_cast<qsizetype>(entries_.capacity() * sizeof(Entry) +
                                  next_.capacity() * sizeof(quint32) +
                                  slots_.capacity() * sizeof(quint64));
}

qsizetype CedictDictionary::MeaningBytes() const {
    return meaningBytes_;
}
