// BarWindow: the bar's creation, controls, layout and display of what BarCore decides.
#include "BarWindow.h"

#include "BarLook.h"
#include "BarMenu.h"
#include "BarTray.h"
#include "DesktopShell.h"
#include "Dialogs.h"
#include "ProgramContext.h"
#include "QvlFunc.h"
#include "Skins.h"
#include "SpVoice.h"
#include "Speech.h"
#include "ToolWindows.h"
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

QLabel* BarLabel(QWidget* parent, const char* name, int left, int top) {
    auto* label = new QLabel(parent);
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
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, StartWidth, BarHeight);
    MakeSkyPanel(Panel1);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 289, 25);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The strip follows the bar's width; a long explanation would otherwise end on plain blue.
    Image1->setScaledContents(true);
    Image1->setCursor(Qt::PointingHandCursor);
    const QString picture = context_.ProgramFolder() + QStringLiteral("img/bar.png");
    // The picture takes the skin's colours, now and whenever the skin changes.
    if (QFile::exists(picture)) {
        Image1->setProperty("skinBase", QImage(picture));
        Image1->setPixmap(QPixmap::fromImage(SkinPicture(QImage(picture), CurrentSkin())));
    }
    Image1->installEventFilter(this);

    l_Word = BarLabel(Panel1, "l_Word", WordLeft, ChineseTop);
    l_Word->setText(QStringLiteral("QVL词汇"));
    l_left = BarLabel(Panel1, "l_left", 0, PinyinTop);
    l_left->setText(QStringLiteral("["));
    l_Yb = BarLabel(Panel1, "l_Yb", 0, PinyinTop);
    // The pinyin face ships with the program; where it is missing a face with the tone marks.
    l_Yb->setFont(PixelFont({QStringLiteral("Velmora"), QStringLiteral("DejaVu Sans")}, 15));
    l_right = BarLabel(Panel1, "l_right", 0, PinyinTop);
    l_right->setText(QStringLiteral("]"));
    for (QLabel* bracket : {l_left, l_right}) {
        bracket->setFont(PixelFont({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")}, 15));
        QPalette blue = bracket->palette();
        blue.setColor(QPalette::WindowText, BracketBlue());
        bracket->setPalette(blue);
        bracket->adjustSize();
    }
    l_comm = BarLabel(Panel1, "l_comm", 0, NativeTop);
    BuildLearnControls();

    PopupMenu1 = new BarMenu(this, BarMenuRows(), [this](const BarMenuRow& row, bool checked) {
        row.Command(*this, checked);
    });
    addActions(PopupMenu1->ShortcutItems());
    connect(&core_.Bookmarks(), &BookmarkPlay::BookmarksChanged, this,
            &BarWindow::LoadBookmarkMenu);
    connect(PopupMenu1->Submenu(BookmarkSubmenuKey), &QMenu::aboutToShow, this,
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
    PopupMenu1->ApplyTexts(context_);
    l_Yb->setText(MainText("Pinyin"));
    l_comm->setText(MainText("Explanation"));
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
    l_Word->setFont(leadIsChinese ? chinese : native);
    l_comm->setFont(leadIsChinese ? native : chinese);
    CentreOnBar(l_Word);
    CentreOnBar(l_comm);
}

void BarWindow::CentreOnBar(QLabel* label) {
    label->adjustSize();
    label->move(label->x(), std::max(0, (BarHeight - label->height()) / 2));
}

void BarWindow::LayoutBar() {
    // The answer controls stand first, so that no text can move them.
    l_Word->move(WordLeft + PlaceLearnControls(), l_Word->y());
    CentreOnBar(l_Word);
    l_Yb->adjustSize();
    CentreOnBar(l_comm);
    const bool pinyin = !l_Yb->text().isEmpty();
    l_left->setVisible(pinyin);
    l_Yb->setVisible(pinyin);
    l_right->setVisible(pinyin);
    const int wordRight = l_Word->x() + l_Word->width();
    if (pinyin) {
        l_left->move(wordRight + 10, l_left->y());
        l_Yb->move(l_left->x() + 10, l_Yb->y());
        l_right->move(l_Yb->x() + l_Yb->width() + 5, l_right->y());
        l_comm->move(l_right->x() + 15, l_comm->y());
    } else if (!l_comm->text().isEmpty()) {
        l_comm->move(wordRight + 10, l_comm->y());
    } else {
        l_comm->move(l_Word->x(), l_comm->y());
        l_comm->resize(l_Word->width(), l_comm->height());
    }
    const int width = std::max(l_comm->x() + l_comm->width() + 15, MinimumWidth);
    Panel1->resize(width, BarHeight);
    Image1->resize(width, Image1->height());
    resize(width, BarHeight);
    if (!core_.Play().Words().isEmpty())
        RefreshHint();
}

QString BarWindow::HintText() const {
    return HintFor(l_Word->text(), l_Yb->text(), follow_);
}

QString BarWindow::HintFor(const QString& lead, const QString& pinyin,
                           const QString& follow) const {
    // Plain line breaks: a carriage return is drawn as a glyph of its own in a tool tip, and in
    // a right-to-left line that cut its end off.
    const QChar newline = u'\n';
    QString hint =
        FormatText(MainText("WordHint"), {core_.Play().DbName(), core_.Play().PlayIndex() + 1}) +
        newline + newline + lead + QStringLiteral(" [") + pinyin + QStringLiteral("]") + newline +
        follow;
    if (core_.Learning().LearnMode())
        hint += QString(newline) + newline +
                context_.LangText(QStringLiteral("Learn"), QStringLiteral("Learning"));
    if (!stepNotice_.isEmpty())
        hint += QString(newline) + newline + stepNotice_;
    return hint;
}

void BarWindow::RefreshHint() {
    const QString hint = HintText();
    // A tool tip open on the bar follows the words instead of showing the one it opened on.
    const bool showing = QToolTip::isVisible() && QToolTip::text() == Panel1->toolTip();
    Panel1->setToolTip(hint);
    tray_->SetTip(hint);
    if (showing && QToolTip::text() != hint)
        QToolTip::showText(QCursor::pos(), hint, Panel1);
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
    l_Word->setText(OnOneLine(step.Lead));
    l_Yb->setText(step.Pinyin);
    ShowFollow(step.BarFollow);
}

void BarWindow::ShowFollow(const QString& follow) {
    // The bar is one line high: a second line is marked as left out, and the tool tip holds
    // the whole text.
    follow_ = follow;
    // While the meaning is held back, its place tells the round's notice.
    l_comm->setText(follow.isEmpty() && !stepNotice_.isEmpty()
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
    if (isVisible()) {
        raise();
        activateWindow();
    }
    PopupMenu1->PopupAt(globalPos);
}

void BarWindow::Message(const QString& text, bool warning) {
    services_.Dialog->Message(this, text, warning ? context_.WarnCaption : context_.InfoCaption,
                              warning ? Dialogs::Icon::Warning : Dialogs::Icon::Information);
}

QString BarWindow::MainText(const char* key) const {
    return context_.LangText(QStringLiteral("Main"), QLatin1String(key));
}
