// SPDX-License-Identifier: GPL-3.0-or-later
// LookupWindow: wires the lookup window's widgets to DictionaryLookup and the editor's rows.
#include "LookupWindow.h"

#include "BarHosts.h"
#include "Dialogs.h"
#include "EditorRows.h"
#include "LearnerPane.h"
#include "LookupRules.h"
#include "LookupTones.h"
#include "OfflineSource.h"
#include "PinyinWriting.h"
#include "ProgramContext.h"
#include "TextTools.h"
#include "ToneText.h"

#include "WindowParts.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Runs one lookup at a time and spreads its answer over the definition box, the examples box and
// the learner pane, from where it can be spoken or written into the editor's rows. LookupBtnClick
// waits for the answer inside the call and then hands it to ShowResult. The window can be closed
// during that wait, so closing_ and Busy() settle who emits Closed(): closeEvent when idle,
// LookupBtnClick when a lookup was still running. sentences_ keeps the last answer's sentences,
// while speechQueue_ holds those still to be spoken, which speakTimer_ spaces out.
constexpr int WordMaxLength = 100;
constexpr int AnimationSize = 23;
constexpr int DefinitionLines = 4;

// Gives the definition box the height its text needs, four lines at least and never more
// than three fifths of the two boxes: a definition of four readings, each wrapped onto a second
// line, shows without scrolling. The box scrolls by lines, so its scroll range is the number
// of lines still hidden; a second try covers the width its scroll bar gave back.
void FitDefinition(QPlainTextEdit* definition, QPlainTextEdit* examples) {
    // The boxes can be measured only once LayOut has put them in the splitter and the window is
    // visible.
    auto* splitter = qobject_cast<QSplitter*>(definition->parentWidget());
    if (!splitter || !definition->isVisible())
        return;
    const int total = definition->height() + examples->height();
    // With 300 pixels for both boxes and a minimum of 74, the definition may grow to 180.
    const int most = std::max(definition->minimumHeight(), total * 3 / 5);
    int wanted = definition->minimumHeight();
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The first pass goes back to the minimum height, so a short definition also takes back
        // the room a long one had used.
        splitter->setSizes({wanted, total - wanted});
        const int hidden = definition->verticalScrollBar()->maximum();
        if (hidden <= 0 || wanted >= most)
            break;
        // A box 74 high with 3 hidden lines of 16 pixels asks for 74 + 48 = 122. The next pass
        // measures again at that height.
        wanted =
            std::min(most, definition->height() + hidden * definition->fontMetrics().lineSpacing());
    }
}

// Null tells DictionaryLookup that there is no offline dictionary to use. Otherwise the pointer
// leads to the window's own member, which must outlive lookup_.
const OfflineDictionary* Usable(const CedictOffline& offline) {
    return offline.IsAvailable() ? &offline : nullptr;
}
} // namespace

