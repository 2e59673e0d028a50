// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of every window's layout in every interface language: no two sibling widgets overlap
// and no label or button is narrower than its text, at the normal font size and with the fonts
// half as large again, as at 150% scale.
#include "BarMenu.h"
#include "BarWindow.h"
#include "BarWiring.h"
#include "DesktopShell.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "RecordingSpeech.h"
#include "ScriptedDialogs.h"
#include "ToolWindows.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Opens a list of the bar's tool windows in each combination of language and font scale and walks
// their widget trees for geometry faults. The fixture builds a bar on a test program folder with
// doubles for speech, dialogs and the shell. The test then triggers a menu item, lets the layouts
// settle and hands each visible top-level window to LayoutFaults, where an empty list is a pass.
// The application font is shared state: it is scaled before the bar exists and put back when the
// fixture ends.
class QuietShell : public DesktopShell {
public:
    bool Open(const QString&) override { return true; }
    bool StartDetached(const QString&, const QStringList&) override { return true; }
};

QString Describe(const QWidget* widget) {
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    return name;
}

// The text a label or button shows in one line; empty for anything else.
QString ShownText(const QWidget* widget) {
    // A wrapped label can break its lines, and a '<' is taken as a sign of markup, whose tags
    // would be measured as letters; both give an empty text, which skips the width check.
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->wordWrap() || label->text().contains(u'<') ? QString() : label->text();
    if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
        qobject_cast<const QRadioButton*>(widget))
        return static_cast<const QAbstractButton*>(widget)->text();
    return {};
}

// The width the text needs, without the mnemonic marks.
int TextWidth(const QWidget* widget, QString text) {
    // Only an ampersand not followed by another goes: "&Open" becomes "Open", and "A && B" becomes
    // "A & B", as they are drawn.
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, widget->fontMetrics().horizontalAdvance(line));
    return widest;
}

// The room the widget gives its text: a label its contents, a button its face less a small
// margin on each side, a check box or radio button what is left beside its indicator.
int TextRoom(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->contentsRect().width() - 2 * label->margin() - 2 * label->indent();
    if (qobject_cast<const QPushButton*>(widget))
        return widget->width() - 8;
    // What the size hint holds beyond the text counts as indicator and spacing. With a hint of 120
    // and a text of 90 that is 30, so a width of 110 leaves 80 and is a fault.
    return widget->width() -
           (widget->minimumSizeHint().width() -
            TextWidth(widget, static_cast<const QAbstractButton*>(widget)->text()));
}

// A scroll area's viewport: what it holds may be taller than it, and scrolls.
bool Scrolls(const QWidget* parent) {
    // A window without a parent gives a null cast and so false. Other children of the scroll area,
    // which do not scroll, fail the comparison with viewport().
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    return area && area->viewport() == parent;
}

// What is wrong with the window's layout, one line a fault.
QStringList LayoutFaults(const QWidget* window) {
    QStringList faults;
    const QList<const QWidget*> parents = [&] {
        QList<const QWidget*> all{window};
        for (const QWidget* child : window->findChildren<QWidget*>())
            all.append(child);
        return all;
    }();
    for (const QWidget* parent : parents) {
        // findChildren also returns nested windows; a visible one is a top-level widget too and
        // gets its own call from the test.
        if (!parent->isVisible() || (parent != window && parent->isWindow()))
            continue;
        QList<const QWidget*> shown;
        for (const QObject* object : parent->children()) {
            const auto* child = qobject_cast<const QWidget*>(object);
            // Only direct children are gathered, since geometry() is relative to the parent and
            // cannot be compared across parents.
            if (child && child->isVisible() && !child->isWindow() && !child->geometry().isEmpty())
                shown.append(child);
        }
        for (qsizetype i = 0; i < shown.size(); ++i) {
            for (qsizetype j = i + 1; j < shown.size(); ++j) {
                // Widgets that merely touch pass: one at x 0 with width 50 ends at pixel 49, and
                // its neighbour may start at 50.
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    faults << Describe(shown[i]) + QStringLiteral(" overlaps ") +
                                  Describe(shown[j]);
            }
            const QRect inside = parent->rect();
            if (parent != window && !Scrolls(parent) && !inside.contains(shown[i]->geometry()))
                faults << Describe(shown[i]) + QStringLiteral(" runs past ") + Describe(parent);
            const QString text = ShownText(shown[i]);
            if (!text.isEmpty() && TextRoom(shown[i]) < TextWidth(shown[i], text))
                faults << Describe(shown[i]) + QStringLiteral(" is narrower than its text \"") +
                              text + QStringLiteral("\"");
        }
    }
    return faults;
}

