// SPDX-License-Identifier: GPL-3.0-or-later
// LookupWindowWords: the lookup's word box: typed pinyin offers the words it reads as, and the
// word Add and Replace write.
#include "LookupWindow.h"

#include "LookupRules.h"
#include "OfflineSource.h"
#include "TextTools.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStandardItemModel>

// The list is rebuilt from scratch on each call. Text that does not count as a reading, or a
// missing offline source, leaves it empty and the popup hidden.
void LookupWindow::OfferWords(const QString& typed) {
    offered_->clear();
    if (!offline_.IsAvailable() || !IsReadingText(Trimmed(typed))) {
        completer_->popup()->hide();
        return;
    }
    for (const OfflineExample& word : OfflineWordsReadAs(offline_, typed, OfferedWords)) {
        auto* item = new QStandardItem(word.Word + QLatin1Char(' ') + word.Pinyin);
        // The visible text joins word and pinyin, so the bare word is kept apart under UserRole.
        item->setData(word.Word, Qt::UserRole);
        item->setToolTip(word.Meanings);
        offered_->appendRow(item);
    }
    if (offered_->rowCount() > 0)
        completer_->complete();
    else
        completer_->popup()->hide();
}

// Rewrites the box without its spaces before deriving the word from it. An empty result means the
// user has already been told and the box has the focus again.
QString LookupWindow::EntryWordOrComplain() {
    wordBox_->setText(SpacesRemoved(wordBox_->text()));
    const QString word = EntryWord(wordBox_->text());
    if (word.isEmpty()) {
        Info(Text("Dictionary", "Msg01"));
        wordBox_->setFocus();
    }
    return word;
}
