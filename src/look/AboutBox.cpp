// AboutBox: the about box.
#include "AboutBox.h"

#include "DesktopShell.h"
#include "ProgramContext.h"
#include "QvlFunc.h"
#include "Skins.h"

#include "WindowParts.h"
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {
const char kFrenchCredit[] =
    "CFDICT, Chine-Informations.com (http://www.chine-informations.com), CC BY-SA 3.0";
} // namespace

AboutBox::AboutBox(const ProgramContext& context, DesktopShell& shell, QWidget* bar)
    : QDialog(bar, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint),
      LangTexts(context), context_(context), shell_(shell) {
    setObjectName(QStringLiteral("FrmAbout"));
    setModal(false);
    setFixedSize(386, 352);
    // The system's window colour, white, under every skin.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    MarkSkinExempt(this, white);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 393, 233);
    Image1->setPixmap(QPixmap(context.ProgramFolder() + QStringLiteral("img/logo.png")));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);

    VersionLabel = new QLabel(this);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(15);
    font.setBold(true);
    VersionLabel->setFont(font);
    VersionLabel->setGeometry(16, 246, 250, 24);

    // The French meanings' dictionary asks to be credited where the program names itself.
    CreditLabel = new QLabel(this);
    CreditLabel->setObjectName(QStringLiteral("CreditLabel"));
    CreditLabel->setWordWrap(true);
    QFont small = CreditLabel->font();
    small.setPixelSize(10);
    CreditLabel->setFont(small);
    CreditLabel->setGeometry(16, 272, 354, 30);

    CloseBtn = NamedButton(this, "CloseBtn", true);
    CloseBtn->setGeometry(386 - 100, 312, 84, 27);
    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void AboutBox::showEvent(QShowEvent* event) {
    setWindowTitle(Text("Help", "AboutWin"));
    CloseBtn->setText(Text("Common", "Close"));
    FitButtonRow({CloseBtn});
    VersionLabel->setText(context_.AppName + u' ' + context_.AppVersion);
    CreditLabel->setText(
        FormatText(Text("Meanings", "Credit"), {QString::fromLatin1(kFrenchCredit)}));
    QDialog::showEvent(event);
}

void AboutBox::OpenHomePage() {
    shell_.Open(Text("Common", "HomeLink"));
}

void AboutBox::mouseDoubleClickEvent(QMouseEvent*) {
    OpenHomePage();
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        OpenHomePage();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
