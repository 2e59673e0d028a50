// UpdateCheck: fetching the release description and comparing versions.
#include "UpdateCheck.h"

#include "IniFile.h"
#include "ProgramContext.h"
#include "QvlFunc.h"
#include "Settings.h"

#include <QTemporaryFile>

QString UpdateFolderUrl(const ProgramContext& context) {
    QString link = Trimmed(ReadSettingText(context, Settings::UpdLink));
    if (link.isEmpty())
        link = Trimmed(context.LangText(QStringLiteral("Common"), QStringLiteral("UpdLink")));
    if (!link.isEmpty() && !link.endsWith(QLatin1Char('/')))
        link += QLatin1Char('/');
    return link;
}

QString UpdaterPath(const ProgramContext& context) {
    return context.ProgramFolder() + QStringLiteral("LingtideUpd");
}

namespace {

// A captive portal or a misconfigured server answers with a page of its own; saving that would
// throw away the release description the updater reads, and comparing it would report
// "no newer release". Read the answer with the same INI reader the program uses.
bool IsReleaseDescription(const QByteArray& body) {
    QTemporaryFile file;
    if (!file.open() || file.write(body) != body.size())
        return false;
    file.close();
    const IniFile ini(file.fileName());
    return !Trimmed(ini.ReadString(QStringLiteral("App"), QStringLiteral("Version"))).isEmpty();
}

} // namespace

UpdateCheckResult RunUpdateCheck(ProgramContext& context, HttpClient& http) {
    UpdateCheckResult result;
    const QString folder = UpdateFolderUrl(context);
    if (folder.isEmpty()) {
        result.Error = QStringLiteral("No update address is set.");
        return result;
    }
    // Only web addresses: a file: or data: address in a settings file must not be read instead.
    const QUrl url(folder + QStringLiteral("version.ini"));
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        result.Error = QStringLiteral("\"%1\" is not an http or https address.").arg(folder);
        return result;
    }
    const HttpClient::Reply reply = http.Get(url);
    if (!reply.Ok) {
        result.Error = reply.Error;
        return result;
    }
    if (!IsReleaseDescription(reply.Body)) {
        result.Error =
            QStringLiteral("The answer from %1 is not a release description.").arg(url.toString());
        return result;
    }
    if (!WriteFileAtomically(context.VersionPath(), reply.Body, &result.Error))
        return result;

    context.OpenVersionFile();
    const QString newVersion =
        Trimmed(context.VersionReadString(QStringLiteral("App"), QStringLiteral("Version")));
    context.CloseVersionFile();
    const QString installed = Trimmed(ReadSettingText(context, Settings::Version));
    result.Result = NewVersionAvailable(newVersion, installed) ? UpdateCheckResult::Newer
                                                               : UpdateCheckResult::NotNewer;
    return result;
}
