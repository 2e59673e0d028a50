// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end tests of the vocabulary chooser and the Bookmark menu: the real Lingtide in a
// temporary program folder on a private X display, driven through its menu with xdotool.
#include "LingtideE2E.h"

#include <QFile>
#include <QRegularExpression>

namespace {

class BookmarksChooserE2ETest : public LingtideE2E {
protected:
    void SetUp() override {
        LingtideE2E::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CopyStaged("data/LingtideLevel1.qvl");
        // Short words, and a vocabulary whose long explanations make the bar much wider.
        std::vector<Word> narrow, wide;
        for (const char* word : {"你好", "谢谢", "银行"}) {
            narrow.push_back({word, "pin", "short"});
            wide.push_back({word, "pin", kLong});
        }
        SaveVocabulary(QStringLiteral("E2E"), narrow);
        SaveVocabulary(QStringLiteral("Wide"), wide);
    }

    static constexpr const char* kLong =
        "a very long explanation a very long explanation a very long explanation a very long "
        "explanation a very long explanation ";
};

TEST_F(BookmarksChooserE2ETest, ChoosingAnotherVocabularyPlaysItAndIsStoredAtExit) {
    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    ASSERT_TRUE(WaitFor([&] { return WidthOf(bar) > 0; }, 5000));
    const int narrowWidth = WidthOf(bar);

    ChooseItem(lingtide, bar, "Menu401"); // Vocabulary > Select
    const QList<XServer::WindowId> choosers =
        x.WaitForWindows(QStringLiteral("^Choose Vocabulary$"), 8000);
    ASSERT_EQ(choosers.size(), 1) << "the chooser opens";
    x.Activate(choosers[0]);
    // The list holds E2E, LingtideLevel1 and Wide; typing picks the entry, Enter is OK.
    Keys({QStringLiteral("W"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitFor([&] { return WidthOf(bar) > narrowWidth + 300; }, 8000))
        << "the bar shows the long explanations of the chosen vocabulary; width " << narrowWidth
        << " -> " << WidthOf(bar);

    ExitFromMenu(lingtide, bar);
    EXPECT_EQ(Config().ReadString(QStringLiteral("Init"), QStringLiteral("DbName")),
              QStringLiteral("Wide"));
}

TEST_F(BookmarksChooserE2ETest, AddWritesTheBookmarkFileAndItsItemPlaysTheStretch) {
    WriteConfig({{"Init", "DbName", QStringLiteral("LingtideLevel1")},
                 {"Vocab", "CipherKey", ShippedKey()}});
    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);

    ChooseItem(lingtide, bar, "Menu502"); // Add
    QByteArray bytes;
    ASSERT_TRUE(WaitFor(
        [&] {
            QFile file(Path("data/lingtide.bm"));
            bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return !bytes.isEmpty();
        },
        5000))
        << "Add writes data/lingtide.bm";
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("^(LingtideLevel1/(\\d+)-150)\r\n$"))
            .match(QString::fromUtf8(bytes.mid(3)));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 with a byte-order mark";
    ASSERT_TRUE(line.hasMatch()) << bytes.toStdString();
    const int start = line.captured(2).toInt();
    EXPECT_GE(start, 1);
    EXPECT_LE(start, 150);

    // The new item follows Recent, Add and Edit; clicking it plays the stretch and remembers it.
    ChooseBookmark(lingtide, bar, 0); // the first line of the bookmark file
    ASSERT_TRUE(WaitFor(
        [&] {
            return Config().ReadString(QStringLiteral("Init"), QStringLiteral("BookMark")) ==
                   line.captured(1);
        },
        5000))
        << "the clicked item is remembered for Recent";
    // The stretch plays from its first word: the bar keeps stepping.
    ASSERT_TRUE(WaitForSteps(bar, 2));
    ExitFromMenu(lingtide, bar);
    // The stretch holds 150 - start + 1 words; the position stored lies inside it.
    EXPECT_LE(Config().ReadInt(QStringLiteral("Init"), QStringLiteral("DBIndex")), 150 - start + 1);
}

} // namespace
