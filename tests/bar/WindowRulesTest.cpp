// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of what the bookmark editor and the desktop display settings decide, without windows.
#include "BookmarkEditing.h"
#include "DesktopSettings.h"
#include "FileSizeLimit.h"
#include "IniFile.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

class RecordingBookmarks : public BookmarkHost {
public:
    explicit RecordingBookmarks(QString path) : path_(std::move(path)) {}
    QString BookmarkPath() const override { return path_; }
    void BookmarksEdited() override { ++edits; }
    int edits = 0;

private:
    QString path_;
};

class BookmarkRules : public ::testing::Test {
protected:
    BookmarkRules() : host(folder.File(QStringLiteral("data/lingtide.bm"))), editing(host) {
        folder.Write(QStringLiteral("data/lingtide.bm"), "HSK-1/3-20\r\nSmall/x-2\r\n");
    }
    QByteArray File() const { return folder.Read(QStringLiteral("data/lingtide.bm")); }

    TestProgramFolder folder;
    RecordingBookmarks host;
    BookmarkEditing editing;
};

// Nothing selected and unreadable lines are told, not edited; nothing is written then.
TEST_F(BookmarkRules, EditNeedsASelectedReadableLine) {
    EXPECT_EQ(editing.Begin(-1, QString()), EditOutcome::Inform("Msg02"));
    EXPECT_EQ(editing.CanDelete(-1), EditOutcome::Inform("Msg02"));
    const EditOutcome unreadable = editing.Begin(1, QStringLiteral("Small/x-2"));
    EXPECT_EQ(unreadable.What, EditOutcome::Kind::Warn);
    EXPECT_FALSE(unreadable.Warning.isEmpty());
    EXPECT_EQ(host.edits, 0);

    ASSERT_EQ(editing.Begin(0, QStringLiteral("HSK-1/3-20")), EditOutcome());
    EXPECT_EQ(editing.Edited(), (BookmarkLine{QStringLiteral("HSK-1"), 3, 20}));
}

// A stretch must end after its start; a usable one replaces only the edited line, and the bar
// builds its items again after every change.
TEST_F(BookmarkRules, CommitChecksTheStretchAndChangesOnlyItsLine) {
    ASSERT_EQ(editing.Begin(0, QStringLiteral("HSK-1/3-20")), EditOutcome());
    const QByteArray before = File();
    for (const auto& [start, end] : {std::pair{20, 20}, std::pair{21, 20}}) {
        EXPECT_EQ(editing.Commit(QStringLiteral("HSK-1"), start, end), EditOutcome::Inform("Msg01"))
            << start << "-" << end;
    }
    EXPECT_EQ(File(), before);
    EXPECT_EQ(host.edits, 0);

    EXPECT_EQ(editing.Commit(QStringLiteral("HSK-1"), 5, 30), EditOutcome());
    EXPECT_EQ(File(), QByteArray("\xEF\xBB\xBFHSK-1/5-30\r\nSmall/x-2\r\n"));
    EXPECT_EQ(host.edits, 1);

    EXPECT_EQ(editing.Delete(1, QStringLiteral("Small/x-2")), EditOutcome());
    EXPECT_EQ(File(), QByteArray("\xEF\xBB\xBFHSK-1/5-30\r\n"));
    EXPECT_EQ(host.edits, 2);
    // The line went meanwhile: nothing to write, and the editor shows the file as it is.
    EXPECT_EQ(editing.Delete(1, QStringLiteral("Small/x-2")), EditOutcome());
    EXPECT_EQ(host.edits, 3);
}

class RecordingDesktop : public DesktopHost {
public:
    DesktopPlacement CurrentPlacement() const override { return placement; }
    void UsePlacement(const DesktopPlacement& used) override {
        placement = used;
        ++uses;
    }
    DesktopPlacement placement{100, 120, 0x00FFFF};
    int uses = 0;
};

class DesktopRules : public ::testing::Test {
protected:
    DesktopRules() : context(folder.Path()), settings(host, context) {
        context.OpenConfigFile();
        context.ScreenWidth = 1280;
        context.ScreenHeight = 1024;
    }

    TestProgramFolder folder;
    ProgramContext context;
    RecordingDesktop host;
    DesktopSettings settings;
};

TEST_F(DesktopRules, RangesResetAndApplyStoreAndUseThePlacement) {
    EXPECT_EQ(settings.MaxX(), 1280);
    EXPECT_EQ(settings.MaxY(), 1024);
    EXPECT_EQ(settings.Current(), (DesktopPlacement{100, 120, 0x00FFFF}));
    EXPECT_EQ(settings.Reset(), (DesktopPlacement{256, 312, 255}));
    EXPECT_EQ(host.uses, 0) << "Reset only proposes";

    EXPECT_EQ(settings.Apply({300, 200, 0x332211}), std::nullopt);
    const IniFile config(context.ConfigPath());
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("XPos")), 300);
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("YPos")), 200);
    EXPECT_EQ(config.ReadInt(QStringLiteral("Opt"), QStringLiteral("FontColor")), 0x332211);
    EXPECT_EQ(host.placement, (DesktopPlacement{300, 200, 0x332211}));
    EXPECT_EQ(host.uses, 1);
}

// On a full disk nothing changes: the file keeps its keys and the bar keeps drawing where it
// did, so what is drawn and what the next start reads stay the same.
TEST_F(DesktopRules, AFailedApplyChangesNothingAndSaysWhy) {
    const QByteArray before = folder.Read(QStringLiteral("data/config.ini"));
    const ChildOutcome outcome =
        RunWithFileSizeLimit(static_cast<rlim_t>(before.size() + 10), [&](QString* text) {
            const std::optional<QString> error = settings.Apply({300, 200, 0x332211});
            *text = error.value_or(QString());
            return !error ? 0 : host.uses == 0 ? 1 : 2;
        });
    EXPECT_EQ(outcome.Code, 1);
    EXPECT_TRUE(outcome.Text.contains(QStringLiteral("File too large")))
        << outcome.Text.toStdString();
    EXPECT_EQ(folder.Read(QStringLiteral("data/config.ini")), before);
}

} // namespace
