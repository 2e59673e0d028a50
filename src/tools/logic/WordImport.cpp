// SPDX-License-Identifier: GPL-3.0-or-later
// WordImport: the sample for the preview and the whole read, for word lists and packages.
#include "WordImport.h"

#include "PackageImport.h"
#include "QvlTool.h"
#include "SpeechText.h"
#include "TextTools.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
constexpr qint64 ProgressEvery = 4096;

// Fields the header names as deck, note type, tags or id are no words; they are blanked
// before the columns are guessed.
void BlankBookkeeping(QStringList& fields, const DelimitedHeader& header) {
    for (int column :
         {header.NotetypeColumn, header.DeckColumn, header.TagsColumn, header.GuidColumn}) {
        if (column >= 0 && column < fields.size())
            fields[column].clear();
    }
}

// A tab-separated list without header lines may be one `qvl dump` wrote: its fields carry
// "\\n", "\\t" and "\\\\" for a line break, a tab and a backslash.
void TakeDumpEscapes(QStringList& fields, const DelimitedHeader& header) {
    if (header.Directives || header.Separator != QLatin1Char('\t'))
        return;
    for (QString& field : fields) {
        QString plain;
        if (field.contains(QLatin1Char('\\')) && UnescapeField(field, &plain))
            field = std::move(plain);
    }
}

bool HasHan(const QStringList& fields) {
    for (const QString& f : fields) {
        if (HoldsHan(f))
            return true;
    }
    return false;
}

// Opens the word list and reads its header; false with the error filled in.
template <typename Result>
bool OpenWordList(QFile& file, const QString& path, const ImportOptions& options,
                  std::optional<DelimitedReader>& reader, Result& out) {
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.Error = ImportFileError::Unreadable;
        out.Message = file.errorString();
        return false;
    }
    reader.emplace(file, options.Encoding, options.Separator);
    if (reader->Start() == TextFileKind::Binary) {
        out.Error = ImportFileError::Binary;
        return false;
    }
    return true;
}

} // namespace

bool IsDeckPackagePath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("apkg") || suffix == QLatin1String("colpkg");
}

bool IsWordListPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("tsv") || suffix == QLatin1String("txt") ||
           suffix == QLatin1String("csv");
}

