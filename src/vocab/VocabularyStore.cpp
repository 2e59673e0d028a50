// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyStore: listing, loading and saving vocabulary files (the search:
// VocabularyStoreSearch.cpp).
#include "VocabularyStore.h"

#include "AtomicFile.h"
#include "Pinyin.h"
#include "TextTools.h"
#include "VocabularyStoreLines.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The digits EncodeField writes. They stay upper case because UpperHexDigit reads a lower-case
// digit as 0, and IsEntryText would reject the line.
const char kHexDigits[] = "0123456789ABCDEF";

// What a line deciphers to under the right key: upper-case hex digits, the two brackets and
// blanks (the padding). Under another key the bytes are random, and all but never only these.
bool IsEntryText(const char* begin, const char* end) {
    // An empty stretch passes, so a line that deciphers to blanks alone counts as text with empty
    // fields.
    for (const char* p = begin; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        const bool ok =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == '[' || c == ']' || c <= 32;
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

// One tally serves one load: Take is called once for each line, then Finish turns the counts into
// the load's result. The caller asks Refused afterwards to know whether to drop the rows it has
// already collected.
class VocabularyStore::DecipherTally {
public:
    DecipherTally(const VocabularyStore& store, const QString& path) : store_(store), path_(path) {}
    // True for a line to use.
    bool Take(const Fields& f) {
        ++lines_;
        failed_ += f.IsText ? 0 : 1;
        return f.IsText;
    }
    // The result, refused when most lines failed; refused() says so to the caller.
    LoadResult Finish(LoadResult result) const {
        result.Undeciphered = failed_;
        // A load that already failed keeps its own status and message. A stopped one is still
        // judged, on the lines it got to read.
        if (!result.Ok() && result.Status != LoadStatus::Stopped)
            return result;
        // Half is still accepted: 1 failed line of 2 passes, 2 of 3 are refused. Refused tests the
        // exact opposite, so the two must change together.
        if (failed_ == 0 || failed_ * 2 <= lines_)
            return result;
        result.Status = LoadStatus::Damaged;
        const QString file = QDir::toNativeSeparators(path_);
        // An empty std::function throws when called, so the lookup is tested first. Without a
        // lookup, or when it has no text, the English sentence below is used; a translated text
        // receives the same three values in the same order.
        const QString text =
            store_.langText_ ? store_.langText_(u"VocabularyKey"_s, u"Refused"_s) : QString();
        result.Message = FormatText(text.isEmpty() ? u"\"%s\" cannot be read: %d of its %d entries "
                                                     u"do not decipher with the vocabulary key "
                                                     u"([Vocab] CipherKey)."_s
                                                   : text,
                                    {file, failed_, lines_});
        return result;
    }
    bool Refused() const { return failed_ > 0 && failed_ * 2 > lines_; }

private:
    // Held by reference: the tally lives on the stack of one load and must not outlast the store.
    const VocabularyStore& store_;
    QString path_;
    int lines_ = 0;
    int failed_ = 0;
};

VocabularyStore::VocabularyStore(const QString& folder, const QString& key,
                                 const QString& dictionaryPath, LanguageLookup langText)
    : cipher_(key, KeyBits), dictionaryPath_(dictionaryPath), langText_(std::move(langText)) {
    // Kept absolute: listing makes the folder the current directory, which would break a
    // relative folder for every later read.
    DataFolder = Trimmed(folder).isEmpty() ? QDir::currentPath() + QStringLiteral("/data")
                                           : QDir(folder).absolutePath();
    // ShippedFolder is still empty here, so this first list holds DataFolder's files only.
    // SetShippedFolder lists again.
    ListVocabularies();
    Busy = false;
}

// Defined here rather than in the header, where PinyinDictionary is only declared: destroying the
// unique_ptr needs the complete type.
VocabularyStore::~VocabularyStore() = default;

void VocabularyStore::ListVocabularies() {
    VocabularyCount = 0;
    VocabularyNames.clear();
    QDir dir(DataFolder);
    QStringList files = dir.entryList({QStringLiteral("*.qvl")}, QDir::Files, QDir::NoSort);
    if (!ShippedFolder.isEmpty()) {
        for (const QString& file :
             QDir(ShippedFolder).entryList({QStringLiteral("*.qvl")}, QDir::Files, QDir::NoSort)) {
            // A name found in both folders is listed once; PathOf decides which file it stands
            // for.
            if (!files.contains(file))
                files.append(file);
        }
    }
    // Names that differ only in case are ordered by the exact comparison, so the order does not
    // depend on how the folder was read.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString& file : std::as_const(files)) {
        // The cut comes after sorting, so the names beyond the limit are the last ones in the
        // order, whichever folder they came from.
        if (VocabularyCount >= MaxVocabularies)
            break;
        // Drops the four characters of ".qvl"; PathOf puts them back.
        VocabularyNames.append(file.left(file.size() - 4));
        ++VocabularyCount;
    }
    // File dialogs and relative paths of later commands start from the vocabulary folder.
    if (dir.exists())
        QDir::setCurrent(DataFolder);
}

void VocabularyStore::SetShippedFolder(const QString& folder) {
    const QString absolute = Trimmed(folder).isEmpty() ? QString() : QDir(folder).absolutePath();
    // Naming DataFolder itself counts as having no shipped folder. Otherwise PathOf would take
    // every file there for the user's own and never choose a translated list.
    ShippedFolder = absolute == DataFolder ? QString() : absolute;
    ListVocabularies();
    // The translated lists lie below the shipped folder, so they are read again once it has
    // changed.
    ReadTranslatedLists();
}

void VocabularyStore::SetMeaningLanguage(const QString& language) {
    meaningLanguage_ = language;
    ReadTranslatedLists();
}

// Must run after each change of ShippedFolder or meaningLanguage_, as translatedFolder_ is derived
// from both: language "fr" gives "<shipped folder>/fr", or "<DataFolder>/fr" when no shipped
// folder is set.
void VocabularyStore::ReadTranslatedLists() {
    translatedFolder_ = meaningLanguage_.isEmpty()
                            ? QString()
                            : (ShippedFolder.isEmpty() ? DataFolder : ShippedFolder) +
                                  QLatin1Char('/') + meaningLanguage_;
    translated_ = TranslatedLists::Read(translatedFolder_);
}

std::optional<TranslatedList> VocabularyStore::TranslatedListOf(const QString& name) const {
    // Asks PathOf which file is really used: when the user's own vocabulary of that name wins, the
    // translated list's figures do not apply to it.
    if (translatedFolder_.isEmpty() ||
        PathOf(name) != translatedFolder_ + QLatin1Char('/') + name + QStringLiteral(".qvl"))
        return std::nullopt;
    return translated_.Of(name);
}

QString VocabularyStore::PathOf(const QString& name) const {
    const QString own = DataFolder + QLatin1Char('/') + name + QStringLiteral(".qvl");
    // Apart from the shipped folder, a vocabulary of the user's with a shipped list's name is
    // the user's own and wins.
    const bool ownApart = !ShippedFolder.isEmpty() && QFileInfo::exists(own);
    if (!ownApart && !translated_.IsEmpty() && translated_.Of(name)) {
        const QString translated =
            translatedFolder_ + QLatin1Char('/') + name + QStringLiteral(".qvl");
        if (QFileInfo::exists(translated))
            return translated;
    }
    // Own file first, then the shipped one. When neither exists the answer is the path in
    // DataFolder, which is where a new vocabulary of that name belongs.
    if (ShippedFolder.isEmpty() || QFileInfo::exists(own))
        return own;
    const QString shipped = ShippedFolder + QLatin1Char('/') + name + QStringLiteral(".qvl");
    return QFileInfo::exists(shipped) ? shipped : own;
}

// Four digits for each UTF-16 unit, low byte first: U+4E2D becomes "2D4E". A bracket inside a text
// becomes digits too ("[" is "5B00"), so it cannot be mistaken for a separator of the line.
QString VocabularyStore::EncodeField(const QString& text) {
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

// The reverse of EncodeField: "2D4E" gives 0x2D | 0x4E << 8 = U+4E2D. A length that is not a
// multiple of four yields an empty text.
QString VocabularyStore::DecodeField(QStringView hex) {
    if (hex.size() % 4 != 0)
        return QString();
    QString out(hex.size() / 4, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < hex.size(); i += 4) {
        const auto d = [&](qsizetype k) {
            return VocabularyStoreLines::UpperHexDigit(hex[i + k].unicode());
        };
        *dst++ = static_cast<char16_t>((d(0) * 16 + d(1)) | ((d(2) * 16 + d(3)) << 8));
    }
    return out;
}

// Splits a deciphered line at its first "[" and first "]" the way the file format defines,
// also when one of them is missing or they come in the wrong order.
VocabularyStore::Fields VocabularyStore::SplitPlain(const QByteArray& plain) {
    const char* begin = plain.constData();
    const char* end = begin + plain.size();
    // Blanks are all codes up to 32, zero bytes included, which removes the padding around the
    // entry.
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
        // Cuts a count that runs past the end, so the explanation can simply ask for n characters.
        count = std::min(count, n - from + 1);
        return count > 0
                   ? VocabularyStoreLines::DecodeTrimmed(begin + from - 1, begin + from - 1 + count)
                   : QString();
    };
    Fields f;
    f.IsText = IsEntryText(begin, end);
    // HasBrackets keeps its default of true here, so callers have to look at IsText first.
    if (!f.IsText)
        return f;
    // For "4100[6200]6300", n is 14, p is 5 and q is 10: the word is characters 1 to 4, the pinyin
    // 6 to 9, the explanation 11 to 14, giving "A", "b" and "c". Without "[" the word is empty and
    // the pinyin is what precedes "]"; without "]" the pinyin is empty and the explanation is
    // decoded from the whole line.
    f.Word = copy(1, p - 1);
    f.Pinyin = copy(p + 1, q - p - 1);
    f.Explanation = copy(q + 1, n);
    f.HasBrackets = p > 0 && q > 0;
    return f;
}

VocabularyStore::Fields VocabularyStore::Split(QStringView line, QByteArray& plain) const {
    cipher_.DecipherInto(line, plain);
    return SplitPlain(plain);
}

int VocabularyStore::EntryCount(const QString& name) {
    const QString path = PathOf(name);
    const QFileInfo info(path);
    // Creates the record when the path is new. Its size of -1 equals no real file size, so the
    // first call always counts.
    Counted& known = counts_[path];
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    if (known.size == info.size() && known.modified == modified)
        return known.count;
    int count = 0;
    // ReadLines gives up after its first entry while Busy is false, so it has to be set before
    // every walk.
    Busy = true;
    const LoadResult result = ReadLines(path, [&](int, QStringView) {
        ++count;
        return LoadStatus::Ok;
    });
    Busy = false;
    if (!result.Ok()) {
        // A failed or stopped count is forgotten, so the next call tries again. The reference
        // above is invalid from here on.
        counts_.remove(path);
        return -1;
    }
    known = {info.size(), modified, count};
    return count;
}

LoadResult VocabularyStore::LoadWordLists(const QString& name, QStringList& words,
                                          QStringList& pinyins, QStringList& explanations) {
    return LoadWordRange(name, 1, INT_MAX, words, pinyins, explanations);
}

// The lists are emptied first and filled in step, so one index means the same entry in all three.
// A range that is reversed or starts below 1 gives empty lists and Ok, without opening the file.
LoadResult VocabularyStore::LoadWordRange(const QString& name, int first, int last,
                                          QStringList& words, QStringList& pinyins,
                                          QStringList& explanations) {
    Busy = true;
    words.clear();
    pinyins.clear();
    explanations.clear();
    LoadResult result;
    const QString path = PathOf(name);
    DecipherTally tally(*this, path);
    if (last >= first && first >= 1) {
        // Positions count the entries that are played: a line of another key is left out,
        // never played as garbage, and the entries after it move up, in a stretch as in the
        // whole list.
        QByteArray plain;
        int position = 0;
        result = ReadLines(path, [&](int, QStringView line) {
            Fields f = Split(line, plain);
            if (!tally.Take(f))
                return LoadStatus::Ok;
            if (++position >= first) {
                words.append(std::move(f.Word));
                pinyins.append(std::move(f.Pinyin));
                explanations.append(std::move(f.Explanation));
            }
            // Done: nothing after the last entry is read.
            return position < last ? LoadStatus::Ok : LoadStatus::Stopped;
        });
        // Stopped has two causes. If Busy is still set, the range was simply complete and the load
        // is Ok; if StopWork cleared it, the status stays.
        if (result.Status == LoadStatus::Stopped && Busy)
            result = {};
    }
    // Judged on the lines read so far, so a short range can be refused, or accepted, on other
    // proportions than the whole file.
    result = tally.Finish(result);
    if (tally.Refused()) {
        words.clear();
        pinyins.clear();
        explanations.clear();
    }
    Busy = false;
    return result;
}

LoadResult VocabularyStore::LoadEntryTable(const QString& path, EntryTable& table,
                                           const ProgressSink& progress) {
    Busy = true;
    table.clear();
    const QString prefix =
        langText_ ? langText_(QStringLiteral("Vocabulary"), QStringLiteral("WordCount"))
                  : QString();
    QByteArray plain;
    DecipherTally tally(*this, path);
    LoadResult result = ReadLines(path, [&](int number, QStringView line) {
        Fields f = Split(line, plain);
        if (!tally.Take(f)) {
            // Kept in its place, empty, so that the rows after it keep their numbers.
            table.append({QString::number(number), QString(), QString(), QString(), QString()});
            return LoadStatus::Ok;
        }
        // Ends the walk; the rows before this line stay in the table.
        if (!f.HasBrackets)
            return LoadStatus::MissingField;
        table.append({QString::number(number), std::move(f.Word), std::move(f.Pinyin),
                      std::move(f.Explanation), QString()});
        if (progress)
            progress(prefix + QString::number(number));
        return LoadStatus::Ok;
    });
    // ReadLines passes on a status from the callback without a text, so the message is filled in
    // here.
    if (result.Status == LoadStatus::MissingField && langText_)
        result.Message = langText_(QStringLiteral("Vocabulary"), QStringLiteral("Msg23"));
    result = tally.Finish(result);
    if (tally.Refused())
        table.clear();
    Busy = false;
    return result;
}

namespace {

// One line of a vocabulary file, CR LF included, as UTF-16LE text.
QString EntryLine(const TextCipher& cipher, const EntryRow& row) {
    const QString plain = VocabularyStore::EncodeField(row.Word) + u'[' +
                          VocabularyStore::EncodeField(row.Pinyin) + u']' +
                          VocabularyStore::EncodeField(row.Explanation);
    return cipher.Encipher(plain) + QStringLiteral("\r\n");
}

// A view, not a copy: the text must outlive its use. The callers pass a temporary, which lasts
// until the end of the full expression, and so until the append or write has returned.
QByteArrayView Utf16Bytes(const QString& text) {
    return {reinterpret_cast<const char*>(text.utf16()), text.size() * 2};
}

const char kByteOrderMark[] = "\xFF\xFE";

} // namespace

QByteArray VocabularyStore::FileBytes(const EntryTable& table) const {
    // The length is given because the literal also carries a closing zero.
    QByteArray bytes(kByteOrderMark, 2);
    for (const EntryRow& row : table)
        bytes.append(Utf16Bytes(EntryLine(cipher_, row)));
    return bytes;
}

// Line by line through one buffer, so that a large vocabulary is never held twice in memory.
// A failure at any step leaves the old file whole and says why.
SaveResult VocabularyStore::SaveEntryTable(const QString& path, const EntryTable& table) {
    AtomicFile file(path);
    try {
        bool ok = file.Open() && file.Write(QByteArrayView(kByteOrderMark, 2));
        // The first failed write ends the loop, and Commit is reached only when every line was
        // written.
        for (qsizetype i = 0; ok && i < table.size(); ++i)
            ok = file.Write(Utf16Bytes(EntryLine(cipher_, table[i])));
        if (ok && file.Commit())
            return {};
    } catch (const std::exception& e) {
        return {false, QString::fromUtf8(e.what())};
    }
    return {false, file.ErrorString()};
}

QString VocabularyStore::PinyinOf(const QString& text) const {
    // Built on the first call, as reading the dictionary is put off until it is needed; pinyin_ is
    // mutable for this. Dictionary() is called while pinyin_ is still null, so it takes the shared
    // one for dictionaryPath_.
    if (!pinyin_)
        pinyin_ = std::make_unique<PinyinDictionary>(Dictionary());
    return pinyin_->PinyinOf(text);
}

std::shared_ptr<CedictDictionary> VocabularyStore::MeaningDictionary() const {
    const QString path = MeaningDictionaryPath(dictionaryPath_, meaningLanguage_);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return nullptr;
    return CedictDictionary::Shared(path);
}

std::shared_ptr<CedictDictionary> VocabularyStore::Dictionary() const {
    return pinyin_ ? pinyin_->Dictionary() : CedictDictionary::Shared(dictionaryPath_);
}
