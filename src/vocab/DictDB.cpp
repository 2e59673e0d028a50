// DictDB: listing, loading, saving and searching vocabulary files.
#include "DictDB.h"

#include "AtomicFile.h"
#include "Pinyin.h"
#include "QvlFunc.h"
#include "VocabularyLineReader.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Not HexDigitValue: the file format reads only upper-case digits, anything else as 0.
int UpperHexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return 0; // only upper-case digits count; anything else reads as 0
}

// Field text of a plaintext stretch: trimmed, then decoded.
QString DecodeTrimmed(const char* begin, const char* end) {
    while (begin < end && static_cast<unsigned char>(*begin) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(end[-1]) <= 32)
        --end;
    const qsizetype n = end - begin;
    if (n % 4 != 0)
        return QString();
    QString out(n / 4, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < n; i += 4) {
        const auto d = [&](qsizetype k) {
            return UpperHexDigit(static_cast<unsigned char>(begin[i + k]));
        };
        *dst++ = static_cast<char16_t>((d(0) * 16 + d(1)) | ((d(2) * 16 + d(3)) << 8));
    }
    return out;
}

const char kHexDigits[] = "0123456789ABCDEF";

} // namespace

TDictDB::TDictDB(const QString& folder, const QString& key, const QString& dictionaryPath,
                 LanguageLookup langText)
    : cipher_(key, KeyBits), dictionaryPath_(dictionaryPath), langText_(std::move(langText)) {
    // Kept absolute: listing makes the folder the current directory, which would break a
    // relative folder for every later read.
    DataFolder = Trimmed(folder).isEmpty() ? QDir::currentPath() + QStringLiteral("/data")
                                           : QDir(folder).absolutePath();
    ListVocabularies();
    Busy = false;
}

TDictDB::~TDictDB() = default;

void TDictDB::ListVocabularies() {
    VocabularyCount = 0;
    VocabularyNames.clear();
    QDir dir(DataFolder);
    QStringList files = dir.entryList({QStringLiteral("*.qvl")}, QDir::Files, QDir::NoSort);
    if (!ShippedFolder.isEmpty()) {
        for (const QString& file :
             QDir(ShippedFolder).entryList({QStringLiteral("*.qvl")}, QDir::Files, QDir::NoSort)) {
            if (!files.contains(file))
                files.append(file);
        }
    }
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString& file : std::as_const(files)) {
        if (VocabularyCount >= MaxVocabularies)
            break;
        VocabularyNames.append(file.left(file.size() - 4));
        ++VocabularyCount;
    }
    // File dialogs and relative paths of later commands start from the vocabulary folder.
    if (dir.exists())
        QDir::setCurrent(DataFolder);
}

void TDictDB::SetShippedFolder(const QString& folder) {
    const QString absolute = Trimmed(folder).isEmpty() ? QString() : QDir(folder).absolutePath();
    ShippedFolder = absolute == DataFolder ? QString() : absolute;
    ListVocabularies();
}

QString TDictDB::PathOf(const QString& name) const {
    const QString own = DataFolder + QLatin1Char('/') + name + QStringLiteral(".qvl");
    if (ShippedFolder.isEmpty() || QFileInfo::exists(own))
        return own;
    const QString shipped = ShippedFolder + QLatin1Char('/') + name + QStringLiteral(".qvl");
    return QFileInfo::exists(shipped) ? shipped : own;
}

QString TDictDB::EncodeField(const QString& text) {
    QString out(text.size() * 4, Qt::Uninitialized);
    QChar* dst = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        *dst++ = QLatin1Char(kHexDigits[(u >> 4) & 0xF]);
        *dst++ = QLatin1Char(kHexDigits[u & 0xF]);
        *dst++ = QLatin1Char(kHexDigits[(u >> 12) & 0xF]);
        *dst++ = QLatin1Char(kHexDigits[(u >> 8) & 0xF]);
    }
    return out;
}

