// SPDX-License-Identifier: GPL-3.0-or-later
// ImportPreview: the import preview dialog and the import's report.
#include "ImportPreview.h"

#include "ImportRunner.h"
#include "ProgramContext.h"
#include "TextTools.h"
#include "WindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString VocabularyText(const ProgramContext& context, const QString& key) {
    return context.LangText(QStringLiteral("Vocabulary"), key);
}

// The text keys count from 1 while the enum is cast from its value: a problem of value 0 reads
// ImportProblem1, value 3 reads ImportProblem4. Changing the order of the enumerators therefore
// changes which message each one shows.
QString ProblemText(ImportProblem problem, const ProgramContext& context) {
    const int number = static_cast<int>(problem) + 1;
    return VocabularyText(context, QStringLiteral("ImportProblem%1").arg(number));
}

// The position in this array is the index in encodingBox_: ShowSample searches it for the settled
// encoding and ChoiceChanged reads it back by index. The items added in BuildChoices must stay in
// the same order.
const ImportEncoding Encodings[] = {ImportEncoding::Utf8, ImportEncoding::Gb18030,
                                    ImportEncoding::Big5, ImportEncoding::Utf16};
// Matches the items of separatorBox_ by position too. The null character at index 0 is the
// automatic choice, so a comma is index 2.
const char16_t Separators[] = {u'\0', u'\t', u',', u';'};
} // namespace

// Gives the user's text for each way a file can fail as a whole. Only Unreadable uses message, put
// after the common error text. None and Stopped give an empty string, as there is no failure to
// tell of.
QString ImportFileErrorText(ImportFileError error, const QString& message,
                            const ProgramContext& context) {
    // There is no default case, so a compiler that checks switches over enums can point out a new
    // enumerator that has no text yet.
    switch (error) {
    case ImportFileError::None:
        return QString();
    case ImportFileError::Unreadable:
        return context.LangText(QStringLiteral("Common"), QStringLiteral("ErrorMsg")) + message;
    case ImportFileError::Binary:
        return VocabularyText(context, QStringLiteral("Msg27"));
    case ImportFileError::PackageUnreadable:
        return VocabularyText(context, QStringLiteral("Msg28"));
    case ImportFileError::PackageUnsafe:
        return VocabularyText(context, QStringLiteral("Msg29"));
    case ImportFileError::PackageTooLarge:
        return VocabularyText(context, QStringLiteral("Msg30"));
    case ImportFileError::PackageNoCollection:
        return VocabularyText(context, QStringLiteral("Msg31"));
    case ImportFileError::PackageRefused:
        return context.LangText(QStringLiteral("Limits"), QStringLiteral("DeckRefused"));
    case ImportFileError::PackageTooComplex:
        return context.LangText(QStringLiteral("Limits"), QStringLiteral("DeckTooComplex"));
    case ImportFileError::PackageTooMuchText:
        return context.LangText(QStringLiteral("Limits"), QStringLiteral("DeckTooMuchText"));
    case ImportFileError::Stopped:
        return QString();
    }
    return QString();
}

namespace {
// How many recordings came along, and how many sound files were refused; empty without any.
QString MediaReport(const ImportResult& result, const ProgramContext& context) {
    // Media is unset when the import brought none, so it has to be tested before its counts are
    // read.
    if (!result.Media)
        return QString();
    const QString section = QStringLiteral("VocabularyFolder");
    QStringList lines;
    if (result.Media->Count() > 0)
        lines.append(FormatText(context.LangText(section, QStringLiteral("Recordings")),
                                {result.Media->Count()}));
    if (result.Media->Refused() > 0)
        lines.append(FormatText(context.LangText(section, QStringLiteral("MediaRefused")),
                                {result.Media->Refused()}));
    return lines.join(QLatin1Char('\n'));
}
} // namespace

