// SPDX-License-Identifier: GPL-3.0-or-later
// WordListWindow: the word list's widgets and wiring. A model holds the rows, so that even the
// largest vocabulary opens at once.
#include "WordListWindow.h"

#include "BarLook.h"
#include "PinyinWriting.h"
#include "ProgramContext.h"
#include "ToneText.h"
#include "VocabularyNames.h"
#include "WindowParts.h"
#include "WordListRows.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// The rows, one of them drawn bold: the word the bar is on. Each row is written when a view asks
// for it, so that even the largest vocabulary opens at once.
class WordListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    void SetEntries(const QStringList& words, const QStringList& pinyins,
                    const QStringList& explanations) {
        beginResetModel();
        words_ = words;
        pinyins_ = pinyins;
        explanations_ = explanations;
        endResetModel();
    }
    void SetMarked(int row, const QFont& font) {
        marked_ = row;
        bold_ = font;
        bold_.setBold(true);
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(words_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const int row = index.row();
        if (!index.isValid() || row >= words_.size())
            return {};
        if (role == Qt::DisplayRole)
            return WordListRow(row, words_[row], pinyins_.value(row), explanations_.value(row));
        if (role == Qt::FontRole && row == marked_)
            return bold_;
        if (role == ToneRole)
            return QVariant::fromValue(WordListRowTones(row, words_[row], pinyins_.value(row)));
        return {};
    }

private:
    QStringList words_, pinyins_, explanations_;
    int marked_ = -1;
    QFont bold_;
};

WordListWindow::WordListWindow(WordListHost& host, const ProgramContext& context, QWidget* bar)
    : QDialog(bar, ToolWindowFlags()), host_(host), context_(context) {
    setObjectName(QStringLiteral("FrmWordList"));

    rows_ = new WordListModel(this);
    wordList_ = new QListView(this);
    wordList_->setObjectName(QStringLiteral("ListBox1"));
    wordList_->setModel(rows_);
    wordList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wordList_->setSelectionMode(QAbstractItemView::SingleSelection);
    wordList_->setUniformItemSizes(true);
    wordList_->setItemDelegate(new ToneItemDelegate(ToneRole, wordList_));
    QFont font(QStringLiteral("SimSun"));
    font.setPixelSize(13);
    wordList_->setFont(font);

    jumpButton_ = new QPushButton(this);
    jumpButton_->setObjectName(QStringLiteral("JumpBtn"));
    jumpButton_->setMinimumWidth(80);
    jumpButton_->setDefault(true);
    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName(QStringLiteral("CloseBtn"));
    // The list fills the window; Jump To and Close below it at the right.
    auto* buttons = ButtonRow({}, {jumpButton_, closeButton_});
    buttons->setContentsMargins(0, 5, 7, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(wordList_, 1);
    layout->addLayout(buttons);
    FitToTexts(*this, UsualSize);
    setTabOrder(wordList_, jumpButton_);
    setTabOrder(jumpButton_, closeButton_);

    connect(jumpButton_, &QPushButton::clicked, this, &WordListWindow::JumpBtnClick);
    connect(wordList_, &QListView::doubleClicked, this, &WordListWindow::JumpBtnClick);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void WordListWindow::Fill() {
    setWindowTitle(context_.LangText(QStringLiteral("Play"), QStringLiteral("WordListWin")) +
                   VocabularyDisplayName(host_.VocabularyInPlay(), context_));
    jumpButton_->setText(context_.LangText(QStringLiteral("Play"), QStringLiteral("JumpTo")));
    closeButton_->setText(context_.LangText(QStringLiteral("Common"), QStringLiteral("Close")));
    FitToTexts(*this, UsualSize);
    rows_->SetEntries(host_.WordsInPlay(), host_.PinyinsInPlay(), host_.ExplanationsInPlay());
    // The word the bar is on is marked, current and in view, so the list opens where the
    // user is.
    rows_->SetMarked(host_.ShownIndex(), wordList_->font());
    if (const QModelIndex shown = rows_->index(host_.ShownIndex(), 0); shown.isValid()) {
        wordList_->setCurrentIndex(shown);
        wordList_->scrollTo(shown, QAbstractItemView::PositionAtCenter);
    }
    wordList_->setFocus();
}

void WordListWindow::JumpBtnClick() {
    const QModelIndexList selected = wordList_->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    if (const std::optional<int> index = WordListRowIndex(selected.first().data().toString()))
        host_.JumpTo(*index);
}
