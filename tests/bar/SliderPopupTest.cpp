// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the slider popup's wiring with a recording stand-in for the bar.
#include "SliderPopup.h"
#include "FindChild.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

class FakeBar : public SliderTarget {
public:
    int SliderValue(SliderMode mode) const override { return values.at(mode); }
    void ApplySliderValue(SliderMode mode, int value) override {
        applied.emplace_back(mode, value);
        values[mode] = value;
    }
    int SliderWordCount() const override { return wordCount; }
    void SliderClosed(SliderMode mode) override { closed.push_back(mode); }

    std::map<SliderMode, int> values{{SliderMode::Transparency, 153},
                                     {SliderMode::PlayInterval, 3500},
                                     {SliderMode::SpeakRate, -3},
                                     {SliderMode::VoiceVolume, 80},
                                     {SliderMode::PlayProgress, 50}};
    int wordCount = 120;
    std::vector<std::pair<SliderMode, int>> applied;
    std::vector<SliderMode> closed;
};

void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

class SliderPopupTest : public ::testing::Test {
protected:
    SliderPopupTest() : context(folder.Path()) {
        folder.Write(QStringLiteral("lang/English.lng"),
                     "[Options]\r\nTransparency=Transparency:\r\nPlayInterval=Interval:\r\n"
                     "SpeakRate=Rate:\r\nVoiceVolume=Volume:\r\nPlayProgress=Position:\r\n");
        context.OpenLanguageFile(QStringLiteral("en"));
        context.ScreenWidth = 1025;
        context.ScreenHeight = 769;
    }

    TestProgramFolder folder;
    ProgramContext context;
    FakeBar target;
};

TEST_F(SliderPopupTest, OpensInEachModeWithoutChangingTheBar) {
    const struct {
        SliderMode mode;
        const char* prompt;
        const char* value;
        int min;
        int max;
        int position;
    } cases[] = {
        {SliderMode::Transparency, "Transparency:", "34.19%", 100, 255, 153},
        {SliderMode::PlayInterval, "Interval:", "3sec", 1500, 10000, 3500},
        {SliderMode::SpeakRate, "Rate:", "-3", -10, 10, -3},
        {SliderMode::VoiceVolume, "Volume:", "80", 0, 100, 80},
        {SliderMode::PlayProgress, "Position:", "50/120", 1, 120, 50},
    };
    for (const auto& c : cases) {
        SliderPopup popup(target, context, nullptr);
        popup.OpenInMode(c.mode);
        EXPECT_TRUE(popup.isVisible());
        EXPECT_EQ(popup.size(), QSize(354, 58));
        EXPECT_EQ(Child<QLabel>(&popup, "PromptLabel")->text(), QLatin1String(c.prompt));
        EXPECT_EQ(Child<QLabel>(&popup, "ValueLabel")->text(), QLatin1String(c.value));
        EXPECT_EQ(Child<QSlider>(&popup, "TrackBar1")->minimum(), c.min);
        EXPECT_EQ(Child<QSlider>(&popup, "TrackBar1")->maximum(), c.max);
        EXPECT_EQ(Child<QSlider>(&popup, "TrackBar1")->value(), c.position);
        EXPECT_EQ(Child<QPushButton>(&popup, "ClostBtn")->text(), QStringLiteral("Close"));
        EXPECT_TRUE(target.applied.empty()) << c.prompt;
        popup.close();
    }
}

TEST_F(SliderPopupTest, ArrowAndPageKeysMoveByNoticeableSteps) {
    const struct {
        SliderMode mode;
        int arrow; // what Right adds
        int page;  // what Page Up adds after that
    } cases[] = {
        {SliderMode::PlayInterval, 100, 1000},
        {SliderMode::Transparency, 5, 25},
        {SliderMode::VoiceVolume, 5, 25},
    };
    target.values[SliderMode::VoiceVolume] = 40; // room above for both steps
    for (const auto& c : cases) {
        target.applied.clear();
        SliderPopup popup(target, context, nullptr);
        popup.OpenInMode(c.mode);
        const int start = Child<QSlider>(&popup, "TrackBar1")->value();
        PressKey(Child<QSlider>(&popup, "TrackBar1"), Qt::Key_Right);
        PressKey(Child<QSlider>(&popup, "TrackBar1"), Qt::Key_PageUp);
        ASSERT_EQ(target.applied.size(), 2u) << static_cast<int>(c.mode);
        EXPECT_EQ(target.applied[0].second, start + c.arrow) << static_cast<int>(c.mode);
        EXPECT_EQ(target.applied[1].second, start + c.arrow + c.page) << static_cast<int>(c.mode);
        popup.close();
    }
}

