// AboutBox: the about box.
#include "AboutBox.h"

#include "Credits.h"
#include "DesktopShell.h"
#include "ProgramContext.h"
#include "Skins.h"
#include "TextTools.h"

#include "WindowParts.h"
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTextBrowser>

namespace {
// The list of the data sets' sources, below the French meanings' credit.
constexpr int SourcesHeight = 144;
const char kFrenchCredit[] =
    "CFDICT, Chine-Informations.com (http://www.chine-informations.com), CC BY-SA 3.0";
} // namespace

AboutBox::AboutBox(const ProgramContext& context, DesktopShell& shell, QWidget* bar)
    : QDialog(bar, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint),
      LangTexts(context), context_(context), shell_(shell) {
    setObjectName(QStringLiteral("FrmAbout"));
    setModal(false);
    setFixedSize(386, 352 + SourcesHeight);
    // The system's window colour, white, under every skin.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    MarkSkinExempt(this, white);
    setAutoFillBackground(true);

    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("Image1"));
    logo_->setGeometry(0, 0, 393, 233);
    logo_->setPixmap(QPixmap(context.ProgramFolder() + QStringLiteral("img/logo.png")));
    logo_->setCursor(Qt::PointingHandCursor);
    logo_->installEventFilter(this);

    versionLabel_ = new QLabel(this);
    versionLabel_->setObjectName(QStringLiteral("VersionLabel"));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(15);
    font.setBold(true);
    versionLabel_->setFont(font);
    versionLabel_->setGeometry(16, 246, 250, 24);

    // The French meanings' dictionary asks to be credited where the program names itself.
    creditLabel_ = new QLabel(this);
    creditLabel_->setObjectName(QStringLiteral("CreditLabel"));
    creditLabel_->setWordWrap(true);
    QFont small = creditLabel_->font();
    small.setPixelSize(10);
    creditLabel_->setFont(small);
    creditLabel_->setGeometry(16, 272, 354, 30);

    sourcesLabel_ = NamedLabel(this, "SourcesLabel");
    sourcesLabel_->setGeometry(16, 306, 354, 20);
    sourcesList_ = new QTextBrowser(this);
    sourcesList_->setObjectName(QStringLiteral("SourcesList"));
    sourcesList_->setGeometry(16, 328, 354, SourcesHeight - 24);
    sourcesList_->setOpenLinks(false);
    sourcesLabel_->setBuddy(sourcesList_);
    connect(sourcesList_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { shell_.Open(url.toString()); });
    FillSources();

    closeButton_ = NamedButton(this, "CloseBtn", true);
    closeButton_->setGeometry(386 - 100, 312 + SourcesHeight, 84, 27);
    closeButton_->setDefault(true);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void AboutBox::showEvent(QShowEvent* event) {
    setWindowTitle(Text("Help", "AboutWin"));
    closeButton_->setText(Text("Common", "Close"));
    FitButtonRow({closeButton_});
    versionLabel_->setText(context_.AppName + u' ' + context_.AppVersion);
    creditLabel_->setText(
        FormatText(Text("Meanings", "Credit"), {QString::fromLatin1(kFrenchCredit)}));
    sourcesLabel_->setText(Text("Learner", "Sources"));
    QDialog::showEvent(event);
}

void AboutBox::FillSources() {
    QStringList items;
    for (const QString& line : CreditLines(context_.ProgramFolder()))
        items.append(QStringLiteral("<p>") + CreditHtml(line) + QStringLiteral("</p>"));
    sourcesList_->setHtml(items.join(QString()));
}

void AboutBox::OpenHomePage() {
    shell_.Open(Text("Common", "HomeLink"));
}

void AboutBox::mouseDoubleClickEvent(QMouseEvent*) {
    OpenHomePage();
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == logo_ && event->type() == QEvent::MouseButtonDblClick) {
        OpenHomePage();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
