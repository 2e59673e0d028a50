// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end test of the dictionary lookup window: the real Lingtide in a temporary program
// folder with a small CC-CEDICT and no web source set up, driven from outside with xdotool.
#include "LingtideE2E.h"
#include "XwdImage.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

class LookupE2ETest : public LingtideE2E {
protected:
    QStringList ExtraTools() const override { return {QStringLiteral("xclip")}; }

    void SetUp() override {
        LingtideE2E::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QDir().mkpath(Path("dict")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LINGTIDE_FIXTURE_DIR "/cedict_small.u8"),
                                Path("dict/cedict_ts.u8")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LINGTIDE_FIXTURE_DIR "/hsk-levels.tsv"),
                                Path("dict/hsk-levels.tsv")));
    }

    QString Clipboard() const {
        return x.Tool(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                QStringLiteral("clipboard")});
    }

    // Puts text on the clipboard (typing Chinese through xdotool loses characters here).
    void SetClipboard(const QString& text) {
        QFile file(Path("clipboard.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        x.Tool(QStringLiteral("xclip"),
               {QStringLiteral("-selection"), QStringLiteral("clipboard"), file.fileName()});
    }
};

// Tools > Lookup Dictionary answers from the offline dictionary with no network: the word
// pasted, Enter, and the definition box copied out through the clipboard.
TEST_F(LookupE2ETest, OfflineLookupFromTheMenu) {
    QProcess* lingtide = Start();
    const QList<XServer::WindowId> bars = x.WaitForWindows(BarTitle(), 10000);
    ASSERT_EQ(bars.size(), 1);
    ChooseItem(lingtide, bars[0], "Menu701"); // Lookup Dictionary
    const XServer::WindowId window = WaitForWindow(QStringLiteral("^Dictionary Lookup$"));
    ASSERT_NE(window, 0u);

    // The word box has the focus: the word is pasted.
    SetClipboard(QStringLiteral("银行"));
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
            return definition.contains(QStringLiteral("yínháng"));
        },
        15000))
        << definition.toStdString();
    EXPECT_EQ(definition, QStringLiteral("yínháng: bank; measure word: 家, 个"));

    // Pinyin typed into the word box stands for the word it reads as.
    x.Activate(window);
    Keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
    Type(QStringLiteral("xuexi"));
    Keys({QStringLiteral("Escape")}); // closes the list of words it offers, not the window
    Keys({QStringLiteral("Return")});
    ASSERT_TRUE(WaitFor(
        [&] {
            definition = copyDefinition();
            return definition.startsWith(QStringLiteral("xuéxí"));
        },
        15000))
        << definition.toStdString();
    EXPECT_EQ(definition, QStringLiteral("xuéxí: to learn; to study"));
    EXPECT_TRUE(Terminate(lingtide));
}

// The editor's More... opens the lookup on the word typed in the editor; it answers from the
// offline dictionary, and Add puts the word with its pinyin and definition into the editor.
TEST_F(LookupE2ETest, MoreInTheEditorLooksTheWordUpAndAddFillsTheEditor) {
    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    ChooseItem(lingtide, bar, "Menu403"); // Vocabulary > Make
    const XServer::WindowId editor = WaitForWindow(QStringLiteral("^Make Your Own Vocabulary$"));
    ASSERT_NE(editor, 0u);
    // The word box has the focus; backwards past the table, Close, Export, Import and the path
    // box lies More..., the last control.
    SetClipboard(QStringLiteral("银行"));
    Keys({QStringLiteral("ctrl+v")});
    Keys({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"),
          QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"),
          QStringLiteral("space")});
    const XServer::WindowId lookup = WaitForWindow(QStringLiteral("^Dictionary Lookup$"));
    ASSERT_NE(lookup, 0u) << "More... opens the lookup";

    // The definition box, reached from the word box, shows the offline answer.
    QString definition;
    ASSERT_TRUE(WaitFor(
        [&] {
            x.Activate(lookup);
            Keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                  QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
            definition = Clipboard();
            Keys({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"),
                  QStringLiteral("shift+Tab")});
            return definition.contains(QStringLiteral("yínháng"));
        },
        15000))
        << definition.toStdString();
    EXPECT_TRUE(definition.contains(QStringLiteral("bank")));

    // On from the definition box past the examples to Add; its message is confirmed.
    Keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
          QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
    ASSERT_NE(WaitForWindow(QStringLiteral("^Information$")), 0u) << "Add reports the new row";
    Keys({QStringLiteral("Return")});
    x.Activate(lookup);
    Keys({QStringLiteral("Escape")});
    ASSERT_TRUE(WaitFor(
        [&] { return x.WaitForWindows(QStringLiteral("^Dictionary Lookup$"), 100).isEmpty(); },
        5000));

    // The editor's table holds the row: its word cell, clicked and copied.
    x.Tool(QStringLiteral("xdotool"),
           {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(editor),
            QStringLiteral("80"), QStringLiteral("63"), QStringLiteral("click"),
            QStringLiteral("1")});
    Keys({QStringLiteral("ctrl+c")});
    QString word;
    EXPECT_TRUE(WaitFor(
        [&] {
            word = Clipboard();
            return word == QStringLiteral("银行");
        },
        3000))
        << word.toStdString();
    lingtide->terminate();
    EXPECT_TRUE(lingtide->waitForFinished(8000)) << "a termination request ends the program";
    EXPECT_EQ(lingtide->exitCode(), 0);
}