// Members are built in the order the header declares them, not the order written here. lookup_
// takes the fetch function, the translator's pointer and the offline dictionary, so fetch_,
// offline_ and translator_ must stay declared before it.
LookupWindow::LookupWindow(LookupHost& host, const ProgramContext& context, Dialogs& dialogs,
                           QWidget* bar, EditorRows* editor)
    : QWidget(bar, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      LangTexts(context), host_(host), context_(context), dialogs_(dialogs), editor_(editor),
      heldPlay_(host), offline_(host.Store().Dictionary(), host.Store().MeaningDictionary(),
                                host.Store().MeaningLanguage()),
      translator_(MakeTranslator(TranslatorSettings::Read(context), fetch_.Function(),
                                 ClientSettings::LookupSource)),
      lookup_(LookupSites::Read(context), context.LangId, fetch_.Function(),
              translator_.Translator.get(), Usable(offline_)) {
    setObjectName(QStringLiteral("FrmLookup"));
    fetch_.SetLanguage(context);
    BuildWidgets();
    LayOut();
    Connect();
    FillSources();
    // The source's number serves as the box's index, so the entries must stand in the order of
    // LookupSource. Setting the index here does not run SourceChosen, since activated is sent only
    // for a user's choice.
    sourceBox_->setCurrentIndex(static_cast<int>(lookup_.DefaultSource()));
    ShowAnimation(false);
    ApplyTexts();
}

LookupWindow::~LookupWindow() {
    // Members are destroyed after this body, so a request still waiting is ended while they exist.
    fetch_.Abort();
}

void LookupWindow::BuildWidgets() {
    wordLabel_ = new QLabel(this);
    wordLabel_->setObjectName(QStringLiteral("WordLabel"));
    wordBox_ = new QLineEdit(this);
    wordBox_->setObjectName(QStringLiteral("WordEdit"));
    wordBox_->setMaxLength(WordMaxLength);
    // Typed pinyin offers the words it reads as; choosing one looks it up.
    offered_ = new QStandardItemModel(this);
    completer_ = new QCompleter(offered_, this);
    // The completer must not filter: typed pinyin is no prefix of the Chinese words it stands for.
    // OfferWords decides what is in the list.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    // The word itself is stored under this role, apart from the text the list displays.
    completer_->setCompletionRole(Qt::UserRole);
    completer_->setMaxVisibleItems(OfferedWords);
    wordBox_->setCompleter(completer_);
    wordLabel_->setBuddy(wordBox_);
    lookupButton_ = NamedButton(this, "LookupBtn");
    lookupButton_->setDefault(true);
    sourceBox_ = new QComboBox(this);
    sourceBox_->setObjectName(QStringLiteral("DictComboBox"));
    QFont italic = sourceBox_->font();
    italic.setItalic(true);
    sourceBox_->setFont(italic);
    sourceBox_->setIconSize(QSize(16, 16));
    busyAnimation_ = new QLabel(this);
    busyAnimation_->setObjectName(QStringLiteral("Image1"));
    busyAnimation_->setFixedSize(AnimationSize, AnimationSize);
    busyAnimation_->setAlignment(Qt::AlignCenter);
    busyAnimation_->setAttribute(Qt::WA_TranslucentBackground);
    movie_ = new QMovie(this);
    movie_->setSpeed(100);
    busyAnimation_->setMovie(movie_);

    definitionText_ = new QPlainTextEdit(this);
    definitionText_->setObjectName(QStringLiteral("Memo1"));
    // Four readings, one a line, without scrolling.
    const int definitionHeight =
        definitionText_->fontMetrics().lineSpacing() * DefinitionLines +
        2 * (definitionText_->frameWidth() + int(definitionText_->document()->documentMargin()));
    // With lines of 16 pixels, a frame of 1 and a margin of 4, four lines need 64 + 10 = 74; the
    // 60 counts only for very small fonts. The box stays editable because Add and Replace write
    // what it holds at that moment.
    definitionText_->setMinimumHeight(std::max(60, definitionHeight));
    definitionText_->setTabChangesFocus(true);
    examplesText_ = new QPlainTextEdit(this);
    examplesText_->setObjectName(QStringLiteral("Memo2"));
    examplesText_->setReadOnly(true);
    examplesText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    examplesText_->setTabChangesFocus(true);
    // The readings and the examples' words in the colours of their tones.
    for (QPlainTextEdit* box : {definitionText_, examplesText_})
        new ToneHighlighter(box->document(), LookupLineTones, box->palette().color(QPalette::Base));
    addButton_ = NamedButton(this, "AddBtn");
    replaceButton_ = NamedButton(this, "ReplaceBtn");
    speakButton_ = NamedButton(this, "SpeakBtn");
    closeButton_ = NamedButton(this, "CloseBtn");
    // Without an editor there are no rows to write to; EntryToWrite checks for it as well.
    addButton_->setVisible(editor_ != nullptr);
    replaceButton_->setVisible(editor_ != nullptr);
}

void LookupWindow::LayOut() {
    auto* top = new QHBoxLayout;
    top->addWidget(wordLabel_);
    top->addWidget(wordBox_, 1);
    top->addWidget(lookupButton_);
    top->addWidget(sourceBox_, 1);
    top->addWidget(busyAnimation_);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(definitionText_);
    splitter->addWidget(examplesText_);
    // Only a starting share; FitDefinition divides the space anew for each answer.
    splitter->setSizes({definitionText_->minimumHeight(), 300 - definitionText_->minimumHeight()});
    auto* layout = new QVBoxLayout;
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(ButtonRow({addButton_, replaceButton_}, {speakButton_, closeButton_}));
    // Needs the finished layout, which it places beside the pane, and sets learner_, which
    // ShowResult uses without a check.
    AttachLearner(layout);

    // Close comes last here because the learner pane's widgets are chained on after it following
    // each lookup.
    SetTabOrder({wordBox_, lookupButton_, sourceBox_, definitionText_, examplesText_, addButton_,
                 replaceButton_, speakButton_, closeButton_});
    wordBox_->setFocus();
}

void LookupWindow::Connect() {
    speakTimer_ = new QTimer(this);
    // Fires once per start; SpeakNext starts it again while sentences are left.
    speakTimer_->setSingleShot(true);
    speakTimer_->setInterval(SpeakSpacingMs);
    connect(speakTimer_, &QTimer::timeout, this, &LookupWindow::SpeakNext);
    connect(lookupButton_, &QPushButton::clicked, this, &LookupWindow::LookupBtnClick);
    connect(wordBox_, &QLineEdit::returnPressed, this, &LookupWindow::LookupBtnClick);
    // textEdited is sent for typing but not for setText, so words set by the program open no list.
    connect(wordBox_, &QLineEdit::textEdited, this, &LookupWindow::OfferWords);
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) {
                wordBox_->setText(index.data(Qt::UserRole).toString());
                LookupBtnClick();
            });
    connect(addButton_, &QPushButton::clicked, this, &LookupWindow::AddBtnClick);
    connect(replaceButton_, &QPushButton::clicked, this, &LookupWindow::ReplaceBtnClick);
    connect(speakButton_, &QPushButton::clicked, this, &LookupWindow::SpeakBtnClick);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(sourceBox_, &QComboBox::activated, this, &LookupWindow::SourceChosen);
    // Escape closes the list of offered words first, the window only when no list is open.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
        if (completer_->popup()->isVisible())
            completer_->popup()->hide();
        else
            close();
    });
}

