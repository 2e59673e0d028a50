// SPDX-License-Identifier: GPL-3.0-or-later
// BarMenuTable: every item of the bar's menu with its command, check mark and offer rule.
#include "BarMenuTable.h"

#include "BarWindow.h"

namespace {
using Bar = BarWindow;
using Core = const BarCore&;
// Shortens the Checked lambdas of the table. They capture nothing, which lets them convert to the
// plain function pointers a row holds, so the core has to come in as an argument. Nothing is
// remembered between calls: BarMenu::Mirror asks again each time, and a tick such as that of
// Menu202 follows Random as it stands then.
const BarOptions& Options(Core core) {
    return core.Play().Options();
}
// Serves Menu301 and Menu302, which exclude each other without an action group: both compare the
// one Display value with their own mode, so at most one can be ticked after a Mirror. A further
// hidden mode needs only a row of the same form. The bar is reached through Core() because a free
// function does not share the friendship that lets the table's lambdas use core_ directly.
void ShowIn(Bar& bar, DisplayMode mode, bool on) {
    // Unticking leads back to the bar, not to the mode before. From Desktop, ticking Menu302
    // passes on = true and sets Secret; choosing it again passes false and sets Bar, even though
    // Desktop came first.
    bar.Core().Play().SetDisplayMode(on ? mode : DisplayMode::Bar);
}
// The learning's items need the progress database.
bool Learns(Core core) {
    // Used as the Offered rule of Menu205 to Menu207 and Menu209 to Menu212, so without a store
    // these are hidden, and a hidden action does not answer to its shortcut either: the keys 1 to
    // 4 then do nothing here. Menu208 asks for LearnMode instead, so Space stays free while learn
    // mode is off, even with a store.
    return core.Learning().HasStore();
}
} // namespace

