// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyEditorExport: the editor's Export, into the vocabulary folder the bar plays from
// unless the user saves elsewhere, and the recordings a vocabulary keeps.
#include "BarHosts.h"
#include "DeckMedia.h"
#include "Dialogs.h"
#include "EntryTableModel.h"
#include "ExportTarget.h"
#include "ProgramContext.h"
#include "SpeechText.h"
#include "TextTools.h"
#include "VocabularyEditor.h"
#include "VocabularyNames.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {
QString FolderText(const ProgramContext& context, const char* key) {
    return context.LangText(QStringLiteral("VocabularyFolder"), QLatin1String(key));
}
} // namespace

// The vocabulary folder and a name made from the imported file's are proposed; an existing
// file is asked about with Msg18 and the imported file kept as .bak first (without that copy
// nothing is overwritten), a new file with Msg16.
void VocabularyEditor::ExportClick() {
    const QString imported = QDir::fromNativeSeparators(pathBox_->text());
    const QString proposed =
        ProposedExportPath(imported, host_.Store().DataFolder, Text("Common", "Vocabulary"));
    const QString chosen =
        dialogs_.SaveFileAs(this, Text("Vocabulary", "Export"), ExportFilter(context_),
                            QDir::toNativeSeparators(proposed));
    raise();
    activateWindow();
    if (chosen.isEmpty())
        return;
    const ExportPlan plan = PlanExport(chosen, imported);
    if (WriteExport(plan))
        ReportExport(plan);
    if (!IsTabTextPath(plan.Path))
        ReloadBarWhenPlaying(plan.Name);
}

bool VocabularyEditor::WriteExport(const ExportPlan& plan) {
    // Replacing a file is a warning that Enter cancels; writing a new file is a question that
    // Enter confirms.
    const Dialogs::Icon icon = plan.Overwrites ? Dialogs::Icon::Warning : Dialogs::Icon::Question;
    if (dialogs_.OkCancel(this, Text("Vocabulary", plan.Overwrites ? "Msg18" : "Msg16"),
                          context_.WarnCaption, icon) != Dialogs::Answer::Ok)
        return false;
    QString error;
    if ((plan.Overwrites && !WriteBackup(plan, error)) || !WriteFile(plan.Path, error)) {
        Info(Text("Common", "ErrorMsg") + error);
        return false;
    }
    unsaved_ = false;
    return true;
}

void VocabularyEditor::ReportExport(const ExportPlan& plan) {
    VocabularyStore& store = host_.Store();
    if (IsTabTextPath(plan.Path)) {
        Info(Text("Vocabulary", plan.Overwrites ? "Msg19" : "Msg17"));
        return;
    }
    if (InVocabularyFolder(plan.Path, store.DataFolder)) {
        // The chooser, the search and the challenge list it from now on.
        store.ListVocabularies();
        Info(FormatText(FolderText(context_, "ExportedHere"),
                        {VocabularyDisplayName(plan.Name, context_)}));
        return;
    }
    const QString text = FormatText(
        FolderText(context_, "ExportedElsewhere"),
        {QDir::toNativeSeparators(plan.Path), QDir::toNativeSeparators(store.DataFolder)});
    if (dialogs_.MessageWithAction(this, text, context_.InfoCaption,
                                   FolderText(context_, "AddThere")))
        AddToVocabularies(plan);
}

void VocabularyEditor::AddToVocabularies(const ExportPlan& plan) {
    VocabularyStore& store = host_.Store();
    const QString target = store.DataFolder + QLatin1Char('/') + plan.Name + QStringLiteral(".qvl");
    if (QFileInfo::exists(target) &&
        dialogs_.OkCancel(this, Text("Vocabulary", "Msg18"), context_.WarnCaption,
                          Dialogs::Icon::Warning) != Dialogs::Answer::Ok)
        return;
    QString error;
    if (!QDir().mkpath(store.DataFolder) || !WriteFile(target, error)) {
        Info(Text("Common", "ErrorMsg") + (error.isEmpty() ? store.DataFolder : error));
        return;
    }
    store.ListVocabularies();
    Info(FormatText(FolderText(context_, "Added"), {VocabularyDisplayName(plan.Name, context_)}));
    ReloadBarWhenPlaying(plan.Name);
}

QString VocabularyEditor::RecordingOfRow(const QString& word) {
    if (media_)
        return media_->PathOf(word);
    const QString opened = QDir::fromNativeSeparators(pathBox_->text());
    return opened.endsWith(QLatin1String(".qvl"), Qt::CaseInsensitive)
               ? recordings_.RecordingOf(opened, word)
               : QString();
}

// A row with a recording plays it; the others are synthesised.
void VocabularyEditor::SpeakClick() {
    const QString word = Trimmed(wordBox_->text());
    if (word.isEmpty())
        return;
    Voice* voice = host_.SharedVoice();
    const QString recording = RecordingOfRow(word);
    if (!voice || recording.isEmpty()) {
        SpeakBoxes();
        return;
    }
    host_.PausePlay();
    voice->SpeakRecording(recording, WordToSpeak(word), pinyinBox_->text());
    host_.ResumePlay();
}
