// DesktopSettingsWindow: the desktop display settings window.
#include "DesktopSettingsWindow.h"

#include "BarHosts.h"
#include "BarLook.h"
#include "Dialogs.h"
#include "ProgramContext.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>

#include <utility>

namespace {

QColor FromColourNumber(int colour) {
    return QColor(DesktopColourRed(colour), DesktopColourGreen(colour), DesktopColourBlue(colour));
}

// The quarter-scale screen: white, with the program's name where the words would start.
class PreviewBox : public QWidget {
public:
    PreviewBox(DesktopSettingsWindow* owner, QWidget* parent, QString name)
        : QWidget(parent), owner_(owner), name_(std::move(name)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const DesktopPlacement placement = owner_->Placement();
        QFont font(DesktopSettingsWindow::PreviewFamily(), 14, QFont::Bold);
        QPainterPath path;
        path.addText(placement.XPos / 4, placement.YPos / 4 + QFontMetrics(font).ascent(), font,
                     name_);
        painter.fillPath(path, FromColourNumber(placement.FontColor));
        painter.strokePath(path, QPen(QColor(0, 0, 160), 1));
    }

private:
    DesktopSettingsWindow* owner_;
    QString name_;
};

QSlider* Slider(QWidget* parent, const char* name) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setTickPosition(QSlider::NoTicks);
    return slider;
}

