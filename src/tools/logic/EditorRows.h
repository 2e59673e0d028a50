// SPDX-License-Identifier: GPL-3.0-or-later
// EditorRows: what the dictionary lookup's Add and Replace need of the vocabulary editor.
#pragma once

#include "LookupRules.h"

#include <QString>
#include <QStringList>

#include <optional>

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
    // The editor's word box as typed: the lookup looks it up when it opens.
    virtual QString CurrentWord() const = 0;
    // Where the editor and its More... button are, so that the lookup opens beside the button;
    // nothing when the editor is not on the screen.
    virtual std::optional<EditorFrame> Frame() const { return std::nullopt; }
};