QString TDictDB::DecodeField(QStringView hex) {
    if (hex.size() % 4 != 0)
        return QString();
    QString out(hex.size() / 4, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < hex.size(); i += 4) {
        const auto d = [&](qsizetype k) { return UpperHexDigit(hex[i + k].unicode()); };
        *dst++ = static_cast<char16_t>((d(0) * 16 + d(1)) | ((d(2) * 16 + d(3)) << 8));
    }
    return out;
}

// Splits a deciphered line at its first "[" and first "]" the way the file format defines,
// also when one of them is missing or they come in the wrong order.
TDictDB::Fields TDictDB::SplitPlain(const QByteArray& plain) {
    const char* begin = plain.constData();
    const char* end = begin + plain.size();
    while (begin < end && static_cast<unsigned char>(*begin) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(end[-1]) <= 32)
        --end;
    const qsizetype n = end - begin;
    const char* open = static_cast<const char*>(memchr(begin, '[', static_cast<size_t>(n)));
    const char* close = static_cast<const char*>(memchr(begin, ']', static_cast<size_t>(n)));
    const qsizetype p = open ? open - begin + 1 : 0; // 1-based, 0 when absent
    const qsizetype q = close ? close - begin + 1 : 0;
    // copy(s, from, count) with 1-based from, empty for a count below 1.
    const auto copy = [&](qsizetype from, qsizetype count) {
        from = std::max<qsizetype>(from, 1);
        count = std::min(count, n - from + 1);
        return count > 0 ? DecodeTrimmed(begin + from - 1, begin + from - 1 + count) : QString();
    };
    Fields f;
    f.Word = copy(1, p - 1);
    f.Pinyin = copy(p + 1, q - p - 1);
    f.Explanation = copy(q + 1, n);
    f.HasBrackets = p > 0 && q > 0;
    return f;
}

TDictDB::Fields TDictDB::Split(QStringView line, QByteArray& plain) const {
    cipher_.DecipherInto(line, plain);
    return SplitPlain(plain);
}

namespace {

// An empty line, or one of blanks only, cannot be an entry (an editor may leave one at the end
// of a file).
bool IsBlank(QStringView line) {
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() <= 32; });
}

QStringView TrimmedView(QStringView s) {
    qsizetype from = 0, to = s.size();
    while (from < to && s[from].unicode() <= 32)
        ++from;
    while (to > from && s[to - 1].unicode() <= 32)
        --to;
    return s.mid(from, to - from);
}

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
void TDictDB::WordOfLine(QStringView line, QByteArray& plain, QString& word, bool& whole) const {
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
    word.resize(n % 4 == 0 ? n / 4 : 0);
    char16_t* dst = reinterpret_cast<char16_t*>(word.data());
    for (qsizetype i = 0; i < word.size() * 4; i += 4) {
        const auto d = [&](qsizetype k) {
            return UpperHexDigit(static_cast<unsigned char>(begin[i + k]));
        };
        *dst++ = static_cast<char16_t>((d(0) * 16 + d(1)) | ((d(2) * 16 + d(3)) << 8));
    }
}

template <typename OnLine> LoadResult TDictDB::ReadLines(const QString& path, OnLine&& onLine) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {LoadStatus::Unreadable, u"Cannot open \"%1\": %2"_s.arg(
                                            QDir::toNativeSeparators(path), file.errorString())};
    VocabularyLineReader reader(file);
    QStringView line;
    int lineNumber = 0; // in the file, for messages
    int entry = 0;      // blank lines are not counted
    try {
        while (reader.Next(line)) {
            ++lineNumber;
            if (IsBlank(line))
                continue;
            const LoadStatus status = onLine(++entry, line);
            if (status != LoadStatus::Ok)
                return {status, QString()};
            if (!Busy)
                return {LoadStatus::Stopped, QString()};
        }
    } catch (const std::exception& e) {
        return {LoadStatus::Damaged, u"\"%1\", line %2: %3"_s.arg(QDir::toNativeSeparators(path))
                                         .arg(lineNumber)
                                         .arg(QString::fromUtf8(e.what()))};
    }
    if (reader.Failed())
        return {LoadStatus::Unreadable, u"Cannot read \"%1\": %2"_s.arg(
                                            QDir::toNativeSeparators(path), reader.ErrorString())};
    return {};
}