TEST_F(SliderPopupTest, MovingAppliesAtOnce) {
    SliderPopup popup(target, context, nullptr);
    popup.OpenInMode(SliderMode::PlayInterval);
    EXPECT_EQ(popup.focusWidget(), Child<QSlider>(&popup, "TrackBar1")); // the arrow keys move it
    Child<QSlider>(&popup, "TrackBar1")->setValue(3600);                 // a drag ends here too
    EXPECT_EQ(Child<QLabel>(&popup, "ValueLabel")->text(), QStringLiteral("3.6sec"));
    PressKey(Child<QSlider>(&popup, "TrackBar1"), Qt::Key_Right);
    EXPECT_EQ(Child<QLabel>(&popup, "ValueLabel")->text(), QStringLiteral("3.7sec"));
    const std::vector<std::pair<SliderMode, int>> expected{{SliderMode::PlayInterval, 3600},
                                                           {SliderMode::PlayInterval, 3700}};
    EXPECT_EQ(target.applied, expected);

    target.applied.clear();
    SliderPopup position(target, context, nullptr);
    position.OpenInMode(SliderMode::PlayProgress);
    Child<QSlider>(&position, "TrackBar1")->setValue(120);
    EXPECT_EQ(Child<QLabel>(&position, "ValueLabel")->text(), QStringLiteral("120/120"));
    EXPECT_EQ(target.applied,
              (std::vector<std::pair<SliderMode, int>>{{SliderMode::PlayProgress, 120}}));
}

// Without a language file every prompt is empty; the popup must still change the right setting.
TEST_F(SliderPopupTest, TheModeDoesNotDependOnThePromptText) {
    context.CloseLanguageFile();
    SliderPopup popup(target, context, nullptr);
    popup.OpenInMode(SliderMode::VoiceVolume);
    EXPECT_TRUE(Child<QLabel>(&popup, "PromptLabel")->text().isEmpty());
    Child<QSlider>(&popup, "TrackBar1")->setValue(30);
    EXPECT_EQ(target.applied,
              (std::vector<std::pair<SliderMode, int>>{{SliderMode::VoiceVolume, 30}}));
}

TEST_F(SliderPopupTest, EveryWayOfClosingTellsTheBarOnce) {
    const std::pair<const char*, void (*)(SliderPopup&)> ways[] = {
        {"button", [](SliderPopup& p) { Child<QPushButton>(&p, "ClostBtn")->click(); }},
        {"escape",
         [](SliderPopup& p) { PressKey(Child<QSlider>(&p, "TrackBar1"), Qt::Key_Escape); }},
        {"close", [](SliderPopup& p) { p.close(); }},
    };
    for (const auto& [name, closeIt] : ways) {
        target.closed.clear();
        QPointer<SliderPopup> popup = new SliderPopup(target, context, nullptr);
        int closedSignals = 0;
        QObject::connect(popup, &SliderPopup::Closed, popup, [&closedSignals, &popup] {
            ++closedSignals;
            popup->deleteLater(); // what the bar does
        });
        popup->OpenInMode(SliderMode::PlayProgress);
        closeIt(*popup);
        popup->close(); // a second close must not restart the play again
        EXPECT_EQ(target.closed, std::vector<SliderMode>{SliderMode::PlayProgress}) << name;
        EXPECT_EQ(closedSignals, 1) << name;
        EXPECT_FALSE(popup->isVisible()) << name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(popup.isNull()) << name;
    }
}

} // namespace