// Builds the report in stages: a file refused whole gives just its error text, an import without
// problems just the media lines, and one with problems a count in Text, the single problems in
// Details and the media lines after the count.
ImportReport ImportReportOf(const ImportResult& result, const ProgramContext& context) {
    ImportReport report;
    // An unreadable file is the editor's own message (the store's loads end the same way).
    if (result.FileError == ImportFileError::Unreadable)
        return report;
    if (result.FileError != ImportFileError::None) {
        report.Text = ImportFileErrorText(result.FileError, result.Load.Message, context);
        return report;
    }
    report.Text = MediaReport(result, context);
    if (result.Problems.Count == 0)
        return report;
    // Kept aside because the count of problems is about to replace Text; it is put back under that
    // count at the end.
    const QString media = report.Text;
    report.Text = FormatText(
        VocabularyText(context, result.Package ? QStringLiteral("Msg32") : QStringLiteral("Msg24")),
        {result.Problems.Count});
    // The pattern for one detail takes the number first and the problem's text second; packages
    // speak of notes, word lists of lines.
    const QString line = VocabularyText(context, result.Package ? QStringLiteral("ImportNote")
                                                                : QStringLiteral("ImportLine"));
    // The details come from Problems.First, the number in Text from Problems.Count, and nothing
    // here makes the two agree in length.
    QStringList details;
    for (const ImportLineProblem& p : result.Problems.First)
        details.append(FormatText(line, {p.Line, ProblemText(p.Problem, context)}));
    report.Details = details.join(QLatin1Char('\n'));
    if (!media.isEmpty())
        report.Text += QLatin1Char('\n') + media;
    return report;
}

// Widgets are built first, laid out next and connected last, because LayOut and the connections
// use the pointers the two build methods set. The dialog stays hidden and its boxes for deck and
// columns empty until Begin has brought a sample.
ImportPreview::ImportPreview(ImportRunner& runner, QString path, const ProgramContext& context,
                             QWidget* parent)
    : QDialog(parent), runner_(runner), path_(std::move(path)), context_(context) {
    setObjectName(QStringLiteral("ImportPreview"));
    // Closing, accepting or rejecting the dialog deletes it. A plain hide() does not, so the paths
    // that end without closing call deleteLater themselves.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Text("PreviewWin"));
    BuildChoices();
    auto* buttons = BuildTableAndButtons();
    LayOut(buttons);
    // All choices lead to one slot, which compares the boxes with options_ to find out what
    // changed.
    for (QComboBox* box :
         {encodingBox_, separatorBox_, deckBox_, wordBox_, pinyinBox_, meaningBox_})
        connect(box, &QComboBox::currentIndexChanged, this, &ImportPreview::ChoiceChanged);
    connect(namesBox_, &QCheckBox::toggled, this, &ImportPreview::ChoiceChanged);
    connect(&runner_, &ImportRunner::SampleReady, this, &ImportPreview::SampleReady);
    connect(this, &QDialog::rejected, this, &ImportPreview::CloseWaiting);
    // One shot for each sample; StartSample starts it again.
    waitTimer_.setSingleShot(true);
    connect(&waitTimer_, &QTimer::timeout, this, &ImportPreview::ShowWaiting);
}

// The encoding, separator, names, deck and column choices, each with its label as buddy.
void ImportPreview::BuildChoices() {
    const ProgramContext& context = context_;
    encodingLabel_ = new QLabel(Text("PreviewEncoding"), this);
    encodingBox_ = new QComboBox(this);
    encodingBox_->setObjectName(QStringLiteral("EncodingBox"));
    // Same order as the Encodings array, since just the index is used to get back to the encoding.
    encodingBox_->addItems({context.LangText(QStringLiteral("Encoding"), QStringLiteral("Encode3")),
                            context.LangText(QStringLiteral("Encoding"), QStringLiteral("Gb18030")),
                            context.LangText(QStringLiteral("Encoding"), QStringLiteral("Encode8")),
                            context.LangText(QStringLiteral("Encoding"), QStringLiteral("Utf16"))});
    separatorLabel_ = new QLabel(Text("PreviewSeparator"), this);
    separatorBox_ = new QComboBox(this);
    separatorBox_->setObjectName(QStringLiteral("SeparatorBox"));
    // Same order as the Separators array, with the automatic choice first.
    separatorBox_->addItems({Text("SeparatorAuto"), Text("SeparatorTab"), Text("SeparatorComma"),
                             Text("SeparatorSemicolon")});
    namesBox_ = new QCheckBox(Text("PreviewNames"), this);
    namesBox_->setObjectName(QStringLiteral("NamesBox"));
    deckLabel_ = new QLabel(Text("PreviewDeck"), this);
    deckBox_ = new QComboBox(this);
    deckBox_->setObjectName(QStringLiteral("DeckBox"));
    wordLabel_ = new QLabel(Text("PreviewWord"), this);
    wordBox_ = new QComboBox(this);
    wordBox_->setObjectName(QStringLiteral("WordColumnBox"));
    pinyinLabel_ = new QLabel(Text("PreviewPinyin"), this);
    pinyinBox_ = new QComboBox(this);
    pinyinBox_->setObjectName(QStringLiteral("PinyinColumnBox"));
    meaningLabel_ = new QLabel(Text("PreviewMeaning"), this);
    meaningBox_ = new QComboBox(this);
    meaningBox_->setObjectName(QStringLiteral("MeaningColumnBox"));
    // A buddy gets the keyboard focus when the mnemonic in its label's text is pressed.
    const std::pair<QLabel*, QWidget*> buddies[] = {
        {encodingLabel_, encodingBox_}, {separatorLabel_, separatorBox_},
        {deckLabel_, deckBox_},         {wordLabel_, wordBox_},
        {pinyinLabel_, pinyinBox_},     {meaningLabel_, meaningBox_}};
    for (const auto& [label, box] : buddies)
        label->setBuddy(box);
}