void LookupWindow::ApplyTexts() {
    setWindowTitle(Text("Dictionary", "DictWin"));
    closeButton_->setText(Text("Common", "Close"));
    lookupButton_->setText(Text("Dictionary", "Lookup"));
    addButton_->setText(Text("Dictionary", "Add"));
    replaceButton_->setText(Text("Dictionary", "Replace"));
    speakButton_->setText(Text("Dictionary", "Speak"));
    wordLabel_->setText(Text("Common", "Word"));
    lookup_.SetMeasureWordText(Text("Dictionary", "MeasureWord"));
    FillSources();
}

void LookupWindow::showEvent(QShowEvent* event) {
    ApplyTexts();
    // The voice may have come or gone since the window was last shown.
    speakButton_->setEnabled(!lookup_.Busy() && host_.SharedVoice() != nullptr);
    QWidget::showEvent(event);
}

void LookupWindow::Start(const QString& word) {
    if (editor_)
        PlaceBesideEditor();
    // With an editor, its current word is used and the argument is ignored.
    const QString text = editor_ ? editor_->CurrentWord() : word;
    if (Trimmed(text).isEmpty())
        return;
    wordBox_->setText(Trimmed(text));
    // After the window has shown itself.
    QTimer::singleShot(0, this, &LookupWindow::LookupBtnClick);
}

void LookupWindow::SetBusy(bool busy) {
    // The word box and Close stay enabled, so Return can still ask for a lookup during the wait;
    // LookupBtnClick turns that away itself.
    for (QWidget* w : {static_cast<QWidget*>(lookupButton_), static_cast<QWidget*>(addButton_),
                       static_cast<QWidget*>(replaceButton_), static_cast<QWidget*>(sourceBox_)})
        w->setEnabled(!busy);
    speakButton_->setEnabled(!busy && host_.SharedVoice() != nullptr);
}

