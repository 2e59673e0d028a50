// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end test of the script conversion window: the real Lingtide in a temporary program
// folder on a private X display, driven from outside with xdotool.
#include "LingtideE2E.h"

#include <QFile>

namespace {

class ConversionE2ETest : public LingtideE2E {
protected:
    // Types a path into the file dialog that has just opened and accepts it.
    void ChooseFile(const QString& titlePattern, const QString& path) {
        ASSERT_NE(WaitForWindow(titlePattern), 0u) << titlePattern.toStdString();
        Type(path);
        Keys({QStringLiteral("Return")});
        ASSERT_TRUE(WaitFor([&] { return x.WaitForWindows(titlePattern, 100).isEmpty(); }, 5000));
    }
};

// Tools > Convert Chinese Script: a file opened, converted and saved, all from the keyboard.
TEST_F(ConversionE2ETest, ConversionTurnsSimplifiedIntoTraditional) {
    const QString in = Path("in.txt");
    const QString out = Path("out.txt");
    QFile source(in);
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    const QString text = QStringLiteral("汉语");
    source.write(QByteArray("\xFF\xFE") +
                 QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    source.close();

    QProcess* lingtide = Start();
    const QList<XServer::WindowId> bars = x.WaitForWindows(BarTitle(), 10000);
    ASSERT_EQ(bars.size(), 1);
    ChooseItem(lingtide, bars[0], "Menu704"); // Convert Chinese Script
    const QList<XServer::WindowId> windows =
        x.WaitForWindows(QStringLiteral("^Convert Chinese Script$"), 8000);
    ASSERT_EQ(windows.size(), 1);
    x.Activate(windows[0]);

    // The source box has the focus: Tab five times reaches Open.
    Keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
          QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
    ChooseFile(QStringLiteral("^Open"), in);
    x.Activate(windows[0]);
    // From Open back to Convert, then on to Save.
    Keys({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"),
          QStringLiteral("shift+Tab"), QStringLiteral("space"), QStringLiteral("Tab"),
          QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
    ChooseFile(QStringLiteral("^Save"), out);

    QByteArray saved;
    ASSERT_TRUE(WaitFor(
        [&] {
            QFile file(out);
            saved = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return !saved.isEmpty();
        },
        5000));
    const QString expected = QStringLiteral("漢語\r\n");
    EXPECT_EQ(saved,
              QByteArray("\xFF\xFE") +
                  QByteArray(reinterpret_cast<const char*>(expected.utf16()), expected.size() * 2));
    EXPECT_TRUE(Terminate(lingtide));
}

} // namespace