QLabel* Label(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

DesktopSettingsWindow::DesktopSettingsWindow(DesktopHost& host, ProgramContext& context,
                                             Dialogs& dialogs, QWidget* bar)
    : QDialog(bar, ToolWindowFlags()), settings_(host, context), context_(context),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("FrmDesk"));
    setModal(false);
    BuildPreview();
    BuildControls();
    BuildButtons();
    setFixedSize(Panel2->width() + 210, Panel1->height() + 50);

    setTabOrder(TrackBar1, TrackBar2);
    setTabOrder(TrackBar2, Edit1);
    setTabOrder(Edit1, ApplyBtn);
    setTabOrder(ApplyBtn, ResetBtn);
    setTabOrder(ResetBtn, CloseBtn);

    connect(TrackBar1, &QSlider::valueChanged, this, &DesktopSettingsWindow::SliderMoved);
    connect(TrackBar2, &QSlider::valueChanged, this, &DesktopSettingsWindow::SliderMoved);
    connect(ApplyBtn, &QPushButton::clicked, this, &DesktopSettingsWindow::ApplyBtnClick);
    connect(ResetBtn, &QPushButton::clicked, this, &DesktopSettingsWindow::ResetBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void DesktopSettingsWindow::BuildPreview() {
    const int quarterWidth = context_.ScreenWidth / 4;
    const int quarterHeight = context_.ScreenHeight / 4;
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel2->setGeometry(0, 0, quarterWidth + 2, quarterHeight + 2);
    PaintBox1 = new PreviewBox(this, Panel2, context_.AppName);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry(1, 1, quarterWidth, quarterHeight);
    Panel1->setGeometry(0, 0, quarterWidth + 212, Panel2->height());
}

void DesktopSettingsWindow::BuildControls() {
    auto* controls = new QWidget(Panel1);
    controls->setGeometry(Panel2->width() + 10, 0, 190, Panel2->height());
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    const auto row = [&](QLabel* label, QLabel* value) {
        auto* line = new QHBoxLayout;
        line->addWidget(label);
        line->addStretch();
        if (value)
            line->addWidget(value);
        column->addLayout(line);
    };
    XPosLabel = Label(controls, "XPosLabel");
    XValLabel = Label(controls, "XValLabel");
    TrackBar1 = Slider(controls, "TrackBar1");
    row(XPosLabel, XValLabel);
    column->addWidget(TrackBar1);
    YPosLabel = Label(controls, "YPosLabel");
    YValLabel = Label(controls, "YValLabel");
    TrackBar2 = Slider(controls, "TrackBar2");
    row(YPosLabel, YValLabel);
    column->addWidget(TrackBar2);
    ColorLabel = Label(controls, "ColorLabel");
    Edit1 = new QLineEdit(controls);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setCursor(Qt::ArrowCursor);
    // Reached by Tab so the colour can be chosen without a mouse: Space opens the chooser.
    Edit1->setFocusPolicy(Qt::StrongFocus);
    Edit1->setAutoFillBackground(true);
    Edit1->installEventFilter(this);
    row(ColorLabel, nullptr);
    column->addWidget(Edit1);
    column->addStretch();
    XPosLabel->setBuddy(TrackBar1);
    YPosLabel->setBuddy(TrackBar2);
    ColorLabel->setBuddy(Edit1);
}

void DesktopSettingsWindow::BuildButtons() {
    auto* buttons = new QWidget(this);
    buttons->setGeometry(0, Panel1->height() + 17, Panel2->width() + 210, 33);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(8, 0, 8, 4);
    buttonRow->addStretch();
    ApplyBtn = new QPushButton(buttons);
    ApplyBtn->setObjectName(QStringLiteral("ApplyBtn"));
    ApplyBtn->setDefault(true);
    ResetBtn = new QPushButton(buttons);
    ResetBtn->setObjectName(QStringLiteral("ResetBtn"));
    CloseBtn = new QPushButton(buttons);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    for (QPushButton* button : {ApplyBtn, ResetBtn, CloseBtn})
        buttonRow->addWidget(button);
}

QString DesktopSettingsWindow::PreviewFamily() {
    const QString wanted = QStringLiteral("SimSun");
    if (QFontDatabase::hasFamily(wanted))
        return wanted;
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    return chinese.isEmpty() ? QString() : chinese.first();
}

DesktopPlacement DesktopSettingsWindow::Placement() const {
    return {TrackBar1->value(), TrackBar2->value(), colour_};
}

void DesktopSettingsWindow::showEvent(QShowEvent* event) {
    const auto text = [&](const char* section, const char* key) {
        return context_.LangText(QLatin1String(section), QLatin1String(key));
    };
    setWindowTitle(text("Desktop", "DeskWin"));
    CloseBtn->setText(text("Common", "Close"));
    ApplyBtn->setText(text("Desktop", "Apply"));
    ResetBtn->setText(text("Desktop", "Reset"));
    XPosLabel->setText(text("Desktop", "XPos"));
    YPosLabel->setText(text("Desktop", "YPos"));
    ColorLabel->setText(text("Desktop", "FontColor"));
    if (!event->spontaneous()) {
        const DesktopPlacement current = settings_.Current();
        TrackBar1->setRange(0, settings_.MaxX());
        TrackBar2->setRange(0, settings_.MaxY());
        TrackBar1->setValue(current.XPos);
        TrackBar2->setValue(current.YPos);
        SetSwatch(current.FontColor);
        SliderMoved();
    }
    QDialog::showEvent(event);
}

void DesktopSettingsWindow::SetSwatch(int colour) {
    colour_ = colour;
    QPalette palette = Edit1->palette();
    palette.setColor(QPalette::Base, FromColourNumber(colour));
    Edit1->setPalette(palette);
    PaintBox1->update();
}

void DesktopSettingsWindow::SliderMoved() {
    XValLabel->setText(QString::number(TrackBar1->value()));
    YValLabel->setText(QString::number(TrackBar2->value()));
    PaintBox1->update();
}

bool DesktopSettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            ChooseColour();
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            ChooseColour();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DesktopSettingsWindow::ChooseColour() {
    lower();
    const QColor chosen = dialogs_.ChooseColour(this, FromColourNumber(colour_));
    if (chosen.isValid())
        SetSwatch(DesktopColour(chosen.red(), chosen.green(), chosen.blue()));
    raise();
    activateWindow();
}

void DesktopSettingsWindow::ResetBtnClick() {
    const DesktopPlacement reset = settings_.Reset();
    TrackBar1->setValue(reset.XPos);
    TrackBar2->setValue(reset.YPos);
    SetSwatch(reset.FontColor);
}

void DesktopSettingsWindow::ApplyBtnClick() {
    if (const std::optional<QString> error = settings_.Apply(Placement())) {
        dialogs_.Message(this, *error, context_.WarnCaption, Dialogs::Icon::Warning);
        return;
    }
    dialogs_.Message(this, context_.LangText(QStringLiteral("Desktop"), QStringLiteral("Msg01")),
                     context_.InfoCaption, Dialogs::Icon::Information);
}
