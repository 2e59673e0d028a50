// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <QVBoxLayout>

namespace {
// The list of the data sets' sources and its label, below the French meanings' credit.
constexpr int SourcesHeight = 144;
// Read as Latin-1 in showEvent, so characters outside that range would come out wrong here.
const char kFrenchCredit[] =
    "CFDICT, Chine-Informations.com (http://www.chine-informations.com), CC BY-SA 3.0";
} // namespace

// Builds the widgets once and leaves the translated texts to showEvent, which fetches them anew
// each time the box is shown.
AboutBox::AboutBox(const ProgramContext& context, DesktopShell& shell, QWidget* bar)
    : QDialog(bar, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint),
      LangTexts(context), context_(context), shell_(shell) {
    setObjectName(QStringLiteral("FrmAbout"));
    setModal(false);
    // The system's window colour, white, under every skin.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    // Set together with the white: under a dark system theme the window text is light and would
    // vanish on it.
    white.setColor(QPalette::WindowText, Qt::black);
    MarkSkinExempt(this, white);
    setAutoFillBackground(true);

    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("Image1"));
    // The pixmap is not scaled: from the top left, what exceeds 233 pixels in height is cut off.
    // If the image cannot be loaded, the space stays blank.
    logo_->setFixedHeight(233);
    logo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    logo_->setPixmap(QPixmap(context.ProgramFolder() + QStringLiteral("img/logo.png")));
    logo_->setCursor(Qt::PointingHandCursor);
    logo_->installEventFilter(this);

    versionLabel_ = new QLabel(this);
    versionLabel_->setObjectName(QStringLiteral("VersionLabel"));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(15);
    font.setBold(true);
    versionLabel_->setFont(font);
    versionLabel_->setMinimumHeight(24);

    // The French meanings' dictionary asks to be credited where the program names itself.
    creditLabel_ = new QLabel(this);
    creditLabel_->setObjectName(QStringLiteral("CreditLabel"));
    creditLabel_->setWordWrap(true);
    QFont small = creditLabel_->font();
    small.setPixelSize(10);
    creditLabel_->setFont(small);

    sourcesLabel_ = NamedLabel(this, "SourcesLabel");
    sourcesList_ = new QTextBrowser(this);
    sourcesList_->setObjectName(QStringLiteral("SourcesList"));
    // Of the 144 pixels, 24 are left to the label, so the list keeps at least 120.
    sourcesList_->setMinimumHeight(SourcesHeight - 24);
    // Otherwise the browser would try to load a clicked address itself, in place of the list; the
    // click goes to the desktop shell instead.
    sourcesList_->setOpenLinks(false);
    sourcesLabel_->setBuddy(sourcesList_);
    connect(sourcesList_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { shell_.Open(url.toString()); });
    // The credit lines do not depend on the language, so they are filled in once and not at each
    // show.
    FillSources();

    closeButton_ = NamedButton(this, "CloseBtn", true);
    closeButton_->setDefault(true);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last, since it places the widgets made above and measures the box with them.
    LayOut();
}

// The logo across the top; below it, 16 pixels in, the version, the credit, the sources and
// Close at the right.
void AboutBox::LayOut() {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(16, 13, 16, 13);
    column->setSpacing(2);
    column->addWidget(versionLabel_);
    column->addWidget(creditLabel_);
    column->addSpacing(4);
    column->addWidget(sourcesLabel_);
    // With the stretch of 1 here and on the column itself, extra height goes to the list while the
    // logo keeps its own.
    column->addWidget(sourcesList_, 1);
    column->addSpacing(8);
    column->addLayout(ButtonRow({}, {closeButton_}));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(logo_);
    layout->addLayout(column, 1);
    FitToTexts(*this, UsualSize);
}

void AboutBox::showEvent(QShowEvent* event) {
    setWindowTitle(Text("Help", "AboutWin"));
    closeButton_->setText(Text("Common", "Close"));
    versionLabel_->setText(context_.AppName + u' ' + context_.AppVersion);
    creditLabel_->setText(
        FormatText(Text("Meanings", "Credit"), {QString::fromLatin1(kFrenchCredit)}));
    sourcesLabel_->setText(Text("Learner", "Sources"));
    // The texts just set may be longer or shorter than those of the last show, so the size is
    // fitted again, before the base class handles the event.
    FitToTexts(*this, UsualSize);
    QDialog::showEvent(event);
}

// Makes each credit line a paragraph. CreditHtml escapes the text, so a "<" in a file shows as a
// character, and setHtml replaces the old content, so a repeated call doubles nothing.
void AboutBox::FillSources() {
    QStringList items;
    for (const QString& line : CreditLines(context_.ProgramFolder()))
        items.append(QStringLiteral("<p>") + CreditHtml(line) + QStringLiteral("</p>"));
    sourcesList_->setHtml(items.join(QString()));
}

void AboutBox::OpenHomePage() {
    shell_.Open(Text("Common", "HomeLink"));
}

// Takes double-clicks on the box's bare areas and those its child widgets leave unhandled.
void AboutBox::mouseDoubleClickEvent(QMouseEvent*) {
    OpenHomePage();
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == logo_ && event->type() == QEvent::MouseButtonDblClick) {
        OpenHomePage();
        // Ends the event here: passed on, the label would leave it unhandled, it would reach the
        // dialog's mouseDoubleClickEvent, and the page would open twice.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
