// SPDX-License-Identifier: GPL-3.0-or-later
// LingtideApplication: the application object, whose event dispatch is the program's general
// error report: a command's unexpected error is shown and the program goes on.
#pragma once

#include <QApplication>

class Dialogs;
class QTranslator;

// Qt's own texts (standard buttons, file dialogs, network errors) in the interface language (an
// id such as "de"), from Qt's translations folder: the translator now installed on the
// application, or nullptr when Qt has no translation for the language installed.
QTranslator* InstallQtTranslations(QCoreApplication& app, const QString& langId);

class LingtideApplication : public QApplication {
    Q_OBJECT
public:
    LingtideApplication(int& argc, char** argv);
    void SetErrorReport(Dialogs* dialogs, const QString& caption);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Dialogs* dialogs_ = nullptr;
    QString caption_;
};
