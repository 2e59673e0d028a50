// LingtideApplication: the application object, whose event dispatch is the program's general
// error report: a command's unexpected error is shown and the program goes on.
#pragma once

#include <QApplication>

class Dialogs;

class LingtideApplication : public QApplication {
    Q_OBJECT
public:
    LingtideApplication(int& argc, char** argv);
    void SetErrorReport(Dialogs* dialogs, const QString& caption);
    // Qt's own texts (standard buttons, file dialogs, network errors) in the interface language
    // (an id such as "de"); false when Qt has no translation for it installed.
    bool LoadQtTranslations(const QString& langId);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Dialogs* dialogs_ = nullptr;
    QString caption_;
};