// One test parameter: the name given to OpenLanguageFile, and the factor applied to the standard
// font's point size.
struct Setting {
    const char* language;
    double scale;
};

class Layout : public ::testing::TestWithParam<Setting> {
protected:
    Layout() : context(folder.Path()) {
        // Scaled from the saved font, not the current one, and set before the bar is made so that
        // its widgets start with it.
        QFont font = standardFont_;
        font.setPointSizeF(standardFont_.pointSizeF() * GetParam().scale);
        QApplication::setFont(font);
        for (const QString& file : QDir(QStringLiteral(LINGTIDE_SOURCE_DIR "/data-src/lang"))
                                       .entryList({QStringLiteral("*.lng")}))
            QFile::copy(QStringLiteral(LINGTIDE_SOURCE_DIR "/data-src/lang/") + file,
                        folder.Path() + QStringLiteral("lang/") + file);
        context.OpenConfigFile();
        context.OpenLanguageFile(QLatin1String(GetParam().language));
        context.ScreenWidth = 1280;
        context.ScreenHeight = 800;
        // The services are pointers to the fixture's own members, so the bar must be destroyed
        // before them.
        BarServices services;
        services.Speech = &speech;
        services.Dialog = &dialogs;
        services.Shell = &shell;
        bar = std::make_unique<BarWindow>(context, services);
        WireBarWindows(*bar, context, dialogs, shell);
        bar->show();
    }
    ~Layout() override {
        // The bar goes first, while the context and services it points to still exist. Pending
        // deleteLater calls are then run by hand, as no event loop is left to do it. Without the
        // restored font the next fixture would save the enlarged one, and 10 points would grow to
        // 15 and then 22.5.
        bar.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setFont(standardFont_);
    }

    const QFont standardFont_ = QApplication::font();
    TestProgramFolder folder;
    ProgramContext context;
    RecordingSpeech speech;
    ScriptedDialogs dialogs;
    QuietShell shell;
    std::unique_ptr<BarWindow> bar;
};

TEST_P(Layout, EveryWindowFitsItsTexts) {
    // The items that open a window of their own.
    for (const char* key :
         {"Menu107", "Menu204", "Menu401", "Menu402", "Menu403", "Menu503", "Menu603", "Menu606",
          "Menu608", "Menu701", "Menu702", "Menu703", "Menu704", "Menu705"}) {
        QAction* item = bar->findChild<BarMenu*>(QStringLiteral("PopupMenu1"))->Item(key);
        ASSERT_NE(item, nullptr) << key;
        item->trigger();
        // The layouts settle as they would before the window is first painted.
        for (int i = 0; i < 3; ++i) {
            // Handling one layout request can resize children and queue further requests, so the
            // round is repeated.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        // The list is a snapshot, so windows may be closed while it is walked.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == bar.get() || !window->isVisible() || window->inherits("QMenu") ||
                window->inherits("QToolTip"))
                continue;
            const QStringList faults = LayoutFaults(window);
            EXPECT_TRUE(faults.isEmpty())
                << GetParam().language << " at " << GetParam().scale * 100 << "% " << key << " "
                << Describe(window).toStdString() << ":\n  "
                << faults.join(QStringLiteral("\n  ")).toStdString();
            window->close();
        }
        // Deferred deletions run only now, after the loop has finished with its window pointers,
        // so that the next item starts without the old windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An item such as Menu702 hides the bar while its window is open; the next item needs it
        // shown again.
        if (!bar->isVisible())
            bar->show();
    }
}

std::vector<Setting> Settings() {
    std::vector<Setting> settings;
    for (const double scale : {1.0, 1.5}) {
        for (const char* language : {"en", "fr", "de", "es", "ru", "ar", "ja", "ko"})
            settings.push_back({language, scale});
    }
    return settings;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScales, Layout, ::testing::ValuesIn(Settings()),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores, so the scale becomes a suffix: "de" at 1.5 is
                             // "de_150".
                             return std::string(info.param.language) +
                                    (info.param.scale > 1 ? "_150" : "_100");
                         });

} // namespace