void LookupWindow::LookupBtnClick() {
    // Events still run while a lookup waits, so this can be entered a second time. closing_ also
    // stops the call Start has put off if the window was closed before it ran.
    if (lookup_.Busy() || closing_)
        return;
    // Cleared before any check, so a lookup that ends early leaves no older entry for Add, Replace
    // or Speak to pick up.
    definitionText_->clear();
    examplesText_->clear();
    sentences_.clear();
    if (Trimmed(wordBox_->text()).isEmpty()) {
        Info(Text("Dictionary", "Msg01"));
        wordBox_->setFocus();
        return;
    }
    // Pinyin stands for the first word it reads as.
    if (IsReadingText(Trimmed(wordBox_->text())) && offline_.IsAvailable()) {
        // One word is asked for, the first match. If there is none, the typed pinyin is looked up
        // as it stands.
        const QList<OfflineExample> words = OfflineWordsReadAs(offline_, wordBox_->text(), 1);
        if (!words.isEmpty())
            wordBox_->setText(words.first().Word);
    }
    completer_->popup()->hide();
    const LookupSource source = Source();
    // Checked before the window turns busy, so a source without its settings starts no request.
    if (!lookup_.IsSetUp(source)) {
        ShowNotSetUp(QString());
        return;
    }
    SetBusy(true);
    ShowAnimation(true);
    // Returns only when the answer is there or the request was aborted. closeEvent can run inside
    // this call.
    LookupResult result = lookup_.Lookup(wordBox_->text(), source);
    ShowAnimation(false);
    SetBusy(false);
    // closeEvent found the lookup running and left Closed() to this place. The answer is dropped,
    // and nothing may touch the window after the signal, since the opener may delete it.
    if (closing_) {
        emit Closed();
        return;
    }
    ShowResult(std::move(result));
}

void LookupWindow::ShowResult(LookupResult result) {
    using Outcome = LookupResult::Outcome;
    // Leaves before the boxes and the learner pane are touched, and LookedUp is not sent.
    if (result.Status == Outcome::NotSetUp) {
        ShowNotSetUp(result.Error);
        return;
    }
    // Only a finished lookup may say that nothing was found; a failed one reports its error below
    // instead.
    if (result.Status == Outcome::Done)
        result.ShowNotFound(Text("Dictionary", "Msg06"), Text("Dictionary", "Msg07"));
    definitionText_->setPlainText(result.Definition);
    examplesText_->setPlainText(result.ExampleLines.join(QLatin1Char('\n')));
    // Must follow the setting of the text, because it measures the lines that do not fit.
    FitDefinition(definitionText_, examplesText_);
    sentences_ = result.ExampleSentences;
    definitionText_->moveCursor(QTextCursor::Start);
    examplesText_->moveCursor(QTextCursor::Start);
    // The pane must have made its new widgets before LookedUp, whose handler puts them into the
    // tab order.
    learner_->Show(wordBox_->text());
    emit LookedUp();
    if (!result.Error.isEmpty())
        Warn(Text("Common", "ErrorMsg") + result.Error);
    else if (result.Status == Outcome::Done && !IsEnglishInterface(context_.LangId) &&
             !translator_.Problem.isEmpty()) {
        // A translator is asked for but its settings are unusable: say why it stayed English.
        Warn(translator_.Problem);
        // Emptied so that the same problem is told once per window and not after each lookup.
        translator_.Problem.clear();
    }
}

