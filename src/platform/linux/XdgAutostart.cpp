// SPDX-License-Identifier: GPL-3.0-or-later
// XdgAutostart: the autostart entry of the XDG desktops,
// $XDG_CONFIG_HOME/autostart/lingtide.desktop.
#include "XdgAutostart.h"
#include "Autostart.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

QString XdgAutostartFolder() {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rule: a relative value is invalid and ignored.
    const QString base = !config.isEmpty() && QDir::isAbsolutePath(config)
                             ? config
                             : QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/autostart");
}

QString DesktopExecArgument(const QString& argument) {
    // Quoted as the desktop entry format asks: \ " ` $ escaped inside the quotes, then every
    // backslash doubled once more as in any string value of the file.
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    return u'"' + quoted + u'"';
}

namespace {

class XdgAutostart : public Autostart {
public:
    explicit XdgAutostart(QString program) : program_(std::move(program)) {}

    QString EntryPath() const { return XdgAutostartFolder() + QStringLiteral("/lingtide.desktop"); }

    bool Enabled() const override {
        QFile file(EntryPath());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // An entry switched off by the desktop's own settings says Hidden=true.
        const QByteArray text = file.readAll();
        return !text.contains("\nHidden=true") &&
               !text.contains("\nX-GNOME-Autostart-enabled=false");
    }

    bool SetEnabled(bool enabled, QString* error) override {
        const QString path = EntryPath();
        if (!enabled) {
            if (!QFile::exists(path) || QFile::remove(path))
                return true;
            *error = path + QStringLiteral(": ") + QFile(path).errorString();
            return false;
        }
        if (!QDir().mkpath(XdgAutostartFolder())) {
            *error = XdgAutostartFolder() + QStringLiteral(": the folder cannot be made");
            return false;
        }
        const QByteArray entry = "[Desktop Entry]\n"
                                 "Type=Application\n"
                                 "Name=Lingtide\n"
                                 "Exec=" +
                                 DesktopExecArgument(program_).toUtf8() +
                                 "\n"
                                 "Icon=lingtide\n"
                                 "Terminal=false\n"
                                 "X-GNOME-Autostart-enabled=true\n";
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(entry) == entry.size() && file.commit())
            return true;
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }

private:
    QString program_;
};

} // namespace

std::unique_ptr<Autostart> CreateAutostart(const QString& program) {
    return std::make_unique<XdgAutostart>(program);
}
