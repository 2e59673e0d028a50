// SPDX-License-Identifier: GPL-3.0-or-later
// BookmarkPlay: playing bookmarked stretches, Recent and Add.
#include "BookmarkPlay.h"

#include "BarPlay.h"
#include "Bookmarks.h"
#include "IniFile.h"
#include "ProgramContext.h"
#include "Settings.h"

BookmarkPlay::BookmarkPlay(BarPlay& play, ProgramContext& context, QObject* parent)
    : QObject(parent), play_(play), context_(context) {}

QString BookmarkPlay::BookmarkPath() const {
    return context_.DataFolder() + QStringLiteral("/lingtide.bm");
}

QStringList BookmarkPlay::BookmarkLines() const {
    return BookmarkFile(BookmarkPath()).Lines();
}

void BookmarkPlay::BookmarksEdited() {
    // The items are built afresh without ticks; a stretch already loaded keeps playing.
    tickedBookmark_ = -1;
    emit BookmarksChanged();
    emit StateChanged();
}

bool BookmarkPlay::LoadStretch(const QString& line) {
    QString error;
    const std::optional<BookmarkLine> bookmark = ParseBookmarkLine(line, &error);
    if (!bookmark) {
        // The play stays stopped until the user starts it again with Pause.
        play_.MarkPaused();
        emit StateChanged();
        emit Notice(error, true);
        return false;
    }
    play_.LoadStretch(bookmark->Vocabulary, bookmark->Start, bookmark->End);
    return true;
}

void BookmarkPlay::PlayBookmark(int item, const QString& line) {
    play_.HaltForNewWords();
    tickedBookmark_ = item;
    if (!LoadStretch(line))
        return;
    try {
        WriteSettings(context_, {{&Settings::BookMark, line}});
    } catch (const IniWriteError& error) {
        // The stretch plays all the same; only Recent will not know it next time.
        emit Notice(QString::fromUtf8(error.what()), true);
    }
    rangePlay_ = true;
    play_.Play();
    emit StateChanged();
}

void BookmarkPlay::ToggleRecent() {
    play_.HaltForNewWords();
    tickedBookmark_ = -1;
    recent_ = !recent_;
    const QString remembered = ReadSettingText(context_, Settings::BookMark);
    if (recent_ && remembered.isEmpty())
        recent_ = false;
    if (recent_) {
        if (!LoadStretch(remembered))
            return;
        rangePlay_ = true;
    } else {
        play_.ReloadWholeVocabulary();
        rangePlay_ = false;
    }
    play_.Play();
    emit StateChanged();
}

void BookmarkPlay::AddBookmark() {
    const int count = static_cast<int>(play_.Words().size());
    const QString line =
        BookmarkLineText(play_.DbName(), BookmarkAddStart(play_.PlayIndex(), count), count);
    QString error;
    if (!BookmarkFile(BookmarkPath()).Append(line, &error)) {
        emit Notice(error, true);
        return;
    }
    emit BookmarksChanged();
    emit StateChanged();
}