namespace {

// The first records of a file and the lines (or note numbers) they start on.
struct SampleRecords {
    // The sample ends after this much text too: 200 records of 4 MB would hold gigabytes.
    static constexpr qsizetype MaxChars = 8 << 20;
    QList<QStringList> Records;
    QList<qint64> Lines;
    qsizetype Chars = 0;
    void Add(const QStringList& fields, qint64 line) {
        Records.append(fields);
        Lines.append(line);
        for (const QString& field : fields)
            Chars += field.size();
    }
    bool Full() const { return Records.size() >= ImportSample::Records || Chars >= MaxChars; }
};

// The package's decks, the deck settled on and its first notes.
void SamplePackage(const QString& path, ImportSample& sample, SampleRecords& r,
                   const std::atomic<bool>* stop) {
    sample.Package = true;
    DeckPackage package;
    package.SetStop(stop);
    sample.Error = PackageError(package.Open(path));
    if (sample.Error != ImportFileError::None)
        return;
    sample.Decks = package.Decks();
    if (sample.Settled.Deck == 0)
        sample.Settled.Deck = GuessDeck(package);
    sample.ColumnNames = package.FieldNames(sample.Settled.Deck);
    qint64 seen = 0;
    sample.Error = PackageError(package.ForEachNote(
        sample.Settled.Deck,
        [&](const QStringList& fields) {
            r.Add(fields, ++seen);
            return !r.Full();
        },
        [&](qint64 note, DeckNoteProblem problem) {
            seen = note;
            sample.Problems.Add(note, ProblemOf(problem));
        }));
    if (sample.Error == ImportFileError::PackageUnreadable && !r.Records.isEmpty())
        sample.Error = ImportFileError::None; // the read of the whole package tells
    sample.Settled.ColumnNames = false;
}

// Column names: no Chinese in the first line while the lines after have some, or a file of
// that line alone.
bool FirstRecordNamesColumns(const QList<QStringList>& records) {
    if (records.isEmpty() || !LooksLikeColumnNames(records.first()))
        return false;
    if (records.size() == 1)
        return true;
    for (qsizetype i = 1; i < records.size(); ++i) {
        if (HasHan(records[i]))
            return true;
    }
    return false;
}

// The word list's encoding, separator and header, and its first records without the line of
// column names.
void SampleWordList(const QString& path, const ImportOptions& options, ImportSample& sample,
                    SampleRecords& r) {
    QFile file;
    std::optional<DelimitedReader> reader;
    if (!OpenWordList(file, path, options, reader, sample))
        return;
    const DelimitedHeader& header = reader->Header();
    sample.Settled.Encoding = reader->Encoding();
    sample.Settled.Separator = header.Separator;
    sample.Html = header.Html;
    DelimitedRecord record;
    while (!r.Full() && reader->Next(record)) {
        BlankBookkeeping(record.Fields, header);
        TakeDumpEscapes(record.Fields, header);
        r.Add(record.Fields, record.Line);
    }
    sample.Problems = reader->Problems();
    if (!sample.Settled.ColumnNames)
        sample.Settled.ColumnNames = header.Columns.isEmpty() && FirstRecordNamesColumns(r.Records);
    if (!header.Columns.isEmpty())
        sample.ColumnNames = header.Columns;
    else if (*sample.Settled.ColumnNames && !r.Records.isEmpty())
        sample.ColumnNames = r.Records.first();
    if (*sample.Settled.ColumnNames && !r.Records.isEmpty()) {
        r.Records.removeFirst();
        r.Lines.removeFirst();
    }
}

// One name for every column any record has, and the columns guessed unless given.
void SettleColumns(ImportSample& sample, const SampleRecords& r) {
    int columns = sample.ColumnNames.size();
    for (const QStringList& record : r.Records)
        columns = qMax(columns, static_cast<int>(record.size()));
    for (QString& name : sample.ColumnNames)
        name = Trimmed(name);
    while (sample.ColumnNames.size() < columns)
        sample.ColumnNames.append(QString());
    if (!sample.Settled.Columns)
        sample.Settled.Columns = GuessColumns(r.Records, sample.ColumnNames);
}

void BuildSampleRows(ImportSample& sample, const SampleRecords& r, const RowFiller& filler) {
    for (qsizetype i = 0; i < r.Records.size(); ++i) {
        ImportedRow row;
        ImportProblem problem;
        // Only the rows shown are filled in: the dictionary is asked for no more.
        const bool shown = sample.Rows.size() < ImportSample::Shown;
        if (BuildImportedRow(r.Records[i], *sample.Settled.Columns, sample.Html,
                             shown ? filler : RowFiller(), row, problem)) {
            if (shown) {
                sample.Rows.append(std::move(row));
                sample.RowLines.append(r.Lines[i]);
            }
        } else if (shown ||
                   (problem != ImportProblem::NoPinyin && problem != ImportProblem::NoMeaning)) {
            sample.Problems.Add(r.Lines[i], problem);
        }
    }
}

// Lines refused while reading come in line order with the rows' problems; the report keeps
// them sorted by line.
ImportProblems Merged(ImportProblems lines, const ImportProblems& rows) {
    lines.Count += rows.Count;
    lines.First += rows.First;
    std::sort(
        lines.First.begin(), lines.First.end(),
        [](const ImportLineProblem& a, const ImportLineProblem& b) { return a.Line < b.Line; });
    if (lines.First.size() > ImportProblems::Kept)
        lines.First.resize(ImportProblems::Kept);
    return lines;
}

// Every record of the word list to take (until it answers false), the line of column names
// left out; false when the list could not be opened.
bool ReadWordList(const QString& path, const ImportOptions& settled, ImportRead& read,
                  const std::function<bool(const QStringList&, qint64, bool)>& take) {
    QFile file;
    std::optional<DelimitedReader> reader;
    if (!OpenWordList(file, path, settled, reader, read))
        return false;
    DelimitedRecord record;
    bool first = true;
    while (reader->Next(record)) {
        if (first && *settled.ColumnNames) {
            first = false;
            continue;
        }
        first = false;
        BlankBookkeeping(record.Fields, reader->Header());
        TakeDumpEscapes(record.Fields, reader->Header());
        if (!take(record.Fields, record.Line, reader->Header().Html))
            break;
    }
    read.Problems = Merged(reader->Problems(), read.Problems);
    if (file.error() != QFileDevice::NoError) {
        read.Error = ImportFileError::Unreadable;
        read.Message = file.errorString();
    }
    return true;
}

// The media names the rows ask for, each with its words, in the order they first came.
class SoundWants {
public:
    void Want(const QString& name, const QString& word) {
        if (name.isEmpty())
            return;
        const auto at = index_.constFind(name);
        if (at != index_.constEnd()) {
            wanted_[*at].second.append(word);
            return;
        }
        index_.insert(name, wanted_.size());
        wanted_.append({name, {word}});
    }
    // The recordings, or null when no row names one.
    std::shared_ptr<ImportedMedia> Take(const QString& path, bool package) const {
        if (wanted_.isEmpty())
            return nullptr;
        auto media = std::make_shared<ImportedMedia>();
        if (package)
            TakePackageMedia(path, wanted_, *media);
        else
            TakeListMedia(path, wanted_, *media);
        return media;
    }

private:
    WantedSounds wanted_;
    QHash<QString, qsizetype> index_;
};

// Every note of the deck to take, the notes refused for their length counted with their
// number; a stop asked for ends the read as Stopped.
void ReadPackage(const QString& path, qint64 deck, const std::atomic<bool>& stop, ImportRead& read,
                 const std::function<bool(const QStringList&, qint64, bool)>& take) {
    read.Package = true;
    DeckPackage package;
    package.SetStop(&stop);
    read.Error = PackageError(package.Open(path));
    if (read.Error != ImportFileError::None)
        return;
    qint64 seen = 0;
    read.Error = PackageError(package.ForEachNote(
        deck, [&](const QStringList& fields) { return take(fields, ++seen, true); },
        [&](qint64 note, DeckNoteProblem problem) {
            seen = note;
            read.Problems.Add(note, ProblemOf(problem));
        }));
    if (read.Error == ImportFileError::Stopped) {
        read.Error = ImportFileError::None;
        read.Stopped = true;
    }
}

} // namespace

