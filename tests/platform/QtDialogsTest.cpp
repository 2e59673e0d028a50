// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the real message boxes, offscreen: which button Enter presses.
#include "QtDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Presses Enter in the box as soon as it waits for an answer.
void PressEnterInNextBox() {
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    });
}

// A question about something new confirms on Enter; a warning before something is lost
// cancels on Enter.
TEST(QtDialogsTest, EnterConfirmsAQuestionAndCancelsAWarning) {
    QtDialogs dialogs;
    struct Case {
        Dialogs::Icon icon;
        Dialogs::Answer onEnter;
    };
    for (const Case& c : {Case{Dialogs::Icon::Question, Dialogs::Answer::Ok},
                          Case{Dialogs::Icon::Information, Dialogs::Answer::Ok},
                          Case{Dialogs::Icon::Warning, Dialogs::Answer::Cancel}}) {
        PressEnterInNextBox();
        EXPECT_EQ(
            dialogs.OkCancel(nullptr, QStringLiteral("text"), QStringLiteral("caption"), c.icon),
            c.onEnter)
            << int(c.icon);
    }
}

// A box belongs to the window that asked, stands centred on it and, closed with Enter, gives
// the keyboard back to the widget that had it.
TEST(QtDialogsTest, ABoxIsTheAskingWindowsCentredOnItAndGivesTheKeyboardBack) {
    QWidget bar;
    bar.setGeometry(0, 0, 300, 26);
    bar.show();
    QWidget tool(&bar, Qt::Tool);
    tool.setGeometry(200, 150, 600, 400);
    auto* typing = new QLineEdit(&tool);
    auto* asking = new QLineEdit(&tool);
    asking->move(0, 40);
    tool.show();
    tool.activateWindow();
    typing->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));

    QWidget* owner = nullptr;
    QRect box;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        owner = shown->parentWidget();
        // Centred once it is shown: after the events that follow its showing.
        QTimer::singleShot(50, shown, [&, shown] {
            box = shown->frameGeometry();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(shown, &press);
        });
    });
    QtDialogs().Message(asking, QStringLiteral("text"), QStringLiteral("caption"),
                        Dialogs::Icon::Information);
    EXPECT_EQ(owner, &tool);
    EXPECT_LE((box.center() - tool.frameGeometry().center()).manhattanLength(), 1)
        << box.x() << ',' << box.y();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == typing; }));
}

} // namespace
