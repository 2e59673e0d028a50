// SPDX-License-Identifier: GPL-3.0-or-later
// StrokeData: the stroke order of a character, read one character at a time from the compact
// file the build makes (dict/strokes/strokes.bin): each stroke's outline and its median, the
// line along which it is written, and which strokes form the radical.
#pragma once

#include <QFile>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

// One command of an outline, in the data's 1024-unit box (y pointing up, baseline at 900).
struct OutlineCommand {
    enum Kind : quint8 { Move, Line, Quad, Cubic, Close };
    Kind Op = Move;
    QPointF P[3]; // Line/Move: P[0]; Quad: control P[0], end P[1]; Cubic: P[0], P[1], end P[2]
};

struct CharacterStrokes {
    QList<QList<OutlineCommand>> Outlines; // one a stroke, in writing order
    QList<QList<QPointF>> Medians;         // one a stroke, from where the pen starts
    QList<int> RadicalStrokes;             // indexes into Outlines
    int Count() const { return static_cast<int>(Outlines.size()); }
    bool IsRadical(int stroke) const { return RadicalStrokes.contains(stroke); }
};

class StrokeData {
public:
    // Reads only the file's table of characters (about 40 KB); the strokes are read when asked.
    explicit StrokeData(const QString& path);
    // The file in a program folder (ending with "/").
    static QString PathIn(const QString& programFolder);

    bool IsAvailable() const { return !codes_.empty(); }
    // The strokes of one character (a code point); nothing when the file lacks it or its
    // entry cannot be read.
    std::optional<CharacterStrokes> Of(char32_t character) const;
    std::optional<CharacterStrokes> Of(const QString& character) const;

private:
    bool ReadTable();

    mutable QFile file_;
    std::vector<quint32> codes_;   // ascending
    std::vector<quint32> offsets_; // of the blocks, one more than blocks
    quint32 blockSize_ = 0;
};

// Decodes one character's entry; false when it is malformed. Public for the tests and fuzzing.
bool DecodeStrokes(QByteArrayView entry, CharacterStrokes& out);
