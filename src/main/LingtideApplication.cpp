// LingtideApplication: catches what a handler throws and shows its text.
#include "LingtideApplication.h"

#include "Dialogs.h"

#include <QDebug>

#include <exception>

LingtideApplication::LingtideApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void LingtideApplication::SetErrorReport(Dialogs* dialogs, const QString& caption) {
    dialogs_ = dialogs;
    caption_ = caption;
}

bool LingtideApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        qWarning().noquote() << "Lingtide:" << text;
        if (dialogs_)
            dialogs_->Message(nullptr, text, caption_, Dialogs::Icon::Warning);
    } catch (...) {
        qWarning() << "Lingtide: an unknown error ended a command";
    }
    return false;
}
