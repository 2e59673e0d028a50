// WordListWindow: the word list's widgets and wiring. A model holds the rows, so that even the
// largest vocabulary opens at once.
#include "WordListWindow.h"

#include "BarLook.h"
#include "ProgramContext.h"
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
    ListBox1 = new QListView(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(0, 0, 444, 337);
    ListBox1->setModel(rows_);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    QFont font(QStringLiteral("SimSun"));
    font.setPixelSize(13);
    ListBox1->setFont(font);

    JumpBtn = new QPushButton(this);
    JumpBtn->setObjectName(QStringLiteral("JumpBtn"));
    JumpBtn->setGeometry(276, 342, 80, 25);
    JumpBtn->setDefault(true);
    CloseBtn = new QPushButton(this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setGeometry(362, 342, 75, 25);
    setTabOrder(ListBox1, JumpBtn);
    setTabOrder(JumpBtn, CloseBtn);

    connect(JumpBtn, &QPushButton::clicked, this, &WordListWindow::JumpBtnClick);
    connect(ListBox1, &QListView::doubleClicked, this, &WordListWindow::JumpBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void WordListWindow::Fill() {
    setWindowTitle(context_.LangText(QStringLiteral("Play"), QStringLiteral("WordListWin")) +
                   host_.VocabularyInPlay());
    JumpBtn->setText(context_.LangText(QStringLiteral("Play"), QStringLiteral("JumpTo")));
    CloseBtn->setText(context_.LangText(QStringLiteral("Common"), QStringLiteral("Close")));
    FitButtonRow({JumpBtn, CloseBtn});
    rows_->setStringList(
        WordListRows(host_.WordsInPlay(), host_.PinyinsInPlay(), host_.ExplanationsInPlay()));
    // The word the bar is on is marked, current and in view, so the list opens where the
    // user is.
    rows_->SetMarked(host_.ShownIndex(), ListBox1->font());
    if (const QModelIndex shown = rows_->index(host_.ShownIndex(), 0); shown.isValid()) {
        ListBox1->setCurrentIndex(shown);
        ListBox1->scrollTo(shown, QAbstractItemView::PositionAtCenter);
    }
    ListBox1->setFocus();
}

void WordListWindow::JumpBtnClick() {
    const QModelIndexList selected = ListBox1->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    if (const std::optional<int> index = WordListRowIndex(selected.first().data().toString()))
        host_.JumpTo(*index);
}
