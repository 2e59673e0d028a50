// SPDX-License-Identifier: GPL-3.0-or-later
// DesktopSettingsWindow: the desktop display settings window.
#include "DesktopSettingsWindow.h"

#include "BarHosts.h"
#include "BarLook.h"
#include "Dialogs.h"
#include "ProgramContext.h"
#include "WindowParts.h"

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

// Lets the user choose where on the desktop the words start and in which colour, with a preview at
// a quarter of the screen's size. The two sliders and colour_ hold the choice, and Placement()
// puts them together for both the preview and Apply, so what is painted is what gets applied.
// Showing the window loads the current settings into these controls, and Reset fills them from
// settings_.Reset(). Each change ends in an update of the preview, through SliderMoved or
// SetSwatch.
QColor FromColourNumber(int colour) {
    return QColor(DesktopColourRed(colour), DesktopColourGreen(colour), DesktopColourBlue(colour));
}

// The quarter-scale screen: white, with the program's name where the words would start.
class PreviewBox : public QWidget {
public:
    // The owner is passed apart from the parent, because the box sits inside a frame while the
    // placement is asked of the window.
    PreviewBox(DesktopSettingsWindow* owner, QWidget* parent, QString name)
        : QWidget(parent), owner_(owner), name_(std::move(name)) {}

protected:
    // Keeps no copy of the placement but reads it at each paint, so an update() is enough to show
    // a change.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const DesktopPlacement placement = owner_->Placement();
        QFont font(DesktopSettingsWindow::PreviewFamily(), 14, QFont::Bold);
        QPainterPath path;
        // addText places the baseline, so the ascent is added to make YPos the top of the text.
        // XPos 400 and YPos 200 put the name's left edge at about 100 and its top at about 50.
        path.addText(placement.XPos / 4, placement.YPos / 4 + QFontMetrics(font).ascent(), font,
                     name_);
        painter.fillPath(path, FromColourNumber(placement.FontColor));
        // The dark blue outline keeps the name visible on the white ground even when the chosen
        // colour is white.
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

// The order of the Build calls matters: BuildPreview makes the panel and the screen frame that
// BuildControls lays out, and BuildButtons places that panel in the window. Texts, slider ranges
// and values are left to showEvent.
DesktopSettingsWindow::DesktopSettingsWindow(DesktopHost& host, ProgramContext& context,
                                             Dialogs& dialogs, QWidget* bar)
    : QDialog(bar, ToolWindowFlags()), settings_(host, context), context_(context),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("FrmDesk"));
    setModal(false);
    BuildPreview();
    BuildControls();
    BuildButtons();
    FitToTexts(*this, UsualSize());

    setTabOrder(xSlider_, ySlider_);
    setTabOrder(ySlider_, colorBox_);
    setTabOrder(colorBox_, applyButton_);
    setTabOrder(applyButton_, resetButton_);
    setTabOrder(resetButton_, closeButton_);

    connect(xSlider_, &QSlider::valueChanged, this, &DesktopSettingsWindow::SliderMoved);
    connect(ySlider_, &QSlider::valueChanged, this, &DesktopSettingsWindow::SliderMoved);
    connect(applyButton_, &QPushButton::clicked, this, &DesktopSettingsWindow::ApplyBtnClick);
    connect(resetButton_, &QPushButton::clicked, this, &DesktopSettingsWindow::ResetBtnClick);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void DesktopSettingsWindow::BuildPreview() {
    const int quarterWidth = context_.ScreenWidth / 4;
    const int quarterHeight = context_.ScreenHeight / 4;
    previewPanel_ = new QFrame(this);
    previewPanel_->setObjectName(QStringLiteral("Panel1"));
    screenFrame_ = new QFrame(previewPanel_);
    screenFrame_->setObjectName(QStringLiteral("Panel2"));
    screenFrame_->setFrameStyle(QFrame::Box | QFrame::Plain);
    previewBox_ = new PreviewBox(this, screenFrame_, context_.AppName);
    previewBox_->setObjectName(QStringLiteral("PaintBox1"));
    previewBox_->setFixedSize(quarterWidth, quarterHeight);
    auto* inside = new QVBoxLayout(screenFrame_);
    // One pixel on each side leaves room for the frame's line; these are the 2 pixels added in
    // UsualSize.
    inside->setContentsMargins(1, 1, 1, 1);
    inside->addWidget(previewBox_);
}

