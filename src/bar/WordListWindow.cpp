// WordListWindow: the word list's widgets and wiring. A model holds the rows, so that even the
// largest vocabulary opens at once.
#include "WordListWindow.h"

#include "BarLook.h"
#include "ProgramContext.h"
#include "VocabularyNames.h"
#include "WindowParts.h"
#include "WordListRows.h"

#include <QListView>
#include <QPushButton>
#include <QStringListModel>

#include <algorithm>

// The rows, one of them drawn bold: the word the bar is on.
class WordListModel : public QStringListModel {
public:
    using QStringListModel::QStringListModel;
    void SetMarked(int row, const QFont& font) {
        marked_ = row;
        bold_ = font;
        bold_.setBold(true);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::FontRole && index.row() == marked_)
            return bold_;
        return QStringListModel::data(index, role);
    }

private:
    int marked_ = -1;
    QFont bold_;
};

WordListWindow::WordListWindow(WordListHost& host, const ProgramContext& context, QWidget* bar)
    : QDialog(bar, ToolWindowFlags()), host_(host), context_(context) {
    setObjectName(QStringLiteral("FrmWordList"));
    setFixedSize(444, 370);

    rows_ = new WordListModel(this);
    wordList_ = new QListView(this);
    wordList_->setObjectName(QStringLiteral("ListBox1"));
    wordList_->setGeometry(0, 0, 444, 337);
    wordList_->setModel(rows_);
    wordList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wordList_->setSelectionMode(QAbstractItemView::SingleSelection);
    wordList_->setUniformItemSizes(true);
    QFont font(QStringLiteral("SimSun"));
    font.setPixelSize(13);
    wordList_->setFont(font);

    jumpButton_ = new QPushButton(this);
    jumpButton_->setObjectName(QStringLiteral("JumpBtn"));
    jumpButton_->setGeometry(276, 342, 80, 25);
    jumpButton_->setDefault(true);
    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName(QStringLiteral("CloseBtn"));
    closeButton_->setGeometry(362, 342, 75, 25);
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
    FitButtonRow({jumpButton_, closeButton_});
    rows_->setStringList(
        WordListRows(host_.WordsInPlay(), host_.PinyinsInPlay(), host_.ExplanationsInPlay()));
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
