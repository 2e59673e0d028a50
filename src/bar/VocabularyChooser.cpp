// VocabularyChooser: the chooser's widgets and wiring.
#include "VocabularyChooser.h"

#include "BarLook.h"
#include "MeaningLanguage.h"
#include "ProgramContext.h"
#include "QvlFunc.h"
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
    MeaningNote = new QLabel(this);
    MeaningNote->setObjectName(QStringLiteral("MeaningNote"));
    MeaningNote->setGeometry(16, 54, 316, 36);
    MeaningNote->setWordWrap(true);
    MeaningNote->hide();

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
    QList<ChooserItem> items =
        ChooserItems(store.VocabularyNames, counts, text("Vocabulary", "HskLevel"),
                     text("Vocabulary", "ListWords"));
    MarkTranslatedLists(items, store, text("Meanings", "TranslatedCount"));
    ShowMeaningNote(text("Meanings", "EnglishOnly"));
    ComboBox1->clear();
    QStringList names;
    for (const ChooserItem& item : items) {
        ComboBox1->addItem(item.Label, item.Name);
        names.append(item.Name);
    }
    ComboBox1->setCurrentIndex(ChooserSelection(names, host_.VocabularyInPlay()));
    ComboBox1->setFocus();
}

void VocabularyChooser::MarkTranslatedLists(QList<ChooserItem>& items, const TDictDB& store,
                                            const QString& pattern) {
    for (ChooserItem& item : items) {
        if (const std::optional<TranslatedList> list = store.TranslatedListOf(item.Name))
            item.Label = TranslatedListLabel(item.Label, *list, pattern);
    }
}

// Interface languages without a dictionary of their own read English meanings: said once, here.
void VocabularyChooser::ShowMeaningNote(const QString& note) {
    const bool englishOnly = MeaningLanguageOf(context_.LangId).isEmpty() &&
                             context_.LangId.compare(QLatin1String("en"), Qt::CaseInsensitive) != 0;
    const bool shown = englishOnly && !note.isEmpty();
    MeaningNote->setText(note);
    MeaningNote->setVisible(shown);
    // As many lines as the language's text needs.
    const int noteHeight = shown ? MeaningNote->heightForWidth(MeaningNote->width()) : 0;
    MeaningNote->resize(MeaningNote->width(), noteHeight);
    const int buttonsTop = shown ? MeaningNote->y() + noteHeight + 6 : 58;
    OkBtn->move(OkBtn->x(), buttonsTop);
    CancelBtn->move(CancelBtn->x(), buttonsTop);
    setFixedSize(width(), buttonsTop + 33);
}

void VocabularyChooser::OkBtnClick() {
    host_.ChooseVocabulary(Trimmed(ComboBox1->currentData().toString()));
    accept();
}
