// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyEditorFiles: the editor's Import and Export.
#include "BarHosts.h"
#include "Dialogs.h"
#include "EntryTableModel.h"
#include "ImportPreview.h"
#include "ImportRunner.h"
#include "ProgramContext.h"
#include "ProgramTools.h"
#include "VocabularyEditor.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

QString VocabularyEditor::ExportFilter(const ProgramContext& context) {
    return context.LangText(QStringLiteral("Vocabulary"), QStringLiteral("FileType")) +
           QStringLiteral(";;") +
           context.LangText(QStringLiteral("Vocabulary"), QStringLiteral("TextFileType"));
}

namespace {

// Import also reads deck packages, and any file the user names (its content decides how it is
// read); Export writes only the first two kinds.
QString ImportFilter(const ProgramContext& context) {
    return VocabularyEditor::ExportFilter(context) + QStringLiteral(";;") +
           context.LangText(QStringLiteral("Vocabulary"), QStringLiteral("DeckFileType")) +
           QStringLiteral(";;") +
           context.LangText(QStringLiteral("Vocabulary"), QStringLiteral("AllFileType"));
}
} // namespace

void VocabularyEditor::ImportClick() {
    // Import replaces the table: rows not yet exported are not dropped without a question.
    if (model_->rowCount() > 0 && unsaved_ && !AskWarning(Text("Vocabulary", "Msg26")))
        return;
    const QString path =
        dialogs_.OpenFile(this, Text("Vocabulary", "Import"), ImportFilter(context_));
    raise();
    activateWindow();
    if (!path.isEmpty())
        ImportFile(path);
}

void VocabularyEditor::ImportFile(const QString& path) {
    pathBox_->setText(QDir::toNativeSeparators(path));
    pathBox_->setToolTip(pathBox_->text());
    if (IsWordListPath(path) || IsDeckPackagePath(path)) {
        // The rows come after the preview's Add, through the runner's Finished.
        auto* preview = new ImportPreview(*import_, path, context_, this);
        connect(preview, &ImportPreview::Refused, this, &VocabularyEditor::Info);
        preview->Begin();
        return;
    }
    import_->Start(path, context_.VocabularyKey());
}

bool VocabularyEditor::Importing() const {
    return import_->Running();
}

void VocabularyEditor::ImportFinished(const ImportResult& result) {
    const ImportReport report = ImportReportOf(result, context_);
    if (result.FileError != ImportFileError::None && result.Load.Ok()) {
        // A file refused whole leaves the table as it was.
        Info(report.Text);
        emit ImportDone();
        return;
    }
    media_ = result.Media;
    model_->SetRows(result.Rows);
    ShowCount();
    SetStatus(1, Text("Vocabulary", "WordNo"));
    // A damaged file keeps the entries read before the damage; the user is told either way.
    // A file of another key is refused by name: its lines would be garbage.
    if (result.Load.Status == LoadStatus::Damaged && result.Load.Undeciphered > 0)
        Info(result.Load.Message);
    else if (result.Load.Status == LoadStatus::Damaged ||
             result.Load.Status == LoadStatus::MissingField)
        Info(Text("Vocabulary", "Msg25"));
    else if (result.Load.Status == LoadStatus::Unreadable)
        Info(Text("Common", "ErrorMsg") + result.Load.Message);
    if (!report.Text.isEmpty())
        dialogs_.MessageWithDetails(this, report.Text, report.Details, context_.InfoCaption,
                                    Dialogs::Icon::Information);
    emit ImportDone();
}

bool VocabularyEditor::WriteFile(const QString& path, QString& error) const {
    if (IsTabTextPath(path))
        return WriteFileAtomically(path, WriteTabText(model_->Rows()), &error);
    const SaveResult saved = host_.Store().SaveEntryTable(path, model_->Rows());
    error = saved.Message;
    if (!saved.Ok || !media_)
        return saved.Ok;
    // The recordings go beside the vocabulary, for the words it keeps.
    QStringList words;
    for (const EntryRow& row : model_->Rows())
        words.append(row.Word);
    return media_->SaveBeside(path, words, &error);
}

void VocabularyEditor::ReloadBarWhenPlaying(const QString& name) {
    if (name.isEmpty() || name != host_.VocabularyInPlay() || host_.RecentTicked())
        return;
    host_.PausePlay();
    host_.ReloadVocabulary(name);
    host_.ResumePlay();
}
