// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the program's wiring: every menu item that opens a window of another library opens
// it once through the bar's registry, and the registry deletes it when it is done.
#include "AboutBox.h"
#include "BarMenu.h"
#include "BarWindow.h"
#include "BarWiring.h"
#include "ChallengeSetupWindow.h"
#include "ConversionWindow.h"
#include "DesktopShell.h"
#include "LookupRules.h"
#include "LookupWindow.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"
#include "ProgressWindow.h"
#include "RecordingSpeech.h"
#include "ScriptedDialogs.h"
#include "SearchWindow.h"
#include "SkinChooser.h"
#include "ToolWindows.h"
#include "TranslationWindow.h"
#include "VocabularyEditor.h"
#include "WaitFor.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class QuietShell : public DesktopShell {
public:
    bool Open(const QString&) override { return true; }
    bool StartDetached(const QString&, const QStringList&) override { return true; }
};

class Wiring : public ::testing::Test {
protected:
    Wiring() : context(folder.Path()) {
        context.OpenConfigFile();
        context.OpenLanguageFile(QStringLiteral("en"));
        context.ScreenWidth = 1024;
        context.ScreenHeight = 768;
        BarServices services;
        services.Speech = &speech;
        services.Dialog = &dialogs;
        services.Shell = &shell;
        bar = std::make_unique<BarWindow>(context, services);
        WireBarWindows(*bar, context, dialogs, shell);
    }
    ~Wiring() override {
        bar.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Choose(const char* key) {
        bar->findChild<BarMenu*>(QStringLiteral("PopupMenu1"))->Item(key)->trigger();
    }
    template <class Window> int Count() const {
        return static_cast<int>(bar->findChildren<Window*>().size());
    }

    // Each item opens its window once: a second command finds the open one. Closed, the window is
    // deleted and forgotten, and the item opens a new one.
    template <class Window> void OpensOnceAndIsDeletedWhenDone(const char* key) {
        Choose(key);
        QPointer<Window> window = bar->Tools().Find<Window>();
        ASSERT_FALSE(window.isNull()) << key;
        EXPECT_TRUE(window->isVisible()) << key;
        Choose(key);
        EXPECT_EQ(bar->findChildren<Window*>().size(), 1) << key;

        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << key << " is deleted when it is done";
        EXPECT_EQ(bar->Tools().Find<Window>(), nullptr) << key;
        EXPECT_FALSE(bar->Tools().AnyVisible()) << key;
    }

    TestProgramFolder folder;
    ProgramContext context;
    RecordingSpeech speech;
    ScriptedDialogs dialogs;
    QuietShell shell;
    std::unique_ptr<BarWindow> bar;
};

TEST_F(Wiring, EveryOpenerOpensItsWindowOnceAndTheRegistryDeletesIt) {
    OpensOnceAndIsDeletedWhenDone<AboutBox>("Menu107");
    OpensOnceAndIsDeletedWhenDone<SearchWindow>("Menu402");
    OpensOnceAndIsDeletedWhenDone<VocabularyEditor>("Menu403");
    OpensOnceAndIsDeletedWhenDone<LookupWindow>("Menu701");
    OpensOnceAndIsDeletedWhenDone<ChallengeSetupWindow>("Menu702");
    OpensOnceAndIsDeletedWhenDone<TranslationWindow>("Menu703");
    OpensOnceAndIsDeletedWhenDone<ConversionWindow>("Menu704");
    OpensOnceAndIsDeletedWhenDone<ProgressWindow>("Menu706");
    OpensOnceAndIsDeletedWhenDone<SkinChooser>("Menu705");
}

// The challenge's set-up borrows the bar: the bar hides while it is open, comes back after. The
// set-up opens centred on the screen, not below where the bar was.
TEST_F(Wiring, TheChallengeHidesTheBarWhileItsSetUpIsOpen) {
    bar->show();
    bar->move(120, 40);
    Choose("Menu702");
    auto* setup = bar->Tools().Find<ChallengeSetupWindow>();
    ASSERT_NE(setup, nullptr);
    EXPECT_FALSE(bar->isVisible());
    // Centred for the size it has once its texts are set, as it shows.
    const auto centred = [&] {
        const QSize frame = setup->frameGeometry().size();
        return QPoint((1024 - frame.width()) / 2, (768 - frame.height()) / 2);
    };
    EXPECT_TRUE(WaitFor([&] { return setup->frameGeometry().topLeft() == centred(); }))
        << setup->x() << ',' << setup->y();
    setup->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bar->isVisible());
}

// The progress window works on the bar's own progress database.
TEST_F(Wiring, TheProgressWindowShowsTheBarsStore) {
    ASSERT_TRUE(bar->Core().Learning().HasStore());
    Choose("Menu706");
    auto* progress = bar->Tools().Find<ProgressWindow>();
    ASSERT_NE(progress, nullptr);
    auto* exportButton = progress->findChild<QPushButton*>(QStringLiteral("ExportBtn"));
    ASSERT_NE(exportButton, nullptr);
    EXPECT_TRUE(exportButton->isEnabled());
    progress->close();
}

// The search window's More... opens the lookup modal, beside that button, not on top of the
// search window; from the menu the lookup is not modal.
TEST_F(Wiring, TheLookupFromTheSearchIsModalBesideItsMoreButton) {
    Choose("Menu402");
    auto* search = bar->Tools().Find<SearchWindow>();
    ASSERT_NE(search, nullptr);
    const std::optional<SearchFrame> frame = search->Frame();
    ASSERT_TRUE(frame.has_value());
    search->findChild<QPushButton*>(QStringLiteral("More"))->click();
    auto* lookup = bar->Tools().Find<LookupWindow>();
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(lookup->pos(), PlaceBySearch(*frame, lookup->frameGeometry().size(),
                                           QSize(context.ScreenWidth, context.ScreenHeight)));
    EXPECT_NE(lookup->pos(), search->pos());
    lookup->close();
    search->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Choose("Menu701");
    lookup = bar->Tools().Find<LookupWindow>();
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->windowModality(), Qt::NonModal);
}

} // namespace
