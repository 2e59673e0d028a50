// SPDX-License-Identifier: GPL-3.0-or-later
// The about box's Sources: the credit line of every data set the program folder ships, in
// order, with their addresses opened through the desktop.
#include "AboutBox.h"
#include "Credits.h"
#include "DesktopShell.h"
#include "FindChild.h"
#include "ProgramContext.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QLabel>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Fills a program folder with a language file and four CREDIT files, checks the plain lines and
// the HTML made from them, then shows the about box over the same folder and follows one link. The
// recording shell stands in for the desktop: an address goes into a list the test can compare, and
// no browser starts. The files are written before the language is opened and the box is built,
// because both draw on them.
class RecordingShell : public DesktopShell {
public:
    bool Open(const QString& url) override {
        opened << url;
        return true;
    }
    bool StartDetached(const QString&, const QStringList&) override { return true; }
    QStringList opened;
};

TEST(AboutBoxTest, SourcesListEveryShippedDataSetsCreditWithLinks) {
    TestProgramFolder folder;
    for (const char* sub : {"dict/sentences", "dict/strokes", "data/hsk"})
        QDir().mkpath(folder.File(QLatin1String(sub)));
    folder.Write(QStringLiteral("lang/English.lng"),
                 "[Help]\r\nAboutWin=About\r\n[Common]\r\nClose=Close\r\n[Learner]\r\n"
                 "Sources=Sources\r\n");
    folder.Write(QStringLiteral("dict/CREDIT"), "Dictionary: CC-CEDICT (https://cc-cedict.org/)\n");
    // The blank line at the end must not turn into a credit: the list expected below has one entry
    // for this file.
    folder.Write(QStringLiteral("dict/sentences/CREDIT"),
                 "Example sentences: Tatoeba (https://tatoeba.org), CC BY 2.0 FR\n\n");
    folder.Write(QStringLiteral("dict/strokes/CREDIT"), "Stroke order: Arphic <PL>\n");
    folder.Write(QStringLiteral("data/hsk/CREDIT"), "HSK word lists\n");
    EXPECT_EQ(CreditLines(folder.Path()),
              (QStringList{
                  QStringLiteral("Dictionary: CC-CEDICT (https://cc-cedict.org/)"),
                  QStringLiteral("Example sentences: Tatoeba (https://tatoeba.org), CC BY 2.0 FR"),
                  QStringLiteral("Stroke order: Arphic <PL>"), QStringLiteral("HSK word lists")}));
    // The address ends before the closing bracket, which stays outside the link, and markup in a
    // credit is escaped, so <b> shows as text.
    EXPECT_EQ(CreditHtml(QStringLiteral("Tatoeba (https://tatoeba.org), <b>")),
              QStringLiteral("Tatoeba (<a href=\"https://tatoeba.org\">https://tatoeba.org</a>), "
                             "&lt;b&gt;"));

    ProgramContext context(folder.Path());
    context.OpenLanguageFile(QStringLiteral("en"));
    RecordingShell shell;
    AboutBox box(context, shell, nullptr);
    box.show();
    auto* list = Child<QTextBrowser>(&box, "SourcesList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Child<QLabel>(&box, "SourcesLabel")->text(), QStringLiteral("Sources"));
    EXPECT_EQ(Child<QLabel>(&box, "SourcesLabel")->buddy(), list);
    const QString shown = list->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Tatoeba (https://tatoeba.org)")));
    EXPECT_LT(shown.indexOf(QStringLiteral("CC-CEDICT")), shown.indexOf(QStringLiteral("HSK")));
    // Emitting the signal directly follows the link without having to find its place on the
    // screen.
    emit list->anchorClicked(QUrl(QStringLiteral("https://tatoeba.org")));
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("https://tatoeba.org")});
}

} // namespace
