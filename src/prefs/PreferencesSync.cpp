// SPDX-License-Identifier: GPL-3.0-or-later
// PreferencesWindow's sync group: the folder the progress is kept in step through, this
// device's id, the last read of the folder and what stands in the way.
#include "PreferencesWindow.h"

#include "Dialogs.h"
#include "IniFile.h"
#include "PreferencesHost.h"
#include "ProgramContext.h"
#include "TextTools.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

QString PreferencesWindow::SyncText(const char* key) const {
    return context_.LangText(QStringLiteral("Sync"), QLatin1String(key));
}

QWidget* PreferencesWindow::MakeSyncGroup() {
    auto* group = new QGroupBox(SyncText("Group"), this);
    auto* form = new QFormLayout(group);
    syncFolder_ = new QLineEdit(group);
    syncFolder_->setObjectName(QStringLiteral("SyncFolder"));
    syncFolder_->setPlaceholderText(SyncText("OffHint"));
    auto* choose = new QPushButton(SyncText("Choose"), group);
    choose->setObjectName(QStringLiteral("SyncChoose"));
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString folder =
            dialogs_.ChooseFolder(this, SyncText("ChooseWin"), syncFolder_->text().trimmed());
        if (!folder.isEmpty())
            syncFolder_->setText(QDir::toNativeSeparators(folder));
    });
    auto* off = new QPushButton(SyncText("Off"), group);
    off->setObjectName(QStringLiteral("SyncOff"));
    off->setAutoDefault(false);
    connect(off, &QPushButton::clicked, syncFolder_, &QLineEdit::clear);
    auto* line = new QWidget(group);
    auto* box = new QHBoxLayout(line);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(syncFolder_, 1);
    box->addWidget(choose);
    box->addWidget(off);
    auto* label = new QLabel(SyncText("Folder"), group);
    label->setBuddy(syncFolder_);
    form->addRow(label, line);
    syncProblem_ = ProblemLabel(QStringLiteral("SyncProblem"));
    form->addRow(QString(), syncProblem_);
    syncStatus_ = new QLabel(group);
    syncStatus_->setObjectName(QStringLiteral("SyncStatus"));
    syncStatus_->setWordWrap(true);
    syncStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QString(), syncStatus_);
    const SyncView view = host_.ProgressSync();
    syncFolder_->setText(QDir::toNativeSeparators(view.Folder));
    ShowSyncStatus(view);
    return group;
}

void PreferencesWindow::ShowSyncStatus(const SyncView& view) {
    QStringList lines;
    lines.append(FormatText(SyncText("Device"),
                            {view.DeviceId.isEmpty() ? SyncText("NoDevice") : view.DeviceId}));
    if (view.Now == SyncView::State::Off) {
        lines.append(SyncText("StateOff"));
        syncStatus_->setText(lines.join(u'\n'));
        return;
    }
    const QString last =
        view.LastSyncMs > 0
            ? QLocale().toString(QDateTime::fromMSecsSinceEpoch(view.LastSyncMs).toLocalTime(),
                                 QLocale::ShortFormat)
            : SyncText("Never");
    lines.append(FormatText(SyncText("LastSync"), {last}));
    if (view.Now == SyncView::State::Unreachable)
        lines.append(FormatText(SyncText("StateUnreachable"), {view.Detail}));
    else if (view.Now == SyncView::State::Failed)
        lines.append(FormatText(SyncText("StateFailed"), {view.Detail}));
    if (view.Pending > 0)
        lines.append(FormatText(SyncText("Pending"), {view.Pending}));
    if (view.Skipped > 0)
        lines.append(FormatText(SyncText("Skipped"), {view.Skipped}));
    if (!view.LeftAlone.isEmpty())
        lines.append(
            FormatText(SyncText("LeftAlone"), {view.LeftAlone.join(QStringLiteral(", "))}));
    syncStatus_->setText(lines.join(u'\n'));
}

bool PreferencesWindow::CheckSync() {
    const QString folder = syncFolder_->text().trimmed();
    syncProblem_->hide();
    // Only a folder that is there now: a share that is not mounted yet would be taken later
    // for one without the other devices' files.
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return true;
    syncProblem_->setText(SyncText("NoFolder"));
    syncProblem_->show();
    syncFolder_->setFocus();
    return false;
}

bool PreferencesWindow::StoreSync() {
    const QString stored = QDir::fromNativeSeparators(syncFolder_->text().trimmed());
    if (stored == host_.ProgressSync().Folder)
        return true;
    try {
        host_.ApplySyncFolder(stored);
    } catch (const IniWriteError& e) {
        dialogs_.Message(this, FormatText(Text("SaveFailed"), {QString::fromUtf8(e.what())}),
                         context_.WarnCaption, Dialogs::Icon::Warning);
        return false;
    }
    ShowSyncStatus(host_.ProgressSync());
    return true;
}
