// SPDX-License-Identifier: GPL-3.0-or-later
// LingtideApplication: catches what a handler throws and shows its text.
#include "LingtideApplication.h"

#include "Dialogs.h"

#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

// Events pass through notify, which turns an exception from a handler into a log line and, once
// SetErrorReport has supplied a Dialogs, a message box, then lets the event loop go on. The
// Dialogs pointer is borrowed, not owned.
LingtideApplication::LingtideApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void LingtideApplication::SetErrorReport(Dialogs* dialogs, const QString& caption) {
    dialogs_ = dialogs;
    caption_ = caption;
}

QTranslator* InstallQtTranslations(QCoreApplication& app, const QString& langId) {
    auto* translator = new QTranslator(&app);
    // For "de" this can find qtbase_de.qm.
    if (!translator->load(QLocale(langId), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

bool LingtideApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        qWarning().noquote() << "Lingtide:" << text;
        // Null until SetErrorReport is called; an earlier exception is only logged.
        if (dialogs_)
            dialogs_->Message(nullptr, text, caption_, Dialogs::Icon::Warning);
    } catch (...) {
        qWarning() << "Lingtide: an unknown error ended a command";
    }
    // An event whose handler threw is reported to Qt as not handled.
    return false;
}