// The quarter-scale screen and, 210 pixels beside it, the controls; the buttons 17 pixels below.
QSize DesktopSettingsWindow::UsualSize() const {
    // A screen of 1920 by 1080 gives 480 + 2 + 210 = 692 by 270 + 2 + 50 = 322.
    return {context_.ScreenWidth / 4 + 2 + 210, context_.ScreenHeight / 4 + 2 + 50};
}

void DesktopSettingsWindow::BuildControls() {
    auto* controls = new QWidget(previewPanel_);
    // Together with the spacing of 10 and the right margin of 8 this makes 208, which fits in the
    // 210 that UsualSize allows beside the preview.
    controls->setMinimumWidth(190);
    auto* beside = new QHBoxLayout(previewPanel_);
    beside->setContentsMargins(0, 0, 8, 0);
    beside->setSpacing(10);
    beside->addWidget(screenFrame_, 0, Qt::AlignTop);
    beside->addWidget(controls, 1);
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    // Adds one line to the column: the label at the left and, when there is one, the value at the
    // right. The colour has no value label and passes null.
    const auto row = [&](QLabel* label, QLabel* value) {
        auto* line = new QHBoxLayout;
        line->addWidget(label);
        line->addStretch();
        if (value)
            line->addWidget(value);
        column->addLayout(line);
    };
    xLabel_ = Label(controls, "XPosLabel");
    xValueLabel_ = Label(controls, "XValLabel");
    xSlider_ = Slider(controls, "TrackBar1");
    row(xLabel_, xValueLabel_);
    column->addWidget(xSlider_);
    yLabel_ = Label(controls, "YPosLabel");
    yValueLabel_ = Label(controls, "YValLabel");
    ySlider_ = Slider(controls, "TrackBar2");
    row(yLabel_, yValueLabel_);
    column->addWidget(ySlider_);
    colorLabel_ = Label(controls, "ColorLabel");
    colorBox_ = new QLineEdit(controls);
    colorBox_->setObjectName(QStringLiteral("Edit1"));
    colorBox_->setReadOnly(true);
    colorBox_->setCursor(Qt::ArrowCursor);
    // Reached by Tab so the colour can be chosen without a mouse: Space opens the chooser.
    colorBox_->setFocusPolicy(Qt::StrongFocus);
    colorBox_->setAutoFillBackground(true);
    // A line edit handles double clicks and keys itself, so the window watches its events to open
    // the colour chooser instead.
    colorBox_->installEventFilter(this);
    row(colorLabel_, nullptr);
    column->addWidget(colorBox_);
    // Takes the spare height, so the controls stay together at the top.
    column->addStretch();
    xLabel_->setBuddy(xSlider_);
    yLabel_->setBuddy(ySlider_);
    colorLabel_->setBuddy(colorBox_);
}

void DesktopSettingsWindow::BuildButtons() {
    applyButton_ = new QPushButton(this);
    applyButton_->setObjectName(QStringLiteral("ApplyBtn"));
    // Enter applies the placement when no other button has the focus.
    applyButton_->setDefault(true);
    resetButton_ = new QPushButton(this);
    resetButton_->setObjectName(QStringLiteral("ResetBtn"));
    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName(QStringLiteral("CloseBtn"));
    auto* buttonRow = ButtonRow({}, {applyButton_, resetButton_, closeButton_});
    buttonRow->setContentsMargins(8, 0, 8, 4);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(previewPanel_);
    window->addSpacing(17);
    // Extra height goes between the preview and the buttons, so the buttons stay at the bottom
    // edge.
    window->addStretch();
    window->addLayout(buttonRow);
}