bool LookupWindow::EntryToWrite(bool replace, QString& word, QString& pinyin, QString& definition) {
    // Add and Replace may dereference editor_ without a check of their own because this returns
    // false when it is null.
    if (!editor_ || lookup_.Busy())
        return false;
    word = EntryWordOrComplain();
    if (word.isEmpty())
        return false;
    // The box's text is taken apart again, so the user's own changes to the definition are what
    // gets written.
    const DefinitionEntry entry = EntryFromDefinition(definitionText_->toPlainText(), replace);
    definition = entry.Explanation;
    if (definition.isEmpty()) {
        Info(Text("Dictionary", "Msg02"));
        definitionText_->setFocus();
        return false;
    }
    // Pinyin in the definition wins; the vocabulary store is asked only when there is none.
    pinyin = entry.Pinyin.isEmpty() ? WrittenPinyin(host_.Store().PinyinOf(word)) : entry.Pinyin;
    return true;
}

void LookupWindow::AddBtnClick() {
    QString word, pinyin, definition;
    if (!EntryToWrite(false, word, pinyin, definition))
        return;
    // The question comes only if the word already has a row. Any answer but Yes, closing the
    // question included, leaves the rows as they are.
    if (FirstRowWithWord(editor_->Words(), word) >= 0 &&
        dialogs_.YesNo(this, FormatText(Text("Dictionary", "Msg09"), {word}),
                       context_.InfoCaption) != Dialogs::Answer::Yes)
        return;
    editor_->AppendRow(word, pinyin, definition);
    Info(FormatText(Text("Dictionary", "Msg03"), {word}));
    raise();
    activateWindow();
}

void LookupWindow::ReplaceBtnClick() {
    QString word, pinyin, definition;
    if (!EntryToWrite(true, word, pinyin, definition))
        return;
    // Only the first row with the word is replaced; later rows with the same word stay.
    const int row = FirstRowWithWord(editor_->Words(), word);
    // A missing word is reported, not appended.
    if (row < 0) {
        Info(FormatText(Text("Dictionary", "Msg05"), {word}));
    } else {
        // The row keeps its word; just pinyin and definition are handed over.
        editor_->ReplaceRow(row, pinyin, definition);
        Info(FormatText(Text("Dictionary", "Msg04"), {word}));
    }
    raise();
    activateWindow();
}

// Each sentence is queued on the bar's voice 100 ms after the one before; the play stays
// stopped until the window closes.
void LookupWindow::SpeakBtnClick() {
    Voice* voice = host_.SharedVoice();
    if (!CanSpeakExamples(examplesText_->toPlainText(), sentences_, voice != nullptr))
        return;
    heldPlay_.Hold();
    // Appended, so a second click while sentences are waiting adds the whole set again behind
    // them.
    speechQueue_ += sentences_;
    // A running timer will fetch the next sentence itself; speaking here too would break the
    // spacing. With three sentences and an idle timer, the first is spoken at once and the timer
    // runs twice.
    if (!speakTimer_->isActive())
        SpeakNext();
}

void LookupWindow::SpeakNext() {
    Voice* voice = host_.SharedVoice();
    // Without a voice the chain stops here, as the timer is not started again.
    if (speechQueue_.isEmpty() || !voice)
        return;
    voice->SpeakText(speechQueue_.takeFirst());
    if (!speechQueue_.isEmpty())
        speakTimer_->start();
}

void LookupWindow::Info(const QString& text) {
    dialogs_.Message(this, text, context_.InfoCaption, Dialogs::Icon::Information);
}

void LookupWindow::Warn(const QString& text) {
    dialogs_.Message(this, text, context_.WarnCaption, Dialogs::Icon::Warning);
}

void LookupWindow::closeEvent(QCloseEvent* event) {
    // Speech is stopped and emptied before the play is released, so no queued sentence is sent to
    // the voice once the bar plays again.
    speakTimer_->stop();
    speechQueue_.clear();
    heldPlay_.Release();
    QWidget::closeEvent(event);
    // A waiting lookup ends with the abort; the window goes once it has returned.
    if (lookup_.Busy()) {
        // Set before the abort, because LookupBtnClick reads it as soon as the lookup returns and
        // then emits Closed() in place of this method.
        closing_ = true;
        fetch_.Abort();
        return;
    }
    // No lookup is running, so Closed() can go out at once; the flag keeps a late LookupBtnClick
    // from starting one.
    closing_ = true;
    emit Closed();
}
