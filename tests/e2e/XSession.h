// XSession: a private Xvfb display with openbox for one test, and the X tools that look at it.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

class XSession {
public:
    XSession();
    ~XSession();

    // Empty when the display and window manager run; otherwise why not.
    QString Problem() const { return problem_; }
    QString Display() const { return display_; }
    QProcessEnvironment Environment() const;

    // Runs an X tool (xdotool, xprop, xwd...) on the display; its standard output.
    QString Tool(const QString& program, const QStringList& args, int* exitCode = nullptr) const;
    // Ids of the visible windows whose title matches the pattern, waiting up to timeoutMs.
    QStringList WaitForWindows(const QString& namePattern, int timeoutMs) const;
    QString Title(const QString& windowId) const;
    // The window's pixels, to see whether what it shows changed.
    QByteArray Capture(const QString& windowId) const;

private:
    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> openbox_;
    QString display_;
    QString problem_;
};

// Waits while the condition is false, handling events; true when it became true in time.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs);