// Falls back to the first installed family that supports Simplified Chinese. With none installed
// the name is empty, which leaves the choice of font to Qt.
QString DesktopSettingsWindow::PreviewFamily() {
    const QString wanted = QStringLiteral("SimSun");
    if (QFontDatabase::hasFamily(wanted))
        return wanted;
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    return chinese.isEmpty() ? QString() : chinese.first();
}

// The position comes straight from the sliders; the colour comes from colour_, which SetSwatch
// keeps equal to the colour the field shows.
DesktopPlacement DesktopSettingsWindow::Placement() const {
    return {xSlider_->value(), ySlider_->value(), colour_};
}

// The texts are set at each showing, so a change of language is seen the next time the window
// appears, and the size is fitted again to their new lengths.
void DesktopSettingsWindow::showEvent(QShowEvent* event) {
    const auto text = [&](const char* section, const char* key) {
        return context_.LangText(QLatin1String(section), QLatin1String(key));
    };
    setWindowTitle(text("Desktop", "DeskWin"));
    closeButton_->setText(text("Common", "Close"));
    applyButton_->setText(text("Desktop", "Apply"));
    resetButton_->setText(text("Desktop", "Reset"));
    xLabel_->setText(text("Desktop", "XPos"));
    yLabel_->setText(text("Desktop", "YPos"));
    colorLabel_->setText(text("Desktop", "FontColor"));
    FitToTexts(*this, UsualSize());
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored. Loading the settings then would throw away changes not yet applied.
    if (!event->spontaneous()) {
        const DesktopPlacement current = settings_.Current();
        // The ranges come before the values, because a slider cuts a value to its range: with the
        // initial 0 to 99, a position of 500 would end up as 99.
        xSlider_->setRange(0, settings_.MaxX());
        ySlider_->setRange(0, settings_.MaxY());
        xSlider_->setValue(current.XPos);
        ySlider_->setValue(current.YPos);
        SetSwatch(current.FontColor);
        // valueChanged is not sent when a value stays the same, so at position 0, 0 on a new
        // window the number labels would remain empty without this call.
        SliderMoved();
    }
    QDialog::showEvent(event);
}

// The only place that sets the colour after construction: it changes the number, the field's
// background and the preview together. Base is the palette role a line edit paints its background
// with.
void DesktopSettingsWindow::SetSwatch(int colour) {
    colour_ = colour;
    QPalette palette = colorBox_->palette();
    palette.setColor(QPalette::Base, FromColourNumber(colour));
    colorBox_->setPalette(palette);
    previewBox_->update();
}

void DesktopSettingsWindow::SliderMoved() {
    xValueLabel_->setText(QString::number(xSlider_->value()));
    yValueLabel_->setText(QString::number(ySlider_->value()));
    previewBox_->update();
}

// Returning true keeps the double click or the Space from the line edit. Other events of the field
// pass on unchanged.
bool DesktopSettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == colorBox_) {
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
    // The window goes behind while the chooser is open, and is raised and activated again
    // afterwards whether or not a colour was chosen.
    lower();
    const QColor chosen = dialogs_.ChooseColour(this, FromColourNumber(colour_));
    // An invalid colour means that none was chosen, and the present one stays.
    if (chosen.isValid())
        SetSwatch(DesktopColour(chosen.red(), chosen.green(), chosen.blue()));
    raise();
    activateWindow();
}

// Sliders that change value update their labels and the preview through SliderMoved; SetSwatch
// does so for the colour, which has no signal.
void DesktopSettingsWindow::ResetBtnClick() {
    const DesktopPlacement reset = settings_.Reset();
    xSlider_->setValue(reset.XPos);
    ySlider_->setValue(reset.YPos);
    SetSwatch(reset.FontColor);
}

void DesktopSettingsWindow::ApplyBtnClick() {
    // A returned text is the reason for the failure. The controls keep their values, so the user
    // can try again without setting them anew.
    if (const std::optional<QString> error = settings_.Apply(Placement())) {
        dialogs_.Message(this, *error, context_.WarnCaption, Dialogs::Icon::Warning);
        return;
    }
    dialogs_.Message(this, context_.LangText(QStringLiteral("Desktop"), QStringLiteral("Msg01")),
                     context_.InfoCaption, Dialogs::Icon::Information);
}
