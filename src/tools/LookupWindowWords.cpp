// LookupWindowWords: typed pinyin in the lookup's word box offers the words it reads as.
#include "LookupWindow.h"

#include "LookupRules.h"
#include "OfflineSource.h"
#include "QvlFunc.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QStandardItemModel>

void LookupWindow::OfferWords(const QString& typed) {
    offered_->clear();
    if (!offline_.IsAvailable() || !IsReadingText(Trimmed(typed))) {
        completer_->popup()->hide();
        return;
    }
    for (const OfflineExample& word : OfflineWordsReadAs(offline_, typed, OfferedWords)) {
        auto* item = new QStandardItem(word.Word + QLatin1Char(' ') + word.Pinyin);
        item->setData(word.Word, Qt::UserRole);
        item->setToolTip(word.Meanings);
        offered_->appendRow(item);
    }
    if (offered_->rowCount() > 0)
        completer_->complete();
    else
        completer_->popup()->hide();
}
