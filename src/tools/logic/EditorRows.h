// EditorRows: what the dictionary lookup's Add and Replace need of the vocabulary editor.
#pragma once

#include <QString>
#include <QStringList>

// The editor implements this and hands it to the lookup when it opens it with More...; a lookup
// opened any other way has none and shows no Add or Replace.
class EditorRows {
public:
    virtual ~EditorRows() = default;
    // The words of the editor's table, row by row.
    virtual QStringList Words() const = 0;
    // Appends a row and marks the table as changed.
    virtual void AppendRow(const QString& word, const QString& pinyin,
                           const QString& definition) = 0;
    // Overwrites the pinyin and definition of a row (0-based) and marks the table as changed.
    virtual void ReplaceRow(int row, const QString& pinyin, const QString& definition) = 0;
};
