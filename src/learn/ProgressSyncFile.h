// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressSyncFile: the device file of the sync folder: a two-line header with the format
// version, then one line per answer, the review-log columns and the device that answered:
//   lingtide-progress,1
//   vocabulary,word,rating,reviewed_at,device
//   LingtideLevel1,你好,3,1767600000000,k3j5h2m9x0qa
// UTF-8, LF line ends, fields quoted as in CSV when they hold a comma or a quote. The files
// come from other machines: everything in them is checked and bounded before use.
#pragma once

#include "ProgressStore.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace SyncFile {

inline constexpr int FormatVersion = 1;
// A file beyond this is left alone: ten years of daily learning make about 10 MB.
inline constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;
inline constexpr qsizetype MaxLineBytes = 1024;
inline constexpr qsizetype MaxFieldChars = 256;
// Answers before 2000 or from 2100 on are not believed.
inline constexpr qint64 EarliestMs = 946'684'800'000;
inline constexpr qint64 LatestMs = 4'102'444'800'000;

QByteArray Header();
// The line of one answer, LF included; empty when a text holds a control character, which a
// line cannot carry (such an answer stays on this device).
QByteArray LineOf(const ReviewEntry& entry, const QString& device);

// A device id: 1 to 32 letters, digits, '-' or '_'; a new one is 12 random lower-case letters
// and digits (about 62 bits).
bool IsDeviceId(const QString& id);
QString NewDeviceId();

struct HeaderRead {
    enum class Kind { Incomplete, Ours, Newer, Foreign };
    Kind What = Kind::Incomplete;
    qsizetype Length = 0; // bytes of the header when Ours
    int Version = 0;
};
HeaderRead ReadHeader(QByteArrayView bytes);

// One line without its line end; nothing when it does not hold a well-formed answer.
std::optional<ReviewEntry> ParseLine(QByteArrayView line);

// The whole lines at the start of `bytes` (after the header); a last line without its line
// end is not taken: a syncer or a writer may be in the middle of it.
struct LinesRead {
    std::vector<ReviewEntry> Entries;
    int Skipped = 0;        // lines that did not parse
    qsizetype Consumed = 0; // bytes up to and with the last line end
};
LinesRead ReadLines(QByteArrayView bytes);

} // namespace SyncFile
