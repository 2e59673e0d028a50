// UnitSelfMakeFiles: the editor's Import and Export.
#include "BarHosts.h"
#include "Dialogs.h"
#include "EntryTableModel.h"
#include "ImportPreview.h"
#include "ImportRunner.h"
#include "ProgramContext.h"
#include "QvlFunc.h"
#include "UnitSelfMake.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Fills the editor's table from a file and writes the table back out. ImportClick chooses a path
// and ImportFile starts the runner, directly or through a preview; the rows only reach the table
// later, in ImportFinished. The path box does more than display: ExportClick reads it back as the
// file last imported, to recognise an overwrite and to make a backup. unsaved_ links the two
// directions, as a successful export clears it and ImportClick asks before replacing rows while it
// is set.
QString FileFilter(const ProgramContext& context) {
    // Qt's file dialogs expect ";;" between the filters of one string.
    return context.LangText(QStringLiteral("Vocabulary"), QStringLiteral("FileType")) +
           QStringLiteral(";;") +
           context.LangText(QStringLiteral("Vocabulary"), QStringLiteral("TextFileType"));
}

// Import also reads deck packages; Export writes only the first two kinds.
QString ImportFilter(const ProgramContext& context) {
    return FileFilter(context) + QStringLiteral(";;") +
           context.LangText(QStringLiteral("Vocabulary"), QStringLiteral("DeckFileType"));
}
} // namespace

// The question comes before the dialog and needs both rows and unsaved_, so an empty table is
// replaced without asking. Cancelling the dialog gives an empty path and leaves the table and path
// box alone.
void TFrmSelfMake::ImportClick() {
    // Import replaces the table: rows not yet exported are not dropped without a question.
    if (model_->rowCount() > 0 && unsaved_ && !AskWarning(Text("Msg26")))
        return;
    const QString path = dialogs_.OpenFile(this, Text("Import"), ImportFilter(context_));
    // The window is brought back to the front after the dialog, even when nothing was chosen.
    raise();
    activateWindow();
    if (!path.isEmpty())
        ImportFile(path);
}

void TFrmSelfMake::ImportFile(const QString& path) {
    // Set before the import has succeeded, so a refused file's path also stays here. ExportClick
    // turns the native separators back before it uses the text.
    pathBox_->setText(QDir::toNativeSeparators(path));
    pathBox_->setToolTip(pathBox_->text());
    if (IsWordListPath(path) || IsDeckPackagePath(path)) {
        // The rows come after the preview's Add, through the runner's Finished.
        auto* preview = new ImportPreview(*import_, path, context_, this);
        // Connected before Begin, because a refusal emitted while Begin runs would otherwise reach
        // nobody.
        connect(preview, &ImportPreview::Refused, this, &TFrmSelfMake::Info);
        preview->Begin();
        return;
    }
    import_->Start(path, context_.VocabularyKey());
}

bool TFrmSelfMake::Importing() const {
    return import_->Running();
}

// Separates a refused file, which must not touch the table, from a load that yields rows, perhaps
// only some of them. Both ways out emit ImportDone, so a listener can't take the signal as proof
// that the rows changed.
void TFrmSelfMake::ImportFinished(const ImportResult& result) {
    const ImportReport report = ImportReportOf(result, context_);
    if (result.FileError != ImportFileError::None && result.Load.Ok()) {
        // A file refused whole leaves the table as it was.
        Info(report.Text);
        emit ImportDone();
        return;
    }
    // The rows are replaced as a whole, not appended, and the count is refreshed before a message
    // can appear.
    model_->SetRows(result.Rows);
    ShowCount();
    panels_[0]->setText(Text("WordNo"));
    // A damaged file keeps the entries read before the damage; the user is told either way.
    if (result.Load.Status == LoadStatus::Damaged || result.Load.Status == LoadStatus::MissingField)
        Info(Text("Msg25"));
    else if (result.Load.Status == LoadStatus::Unreadable)
        Info(CommonText("ErrorMsg") + result.Load.Message);
    // Shown in addition to a load message above, so one import can bring up two messages in a row.
    if (!report.Text.isEmpty())
        dialogs_.MessageWithDetails(this, report.Text, report.Details, context_.InfoCaption,
                                    Dialogs::Icon::Information);
    emit ImportDone();
}

