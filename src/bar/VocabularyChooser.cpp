// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyChooser: the chooser's widgets and wiring.
#include "VocabularyChooser.h"

#include "BarLook.h"
#include "MeaningLanguage.h"
#include "ProgramContext.h"
#include "TextTools.h"
#include "VocabularyNames.h"
#include "WindowParts.h"
#include "WordListRows.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Sets up widgets, layout and connections without any text or vocabulary; Refresh supplies both
// and has to run before the chooser is used.
VocabularyChooser::VocabularyChooser(ChooserHost& host, const ProgramContext& context, QWidget* bar)
    : QDialog(bar, ToolWindowFlags()), host_(host), context_(context) {
    setObjectName(QStringLiteral("FrmSelDict"));

    promptLabel_ = new QLabel(this);
    promptLabel_->setObjectName(QStringLiteral("Label1"));
    vocabularyBox_ = new QComboBox(this);
    vocabularyBox_->setObjectName(QStringLiteral("ComboBox1"));
    // With typing ruled out, the choice can only be one of the listed items, each carrying its
    // vocabulary name as data.
    vocabularyBox_->setEditable(false);
    // 316 is the usual width of 348 less the two side margins of 16; ShowMeaningNote measures its
    // text at the same width.
    vocabularyBox_->setMinimumWidth(316);
    promptLabel_->setBuddy(vocabularyBox_);
    meaningNote_ = new QLabel(this);
    meaningNote_->setObjectName(QStringLiteral("MeaningNote"));
    meaningNote_->setWordWrap(true);
    // A hidden widget takes no room in the layout, so the window stays compact until the note is
    // needed.
    meaningNote_->hide();

    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("OkBtn"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("CancelBtn"));
    // The prompt over the list, the note below it where shown, then OK and Cancel at the right.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(2);
    layout->addWidget(promptLabel_);
    layout->addWidget(vocabularyBox_);
    layout->addWidget(meaningNote_);
    layout->addSpacing(6);
    layout->addLayout(ButtonRow({}, {okButton_, cancelButton_}));
    FitToTexts(*this, UsualSize);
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

    // Files added or removed while the program runs show up each time the chooser opens.
    VocabularyStore& store = host_.Store();
    store.ListVocabularies();
    // One count for each name, in the same order, as ChooserItems receives the two lists side by
    // side.
    QList<int> counts;
    for (const QString& name : std::as_const(store.VocabularyNames))
        counts.append(store.EntryCount(name));
    QList<ChooserItem> items = ChooserItems(
        store.VocabularyNames, counts,
        [&](const QString& name) { return VocabularyDisplayName(name, context_); },
        [&](const QString& label, int count) { return NameWithWordCount(context_, label, count); });
    // Works on the finished labels, so it comes after ChooserItems and before the box is filled.
    MarkTranslatedLists(items, store, text("Meanings", "TranslatedCount"));
    ShowMeaningNote(text("Meanings", "EnglishOnly"));
    vocabularyBox_->clear();
    QStringList names;
    for (const ChooserItem& item : items) {
        // The label is what the user sees; the name travels as item data, and OkBtnClick reads
        // that back, so changes to the label never affect which vocabulary is loaded.
        vocabularyBox_->addItem(item.Label, item.Name);
        names.append(item.Name);
    }
    // The names were collected in the box's own order, so the index found among them is also the
    // right index in the box.
    vocabularyBox_->setCurrentIndex(ChooserSelection(names, host_.VocabularyInPlay()));
    vocabularyBox_->setFocus();
}

// Changes labels only. An item for which the store reports no translated list keeps the label it
// had.
void VocabularyChooser::MarkTranslatedLists(QList<ChooserItem>& items, const VocabularyStore& store,
                                            const QString& pattern) {
    for (ChooserItem& item : items) {
        if (const std::optional<TranslatedList> list = store.TranslatedListOf(item.Name))
            item.Label = TranslatedListLabel(item.Label, *list, pattern);
    }
}

// Interface languages without a dictionary of their own read English meanings: said once, here.
void VocabularyChooser::ShowMeaningNote(const QString& note) {
    // English also has to be ruled out by its id, as its readers need no such note. The comparison
    // ignores case, so "EN" counts as English too.
    const bool englishOnly = MeaningLanguageOf(context_.LangId).isEmpty() &&
                             context_.LangId.compare(QLatin1String("en"), Qt::CaseInsensitive) != 0;
    const bool shown = englishOnly && !note.isEmpty();
    meaningNote_->setText(note);
    meaningNote_->setVisible(shown);
    // As many lines as the language's text needs, at the list's width.
    meaningNote_->setMinimumHeight(shown ? meaningNote_->heightForWidth(UsualSize.width() - 32)
                                         : 0);
    // Comes after the note's visibility and height are settled, so that the window is fitted to
    // the note as it now stands.
    FitToTexts(*this, UsualSize);
}

void VocabularyChooser::OkBtnClick() {
    // The host is called before accept(), because closing the window leads to its deletion. If no
    // item is current, the data is invalid and the name passed on is empty.
    host_.ChooseVocabulary(Trimmed(vocabularyBox_->currentData().toString()));
    accept();
}
