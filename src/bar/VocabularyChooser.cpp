// VocabularyChooser: the chooser's widgets and wiring.
#include "VocabularyChooser.h"

#include "BarLook.h"
#include "ProgramContext.h"
#include "TextTools.h"
#include "WindowParts.h"
#include "WordListRows.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

VocabularyChooser::VocabularyChooser(ChooserHost& host, const ProgramContext& context, QWidget* bar)
    : QDialog(bar, ToolWindowFlags()), host_(host), context_(context) {
    setObjectName(QStringLiteral("FrmSelDict"));
    setFixedSize(348, 91);

    promptLabel_ = new QLabel(this);
    promptLabel_->setObjectName(QStringLiteral("Label1"));
    promptLabel_->setGeometry(16, 8, 316, 16);
    vocabularyBox_ = new QComboBox(this);
    vocabularyBox_->setObjectName(QStringLiteral("ComboBox1"));
    vocabularyBox_->setEditable(false);
    vocabularyBox_->setGeometry(16, 26, 316, 24);
    promptLabel_->setBuddy(vocabularyBox_);

    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("OkBtn"));
    okButton_->setGeometry(176, 58, 75, 25);
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("CancelBtn"));
    cancelButton_->setGeometry(257, 58, 75, 25);
    setTabOrder(vocabularyBox_, okButton_);
    setTabOrder(okButton_, cancelButton_);

    connect(okButton_, &QPushButton::clicked, this, &VocabularyChooser::OkBtnClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void VocabularyChooser::Refresh() {
    const auto text = [&](const char* section, const char* key) {
        return context_.LangText(QLatin1String(section), QLatin1String(key));
    };
    setWindowTitle(text("Vocabulary", "ChooseWin"));
    promptLabel_->setText(text("Common", "Vocabulary"));
    okButton_->setText(text("Common", "OK"));
    cancelButton_->setText(text("Common", "Cancel"));
    FitButtonRow({okButton_, cancelButton_});

    // Files added or removed while the program runs show up each time the chooser opens.
    VocabularyStore& store = host_.Store();
    store.ListVocabularies();
    QList<int> counts;
    for (const QString& name : std::as_const(store.VocabularyNames))
        counts.append(store.EntryCount(name));
    const QList<ChooserItem> items =
        ChooserItems(store.VocabularyNames, counts, text("Vocabulary", "HskLevel"),
                     text("Vocabulary", "ListWords"));
    vocabularyBox_->clear();
    QStringList names;
    for (const ChooserItem& item : items) {
        vocabularyBox_->addItem(item.Label, item.Name);
        names.append(item.Name);
    }
    vocabularyBox_->setCurrentIndex(ChooserSelection(names, host_.VocabularyInPlay()));
    vocabularyBox_->setFocus();
}

void VocabularyChooser::OkBtnClick() {
    host_.ChooseVocabulary(Trimmed(vocabularyBox_->currentData().toString()));
    accept();
}
