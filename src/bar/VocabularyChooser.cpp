// VocabularyChooser: the chooser's widgets and wiring.
#include "VocabularyChooser.h"

#include "BarLook.h"
#include "ProgramContext.h"
#include "QvlFunc.h"
#include "VocabularyNames.h"
#include "WindowParts.h"
#include "WordListRows.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

VocabularyChooser::VocabularyChooser(ChooserHost& host, const ProgramContext& context, QWidget* bar)
    : QDialog(bar, ToolWindowFlags()), host_(host), context_(context) {
    setObjectName(QStringLiteral("FrmSelDict"));
    setFixedSize(348, 91);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 8, 316, 16);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setGeometry(16, 26, 316, 24);
    Label1->setBuddy(ComboBox1);

    OkBtn = new QPushButton(this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setGeometry(176, 58, 75, 25);
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(257, 58, 75, 25);
    setTabOrder(ComboBox1, OkBtn);
    setTabOrder(OkBtn, CancelBtn);

    connect(OkBtn, &QPushButton::clicked, this, &VocabularyChooser::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void VocabularyChooser::Refresh() {
    const auto text = [&](const char* section, const char* key) {
        return context_.LangText(QLatin1String(section), QLatin1String(key));
    };
    setWindowTitle(text("Vocabulary", "ChooseWin"));
    Label1->setText(text("Common", "Vocabulary"));
    OkBtn->setText(text("Common", "OK"));
    CancelBtn->setText(text("Common", "Cancel"));
    FitButtonRow({OkBtn, CancelBtn});

    // Files added or removed while the program runs show up each time the chooser opens.
    TDictDB& store = host_.Store();
    store.ListVocabularies();
    QList<int> counts;
    for (const QString& name : std::as_const(store.VocabularyNames))
        counts.append(store.EntryCount(name));
    const QList<ChooserItem> items = ChooserItems(
        store.VocabularyNames, counts,
        [&](const QString& name) { return VocabularyDisplayName(name, context_); },
        [&](const QString& label, int count) { return NameWithWordCount(context_, label, count); });
    ComboBox1->clear();
    QStringList names;
    for (const ChooserItem& item : items) {
        ComboBox1->addItem(item.Label, item.Name);
        names.append(item.Name);
    }
    ComboBox1->setCurrentIndex(ChooserSelection(names, host_.VocabularyInPlay()));
    ComboBox1->setFocus();
}

void VocabularyChooser::OkBtnClick() {
    host_.ChooseVocabulary(Trimmed(ComboBox1->currentData().toString()));
    accept();
}
