// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the editor's decisions.
#include "EditorLogic.h"
#include "SpeechText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Only the second field varies. The first is null and the rest are the fillers "p" and "e", so a
// search for a Chinese character can match a row only through its word.
EntryRow Row(const char* word) {
    return {QString(), QString::fromUtf8(word), QStringLiteral("p"), QStringLiteral("e"), {}};
}

// ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper: the
// calling test goes on without the file. The QFile closes as it goes out of scope, so the bytes
// are on disk before the caller looks at them.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

// Export asks before it overwrites anything, and keeps the file it replaces as .bak first:
// the imported one, or another vocabulary that has the chosen name.
TEST(EditorLogic, ExportPlanNamesTheFileAndWhatItOverwrites) {
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(QLatin1String(name)); };
    // Only old.qvl and other.qvl exist on disk. The plan depends on that: new.qvl and gone.qvl in
    // the table below are names without a file.
    WriteBytes(path("old.qvl"), "old");
    WriteBytes(path("other.qvl"), "other");
    const struct {
        const char* chosen;
        const char* imported;
        const char* path;
        const char* name;
        bool overwrites;
        // Empty means that no backup is expected.
        const char* backup;
    } cases[] = {
        {"new", "", "new.qvl", "new", false, ""},                  // suffix added, nothing asked
        {"new.qvl", "old.qvl", "new.qvl", "new", false, ""},       // a new file keeps the import
        {"OLD.QVL", "old.qvl", "OLD.QVL", "OLD", true, "old.bak"}, // the import, in any case
        {"other.qvl", "old.qvl", "other.qvl", "other", true, "other.bak"}, // not the import
        {"other.qvl", "", "other.qvl", "other", true, "other.bak"},
        {"gone.qvl", "gone.qvl", "gone.qvl", "gone", true, ""}, // the import has gone meanwhile
    };
    for (const auto& c : cases) {
        // An empty column has to become a null string here, because path("") would give the folder
        // itself as the imported file.
        const QString imported = *c.imported ? path(c.imported) : QString();
        const ExportPlan plan = PlanExport(path(c.chosen), imported);
        EXPECT_EQ(plan.Path, path(c.path)) << c.chosen;
        EXPECT_EQ(plan.Name, QLatin1String(c.name)) << c.chosen;
        // Overwrites and the backup can differ: for gone.qvl the chosen path is the imported one,
        // so Export asks, but no file is there to copy and both backup fields stay empty.
        EXPECT_EQ(plan.Overwrites, c.overwrites) << c.chosen;
        EXPECT_EQ(plan.BackupPath, *c.backup ? path(c.backup) : QString()) << c.chosen;
        EXPECT_EQ(plan.BackupFrom.isEmpty(), !*c.backup) << c.chosen;
    }
    EXPECT_EQ(PlanExport(path("a"), {}).Name, QStringLiteral("a"));
    // Nothing stands before the suffix, so the name comes out empty instead of as ".qvl".
    EXPECT_EQ(PlanExport(path(".qvl"), {}).Name, QString());
}

TEST(EditorLogic, BackupCopiesTheImportOrNamesTheBackupItCouldNotWrite) {
    QTemporaryDir dir;
    WriteBytes(dir.filePath(QStringLiteral("old.qvl")), "old bytes");
    // The chosen path is the import itself and the file exists, so the plan asks for a copy to
    // old.bak.
    ExportPlan plan = PlanExport(dir.filePath(QStringLiteral("old.qvl")),
                                 dir.filePath(QStringLiteral("old.qvl")));
    QString error;
    ASSERT_TRUE(WriteBackup(plan, error)) << error.toStdString();
    QFile backup(plan.BackupPath);
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), "old bytes");
    backup.close();

    // The backup file has to go first, since mkpath cannot make a folder where a file stands. The
    // subfolder keeps old.bak from being an empty folder, which could simply be removed to make
    // room for the copy.
    QFile::remove(plan.BackupPath);
    QDir().mkpath(plan.BackupPath + QStringLiteral("/blocker"));
    EXPECT_FALSE(WriteBackup(plan, error));
    EXPECT_TRUE(error.startsWith(plan.BackupPath + QStringLiteral(": "))) << error.toStdString();
    // x.qvl does not exist, so the plan holds no backup, and having nothing to copy counts as
    // success.
    EXPECT_TRUE(WriteBackup(PlanExport(dir.filePath(QStringLiteral("x.qvl")), {}), error));
}