// The sample table, the notes under it and Add and Cancel.
QDialogButtonBox* ImportPreview::BuildTableAndButtons() {
    const ProgramContext& context = context_;
    // The three columns are word, pinyin and explanation, the order in which ShowSample fills the
    // cells.
    table_ = new QTableWidget(0, 3, this);
    table_->setObjectName(QStringLiteral("PreviewTable"));
    table_->setHorizontalHeaderLabels(
        {context.LangText(QStringLiteral("Common"), QStringLiteral("Word")),
         context.LangText(QStringLiteral("Common"), QStringLiteral("Pinyin")),
         context.LangText(QStringLiteral("Common"), QStringLiteral("Explanation"))});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);
    noteLabel_ = new QLabel(Text("PreviewFilled"), this);
    problemLabel_ = new QLabel(this);
    problemLabel_->setObjectName(QStringLiteral("ProblemLabel"));

    auto* buttons = new QDialogButtonBox(this);
    addButton_ = buttons->addButton(Text("PreviewAdd"), QDialogButtonBox::AcceptRole);
    addButton_->setObjectName(QStringLiteral("Add"));
    addButton_->setDefault(true);
    cancelButton_ =
        buttons->addButton(context.LangText(QStringLiteral("Common"), QStringLiteral("Cancel")),
                           QDialogButtonBox::RejectRole);
    // AddClick decides whether the dialog may close and calls accept itself, so the button box is
    // not connected to accept directly.
    connect(buttons, &QDialogButtonBox::accepted, this, &ImportPreview::AddClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Cancel (or Escape) while a sample is read ends that read too.
    connect(this, &QDialog::rejected, &runner_, &ImportRunner::Cancel);
    return buttons;
}

