// SPDX-License-Identifier: GPL-3.0-or-later
// UpdateCheck: fetching the release description and comparing versions.
#include "UpdateCheck.h"

#include "IniFile.h"
#include "ProgramContext.h"
#include "ProgramTools.h"
#include "Settings.h"
#include "TextTools.h"

#include <QRegularExpression>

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

// A captive portal or a misconfigured server answers with a page of its own; saving that would
// throw away the release description the updater reads, and comparing it would report
// "no newer release". Read the answer with the same INI reader the program uses.
bool IsReleaseDescription(const QByteArray& body) {
    // Text: no NUL or other control bytes but tab and line ends (UTF-16 keeps its NULs).
    const bool utf16 = body.startsWith("\xFF\xFE");
    if (!utf16) {
        for (const char c : body) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 && b != '\t' && b != '\r' && b != '\n')
                return false;
        }
    }
    const IniDocument ini = IniDocument::FromBytes(body);
    static const QRegularExpression version(QStringLiteral("^[A-Za-z0-9._-]{1,32}$"));
    return version
        .match(Trimmed(ReadIniString(ini, QStringLiteral("App"), QStringLiteral("Version"))))
        .hasMatch();
}

namespace {

// Gets url, broken off as soon as more than MaxReleaseDescriptionBytes are announced or have
// arrived, so that a huge answer never sits in memory.
HttpClient::Reply GetBounded(HttpClient& http, const QUrl& url, bool* tooLarge) {
    HttpClient::Reply reply = http.Get(url, MaxReleaseDescriptionBytes);
    *tooLarge = reply.Exceeded == HttpClient::Limit::TooLarge;
    return reply;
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
    bool tooLarge = false;
    const HttpClient::Reply reply = GetBounded(http, url, &tooLarge);
    if (tooLarge) {
        result.Error =
            QStringLiteral("%1: the release description is too large.").arg(url.toString());
        return result;
    }
    if (!reply.Ok) {
        result.Error = reply.Error;
        return result;
    }
    if (!IsReleaseDescription(reply.Body)) {
        result.Error =
            QStringLiteral("The answer from %1 is not a release description.").arg(url.toString());
        return result;
    }
    // The updater refuses a description without its signature, so both are saved or neither.
    const QUrl sigUrl(folder + QStringLiteral("version.ini.sig"));
    const HttpClient::Reply signature = GetBounded(http, sigUrl, &tooLarge);
    if (tooLarge || !signature.Ok || signature.Body.isEmpty()) {
        result.Error = QStringLiteral("The signature %1 could not be fetched: %2")
                           .arg(sigUrl.toString(), tooLarge ? QStringLiteral("it is too large")
                                                   : signature.Ok ? QStringLiteral("it is empty")
                                                                  : signature.Error);
        return result;
    }
    if (!WriteFileAtomically(context.VersionPath() + QStringLiteral(".sig"), signature.Body,
                             &result.Error) ||
        !WriteFileAtomically(context.VersionPath(), reply.Body, &result.Error))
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
