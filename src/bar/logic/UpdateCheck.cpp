// UpdateCheck: the bar's HTTP client and the check for a newer release.
#include "UpdateCheck.h"

#include "IniFile.h"
#include "ProgramContext.h"
#include "QvlFunc.h"

#include <QEventLoop>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QTemporaryFile>
#include <QTimer>

HttpClient::HttpClient(QObject* parent) : QObject(parent) {
    manager_.setProxy(QNetworkProxy::NoProxy);
    manager_.setCookieJar(new QNetworkCookieJar(&manager_));
    // Follows redirects, but never from https down to http.
    manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

// Exit may destroy the client while a Get waits further down the stack: end that wait, and Get
// notices that its client is gone.
HttpClient::~HttpClient() {
    if (reply_)
        reply_->abort();
    if (loop_)
        loop_->quit();
}

HttpClient::Reply HttpClient::Get(const QUrl& url) {
    Reply result;
    if (reply_) {
        result.Error = QStringLiteral("Another download is still running.");
        return result;
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArrayLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    QNetworkReply* reply = manager_.get(request);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&timer, &QTimer::timeout, &loop, [&timedOut, reply] {
        timedOut = true;
        reply->abort();
    });
    if (timeoutMs_ > 0)
        timer.start(timeoutMs_);
    reply_ = reply;
    loop_ = &loop;
    const QPointer<HttpClient> self(this);
    if (!reply->isFinished())
        loop.exec();
    if (!self) { // the reply went with the client
        result.Error = QStringLiteral("The download was cancelled.");
        return result;
    }
    reply_ = nullptr;
    loop_ = nullptr;
    if (!reply->isFinished()) // the application is quitting and ended every loop
        reply->abort();

    result.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut)
        result.Error = QStringLiteral("No answer from %1 within %2 seconds.")
                           .arg(url.toString())
                           .arg(timeoutMs_ / 1000.0);
    else if (reply->error() != QNetworkReply::NoError)
        result.Error = reply->errorString();
    else if (result.Status < 200 || result.Status > 299)
        result.Error = QStringLiteral("%1 answered with status %2.")
                           .arg(reply->url().toString())
                           .arg(result.Status);
    else {
        result.Ok = true;
        result.Body = reply->readAll();
    }
    reply->deleteLater();
    return result;
}

void HttpClient::Abort() {
    if (reply_)
        reply_->abort();
}

bool NewVersionAvailable(const QString& newVersion, const QString& installedVersion) {
    // Letters fold to upper case, so "_" (between "Z" and "a") sorts after every letter.
    const auto fold = [](QChar c) {
        return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
    };
    const qsizetype common = qMin(newVersion.size(), installedVersion.size());
    for (qsizetype i = 0; i < common; ++i) {
        const QChar a = fold(newVersion[i]);
        const QChar b = fold(installedVersion[i]);
        if (a != b)
            return a.unicode() > b.unicode();
    }
    return newVersion.size() > installedVersion.size();
}

QString UpdateFolderUrl(const ProgramContext& context) {
    QString link =
        Trimmed(context.ConfigReadString(QStringLiteral("App"), QStringLiteral("UpdLink")));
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
    const QString installed =
        Trimmed(context.ConfigReadString(QStringLiteral("App"), QStringLiteral("Version")));
    result.Result = NewVersionAvailable(newVersion, installed) ? UpdateCheckResult::Newer
                                                               : UpdateCheckResult::NotNewer;
    return result;
}