// Places the widgets made before; the button box is passed in because no member keeps it. The
// table has the only stretch and so takes the height left over.
void ImportPreview::LayOut(QDialogButtonBox* buttons) {
    auto* form = new QFormLayout;
    form->addRow(encodingLabel_, encodingBox_);
    form->addRow(separatorLabel_, separatorBox_);
    // The empty label keeps the check box in line with the boxes above and below it.
    form->addRow(QString(), namesBox_);
    form->addRow(deckLabel_, deckBox_);
    form->addRow(wordLabel_, wordBox_);
    form->addRow(pinyinLabel_, pinyinBox_);
    form->addRow(meaningLabel_, meaningBox_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(table_, 1);
    layout->addWidget(noteLabel_);
    layout->addWidget(problemLabel_);
    layout->addWidget(buttons);
    resize(640, 480);
}

QString ImportPreview::Text(const char* key) const {
    return VocabularyText(context_, QLatin1String(key));
}

// Returns at once with the dialog still hidden; SampleReady opens it or emits Refused.
void ImportPreview::Begin() {
    StartSample();
}

// Asks the runner for a sample with the current options_; the answer comes back through
// SampleReady. Callers must store their changes in options_ first. Starting the timer again
// restarts its second, so after several quick changes the wait counts from the last one.
void ImportPreview::StartSample() {
    runner_.StartSample(path_, options_);
    // A sample that takes longer than a second shows that it is under way, with Cancel.
    waitTimer_.start(1000);
}

// Runs when the timer ends. It does nothing if the runner has finished meanwhile or a waiting
// dialog is already up.
void ImportPreview::ShowWaiting() {
    if (!runner_.Running() || waiting_)
        return;
    // A minimum and maximum of 0 make the bar a busy indicator, as the length of the read is not
    // known here. Before the preview has opened, the dialog belongs to the preview's parent, since
    // a hidden window is no use as the one to stand in front of.
    waiting_ = new QProgressDialog(
        FormatText(context_.LangText(QStringLiteral("Limits"), QStringLiteral("Sampling")),
                   {QFileInfo(path_).fileName()}),
        context_.LangText(QStringLiteral("Common"), QStringLiteral("Cancel")), 0, 0,
        isVisible() ? static_cast<QWidget*>(this) : parentWidget());
    waiting_->setObjectName(QStringLiteral("SampleProgress"));
    waiting_->setWindowTitle(windowTitle());
    waiting_->setAttribute(Qt::WA_DeleteOnClose);
    // By default QProgressDialog holds itself back for some seconds; the timer has done the
    // waiting already.
    waiting_->setMinimumDuration(0);
    // Cancel (or Escape) ends the sample and, before the preview has shown, the import.
    const auto cancel = [this] {
        runner_.Cancel();
        CloseWaiting();
        // A preview that has not been shown has no window the user could close, so it must delete
        // itself. One that is open stays, with the sample it had.
        if (!isVisible())
            deleteLater();
    };
    // Both signals are needed to cover the Cancel button and a dialog rejected by key. Whichever
    // comes first runs CloseWaiting, which cuts both connections, so the other has no second
    // effect.
    connect(waiting_, &QProgressDialog::canceled, this, cancel);
    connect(waiting_, &QDialog::rejected, this, cancel);
    waiting_->open();
}

// Ends the waiting in either state: the timer is stopped so that no dialog appears after the
// answer, and a dialog already open is closed. Calling it with neither is harmless.
void ImportPreview::CloseWaiting() {
    waitTimer_.stop();
    if (waiting_) {
        // QProgressDialog emits canceled when it is closed. Without disconnecting first, closing
        // it after a good sample would run the cancel handler, which cancels the runner and
        // deletes a preview not yet shown.
        waiting_->disconnect(this);
        waiting_->close();
        waiting_ = nullptr;
    }
}

// Takes the runner's answer to StartSample. A failed sample ends the whole dialog, a stopped one
// leaves things as they are, and a good one becomes the new sample_ and options_ and opens the
// dialog the first time.
void ImportPreview::SampleReady(const ImportSample& sample) {
    CloseWaiting();
    // After Add the dialog is on its way out and the whole file is being read, so a late sample
    // must not reopen or refill it.
    if (adding_)
        return;
    if (sample.Error == ImportFileError::Stopped)
        return;
    if (sample.Error != ImportFileError::None) {
        emit Refused(ImportFileErrorText(sample.Error, sample.Message, context_));
        // The dialog may not have been shown yet, and hide() does not delete it. The deletion is
        // deferred because this runs inside a slot called by the runner's signal.
        hide();
        deleteLater();
        return;
    }
    sample_ = sample;
    // The settled options include what was guessed. ChoiceChanged compares the boxes with them, so
    // they must be the ones ShowSample puts into the boxes.
    options_ = sample.Settled;
    ShowSample();
    if (!isVisible())
        open();
}

// Each item carries its column's index from 0 as data, and "none" carries -1. As "none" is item 0,
// column 1 is item 2 and its text counts it as column 2.
void ImportPreview::FillColumnBox(QComboBox* box, int chosen) {
    box->clear();
    box->addItem(Text("PreviewNone"), -1);
    for (int i = 0; i < sample_.ColumnNames.size(); ++i) {
        QString name = FormatText(Text("PreviewColumn"), {i + 1});
        if (!sample_.ColumnNames[i].isEmpty())
            name += QStringLiteral(": ") + sample_.ColumnNames[i];
        box->addItem(name, i);
    }
    // findData gives -1 for a column this sample does not have; qMax turns that into item 0,
    // "none".
    box->setCurrentIndex(qMax(0, box->findData(chosen)));
}

// Puts sample_ and options_ into the widgets. It can run again for each new sample, so the boxes
// are emptied and the cells replaced.
void ImportPreview::ShowSample() {
    // Clearing and filling the boxes emits the same signals as a choice by the user. Without this
    // flag ChoiceChanged would start another sample while the boxes are half filled.
    filling_ = true;
    const bool package = sample_.Package;
    // A package has decks, a word list has an encoding, a separator and column names; the choices
    // that do not apply are hidden.
    for (QWidget* w : {static_cast<QWidget*>(encodingLabel_), static_cast<QWidget*>(encodingBox_),
                       static_cast<QWidget*>(separatorLabel_), static_cast<QWidget*>(separatorBox_),
                       static_cast<QWidget*>(namesBox_)})
        w->setVisible(!package);
    deckLabel_->setVisible(package);
    deckBox_->setVisible(package);
    for (int i = 0; i < 4; ++i) {
        if (Encodings[i] == options_.Encoding)
            encodingBox_->setCurrentIndex(i);
    }
    // Automatic stays chosen unless one of the three real separators matches: a settled semicolon
    // moves the box to index 3.
    separatorBox_->setCurrentIndex(0);
    for (int i = 1; i < 4; ++i) {
        if (options_.Separator == QChar(Separators[i]))
            separatorBox_->setCurrentIndex(i);
    }
    namesBox_->setChecked(options_.ColumnNames.value_or(false));
    deckBox_->clear();
    for (const DeckInfo& deck : sample_.Decks) {
        deckBox_->addItem(FormatText(Text("PreviewDeckNotes"), {deck.Name, deck.Notes}), deck.Id);
    }
    deckBox_->setCurrentIndex(qMax(0, deckBox_->findData(options_.Deck)));
    const ImportColumns columns = options_.Columns.value_or(ImportColumns());
    FillColumnBox(wordBox_, columns.Word);
    FillColumnBox(pinyinBox_, columns.Pinyin);
    FillColumnBox(meaningBox_, columns.Meaning);

    table_->setRowCount(static_cast<int>(sample_.Rows.size()));
    QStringList lines;
    for (int r = 0; r < sample_.Rows.size(); ++r) {
        const ImportedRow& row = sample_.Rows[r];
        const QString texts[3] = {row.Row.Word, row.Row.Pinyin, row.Row.Explanation};
        // The flag that marks each column as filled in. The word's is 0, so the test below is
        // false for it whatever Filled holds; a row with just FilledPinyin gets one italic cell,
        // in column 1.
        const unsigned flags[3] = {0, FilledPinyin, FilledMeaning};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            const bool filled = (row.Filled & flags[c]) != 0;
            item->setData(Qt::UserRole, filled);
            if (filled) {
                QFont font = item->font();
                font.setItalic(true);
                item->setFont(font);
                item->setToolTip(Text("PreviewFilled"));
            }
            table_->setItem(r, c, item);
        }
        // The row headers show the sample's line numbers, not the table's own count. value() gives
        // a default where a number is lacking instead of reading past the end.
        lines.append(QString::number(sample_.RowLines.value(r)));
    }
    table_->setVerticalHeaderLabels(lines);
    problemLabel_->setText(sample_.Problems.Count > 0
                               ? FormatText(Text("PreviewProblems"), {sample_.Problems.Count})
                               : QString());
    // Rows need a word, so Add waits for a word column; pinyin and meaning may be "none".
    addButton_->setEnabled(options_.Columns && options_.Columns->Word >= 0);
    filling_ = false;
}

