// SplashWindow: the splash window with the logo and the product name over its shadow.
#include "SplashWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

SplashWindow::SplashWindow(const QString& caption, const QString& logoPath,
                           std::function<void()> onDoubleClick)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      onDoubleClick_(std::move(onDoubleClick)) {
    setObjectName(QStringLiteral("SplashWindow"));
    setFixedSize(384, 280);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    setFont(font);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));

    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("Image1"));
    logo_->setGeometry(0, 0, 393, 233);
    logo_->setPixmap(QPixmap(logoPath));
    logo_->setCursor(Qt::PointingHandCursor);
    logo_->installEventFilter(this);

    QFont productFont(QStringLiteral("Times New Roman"));
    productFont.setPixelSize(20);
    productFont.setBold(true);
    const auto makeLabel = [&](const char* name, QPoint at, const QColor& colour) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(QLatin1String(name));
        label->setFont(productFont);
        label->move(at);
        label->setStyleSheet(
            QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
        label->adjustSize();
        return label;
    };
    productShadow_ = makeLabel("ProductLabel2", {24, 251}, QColor(192, 192, 192));
    productLabel_ = makeLabel("ProductLabel1", {25, 250}, Qt::black);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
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
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
