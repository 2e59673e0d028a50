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
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Dialogs* dialogs_ = nullptr;
    QString caption_;
};
