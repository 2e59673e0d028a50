// UpdateCheck: the bar's HTTP client and the check for a newer release.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

class ProgramContext;
class QEventLoop;
class QNetworkReply;

// One HTTP client for the bar: fixed Accept and User-Agent headers, cookies kept, no proxy,
// redirects followed and a time-out. A request runs a local event loop, so the bar keeps
// stepping while it waits.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    struct Reply {
        bool Ok = false; // a 2xx answer arrived whole
        QByteArray Body;
        QString Error; // the failure's message text when not Ok
        int Status = 0;
    };

    // Waits with a local event loop; a second Get while one runs fails at once.
    Reply Get(const QUrl& url);
    bool Busy() const { return reply_ != nullptr; }
    // Ends a running Get, which then returns a failure.
    void Abort();
    // Milliseconds a whole request may take.
    void SetTimeout(int ms) { timeoutMs_ = ms; }

private:
    QNetworkAccessManager manager_;
    QNetworkReply* reply_ = nullptr;
    QEventLoop* loop_ = nullptr;
    int timeoutMs_ = 30000;
};

// True when newVersion sorts after installedVersion, comparing character by character with
// ASCII case ignored; "1.1.10" is not newer than "1.1.9".
bool NewVersionAvailable(const QString& newVersion, const QString& installedVersion);

// The folder the release description is fetched from, ending with "/": config.ini [App] UpdLink
// when set, else the language file's [Common] UpdLink. Empty when neither is set.
QString UpdateFolderUrl(const ProgramContext& context);

// The updater program in the program folder.
QString UpdaterPath(const ProgramContext& context);

struct UpdateCheckResult {
    enum Kind { Failed, Newer, NotNewer } Result = Failed;
    QString Error; // the failure's message text
};

// Fetches version.ini from the update folder, saves it in the data folder and compares its
// [App] Version with config.ini [App] Version. An answer that is not a release description
// leaves the saved file alone and fails.
UpdateCheckResult RunUpdateCheck(ProgramContext& context, HttpClient& http);
