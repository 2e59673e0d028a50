// SPDX-License-Identifier: GPL-3.0-or-later
// LookupWindowSources: the lookup window's choice of source: the combo's names and icons, the
// message for a source that is not set up, and the loading animation.
#include "BarHosts.h"
#include "Dialogs.h"
#include "LookupRules.h"
#include "LookupWindow.h"
#include "ProgramContext.h"

#include <QComboBox>
#include <QLabel>
#include <QMovie>

namespace {
// The icon of each source in the combo's order; the offline source shows the program's own.
QString SourceIconFile(int index) {
    return index < 3 ? QStringLiteral("img/source%1.png").arg(index + 1)
                     : QStringLiteral("img/lingtide-16.png");
}
} // namespace

// Icons keep their own transparency; a web source without an address says so in its name.
void LookupWindow::FillSources() {
    const QString notSetUp = Text("Dictionary", "NotSetUp");
    for (int i = 0; i < LookupSourceCount; ++i) {
        const auto source = static_cast<LookupSource>(i);
        QString name = lookup_.SourceName(source);
        if (!lookup_.IsSetUp(source))
            name += QLatin1Char(' ') + notSetUp;
        if (sourceBox_->count() <= i)
            sourceBox_->addItem(QIcon(context_.ProgramFolder() + SourceIconFile(i)), name);
        else
            sourceBox_->setItemText(i, name);
    }
}

LookupSource LookupWindow::Source() const {
    return static_cast<LookupSource>(qBound(0, sourceBox_->currentIndex(), LookupSourceCount - 1));
}

void LookupWindow::SourceChosen(int index) {
    const auto source = static_cast<LookupSource>(index);
    if (!lookup_.IsSetUp(source))
        ShowNotSetUp(QString());
}

// The not-set-up message, with the reason when the address is there but unusable.
void LookupWindow::ShowNotSetUp(const QString& problem) {
    QString text = Text("Dictionary", "Msg08");
    if (Source() != LookupSource::Offline) {
        const QString why = problem.isEmpty()
                                ? LookupSites::Read(context_).Problem(
                                      static_cast<WebEndpoint>(static_cast<int>(Source())))
                                : problem;
        if (!why.isEmpty())
            text += QStringLiteral("\n") + why;
    }
    Info(text);
}

// The loading animation runs while a lookup waits; the idle picture stands still otherwise. A
// missing picture leaves the place empty.
void LookupWindow::ShowAnimation(bool loading) {
    movie_->stop();
    movie_->setFileName(context_.ProgramFolder() + (loading ? QStringLiteral("img/loading.gif")
                                                            : QStringLiteral("img/init.gif")));
    if (loading)
        movie_->start();
    else
        movie_->jumpToFrame(0);
}
