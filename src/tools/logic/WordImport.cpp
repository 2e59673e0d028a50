// WordImport: the sample for the preview and the whole read, for word lists and packages.
#include "WordImport.h"

#include "QvlFunc.h"
#include "QvlTool.h"
#include "SpeechText.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
constexpr qint64 ProgressEvery = 4096;

ImportFileError PackageError(DeckPackageError error) {
    switch (error) {
    case DeckPackageError::None:
        return ImportFileError::None;
    case DeckPackageError::Unreadable:
        return ImportFileError::PackageUnreadable;
    case DeckPackageError::UnsafeName:
        return ImportFileError::PackageUnsafe;
    case DeckPackageError::TooLarge:
        return ImportFileError::PackageTooLarge;
    case DeckPackageError::NoCollection:
        return ImportFileError::PackageNoCollection;
    }
    return ImportFileError::PackageUnreadable;
}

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

// The deck with the most notes that hold Chinese in their first notes.
qint64 GuessDeck(DeckPackage& package) {
    qint64 best = 0;
    int bestScore = -1;
    qint64 bestNotes = -1;
    for (const DeckInfo& deck : package.Decks()) {
        if (deck.Notes == 0)
            continue;
        int score = 0, seen = 0;
        package.ForEachNote(deck.Id, [&](const QStringList& fields) {
            score += HasHan(fields) ? 1 : 0;
            return ++seen < 50;
        });
        if (score > bestScore || (score == bestScore && deck.Notes > bestNotes)) {
            best = deck.Id;
            bestScore = score;
            bestNotes = deck.Notes;
        }
    }
    return best;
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

ImportSample SampleImport(const QString& path, const ImportOptions& options,
                          const RowFiller& filler) {
    ImportSample sample;
    sample.Settled = options;
    QList<QStringList> records;
    QList<qint64> lines;
    DeckPackage package;
    QFile file;
    std::optional<DelimitedReader> reader;

    if (IsDeckPackagePath(path)) {
        sample.Package = true;
        sample.Error = PackageError(package.Open(path));
        if (sample.Error != ImportFileError::None)
            return sample;
        sample.Decks = package.Decks();
        if (sample.Settled.Deck == 0)
            sample.Settled.Deck = GuessDeck(package);
        sample.ColumnNames = package.FieldNames(sample.Settled.Deck);
        qint64 note = 0;
        package.ForEachNote(sample.Settled.Deck, [&](const QStringList& fields) {
            records.append(fields);
            lines.append(++note);
            return records.size() < ImportSample::Records;
        });
        sample.Settled.ColumnNames = false;
    } else {
        if (!OpenWordList(file, path, options, reader, sample))
            return sample;
        const DelimitedHeader& header = reader->Header();
        sample.Settled.Encoding = reader->Encoding();
        sample.Settled.Separator = header.Separator;
        sample.Html = header.Html;
        DelimitedRecord record;
        while (records.size() < ImportSample::Records && reader->Next(record)) {
            BlankBookkeeping(record.Fields, header);
            TakeDumpEscapes(record.Fields, header);
            records.append(record.Fields);
            lines.append(record.Line);
        }
        sample.Problems = reader->Problems();
        if (!sample.Settled.ColumnNames) {
            // Column names: no Chinese in the first line while the lines after have some, or
            // a file of that line alone.
            bool names = !records.isEmpty() && header.Columns.isEmpty() &&
                         LooksLikeColumnNames(records.first());
            if (names && records.size() > 1) {
                names = false;
                for (qsizetype i = 1; i < records.size() && !names; ++i)
                    names = HasHan(records[i]);
            }
            sample.Settled.ColumnNames = names;
        }
        if (!header.Columns.isEmpty())
            sample.ColumnNames = header.Columns;
        else if (*sample.Settled.ColumnNames && !records.isEmpty())
            sample.ColumnNames = records.first();
        if (*sample.Settled.ColumnNames && !records.isEmpty()) {
            records.removeFirst();
            lines.removeFirst();
        }
    }
    int columns = sample.ColumnNames.size();
    for (const QStringList& r : records)
        columns = qMax(columns, static_cast<int>(r.size()));
    for (QString& name : sample.ColumnNames)
        name = Trimmed(name);
    while (sample.ColumnNames.size() < columns)
        sample.ColumnNames.append(QString());
    if (!sample.Settled.Columns)
        sample.Settled.Columns = GuessColumns(records, sample.ColumnNames);

    for (qsizetype i = 0; i < records.size(); ++i) {
        ImportedRow row;
        ImportProblem problem;
        // Only the rows shown are filled in: the dictionary is asked for no more.
        const bool shown = sample.Rows.size() < ImportSample::Shown;
        if (BuildImportedRow(records[i], *sample.Settled.Columns, sample.Html,
                             shown ? filler : RowFiller(), row, problem)) {
            if (shown) {
                sample.Rows.append(std::move(row));
                sample.RowLines.append(lines[i]);
            }
        } else if (shown ||
                   (problem != ImportProblem::NoPinyin && problem != ImportProblem::NoMeaning)) {
            sample.Problems.Add(lines[i], problem);
        }
    }
    return sample;
}

ImportRead ReadImport(const QString& path, const ImportOptions& options, const RowFiller& filler,
                      const std::atomic<bool>& stop,
                      const std::function<void(qint64 rows)>& progress) {
    ImportRead read;
    ImportOptions settled = options;
    if (!settled.Columns || !settled.ColumnNames || (IsDeckPackagePath(path) && !settled.Deck)) {
        const ImportSample sample = SampleImport(path, options, filler);
        if (sample.Error != ImportFileError::None) {
            read.Error = sample.Error;
            read.Message = sample.Message;
            return read;
        }
        settled = sample.Settled;
    }
    qint64 seen = 0;
    const auto take = [&](const QStringList& fields, qint64 line, bool html) {
        ImportedRow row;
        ImportProblem problem;
        if (BuildImportedRow(fields, *settled.Columns, html, filler, row, problem)) {
            read.FilledCells +=
                ((row.Filled & FilledPinyin) ? 1 : 0) + ((row.Filled & FilledMeaning) ? 1 : 0);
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
        read.Package = true;
        DeckPackage package;
        read.Error = PackageError(package.Open(path));
        if (read.Error != ImportFileError::None)
            return read;
        qint64 note = 0;
        if (!package.ForEachNote(settled.Deck, [&](const QStringList& fields) {
                return take(fields, ++note, true);
            }))
            read.Error = ImportFileError::PackageUnreadable;
        return read;
    }

    QFile file;
    std::optional<DelimitedReader> reader;
    if (!OpenWordList(file, path, settled, reader, read))
        return read;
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
    // Lines refused while reading come in line order with the rows' problems; the report
    // keeps them sorted by line.
    ImportProblems merged = reader->Problems();
    merged.Count += read.Problems.Count;
    merged.First += read.Problems.First;
    std::sort(
        merged.First.begin(), merged.First.end(),
        [](const ImportLineProblem& a, const ImportLineProblem& b) { return a.Line < b.Line; });
    if (merged.First.size() > ImportProblems::Kept)
        merged.First.resize(ImportProblems::Kept);
    read.Problems = std::move(merged);
    if (file.error() != QFileDevice::NoError) {
        read.Error = ImportFileError::Unreadable;
        read.Message = file.errorString();
    }
    if (progress)
        progress(read.Rows.size());
    return read;
}
