// SPDX-License-Identifier: GPL-3.0-or-later
// XServer: Xvfb, openbox and the X tools for end-to-end and platform tests.
#include "XServer.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace {

// Runs an X display and its clients as child processes and learns about windows by parsing what
// command-line tools print. Start must succeed first, because it sets the display name that
// Environment passes to the programs started later; StartWindowManager follows where a test needs
// a window manager. Tool runs a program to its end and returns its text, from which the query
// methods pick their values. WaitMs, in milliseconds, limits a program's start, a tool's run and
// the wait in Kill.
constexpr int WaitMs = 10000;

Process Launch(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment) {
    Process process(new QProcess);
    process->setProcessEnvironment(environment);
    // Runs in the child between fork and exec. Linux ties this signal to the thread that forked,
    // so start programs from a thread that outlives their use.
    process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process->start(program, arguments);
    // The result is not checked here: a program that did not start stays in the NotRunning state,
    // which Tool reports as exit code -1.
    process->waitForStarted(WaitMs);
    return process;
}

} // namespace

// Can block for up to four seconds: two after the polite request and two after the kill.
void ProcessStopper::operator()(QProcess* process) const {
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(2000)) {
            process->kill();
            process->waitForFinished(2000);
        }
    }
    delete process;
}

QString MissingProgram(const QStringList& programs) {
    for (const QString& program : programs) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            return program;
    }
    return QString();
}

bool XServer::Start() {
    xvfb_ = Launch(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")},
                   QProcessEnvironment::systemEnvironment());
    QByteArray number;
    // The number may come in parts, so the newline marks it as whole; without that check "12"
    // could be taken as "1". The loop also stops when Xvfb has ended, to avoid waiting out the
    // timeout.
    WaitFor([&] {
        xvfb_->waitForReadyRead(100);
        number += xvfb_->readAllStandardOutput();
        return number.contains('\n') || xvfb_->state() == QProcess::NotRunning;
    });
    // Tests for the newline, not for WaitFor's result, which is also true when Xvfb has ended.
    if (!number.contains('\n'))
        return false;
    // "7\n" becomes ":7".
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return true;
}

bool XServer::StartWindowManager() {
    // The folder belongs to this object alone, so the file cannot be left over from another
    // server.
    const QString ready = startDir_.filePath(QStringLiteral("openbox-ready"));
    openbox_ = StartProgram(QStringLiteral("openbox"),
                            {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                             QStringLiteral("touch ") + ready});
    return WaitFor([&] { return QFileInfo::exists(ready); });
}

void XServer::Kill() {
    // Needs an earlier Start, since xvfb_ is null until then. The display name stays set, so later
    // programs still get the dead display.
    xvfb_->kill();
    xvfb_->waitForFinished(WaitMs);
}

QProcessEnvironment XServer::Environment() const {
    // The fixed locale keeps tool output in UTF-8, which Tool decodes, and in the English wording
    // that the parsers below look for. The two removals keep Qt programs from choosing another
    // platform than X11.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

Process XServer::StartProgram(const QString& program, const QStringList& arguments) const {
    return Launch(program, arguments, Environment());
}

QString XServer::Tool(const QString& program, const QStringList& arguments, int* exitCode) const {
    // The process is stopped when this local goes out of scope, so a tool that runs too long does
    // not linger. Empty output can mean a timeout, a failed start or a tool that printed nothing;
    // exitCode tells them apart in part.
    const Process process = StartProgram(program, arguments);
    const bool finished = process->waitForFinished(WaitMs);
    if (exitCode)
        *exitCode = finished ? process->exitCode() : -1;
    return finished ? QString::fromUtf8(process->readAllStandardOutput()) : QString();
}

XServer::WindowId XServer::OpenWindow(const QString& name, const QString& title) {
    // Positions follow the order of the OpenWindow calls. CloseWindow empties its entry without
    // removing it, so the other indexes stay valid.
    windows_.push_back(StartProgram(QStringLiteral("xmessage"),
                                    {QStringLiteral("-name"), name, QStringLiteral("-title"), title,
                                     QStringLiteral("Lingtide test window")}));
    // --sync makes xdotool wait for a match, and Tool's time limit ends that wait. The empty text
    // then converts to 0.
    const QString found =
        Tool(QStringLiteral("xdotool"),
             {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
              QStringLiteral("--classname"), name});
    return found.split(QLatin1Char('\n')).value(0).toULongLong();
}

bool XServer::Activate(WindowId window) const {
    int exitCode = -1;
    Tool(QStringLiteral("xdotool"),
         {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)},
         &exitCode);
    return exitCode == 0;
}