// The path alone decides the format: tab text is written from the rows here, anything else goes
// through the host's store. error may be filled on success too, so callers must judge by the
// return value.
bool TFrmSelfMake::WriteFile(const QString& path, QString& error) const {
    if (IsTabTextPath(path))
        return WriteFileAtomically(path, WriteTabText(model_->Rows()), &error);
    const SaveResult saved = host_.Store().SaveEntryTable(path, model_->Rows());
    error = saved.Message;
    return saved.Ok;
}

void TFrmSelfMake::ExportClick() {
    // Read before the dialog opens, so the comparison and backup below refer to the file that was
    // imported.
    const QString imported = QDir::fromNativeSeparators(pathBox_->text());
    QString path = dialogs_.SaveFile(this, Text("Export"), FileFilter(context_));
    raise();
    activateWindow();
    if (path.isEmpty())
        return;
    // The suffix is added before the existence check, so "Lesson1" is tested and written as
    // "Lesson1.qvl".
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".qvl");
    const QString fileName = QFileInfo(path).fileName();
    // Drops the dot and three letters: "Lesson1.qvl" gives "Lesson1". A name of four characters or
    // fewer gives an empty string, which ReloadBarWhenPlaying ignores.
    const QString name = fileName.size() > 4 ? fileName.chopped(4) : QString();

    // Both paths are made absolute and compared without case, so another spelling of the imported
    // path still counts as replacing it. An empty path box never does.
    const bool replacing = QFileInfo(path).absoluteFilePath().compare(
                               QFileInfo(imported).absoluteFilePath(), Qt::CaseInsensitive) == 0 &&
                           !imported.isEmpty();
    QString error;
    if (replacing || QFileInfo::exists(path)) {
        if (AskWarning(Text("Msg18"))) {
            // The imported file is kept as .bak first; without that copy nothing is overwritten.
            if (!imported.isEmpty() && QFileInfo::exists(imported)) {
                // For example, "Lesson1.qvl" is backed up as "Lesson1.bak" in the same folder.
                const QString backup = imported.chopped(4) + QStringLiteral(".bak");
                QFile original(imported);
                bool copied = original.open(QIODevice::ReadOnly);
                const QByteArray bytes = copied ? original.readAll() : QByteArray();
                // readAll reports no failure itself and may return only part of the data, so the
                // file's error state is checked before the bytes are used as a backup.
                if (!copied || original.error() != QFileDevice::NoError) {
                    copied = false;
                    error = original.errorString();
                } else {
                    copied = WriteFileAtomically(backup, bytes, &error);
                }
                if (!copied) {
                    Info(CommonText("ErrorMsg") + backup + QStringLiteral(": ") + error);
                    return;
                }
            }
            if (WriteFile(path, error)) {
                Info(Text("Msg19"));
                // Cleared only after a successful write; after a failed one ImportClick still asks
                // before dropping the rows.
                unsaved_ = false;
            } else {
                Info(CommonText("ErrorMsg") + error);
            }
        }
    } else if (AskWarning(Text("Msg16"))) {
        if (WriteFile(path, error)) {
            Info(Text("Msg17"));
            unsaved_ = false;
        } else {
            Info(CommonText("ErrorMsg") + error);
        }
    }
    if (!IsTabTextPath(path))
        ReloadBarWhenPlaying(name);
}

// Acts only when the name equals the vocabulary in play and RecentTicked is false. Play is paused
// around the reload and resumed afterwards, so the three calls must keep this order.
void TFrmSelfMake::ReloadBarWhenPlaying(const QString& name) {
    if (name.isEmpty() || name != host_.VocabularyInPlay() || host_.RecentTicked())
        return;
    host_.PausePlay();
    host_.ReloadVocabulary(name);
    host_.ResumePlay();
}