// clang-format off
const BarMenuRow BarMenuTable::Rows[] = {
    {nullptr, "Menu1"},
    {"Menu1", "Menu101", Qt::Key_F1, [](Bar& bar, bool) { bar.OpenManual(); }},
    {"Menu1", "Menu102", {}, [](Bar& bar, bool) { bar.OpenLanguageLink("FaqLink"); }},
    {"Menu1", nullptr},
    {"Menu1", "Menu105", {}, [](Bar& bar, bool) { bar.CheckForUpdate(); }},
    {"Menu1", "Menu106", {}, [](Bar& bar, bool) { bar.OpenLanguageLink("HomeLink"); }},
    {"Menu1", "Menu107", {}, [](Bar& bar, bool) { bar.Open(bar.openers_.About); }},
    {nullptr, nullptr},
    {nullptr, "Menu2"},
    {"Menu2", "Menu201", Qt::CTRL | Qt::Key_S, [](Bar& bar, bool) { bar.play().TogglePause(); },
     [](Core core) { return Options(core).Paused; }},
    {"Menu2", "Menu202", Qt::CTRL | Qt::Key_R, [](Bar& bar, bool on) { bar.core_.SetRandom(on); },
     [](Core core) { return Options(core).Random; }},
    {"Menu2", "Menu205", {}, [](Bar& bar, bool on) { bar.core_.Learning().SetLearnMode(on); },
     [](Core core) { return core.Learning().LearnMode(); }, Learns},
    {"Menu2", "Menu203", Qt::CTRL | Qt::Key_M, [](Bar& bar, bool on) { bar.Mute(on); },
     [](Core core) { return Options(core).Mute; }},
    {"Menu2", "Menu204", Qt::CTRL | Qt::Key_L, [](Bar& bar, bool) { bar.OpenWordList(); }},
    {"Menu2", nullptr},
    {"Menu2", "Menu206", Qt::CTRL | Qt::Key_K, [](Bar& bar, bool) { bar.Answer(ReviewRating::Good); },
     nullptr, Learns},
    {"Menu2", "Menu207", Qt::CTRL | Qt::Key_A, [](Bar& bar, bool) { bar.Answer(ReviewRating::Again); },
     nullptr, Learns},
    // Recall first: the meaning on demand, then the four ratings as flashcard programs key them.
    {"Menu2", "Menu208", Qt::Key_Space, [](Bar& bar, bool) { bar.Reveal(); }, nullptr,
     [](Core core) { return core.Learning().LearnMode(); }},
    {"Menu2", "Menu209", Qt::Key_1, [](Bar& bar, bool) { bar.Answer(ReviewRating::Again); },
     nullptr, Learns},
    {"Menu2", "Menu210", Qt::Key_2, [](Bar& bar, bool) { bar.Answer(ReviewRating::Hard); },
     nullptr, Learns},
    {"Menu2", "Menu211", Qt::Key_3, [](Bar& bar, bool) { bar.Answer(ReviewRating::Good); },
     nullptr, Learns},
    {"Menu2", "Menu212", Qt::Key_4, [](Bar& bar, bool) { bar.Answer(ReviewRating::Easy); },
     nullptr, Learns},
    {nullptr, "Menu3"},
    {"Menu3", "Menu301", {}, [](Bar& bar, bool on) { ShowIn(bar, DisplayMode::Desktop, on); },
     [](Core core) { return Options(core).Display == DisplayMode::Desktop; }},
    {"Menu3", "Menu302", {}, [](Bar& bar, bool on) { ShowIn(bar, DisplayMode::Secret, on); },
     [](Core core) { return Options(core).Display == DisplayMode::Secret; }},
    {"Menu3", "Menu303", {}, [](Bar& bar, bool on) { bar.play().SetDelay(on); },
     [](Core core) { return Options(core).Delay; }},
    {"Menu3", "Menu304", {}, [](Bar& bar, bool on) { bar.play().SetExchange(on); },
     [](Core core) { return Options(core).Exchange; }},
    {"Menu3", "Menu305", {}, [](Bar& bar, bool on) { bar.play().SetTraditional(on); },
     [](Core core) { return Options(core).Traditional; }},
    {nullptr, "Menu4"},
    {"Menu4", "Menu401", {}, [](Bar& bar, bool) { bar.OpenChooser(); }},
    {"Menu4", "Menu402", {}, [](Bar& bar, bool) { bar.Open(bar.openers_.Search); }},
    {"Menu4", "Menu403", {}, [](Bar& bar, bool) { bar.Open(bar.openers_.Editor); }},
    {nullptr, BookmarkSubmenuKey},
    {"Menu5", "Menu501", {}, [](Bar& bar, bool) { bar.core_.Bookmarks().ToggleRecent(); },
     [](Core core) { return core.Bookmarks().Recent(); }},
    {"Menu5", "Menu502", {}, [](Bar& bar, bool) { bar.core_.Bookmarks().AddBookmark(); },
     nullptr, [](Core core) { return !core.Bookmarks().RangePlay(); }},
    {"Menu5", "Menu503", {}, [](Bar& bar, bool) { bar.OpenBookmarkEditor(); }},
    {"Menu5", nullptr},
    {nullptr, "Menu6"},
    {"Menu6", "Menu601", {},
     [](Bar& bar, bool) { bar.OpenVoiceSlider(SliderMode::SpeakRate, "Msg04"); }},
    {"Menu6", "Menu602", {},
     [](Bar& bar, bool) { bar.OpenVoiceSlider(SliderMode::VoiceVolume, "Msg07"); }},
    {"Menu6", nullptr},
    {"Menu6", "Menu603", {}, [](Bar& bar, bool) { bar.OpenSlider(SliderMode::PlayInterval); }},
    // Play Progress holds the play until the popup closes.
    {"Menu6", "Menu604", {},
     [](Bar& bar, bool) { bar.play().PausePlay(); bar.OpenSlider(SliderMode::PlayProgress); }},
    {"Menu6", nullptr},
    {"Menu6", "Menu605", {}, [](Bar& bar, bool) { bar.OpenSlider(SliderMode::Transparency); }},
    {"Menu6", "Menu606", {}, [](Bar& bar, bool) { bar.OpenDesktopSettings(); }},
    {"Menu6", nullptr},
    {"Menu6", "Menu607", {}, [](Bar& bar, bool on) { bar.SetTopmost(on); },
     [](Core core) { return Options(core).Topmost; }},
    {"Menu6", nullptr},
    {"Menu6", "Menu608", {}, [](Bar& bar, bool) { bar.Open(bar.openers_.Preferences); }},
    {nullptr, "Menu7"},
    {"Menu7", "Menu701", {}, [](Bar& bar, bool) { bar.Open(bar.openers_.Lookup); }},
    {"Menu7", "Menu702", {}, [](Bar& bar, bool) { bar.Open(bar.openers_.Challenge); }},
    {"Menu7", "Menu703", {}, [](Bar& bar, bool) { bar.Open(bar.openers_.Translation); }},
    {"Menu7", "Menu704", {}, [](Bar& bar, bool) { bar.Open(bar.openers_.Conversion); }},
    {"Menu7", "Menu706", {}, [](Bar& bar, bool) { bar.Open(bar.openers_.Progress); }},
    {"Menu7", nullptr},
    {"Menu7", "Menu705", {}, [](Bar& bar, bool) { bar.Open(bar.openers_.Skin); }},
    {nullptr, "Menu8", {}, [](Bar& bar, bool) { bar.ExitCommand(); }},
};
// clang-format on

std::span<const BarMenuRow> BarMenuRows() {
    // The span takes its length from the array, which only works below the definition: the header
    // declares Rows without a bound. The array has static storage, so the row pointers BarMenu
    // keeps stay valid as long as the program runs. Order matters to the caller: rows appear from
    // top to bottom, and a submenu's row comes before its items. A top-level row with a command,
    // such as Menu8, becomes an ordinary item; without one, such as Menu7, it opens a submenu.
    return BarMenuTable::Rows;
}
