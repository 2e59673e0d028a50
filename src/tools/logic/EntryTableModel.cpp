// SPDX-License-Identifier: GPL-3.0-or-later
// EntryTableModel: the entry rows behind the editor's and the search window's tables.
#include "EntryTableModel.h"

#include "PinyinTones.h"
#include "PinyinWriting.h"

#include <algorithm>

EntryTableModel::EntryTableModel(bool withVocabulary, QObject* parent)
    : QAbstractTableModel(parent), withVocabulary_(withVocabulary) {}

// The last section is columnCount() - 1: 4 with the vocabulary column, 3 without.
void EntryTableModel::SetHeaders(const QStringList& headers) {
    headers_ = headers;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void EntryTableModel::SetColumnFont(int column, const QVariant& font) {
    if (column >= 0 && column < 5)
        fonts_[column] = font;
}

// A model reset makes attached views drop their selection and current index; Clear comes through
// here as well.
void EntryTableModel::SetRows(EntryTable rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// The new rows take the positions after the old ones: 3 rows added to 10 are announced as 10 to
// 12. With no rows the last position would lie before the first, a range Qt does not accept, hence
// the early return.
void EntryTableModel::Append(const EntryTable& rows) {
    if (rows.isEmpty())
        return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size() - 1));
    rows_.append(rows);
    endInsertRows();
}

// An index past the end appends and a negative one inserts at the top.
void EntryTableModel::Insert(int index, const EntryRow& row) {
    index = std::clamp(index, 0, int(rows_.size()));
    beginInsertRows({}, index, index);
    rows_.insert(index, row);
    endInsertRows();
    // The numbers below the new row moved on by one.
    if (!withVocabulary_ && index + 1 < rows_.size())
        emit dataChanged(this->index(index + 1, 0), this->index(int(rows_.size()) - 1, 0));
}

void EntryTableModel::Replace(int index, const EntryRow& row) {
    if (index < 0 || index >= rows_.size())
        return;
    rows_[index] = row;
    emit dataChanged(this->index(index, 0), this->index(index, columnCount() - 1));
}

// Going from the highest index down keeps the lower ones valid while rows disappear: {1, 3, 3} is
// sorted to 3, 3, 1 and reduced to 3, 1. Sorting must come before std::unique, which drops only
// neighbouring duplicates.
int EntryTableModel::RemoveRows(QList<int> indexes) {
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    int removed = 0;
    for (int index : indexes) {
        if (index < 0 || index >= rows_.size())
            continue;
        // The indexes may be scattered, so each row is announced as a removal of its own.
        beginRemoveRows({}, index, index);
        rows_.removeAt(index);
        endRemoveRows();
        ++removed;
    }
    // The editor's numbers in column 0 follow from the row position, so the views must read them
    // again after rows have gone.
    if (removed && !rows_.isEmpty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, 0));
    return removed;
}

// A valid parent is a cell, and cells of a table have no children; Qt expects 0 for them, here and
// in columnCount.
int EntryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int EntryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : (withVocabulary_ ? 5 : 4);
}

void EntryTableModel::SetRecordingMark(std::function<bool(const QString&)> hasRecording) {
    hasRecording_ = std::move(hasRecording);
}

void EntryTableModel::SetVocabularyLabel(std::function<QString(const QString&)> label) {
    vocabularyLabel_ = std::move(label);
}

QVariant EntryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const EntryRow& row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0: {
            const QString number = withVocabulary_ ? row.Number : QString::number(index.row() + 1);
            return hasRecording_ && hasRecording_(row.Word) ? number + QStringLiteral(" \u266A")
                                                            : number;
        }
        case 1:
            return row.Word;
        case 2: // the search shows pinyin as it is written; the editor what is stored
            return withVocabulary_ ? WrittenPinyin(row.Pinyin) : row.Pinyin;
        case 3: {
            // One line in the table; the hint shows the whole text.
            QString text = row.Explanation;
            return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        }
        case 4:
            return vocabularyLabel_ ? vocabularyLabel_(row.Vocabulary) : row.Vocabulary;
        }
        return {};
    case Qt::ToolTipRole:
        return RowHint(row);
    case Qt::FontRole:
        return index.column() < 5 ? fonts_[index.column()] : QVariant();
    case ToneRole:
        if (withVocabulary_ && index.column() == 1)
            return QVariant::fromValue(CharacterTones(row.Word, row.Pinyin));
        if (withVocabulary_ && index.column() == 2)
            return QVariant::fromValue(WrittenPinyinTones(row.Pinyin));
        return {};
    }
    return {};
}

// Sections beyond the given headers get an empty title, as they do before SetHeaders is called.
QVariant EntryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section < headers_.size() ? headers_[section] : QString();
    return {};
}

QString EntryTableModel::RowHint(const EntryRow& row) {
    return row.Word + QLatin1String(" [") + row.Pinyin + QLatin1String("] ") + QLatin1Char('\n') +
           row.Explanation;
}
