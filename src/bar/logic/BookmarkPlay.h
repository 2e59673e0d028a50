// SPDX-License-Identifier: GPL-3.0-or-later
// BookmarkPlay: the Bookmark menu's state: the ticked item, Recent, range play and Add, over
// the bookmark file. The bookmark editor's host.
#pragma once

#include "BarHosts.h"

#include <QObject>
#include <QStringList>

class BarPlay;
class ProgramContext;

class BookmarkPlay : public QObject, public BookmarkHost {
    Q_OBJECT
public:
    BookmarkPlay(BarPlay& play, ProgramContext& context, QObject* parent = nullptr);

    // The items are the lines of the bookmark file, in file order.
    QStringList BookmarkLines() const;
    // A bookmark item clicked (its position among the items and its line): plays that stretch
    // from its first word, ticks the item and remembers the line as [Init] BookMark.
    void PlayBookmark(int item, const QString& line);
    // Recent: range play of the remembered bookmark on, or the whole vocabulary again.
    void ToggleRecent();
    // Add: appends a bookmark from the word the bar shows next to the vocabulary's end.
    void AddBookmark();
    // The Recent item is ticked: a stretch of the vocabulary is in play.
    bool Recent() const { return recent_; }
    // The ticked bookmark item, -1 for none.
    int TickedBookmark() const { return tickedBookmark_; }
    // A stretch of a bookmark is in play; Add is not offered then.
    bool RangePlay() const { return rangePlay_; }

    // BookmarkHost.
    QString BookmarkPath() const override;
    void BookmarksEdited() override;

signals:
    // The bookmark file changed: the menu builds its bookmark items again.
    void BookmarksChanged();
    // Recent, the ticked item or range play changed: the check marks follow.
    void StateChanged();
    void Notice(const QString& text, bool warning);

private:
    // Loads the stretch of a line from its first word; false (reported) when it does not read.
    bool LoadStretch(const QString& line);

    BarPlay& play_;
    ProgramContext& context_;
    bool recent_ = false;
    int tickedBookmark_ = -1;
    bool rangePlay_ = false;
};