// Works out new options from the boxes and reads another sample. A change of encoding, separator,
// names or deck alters the layout and drops the chosen columns. Otherwise a column box changed,
// and the three column boxes are taken as they stand.
void ImportPreview::ChoiceChanged() {
    if (filling_)
        return;
    ImportOptions next = options_;
    // An empty box has index -1, which must not reach the array.
    next.Encoding = Encodings[qMax(0, encodingBox_->currentIndex())];
    next.Separator = QChar(Separators[qMax(0, separatorBox_->currentIndex())]);
    const bool reread = next.Encoding != options_.Encoding ||
                        next.Separator != options_.Separator ||
                        namesBox_->isChecked() != options_.ColumnNames.value_or(false) ||
                        deckBox_->currentData().toLongLong() != options_.Deck;
    next.ColumnNames = namesBox_->isChecked();
    if (sample_.Package)
        next.Deck = deckBox_->currentData().toLongLong();
    if (reread) {
        // Another file layout: the columns are guessed again.
        next.Columns.reset();
        // With another separator or deck the first row may read differently, so whether it holds
        // names is guessed anew. From comma to semicolon both Columns and ColumnNames are reset; a
        // change of encoding resets Columns but keeps the check box's state.
        if (next.Separator != options_.Separator || next.Deck != options_.Deck)
            next.ColumnNames.reset();
    } else {
        next.Columns =
            ImportColumns{wordBox_->currentData().toInt(), pinyinBox_->currentData().toInt(),
                          meaningBox_->currentData().toInt()};
    }
    options_ = next;
    // Add stays off until ShowSample has shown what the new options give.
    addButton_->setEnabled(false);
    StartSample();
}

// This is public and can be called while the button is disabled, so it checks the conditions
// itself: no read under way and a word column chosen.
void ImportPreview::AddClick() {
    if (runner_.Running() || !options_.Columns || options_.Columns->Word < 0)
        return;
    // Set before the read starts, so that SampleReady ignores anything that arrives from here on.
    adding_ = true;
    runner_.StartRead(path_, options_);
    // Must be accept: rejected is connected to the runner's Cancel and would stop the read just
    // started.
    accept();
}
