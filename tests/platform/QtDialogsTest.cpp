// Tests of the real message boxes, offscreen: which button Enter presses.
#include "QtDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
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

} // namespace