int TDictDB::EntryCount(const QString& name) {
    const QString path = PathOf(name);
    const QFileInfo info(path);
    Counted& known = counts_[path];
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    if (known.size == info.size() && known.modified == modified)
        return known.count;
    int count = 0;
    Busy = true;
    const LoadResult result = ReadLines(path, [&](int, QStringView) {
        ++count;
        return LoadStatus::Ok;
    });
    Busy = false;
    if (!result.Ok()) {
        counts_.remove(path);
        return -1;
    }
    known = {info.size(), modified, count};
    return count;
}

LoadResult TDictDB::LoadWordLists(const QString& name, QStringList& words, QStringList& pinyins,
                                  QStringList& explanations) {
    return LoadWordRange(name, 1, INT_MAX, words, pinyins, explanations);
}

LoadResult TDictDB::LoadWordRange(const QString& name, int first, int last, QStringList& words,
                                  QStringList& pinyins, QStringList& explanations) {
    Busy = true;
    words.clear();
    pinyins.clear();
    explanations.clear();
    LoadResult result;
    if (last >= first && first >= 1) {
        QByteArray plain;
        result = ReadLines(PathOf(name), [&](int number, QStringView line) {
            if (number < first)
                return LoadStatus::Ok;
            Fields f = Split(line, plain);
            words.append(std::move(f.Word));
            pinyins.append(std::move(f.Pinyin));
            explanations.append(std::move(f.Explanation));
            // Done: nothing after the last line is read.
            return number < last ? LoadStatus::Ok : LoadStatus::Stopped;
        });
        if (result.Status == LoadStatus::Stopped && Busy)
            result = {};
    }
    Busy = false;
    return result;
}

LoadResult TDictDB::LoadEntryTable(const QString& path, EntryTable& table,
                                   const ProgressSink& progress) {
    Busy = true;
    table.clear();
    const QString prefix =
        langText_ ? langText_(QStringLiteral("Vocabulary"), QStringLiteral("WordCount"))
                  : QString();
    QByteArray plain;
    LoadResult result = ReadLines(path, [&](int number, QStringView line) {
        Fields f = Split(line, plain);
        if (!f.HasBrackets)
            return LoadStatus::MissingField;
        table.append({QString::number(number), std::move(f.Word), std::move(f.Pinyin),
                      std::move(f.Explanation), QString()});
        if (progress)
            progress(prefix + QString::number(number));
        return LoadStatus::Ok;
    });
    if (result.Status == LoadStatus::MissingField && langText_)
        result.Message = langText_(QStringLiteral("Vocabulary"), QStringLiteral("Msg23"));
    Busy = false;
    return result;
}

namespace {

// One line of a vocabulary file, CR LF included, as UTF-16LE text.
QString EntryLine(const TextCipher& cipher, const EntryRow& row) {
    const QString plain = TDictDB::EncodeField(row.Word) + u'[' + TDictDB::EncodeField(row.Pinyin) +
                          u']' + TDictDB::EncodeField(row.Explanation);
    return cipher.Encipher(plain) + QStringLiteral("\r\n");
}

QByteArrayView Utf16Bytes(const QString& text) {
    return {reinterpret_cast<const char*>(text.utf16()), text.size() * 2};
}

const char kByteOrderMark[] = "\xFF\xFE";

} // namespace

QByteArray TDictDB::FileBytes(const EntryTable& table) const {
    QByteArray bytes(kByteOrderMark, 2);
    for (const EntryRow& row : table)
        bytes.append(Utf16Bytes(EntryLine(cipher_, row)));
    return bytes;
}

