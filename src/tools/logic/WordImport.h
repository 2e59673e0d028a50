// SPDX-License-Identifier: GPL-3.0-or-later
// WordImport: word lists (tab- or comma-separated text) and deck packages read into entries:
// a sample with the guessed settings for the preview, then the whole file with the settings
// the user kept.
#pragma once

#include "DeckMedia.h"
#include "DeckPackage.h"
#include "DelimitedText.h"
#include "ImportRows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// .apkg and .colpkg.
bool IsDeckPackagePath(const QString& path);
// .tsv, .txt and .csv.
bool IsWordListPath(const QString& path);

// What the preview lets the user change; what is not set is taken from the file.
struct ImportOptions {
    ImportEncoding Encoding = ImportEncoding::Utf8;
    QChar Separator;                 // null: from the header lines or detected
    std::optional<bool> ColumnNames; // whether the first line holds column names
    std::optional<ImportColumns> Columns;
    qint64 Deck = 0; // 0: the deck with the most Chinese words
};

enum class ImportFileError {
    None,
    Unreadable, // the file cannot be opened or read (Message says why)
    Binary,
    PackageUnreadable,
    PackageUnsafe,
    PackageTooLarge,
    PackageNoCollection,
    PackageRefused,     // a table read from is a view or has computed or hidden columns
    PackageTooComplex,  // reading it took far more work than any real collection needs
    PackageTooMuchText, // its notes hold far more text than its size would let them
    Stopped,            // the caller asked to stop
};

// The first records as the settings make them, and the settings as they were settled.
struct ImportSample {
    static constexpr int Records = 200; // looked at to guess the columns
    static constexpr int Shown = 50;    // rows the preview shows

    ImportFileError Error = ImportFileError::None;
    QString Message;
    bool Package = false;
    ImportOptions Settled; // every choice filled in
    bool Html = true;
    QStringList ColumnNames; // as many as there are columns (empty names for unnamed ones)
    QList<ImportedRow> Rows;
    QList<qint64> RowLines;  // the line (or note) each row comes from
    ImportProblems Problems; // of the sample
    QList<DeckInfo> Decks;
};

struct ImportRead {
    ImportFileError Error = ImportFileError::None;
    QString Message;
    bool Package = false;
    EntryTable Rows;
    ImportProblems Problems; // lines of a word list, notes of a package (1-based)
    qint64 FilledCells = 0;
    bool Stopped = false;
    // The recordings the rows name; null when none does.
    std::shared_ptr<ImportedMedia> Media;
};

// stop: when set, the sample ends at once with the error Stopped.
ImportSample SampleImport(const QString& path, const ImportOptions& options,
                          const RowFiller& filler, const std::atomic<bool>* stop = nullptr);

// options: as ImportSample::Settled gave them (what is left open is guessed again). progress
// is told the number of rows read now and then; stop ends the read after the current line.
ImportRead ReadImport(const QString& path, const ImportOptions& options, const RowFiller& filler,
                      const std::atomic<bool>& stop,
                      const std::function<void(qint64 rows)>& progress = {});
