// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyncthingPair.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>

#include <signal.h>
#include <sys/prctl.h>

namespace {

QProcessEnvironment Environment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("STNOUPGRADE"), QStringLiteral("1"));
    env.insert(QStringLiteral("STNODEFAULTFOLDER"), QStringLiteral("1"));
    env.insert(QStringLiteral("STNORESTART"), QStringLiteral("1"));
    // One process: without it a monitor process starts the daemon as its child, which would
    // outlive a test that is killed.
    env.insert(QStringLiteral("STMONITORED"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), home);
    return env;
}

std::unique_ptr<QProcess> Launch(const QString& home, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(Environment(home));
    process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral("syncthing"), arguments);
    process->waitForStarted(10000);
    return process;
}

// A command that ends by itself (generate, device-id); its output.
QString Run(const QString& home, const QStringList& arguments) {
    const std::unique_ptr<QProcess> process = Launch(home, arguments);
    if (!process->waitForFinished(30000) || process->exitCode() != 0)
        return {};
    return QString::fromUtf8(process->readAll());
}

quint16 FreePort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

QString Config(const QString& self, const QString& peer, const QString& folder, quint16 listen,
               quint16 peerPort, quint16 gui) {
    return QStringLiteral(R"(<configuration version="36">
    <folder id="lingtide" label="lingtide" path="%3" type="sendreceive" rescanIntervalS="3600"
            fsWatcherEnabled="true" fsWatcherDelayS="1">
        <device id="%1"></device>
        <device id="%2"></device>
    </folder>
    <device id="%1" name="self" compression="metadata" introducer="false">
        <address>dynamic</address>
    </device>
    <device id="%2" name="peer" compression="metadata" introducer="false">
        <address>tcp://127.0.0.1:%5</address>
    </device>
    <gui enabled="true" tls="false"><address>127.0.0.1:%6</address><apikey>lingtide-e2e</apikey></gui>
    <options>
        <listenAddress>tcp://127.0.0.1:%4</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <urAccepted>-1</urAccepted>
        <urSeen>3</urSeen>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <crashReportingEnabled>false</crashReportingEnabled>
        <stunKeepaliveStartS>0</stunKeepaliveStartS>
        <stunKeepaliveMinS>0</stunKeepaliveMinS>
        <announceLANAddresses>false</announceLANAddresses>
        <startBrowser>false</startBrowser>
        <restartOnWakeup>false</restartOnWakeup>
        <reconnectionIntervalS>1</reconnectionIntervalS>
    </options>
</configuration>
)")
        .arg(self, peer, folder)
        .arg(listen)
        .arg(peerPort)
        .arg(gui);
}

} // namespace

QString SyncthingPair::Start(const QString& root) {
    std::array<QString, 2> ids;
    for (size_t i = 0; i < 2; ++i) {
        homes_[i] = root + QStringLiteral("/syncthing%1").arg(i);
        folders_[i] = root + QStringLiteral("/shared%1").arg(i);
        QDir().mkpath(folders_[i] + QStringLiteral("/.stfolder"));
        if (Run(homes_[i], {QStringLiteral("generate"), QStringLiteral("--home=") + homes_[i]})
                .isEmpty())
            return QStringLiteral("syncthing generate failed");
        ids[i] = Run(homes_[i], {QStringLiteral("serve"), QStringLiteral("--home=") + homes_[i],
                                 QStringLiteral("--device-id")})
                     .trimmed();
        if (ids[i].isEmpty())
            return QStringLiteral("syncthing gave no device id");
    }
    const std::array<quint16, 2> listen{FreePort(), FreePort()};
    for (size_t i = 0; i < 2; ++i) {
        const size_t peer = 1 - i;
        QFile config(homes_[i] + QStringLiteral("/config.xml"));
        if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return config.errorString();
        config.write(
            Config(ids[i], ids[peer], folders_[i], listen[i], listen[peer], FreePort()).toUtf8());
    }
    for (size_t i = 0; i < 2; ++i) {
        daemons_[i] =
            Launch(homes_[i], {QStringLiteral("serve"), QStringLiteral("--home=") + homes_[i],
                               QStringLiteral("--no-browser"), QStringLiteral("--no-restart"),
                               QStringLiteral("--logflags=0")});
        if (daemons_[i]->state() != QProcess::Running)
            return QStringLiteral("syncthing did not start");
    }
    return {};
}

bool SyncthingPair::Running() const {
    return daemons_[0] && daemons_[0]->state() == QProcess::Running && daemons_[1] &&
           daemons_[1]->state() == QProcess::Running;
}

void SyncthingPair::Stop() {
    for (auto& daemon : daemons_) {
        if (!daemon)
            continue;
        if (daemon->state() != QProcess::NotRunning) {
            daemon->terminate();
            if (!daemon->waitForFinished(10000)) {
                daemon->kill();
                daemon->waitForFinished(5000);
            }
        }
        daemon.reset();
    }
}