// Line by line through one buffer, so that a large vocabulary is never held twice in memory.
// A failure at any step leaves the old file whole and says why.
SaveResult TDictDB::SaveEntryTable(const QString& path, const EntryTable& table) {
    AtomicFile file(path);
    try {
        bool ok = file.Open() && file.Write(QByteArrayView(kByteOrderMark, 2));
        for (qsizetype i = 0; ok && i < table.size(); ++i)
            ok = file.Write(Utf16Bytes(EntryLine(cipher_, table[i])));
        if (ok && file.Commit())
            return {};
    } catch (const std::exception& e) {
        return {false, QString::fromUtf8(e.what())};
    }
    return {false, file.ErrorString()};
}

void TDictDB::SearchWords(const QString& text, bool exact, EntryTable& table,
                          const ProgressSink& progress) {
    StopWork();
    Busy = true;
    int hits = 0;
    QByteArray plain; // kept across lines, so that a search allocates once
    QString word;
    for (int i = 0; i < VocabularyCount && i < VocabularyNames.size(); ++i) {
        const QString name = VocabularyNames[i];
        const LoadResult result = ReadLines(PathOf(name), [&](int, QStringView line) {
            const QStringView trimmed = TrimmedView(line);
            bool whole = false;
            WordOfLine(trimmed, plain, word, whole);
            const bool hit = exact ? word == text : word.contains(text);
            if (!hit)
                return LoadStatus::Ok;
            ++hits;
            if (!whole)
                cipher_.DecipherInto(trimmed, plain);
            Fields f = SplitPlain(plain);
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

namespace {

// Decodes the field between begin and end (trimmed) into out, whose storage is reused.
void DecodeInto(const char* begin, const char* end, QString& out) {
    while (begin < end && static_cast<unsigned char>(*begin) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(end[-1]) <= 32)
        --end;
    const qsizetype n = end > begin ? end - begin : 0;
    out.resize(n % 4 == 0 ? n / 4 : 0);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < out.size() * 4; i += 4) {
        const auto d = [&](qsizetype k) {
            return UpperHexDigit(static_cast<unsigned char>(begin[i + k]));
        };
        *dst++ = static_cast<char16_t>((d(0) * 16 + d(1)) | ((d(2) * 16 + d(3)) << 8));
    }
}

} // namespace

void TDictDB::SearchEntries(const EntryMatcher& matches, EntryTable& table,
                            const ProgressSink& progress) {
    StopWork();
    Busy = true;
    int hits = 0;
    QByteArray plain; // buffers kept across lines, so that a search allocates once
    QString pinyin, explanation;
    for (int i = 0; i < VocabularyCount && i < VocabularyNames.size(); ++i) {
        const QString name = VocabularyNames[i];
        const LoadResult result = ReadLines(PathOf(name), [&](int, QStringView line) {
            cipher_.DecipherInto(TrimmedView(line), plain);
            const char* begin = plain.constData();
            const char* end = begin + plain.size();
            const char* open = static_cast<const char*>(memchr(begin, '[', plain.size()));
            const char* close = static_cast<const char*>(memchr(begin, ']', plain.size()));
            if (open && close && open < close)
                DecodeInto(open + 1, close, pinyin);
            else
                pinyin.resize(0);
            if (close)
                DecodeInto(close + 1, end, explanation);
            else
                explanation.resize(0);
            if (!matches(pinyin, explanation))
                return LoadStatus::Ok;
            ++hits;
            Fields f = SplitPlain(plain);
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

QString TDictDB::PinyinOf(const QString& text) const {
    if (!pinyin_)
        pinyin_ = std::make_unique<PinyinDictionary>(Dictionary());
    return pinyin_->PinyinOf(text);
}

std::shared_ptr<CedictDictionary> TDictDB::Dictionary() const {
    return pinyin_ ? pinyin_->Dictionary() : CedictDictionary::Shared(dictionaryPath_);
}