TEST(EditorLogic, InputChecksRunInOrderAndCleanTheBoxes) {
    const struct {
        const char* word;
        const char* pinyin;
        const char* explanation;
        // With true the blank inside " 你 好 " goes too and gives "你好". With false only the ends are
        // trimmed and "你 好" remains.
        bool removeBlanks;
        // The first failing box in the order word, pinyin, explanation. The third case leaves all
        // three blank and still reports only Word.
        InputField failed;
        const char* key;
        // The cleaned word is filled in even when a later box fails, as in the last two cases.
        const char* cleanWord;
    } cases[] = {
        {" 你 好\u3000", " nǐ hǎo ", "hello", true, InputField::None, "", "你好"},
        {" 你 好 ", "nǐ hǎo", "hello", false, InputField::None, "", "你 好"},
        {" \u3000 ", "", "", true, InputField::Word, "Msg12", ""},
        {"你", "  ", "", true, InputField::Pinyin, "Msg13", "你"},
        {"你", "nǐ", "\n\r\n", true, InputField::Explanation, "Msg14", "你"},
    };
    for (const auto& c : cases) {
        const InputCheck check = CheckInputs(QString::fromUtf8(c.word), QString::fromUtf8(c.pinyin),
                                             QString::fromUtf8(c.explanation), c.removeBlanks);
        EXPECT_EQ(check.Failed, c.failed) << c.word;
        EXPECT_EQ(check.MessageKey, QLatin1String(c.key)) << c.word;
        EXPECT_EQ(check.Word, QString::fromUtf8(c.cleanWord)) << c.word;
    }
    EXPECT_EQ(CheckInputs(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(" x\ny "), true)
                  .Explanation,
              QStringLiteral("x\ny"));
}

TEST(EditorLogic, LocateFindsEachMatchInTurnThenStartsOver) {
    const EntryTable table = {Row("一"), Row("二"), Row("三个"), Row("四"), Row("五"), Row("个人")};
    const QString text = QStringLiteral("个");
    // -1 means "before the first row" going in and "no further match" coming out. Feeding each
    // result back therefore wraps by itself: 2, 5, -1, then 2 again.
    int last = -1;
    std::vector<int> found;
    for (int i = 0; i < 4; ++i) {
        last = LocateNext(table, text, last);
        found.push_back(last);
    }
    EXPECT_EQ(found, (std::vector<int>{2, 5, -1, 2}));
    // Every string contains the empty one, so without a rule of its own an empty search would stop
    // at row 0.
    EXPECT_EQ(LocateNext(table, QString(), -1), -1);
    EXPECT_EQ(LocateNext(table, QStringLiteral("個"), -1), -1);
}

TEST(EditorLogic, SpokenTextAndBracketsAndHtml) {
    EXPECT_EQ(WordToSpeak(QStringLiteral("(一)/二")), QStringLiteral("一二"));
    EXPECT_EQ(WithoutBrackets(QStringLiteral("a[b]c")), QStringLiteral("abc"));
    // Tags vanish except the line break, which becomes a newline. Entities are decoded by name, in
    // decimal (20320 is 你) and in hex (597D is 好); an unknown one stays as typed.
    EXPECT_EQ(PlainTextOfHtml(QStringLiteral(
                  "<b>to&nbsp;love</b><br/>&lt;v.&gt; &amp; &#20320;&#x597D; &bogus;")),
              QStringLiteral("to love\n<v.> & 你好 &bogus;"));
    // A "<" that opens no tag is text and must not swallow what follows it.
    EXPECT_EQ(PlainTextOfHtml(QStringLiteral("a < b")), QStringLiteral("a < b"));
}
