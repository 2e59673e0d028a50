// SPDX-License-Identifier: GPL-3.0-or-later
// SplashWindow: the splash window with the logo and the product name over its shadow.
#include "SplashWindow.h"

#include "WindowParts.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

// Builds a frameless white window that stays on top, with the logo above the product name, and
// centres it on the primary screen. A double click runs the one callback passed in: clicks on the
// logo arrive through eventFilter, those elsewhere through mouseDoubleClickEvent. The labels are
// children of the window, which deletes them.
SplashWindow::SplashWindow(const QString& caption, const QString& logoPath,
                           std::function<void()> onDoubleClick)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      onDoubleClick_(std::move(onDoubleClick)) {
    setObjectName(QStringLiteral("SplashWindow"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    setFont(font);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));

    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("Image1"));
    logo_->setFixedHeight(233);
    logo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    logo_->setPixmap(QPixmap(logoPath));
    logo_->setCursor(Qt::PointingHandCursor);
    logo_->installEventFilter(this);

    QFont productFont(QStringLiteral("Times New Roman"));
    productFont.setPixelSize(20);
    productFont.setBold(true);
    // The name and its shadow share one place; the shadow's text one pixel left and down.
    const auto makeLabel = [&](const char* name, QMargins offset, const QColor& colour) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(QLatin1String(name));
        label->setFont(productFont);
        label->setContentsMargins(offset);
        label->setStyleSheet(
            QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
        return label;
    };
    // Both sets of margins add one pixel each way, so the labels ask for equal sizes while the
    // shadow's text starts at (0, 1) and the name's at (1, 0).
    productShadow_ = makeLabel("ProductLabel2", {0, 1, 1, 0}, QColor(192, 192, 192));
    // Made after the shadow, so this later sibling is painted over it.
    productLabel_ = makeLabel("ProductLabel1", {1, 0, 0, 1}, Qt::black);
    auto* name = new QGridLayout;
    name->setContentsMargins(24, 17, 0, 0);
    name->addWidget(productShadow_, 0, 0);
    name->addWidget(productLabel_, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(logo_);
    layout->addLayout(name);
    layout->addStretch();
    FitToTexts(*this, QSize(384, 280));

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Needs the final size, so it follows FitToTexts. A 384 by 280 window on a 1920 by 1080
        // screen at the origin lands at (768, 400); area.x() and area.y() matter when the screen
        // starts elsewhere.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void SplashWindow::mouseDoubleClickEvent(QMouseEvent*) {
    if (onDoubleClick_)
        onDoubleClick_();
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == logo_ && event->type() == QEvent::MouseButtonDblClick && onDoubleClick_) {
        onDoubleClick_();
        // Consumed here, or the label would pass the click on to its parent and
        // mouseDoubleClickEvent would run the callback again.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