// The learner's side of the lookup, with the shipped stroke, parts, frequency and sentence
// data: 学习 shows its characters written and the parts of 学 as links. (The window test reads
// the pane's texts; from outside only the links can be copied.)
// With LINGTIDE_SCREENSHOTS set, the window is saved there as lookup-学习.png.
TEST_F(LookupE2ETest, LearnerPaneShowsStrokesPartsRankAndSentences) {
    for (const char* folder : {"dict/strokes", "dict/frequency", "dict/sentences"}) {
        ASSERT_TRUE(QDir().mkpath(Path(folder)));
        const QString staged = QStringLiteral(LINGTIDE_STAGE_DIR "/") + QLatin1String(folder);
        for (const QString& name : QDir(staged).entryList(QDir::Files))
            ASSERT_TRUE(
                QFile::copy(staged + u'/' + name, Path(QLatin1String(folder) + u'/' + name)));
    }
    QProcess* lingtide = Start();
    const XServer::WindowId bar = WaitForBar();
    ASSERT_NE(bar, 0u);
    ChooseItem(lingtide, bar, "Menu701"); // Lookup Dictionary
    const XServer::WindowId window = WaitForWindow(QStringLiteral("^Dictionary Lookup$"));
    ASSERT_NE(window, 0u);
    SetClipboard(QStringLiteral("学习"));
    Keys({QStringLiteral("ctrl+v"), QStringLiteral("Return")});

    // The parts of 学 are links that the keyboard reaches: Tab onto each, copy it.
    const auto copyLinks = [&] {
        x.Activate(window);
        QStringList copied;
        QString last = Clipboard();
        for (int i = 0; i < 24; ++i) {
            Keys({QStringLiteral("Tab"), QStringLiteral("ctrl+c")});
            QString now;
            WaitFor([&] { return (now = Clipboard()) != last; }, 400);
            if (now != last)
                copied << now;
            last = now;
        }
        return copied;
    };
    QStringList links;
    ASSERT_TRUE(WaitFor(
        [&] {
            links = copyLinks();
            return links.contains(QStringLiteral("冖"));
        },
        20000))
        << links.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(links.contains(QStringLiteral("⺍")));
    EXPECT_TRUE(links.contains(QStringLiteral("子")));

    // Once written, the strokes are drawn: black ink, and the radical 子 in red.
    QImage shot;
    ASSERT_TRUE(WaitFor(
        [&] {
            shot = FromXwd(x.Capture(window));
            int red = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int xx = 0; xx < shot.width(); ++xx)
                    red += shot.pixel(xx, y) == qRgb(0xC0, 0x30, 0x30);
            return red > 100;
        },
        10000));
    if (const QByteArray folder = qgetenv("LINGTIDE_SCREENSHOTS"); !folder.isEmpty())
        shot.save(QString::fromLocal8Bit(folder) + QStringLiteral("/lookup-学习.png"));
    EXPECT_TRUE(Terminate(lingtide));
}

} // namespace
