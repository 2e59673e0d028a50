// XSession: Xvfb picks a free display number itself (-displayfd); openbox makes it a desktop.
#include "XSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

// The condition is tested before the clock, so it runs at least once even with a timeout of 0. A
// slow condition can overrun the limit, since the time is checked only between calls.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        // QProcess takes in new output and state changes through events; without this call a
        // condition that watches a process might never change.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    return true;
}

// Each failure leaves its reason in problem_ and returns early, so later members may stay null or
// empty.
XSession::XSession() {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwd"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            problem_ = QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
            return;
        }
    }
    xvfb_ = std::make_unique<QProcess>();
    xvfb_->setProgram(QStringLiteral("Xvfb"));
    xvfb_->setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
    xvfb_->start();
    // The wait also ends when Xvfb exits, so the last test tells a display number from an early
    // death. Asking for a whole line avoids reading half a number.
    if (!xvfb_->waitForStarted(5000) ||
        !WaitUntil([this] { return xvfb_->canReadLine() || xvfb_->state() != QProcess::Running; }, 10000) ||
        !xvfb_->canReadLine()) {
        problem_ = QStringLiteral("Xvfb did not start");
        return;
    }
    // A line "99\n" becomes ":99". This must precede the first use of Environment(), which copies
    // display_ into DISPLAY.
    display_ = u':' + QString::fromLatin1(xvfb_->readLine()).trimmed();
    openbox_ = std::make_unique<QProcess>();
    openbox_->setProcessEnvironment(Environment());
    openbox_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!openbox_->waitForStarted(5000)) {
        problem_ = QStringLiteral("openbox did not start");
        return;
    }
    // openbox is ready once it has claimed the EWMH check window.
    if (!WaitUntil([this] {
            return Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QLatin1String("window id"));
        }, 10000))
        problem_ = QStringLiteral("openbox did not take the display");
}

XSession::~XSession() {
    // The window manager goes before the display it is connected to. Either pointer is null if the
    // constructor gave up early.
    for (auto* process : {openbox_.get(), xvfb_.get()}) {
        if (process && process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished(1000);
        }
    }
}

QProcessEnvironment XSession::Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    // Inherited Wayland or platform settings could lead a Qt program away from the private
    // display.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    return env;
}

// Blocks for up to ten seconds; a program that cannot start gives an empty string, just like one
// that prints nothing.
QString XSession::Tool(const QString& program, const QStringList& args, int* exitCode) const {
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(program, args);
    process.waitForFinished(10000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns at the first search with a match, so windows that appear later are not in the list; on
// timeout it is empty.
QStringList XSession::WaitForWindows(const QString& namePattern, int timeoutMs) const {
    QStringList ids;
    WaitUntil([&] {
        ids = Tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                QStringLiteral("--name"), namePattern})
                  .split(u'\n', Qt::SkipEmptyParts);
        return !ids.isEmpty();
    }, timeoutMs);
    return ids;
}

QString XSession::Title(const QString& windowId) const {
    const QString out = Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, QStringLiteral("_NET_WM_NAME")});
    // For N = "ab" the quotes are at 4 and 7, so mid(5, 2) gives ab. Output without a quote, as
    // for a missing property, gives an empty title.
    const qsizetype start = out.indexOf(u'"');
    return start < 0 ? QString() : out.mid(start + 1, out.lastIndexOf(u'"') - start - 1);
}

// Does not go through Tool(), whose UTF-8 decoding would corrupt the binary dump.
QByteArray XSession::Capture(const QString& windowId) const {
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(QStringLiteral("xwd"), {QStringLiteral("-id"), windowId, QStringLiteral("-silent")});
    process.waitForFinished(10000);
    return process.readAllStandardOutput();
}
