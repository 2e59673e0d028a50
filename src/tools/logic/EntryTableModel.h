// SPDX-License-Identifier: GPL-3.0-or-later
// EntryTableModel: the rows of the editor's and the search window's tables for a QTableView.
#pragma once

#include "VocabularyStore.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

class EntryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // withVocabulary: a fifth column with the vocabulary name (the search). The editor numbers
    // its rows 1..N in table order; the search shows the numbers the store gave its hits.
    explicit EntryTableModel(bool withVocabulary, QObject* parent = nullptr);

    void SetHeaders(const QStringList& headers);
    // A QFont in a QVariant, for the column's cells.
    void SetColumnFont(int column, const QVariant& font);

    const EntryTable& Rows() const { return rows_; }
    const EntryRow& Row(int index) const { return rows_[index]; }
    // Rows whose word has a recording carry a note mark after their number.
    void SetRecordingMark(std::function<bool(const QString& word)> hasRecording);
    // What the vocabulary column shows for a vocabulary's file name (its display name).
    void SetVocabularyLabel(std::function<QString(const QString& name)> label);
    void SetRows(EntryTable rows);
    void Append(const EntryTable& rows);
    void Insert(int index, const EntryRow& row);
    void Replace(int index, const EntryRow& row);
    // Removes the rows at these indexes (any order, duplicates allowed); returns how many went.
    int RemoveRows(QList<int> indexes);
    void Clear() { SetRows({}); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The hint of a row: word, " [", pinyin, "] ", a line break and the explanation.
    static QString RowHint(const EntryRow& row);

private:
    bool withVocabulary_;
    QStringList headers_;
    QVariant fonts_[5];
    std::function<bool(const QString&)> hasRecording_;
    std::function<QString(const QString&)> vocabularyLabel_;
    EntryTable rows_;
};