ImportSample SampleImport(const QString& path, const ImportOptions& options,
                          const RowFiller& filler, const std::atomic<bool>* stop) {
    ImportSample sample;
    sample.Settled = options;
    SampleRecords records;
    if (IsDeckPackagePath(path))
        SamplePackage(path, sample, records, stop);
    else
        SampleWordList(path, options, sample, records);
    if (sample.Error != ImportFileError::None)
        return sample;
    SettleColumns(sample, records);
    BuildSampleRows(sample, records, filler);
    return sample;
}

ImportRead ReadImport(const QString& path, const ImportOptions& options, const RowFiller& filler,
                      const std::atomic<bool>& stop,
                      const std::function<void(qint64 rows)>& progress) {
    ImportRead read;
    ImportOptions settled = options;
    if (!settled.Columns || !settled.ColumnNames || (IsDeckPackagePath(path) && !settled.Deck)) {
        const ImportSample sample = SampleImport(path, options, filler, &stop);
        if (sample.Error != ImportFileError::None) {
            read.Error = sample.Error;
            read.Message = sample.Message;
            return read;
        }
        settled = sample.Settled;
    }
    qint64 seen = 0;
    SoundWants sounds;
    const auto take = [&](const QStringList& fields, qint64 line, bool html) {
        ImportedRow row;
        ImportProblem problem;
        if (BuildImportedRow(fields, *settled.Columns, html, filler, row, problem)) {
            read.FilledCells +=
                ((row.Filled & FilledPinyin) ? 1 : 0) + ((row.Filled & FilledMeaning) ? 1 : 0);
            sounds.Want(row.Sound, row.Row.Word);
            read.Rows.append(std::move(row.Row));
        } else {
            read.Problems.Add(line, problem);
        }
        if (++seen % ProgressEvery == 0 && progress)
            progress(read.Rows.size());
        if (stop.load(std::memory_order_relaxed)) {
            read.Stopped = true;
            return false;
        }
        return true;
    };

    if (IsDeckPackagePath(path)) {
        ReadPackage(path, settled.Deck, stop, read, take);
        if (read.Error == ImportFileError::None && !read.Stopped)
            read.Media = sounds.Take(path, true);
        return read;
    }
    if (ReadWordList(path, settled, read, take) && progress)
        progress(read.Rows.size());
    if (read.Error == ImportFileError::None && !read.Stopped)
        read.Media = sounds.Take(path, false);
    return read;
}
