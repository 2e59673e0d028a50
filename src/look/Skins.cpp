// SPDX-License-Identifier: GPL-3.0-or-later
// Skins: palettes of the three skins and the switch between them.
#include "Skins.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

struct SkinColours {
    QColor Window;    // window and panel background
    QColor Button;    // buttons and headers
    QColor Highlight; // selection, focus, checked radio buttons
    QColor Dark;      // frames and shadows
};

// One store of the three skins, in their order.
const SkinColours& Store(int index) {
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid.
    static const SkinColours skins[SkinCount] = {
        {QColor(222, 224, 228), QColor(236, 238, 241), QColor(112, 120, 134),
         QColor(150, 154, 162)},
        {QColor(166, 202, 240), QColor(204, 226, 250), QColor(36, 96, 180), QColor(96, 134, 186)},
        {QColor(176, 222, 168), QColor(212, 240, 206), QColor(46, 130, 58), QColor(98, 150, 92)},
    };
    // An index outside the range takes the nearest skin: -1 gives the first, 7 the last.
    return skins[qBound(0, index, SkinCount - 1)];
}

int current = 0;

} // namespace

QColor SkinWindowColour(int index) {
    return Store(index).Window;
}

QPalette SkinPalette(int index) {
    const SkinColours& skin = Store(index);
    QPalette palette(skin.Button, skin.Window);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, skin.Button);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Highlight, skin.Highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Dark, skin.Dark);
    palette.setColor(QPalette::Mid, skin.Dark.lighter(120));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    // These must come after the calls without a group, which set a role for all groups and would
    // overwrite them.
    palette.setColor(QPalette::Disabled, QPalette::Text, skin.Dark);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, skin.Dark);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, skin.Dark);
    return palette;
}

QImage SkinPicture(const QImage& picture, int index) {
    // The index is clamped here as in Store, so both mean the same skin: 5 counts as 2 and is
    // tinted.
    if (qBound(0, index, SkinCount - 1) == 1 || picture.isNull())
        return picture;
    const QColor tint = Store(index).Window;
    // The loop handles whole QRgb values with plain alpha, which needs this format. The caller's
    // picture stays unchanged.
    QImage tinted = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < tinted.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < tinted.width(); ++x) {
            // White becomes the tint itself and black stays black. Grey 128 under the tint (176,
            // 222, 168) gives (88, 111, 84); dividing before multiplying would round to 0.
            const int grey = qGray(line[x]);
            line[x] = qRgba(tint.red() * grey / 255, tint.green() * grey / 255,
                            tint.blue() * grey / 255, qAlpha(line[x]));
        }
    }
    return tinted;
}

void ApplySkin(int index) {
    // Stored before the style and palette change, so a widget that reacts to either and asks
    // CurrentSkin gets the new skin.
    current = qBound(0, index, SkinCount - 1);
    // A new style makes every widget polish itself again, so it is set only when Fusion is not yet
    // in use. Fusion draws from the palette.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Widgets whose palette is set in full (the exempt ones) keep it.
    QApplication::setPalette(SkinPalette(current));
}

int CurrentSkin() {
    return current;
}

void MarkSkinExempt(QWidget* widget, const QPalette& own) {
    widget->setProperty(SkinExemptProperty, true);
    // Every role set explicitly: an application palette never reaches through.
    QPalette full;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r == QPalette::NoRole)
                continue;
            // setBrush marks the role as set even where own only holds a default. Passing own on
            // directly would leave its unset roles open to the application palette.
            full.setBrush(g, r, own.brush(g, r));
        }
    }
    widget->setPalette(full);
}
