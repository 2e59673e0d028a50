// End-to-end test of the dictionary lookup window: the real Lingtide in a temporary program
// folder with a small CC-CEDICT and no web source set up, driven from outside with xdotool.
#include "LingtideE2E.h"

#include <QDir>
#include <QFile>

namespace {

class LookupE2ETest : public LingtideE2E {
protected:
    QStringList ExtraTools() const override { return {QStringLiteral("xclip")}; }

    QString Clipboard() const {
        return x.Tool(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                QStringLiteral("clipboard")});
    }
};

// Tools > Lookup Dictionary answers from the offline dictionary with no network: the word
// pasted, Enter, and the definition box copied out through the clipboard.
TEST_F(LookupE2ETest, OfflineLookupFromTheMenu) {
    ASSERT_TRUE(QDir().mkpath(Path("dict")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LINGTIDE_FIXTURE_DIR "/cedict_small.u8"),
                            Path("dict/cedict_ts.u8")));
    QProcess* lingtide = Start();
    const QList<XServer::WindowId> bars = x.WaitForWindows(BarTitle(), 10000);
    ASSERT_EQ(bars.size(), 1);
    ChooseItem(lingtide, bars[0], Menu::Tools, 1); // Lookup Dictionary
    const XServer::WindowId window = WaitForWindow(QStringLiteral("^Dictionary Lookup$"));
    ASSERT_NE(window, 0u);

    // The word box has the focus: the word is pasted (typing Chinese through xdotool loses
    // characters here).
    QFile wordFile(Path("word.txt"));
    ASSERT_TRUE(wordFile.open(QIODevice::WriteOnly));
    wordFile.write(QStringLiteral("银行").toUtf8());
    wordFile.close();
    x.Tool(QStringLiteral("xclip"),
           {QStringLiteral("-selection"), QStringLiteral("clipboard"), wordFile.fileName()});
    Keys({QStringLiteral("ctrl+v"), QStringLiteral("Return")});
    // Word box, Look Up, source list, definition box: select all and copy.
    const auto copyDefinition = [&] {
        x.Activate(window);
        Keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
              QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c"), QStringLiteral("shift+Tab"),
              QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab")});
        return Clipboard();
    };
    QString definition;
    ASSERT_TRUE(WaitFor(
        [&] {
            definition = copyDefinition();
            return definition.contains(QStringLiteral("yín háng"));
        },
        15000))
        << definition.toStdString();
    EXPECT_TRUE(definition.contains(QStringLiteral("bank")));
    EXPECT_TRUE(Terminate(lingtide));
}

} // namespace
