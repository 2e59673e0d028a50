// SPDX-License-Identifier: GPL-3.0-or-later
// BarWindow: the bar's creation, controls, layout and display of what BarCore decides.
#include "BarWindow.h"

#include "BarLook.h"
#include "BarMenu.h"
#include "BarTones.h"
#include "BarTray.h"
#include "BarVoice.h"
#include "DesktopShell.h"
#include "Dialogs.h"
#include "ProgramContext.h"
#include "ProgramTools.h"
#include "Skins.h"
#include "Speech.h"
#include "TextTools.h"
#include "ToneText.h"
#include "ToolWindows.h"
#include "VocabularyNames.h"
#include "Workspaces.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

namespace {
constexpr int BarHeight = 26;
constexpr int StartWidth = 293;
constexpr int MinimumWidth = 261;
constexpr int WordLeft = 10;
constexpr int ChineseTop = 7;
constexpr int NativeTop = 4;
constexpr int PinyinTop = 3;
// The word is the most legible thing on the bar: larger than the explanation.
constexpr int WordPoints = 14;
constexpr int ExplanationPoints = 11;

// A label that can draw its text in tone colours; without tones an ordinary one.
ToneLabel* BarLabel(QWidget* parent, const char* name, int left, int top) {
    auto* label = new ToneLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    // Clicks and drags pass through to the picture below, so the whole bar can be dragged.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QFont PixelFont(const QStringList& families, int pixels) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}
} // namespace

BarWindow::BarWindow(ProgramContext& context, BarServices services, QWidget* parent)
    : QWidget(parent, BarWindowFlags(true)), context_(context), services_(services),
      core_(context, std::move(services)) {
    BuildControls();
    ConnectCore();
    ApplyMenuTexts();
    ApplyLabelFonts(true);
    resize(StartWidth, BarHeight);
    move((context_.ScreenWidth - StartWidth - 55) / 2, 0);
    LayoutBar();
    // The start place comes from the screen size read at start; screens may differ by now, and
    // the whole bar belongs on one.
    KeepBarOnScreen(width());
    core_.Create();
}

BarWindow::~BarWindow() {
    RemoveTrayIcon();
}

void BarWindow::BuildControls() {
    setObjectName(QStringLiteral("FrmMain"));
    BuildBackdrop();
    BuildLabels();
    BuildLearnControls();
    BuildMenuAndTray();
}

// The sky-blue panel and the picture strip behind the texts.
void BarWindow::BuildBackdrop() {
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setGeometry(0, 0, StartWidth, BarHeight);
    MakeSkyPanel(panel_);

    backdrop_ = new QLabel(panel_);
    backdrop_->setObjectName(QStringLiteral("Image1"));
    backdrop_->setGeometry(0, 0, 289, 25);
    backdrop_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The strip follows the bar's width; a long explanation would otherwise end on plain blue.
    backdrop_->setScaledContents(true);
    backdrop_->setCursor(Qt::PointingHandCursor);
    const QString picture = context_.ProgramFolder() + QStringLiteral("img/bar.png");
    // The picture takes the skin's colours, now and whenever the skin changes.
    if (QFile::exists(picture)) {
        backdrop_->setProperty("skinBase", QImage(picture));
        backdrop_->setPixmap(QPixmap::fromImage(SkinPicture(QImage(picture), CurrentSkin())));
    }
    backdrop_->installEventFilter(this);
}

// The word, the pinyin in its brackets and the explanation.
void BarWindow::BuildLabels() {
    wordLabel_ = BarLabel(panel_, "l_Word", WordLeft, ChineseTop);
    wordLabel_->setText(QStringLiteral("QVL词汇"));
    leftBracket_ = BarLabel(panel_, "l_left", 0, PinyinTop);
    leftBracket_->setText(QStringLiteral("["));
    pinyinLabel_ = BarLabel(panel_, "l_Yb", 0, PinyinTop);
    // The pinyin face ships with the program; where it is missing a face with the tone marks.
    pinyinLabel_->setFont(
        PixelFont({QStringLiteral("Velmora"), QStringLiteral("DejaVu Sans")}, 15));
    rightBracket_ = BarLabel(panel_, "l_right", 0, PinyinTop);
    rightBracket_->setText(QStringLiteral("]"));
    for (QLabel* bracket : {leftBracket_, rightBracket_}) {
        bracket->setFont(PixelFont({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")}, 15));
        QPalette blue = bracket->palette();
        blue.setColor(QPalette::WindowText, BracketBlue());
        bracket->setPalette(blue);
        bracket->adjustSize();
    }
    explanationLabel_ = BarLabel(panel_, "l_comm", 0, NativeTop);
}

// The right-click menu, the tray icon and the registry of tool windows.
void BarWindow::BuildMenuAndTray() {
    menu_ = new BarMenu(this, BarMenuRows(), [this](const BarMenuRow& row, bool checked) {
        row.Command(*this, checked);
    });
    addActions(menu_->ShortcutItems());
    connect(&core_.Bookmarks(), &BookmarkPlay::BookmarksChanged, this,
            &BarWindow::LoadBookmarkMenu);
    connect(menu_->Submenu(BookmarkSubmenuKey), &QMenu::aboutToShow, this,
            &BarWindow::BuildBookmarkItems);
    tray_ = new BarTray(this);
    connect(tray_, &BarTray::MenuRequested, this, &BarWindow::OpenMenu);
    // Queued: the handle that was clicked goes away when the bar comes back.
    connect(
        tray_, &BarTray::BarRequested, this, [this] { play().SetDisplayMode(DisplayMode::Bar); },
        Qt::QueuedConnection);
    tools_ = new ToolWindows(*this, QRect(0, 0, context_.ScreenWidth, context_.ScreenHeight));
    LoadBookmarkMenu();
}

void BarWindow::ConnectCore() {
    BarPlay* play = &core_.Play();
    connect(play, &BarPlay::OptionsChanged, this, &BarWindow::MirrorOptions);
    connect(play, &BarPlay::DisplayModeChanged, this, &BarWindow::ShowDisplayMode);
    connect(play, &BarPlay::StepShown, this, &BarWindow::ShowStep);
    connect(play, &BarPlay::DelayedShown, this, &BarWindow::ShowFollow);
    connect(play, &BarPlay::OpacityChanged, this,
            [this](int value) { setWindowOpacity(value / 255.0); });
    connect(play, &BarPlay::Notice, this, &BarWindow::Message);
    connect(&core_.Bookmarks(), &BookmarkPlay::Notice, this, &BarWindow::Message);
    connect(&core_.Bookmarks(), &BookmarkPlay::StateChanged, this, &BarWindow::MirrorBookmarks);
    connect(&core_.Learning(), &BarLearning::Notice, this, &BarWindow::Message);
    connect(&core_.Sync(), &BarSync::Notice, this, &BarWindow::Message);
    connect(&core_.Learning(), &BarLearning::StateChanged, this, &BarWindow::MirrorLearning);
    connect(&core_.Learning(), &BarLearning::BarNotice, this, &BarWindow::QueueBarNotice);
    connect(&core_.Lending(), &ChallengeLending::BarVisibilityWanted, this, [this](bool visible) {
        if (visible)
            ShowBarInFront();
        else
            hide();
    });
}

void BarWindow::ApplyMenuTexts() {
    menu_->ApplyTexts(context_);
    pinyinLabel_->setText(MainText("Pinyin"));
    explanationLabel_->setText(MainText("Explanation"));
    ApplyLearnTexts();
}

void BarWindow::ApplyLabelFonts(bool leadIsChinese) {
    const auto font = [&](const char* key, int points) {
        QFont f(context_.LangText(QStringLiteral("Common"), QLatin1String(key)), points);
        f.setBold(true);
        return f;
    };
    // Whichever side leads, the Chinese word keeps the larger face.
    const QFont chinese = font("ChineseFont", WordPoints);
    const QFont native = font("NativeFont", ExplanationPoints);
    wordLabel_->setFont(leadIsChinese ? chinese : native);
    explanationLabel_->setFont(leadIsChinese ? native : chinese);
    CentreOnBar(wordLabel_);
    CentreOnBar(explanationLabel_);
}

void BarWindow::CentreOnBar(QLabel* label) {
    label->adjustSize();
    label->move(label->x(), std::max(0, (BarHeight - label->height()) / 2));
}

void BarWindow::LayoutBar() {
    // The answer controls stand first, so that no text can move them.
    wordLabel_->move(WordLeft + PlaceLearnControls(), wordLabel_->y());
    CentreOnBar(wordLabel_);
    pinyinLabel_->adjustSize();
    CentreOnBar(explanationLabel_);
    const bool pinyin = !pinyinLabel_->text().isEmpty();
    leftBracket_->setVisible(pinyin);
    pinyinLabel_->setVisible(pinyin);
    rightBracket_->setVisible(pinyin);
    const int wordRight = wordLabel_->x() + wordLabel_->width();
    if (pinyin) {
        leftBracket_->move(wordRight + 10, leftBracket_->y());
        pinyinLabel_->move(leftBracket_->x() + 10, pinyinLabel_->y());
        rightBracket_->move(pinyinLabel_->x() + pinyinLabel_->width() + 5, rightBracket_->y());
        explanationLabel_->move(rightBracket_->x() + 15, explanationLabel_->y());
    } else if (!explanationLabel_->text().isEmpty()) {
        explanationLabel_->move(wordRight + 10, explanationLabel_->y());
    } else {
        explanationLabel_->move(wordLabel_->x(), explanationLabel_->y());
        explanationLabel_->resize(wordLabel_->width(), explanationLabel_->height());
    }
    const int width =
        std::max(explanationLabel_->x() + explanationLabel_->width() + 15, MinimumWidth);
    panel_->resize(width, BarHeight);
    backdrop_->resize(width, backdrop_->height());
    resize(width, BarHeight);
    if (!core_.Play().Words().isEmpty())
        RefreshHint();
}

QString BarWindow::HintText() const {
    return HintFor(wordLabel_->text(), pinyinLabel_->text(), follow_);
}

QString BarWindow::HintFor(const QString& lead, const QString& pinyin,
                           const QString& follow) const {
    // Plain line breaks: a carriage return is drawn as a glyph of its own in a tool tip, and in
    // a right-to-left line that cut its end off.
    const QChar newline = u'\n';
    QString hint =
        FormatText(MainText("WordHint"), {VocabularyDisplayName(core_.Play().DbName(), context_),
                                          core_.Play().PlayIndex() + 1}) +
        newline + newline + lead + QStringLiteral(" [") + pinyin + QStringLiteral("]") + newline +
        follow;
    if (const QString example = ExampleHint(); !example.isEmpty())
        hint += QString(newline) + newline + example;
    if (core_.Learning().LearnMode())
        hint += QString(newline) + newline +
                context_.LangText(QStringLiteral("Learn"), QStringLiteral("Learning"));
    if (!stepNotice_.isEmpty())
        hint += QString(newline) + newline + stepNotice_;
    if (menuHintPending_)
        hint += QString(newline) + newline + MenuHintText();
    return hint;
}

QString BarWindow::ExampleHint() const {
    const int shown = core_.Play().ShownIndex();
    const QStringList& words = core_.Play().Words();
    if (!services_.ExampleOf || shown < 0 || shown >= words.size())
        return QString();
    return services_.ExampleOf(words[shown], core_.Play().Options().Traditional);
}

void BarWindow::RefreshHint() {
    const QString hint = HintText();
    // A tool tip open on the bar follows the words instead of showing the one it opened on.
    const bool showing = QToolTip::isVisible() && QToolTip::text() == panel_->toolTip();
    panel_->setToolTip(hint);
    tray_->SetTip(hint);
    if (showing && QToolTip::text() != hint)
        QToolTip::showText(QCursor::pos(), hint, panel_);
}

void BarWindow::TellSpeechLimitsOnce() {
    // Without the pinyin voice the words are read from their characters, with the engine's own
    // guess at each reading: told once, like the missing sound device below.
    if (!pinyinVoiceTold_ && play().Voice() && !play().Voice()->ReadsPinyin()) {
        pinyinVoiceTold_ = true;
        Message(MainText("NoPinyinVoice"), true);
    }
    // With a voice but nothing to play it on, the speech commands would seem to work and still
    // no word is heard. Told at the first of them rather than at start, where it would stand in
    // the way on every machine without sound, whether or not the user wants the voice.
    if (noSoundTold_ || !services_.Speech || services_.Speech->HasAudioOutput())
        return;
    noSoundTold_ = true;
    Message(MainText("NoSound"), true);
}

void BarWindow::OpenAddress(const QString& address) {
    // Without a browser or a desktop handler nothing would happen at all: name the address so
    // that it can be opened by hand.
    if (!services_.Shell->Open(address))
        Message(FormatText(MainText("OpenFailed"), {address}), true);
}

void BarWindow::ShowStep(const StepResult& step) {
    // A notice of the round stays with the one step it came before.
    stepNotice_ = std::exchange(pendingNotice_, QString());
    ApplyLabelFonts(step.LeadIsChinese);
    if (!step.UpdateBar) {
        // The bar is hidden; the icon or the handle still tells the word.
        tray_->SetTip(HintFor(step.Lead, step.Pinyin, step.Follow));
        return;
    }
    ShowTonedWord(*wordLabel_, *pinyinLabel_, step, OnOneLine(step.Lead));
    ShowFollow(step.BarFollow);
}

void BarWindow::ShowFollow(const QString& follow) {
    // The bar is one line high: a second line is marked as left out, and the tool tip holds
    // the whole text.
    follow_ = follow;
    // While the meaning is held back, its place tells the round's notice.
    explanationLabel_->setText(follow.isEmpty() && !stepNotice_.isEmpty()
                                   ? QStringLiteral("\u24D8 ") + OnOneLine(stepNotice_)
                                   : OnOneLine(follow));
    MirrorReveal();
    LayoutBar();
}

void BarWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window is mapped only after this event; the workspace request has to follow it.
    QMetaObject::invokeMethod(
        this, [this] { ShowOnAllWorkspaces(this); }, Qt::QueuedConnection);
}

void BarWindow::contextMenuEvent(QContextMenuEvent* event) {
    OpenMenu(event->globalPos());
}

void BarWindow::OpenMenu(const QPoint& globalPos) {
    // While a tool window is open the menu stays shut; the click brings that window forward,
    // where it may have been lost behind others.
    if (tools_->RaiseVisible())
        return;
    ForgetMenuHint();
    if (isVisible()) {
        raise();
        activateWindow();
    }
    menu_->PopupAt(globalPos);
}

void BarWindow::Message(const QString& text, bool warning) {
    services_.Dialog->Message(this, text, warning ? context_.WarnCaption : context_.InfoCaption,
                              warning ? Dialogs::Icon::Warning : Dialogs::Icon::Information);
}

QString BarWindow::MainText(const char* key) const {
    return context_.LangText(QStringLiteral("Main"), QLatin1String(key));
}