QList<XServer::WindowId> XServer::WaitForWindows(const QString& namePattern, int timeoutMs) const {
    QList<WindowId> ids;
    WaitFor(
        [&] {
            // Starts each poll afresh, so ids from an earlier round are not repeated. The timeout
            // is tested between polls, and a slow tool run can overshoot it.
            ids.clear();
            const QString found = Tool(QStringLiteral("xdotool"),
                                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--name"), namePattern});
            for (const QString& id : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                ids.append(id.toULongLong());
            return !ids.isEmpty();
        },
        timeoutMs);
    return ids;
}

QString XServer::Properties(WindowId window) const {
    return Tool(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_WM_NAME"),
                 QStringLiteral("WM_NAME")});
}

QString XServer::Title(WindowId window) const {
    const QString out =
        Tool(QStringLiteral("xprop"),
             {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_WM_NAME")});
    // In _NET_WM_NAME(UTF8_STRING) = "Tide" the quotes are at 28 and 33, so mid(29, 4) gives Tide.
    // Searching for the last quote keeps quotes inside the title. A window without the property
    // gives an empty string, as an empty title does.
    const qsizetype start = out.indexOf(QLatin1Char('"'));
    return start < 0 ? QString()
                     : out.mid(start + 1, out.lastIndexOf(QLatin1Char('"')) - start - 1);
}

void XServer::SetNetWmName(WindowId window, const QString& title) const {
    Tool(QStringLiteral("xprop"),
         {QStringLiteral("-id"), QString::number(window), QStringLiteral("-f"),
          QStringLiteral("_NET_WM_NAME"), QStringLiteral("8u"), QStringLiteral("-set"),
          QStringLiteral("_NET_WM_NAME"), title});
}

QByteArray XServer::Capture(WindowId window) const {
    const Process process =
        StartProgram(QStringLiteral("xwd"),
                     {QStringLiteral("-id"), QString::number(window), QStringLiteral("-silent")});
    // Does not go through Tool, because decoding the dump as UTF-8 would damage its bytes.
    process->waitForFinished(WaitMs);
    return process->readAllStandardOutput();
}

namespace {
// The number after "label:" in a tool's output, or fallback.
int NumberAfter(const QString& text, const QString& label, int fallback) {
    // Takes the first match and allows a minus sign, since a window can lie partly off the screen:
    // "Width: 640" gives 640.
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::escape(label) + QStringLiteral(":\\s*(-?\\d+)"))
            .match(text);
    return match.hasMatch() ? match.captured(1).toInt() : fallback;
}
} // namespace

QRect XServer::ClientArea(WindowId window) const {
    const QString text =
        Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    if (!text.contains(QLatin1String("IsViewable")))
        return {};
    return {NumberAfter(text, QStringLiteral("Absolute upper-left X"), 0),
            NumberAfter(text, QStringLiteral("Absolute upper-left Y"), 0),
            NumberAfter(text, QStringLiteral("Width"), 0),
            NumberAfter(text, QStringLiteral("Height"), 0)};
}

// Also false when the tool fails or the window is unknown.
bool XServer::OverrideRedirect(WindowId window) const {
    return Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)})
        .contains(QLatin1String("Override Redirect State: yes"));
}

QMargins XServer::FrameExtents(WindowId window) const {
    const QString text = Tool(QStringLiteral("xprop"),
                              {QStringLiteral("-id"), QString::number(window),
                               QStringLiteral("-notype"), QStringLiteral("_NET_FRAME_EXTENTS")});
    // The property's order differs from that of QMargins, which takes left, top, right, bottom. "=
    // 1, 2, 20, 5" therefore becomes (1, 20, 2, 5), with groups 2 and 3 swapped.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(text);
    if (!match.hasMatch())
        return {};
    // left, right, top, bottom
    return {match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(),
            match.captured(4).toInt()};
}
