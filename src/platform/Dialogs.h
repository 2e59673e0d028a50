// Dialogs: message boxes and file dialogs behind one seam, so that tests answer them.
#pragma once

#include <QString>

class QWidget;

class Dialogs {
public:
    enum class Icon { Information, Warning, Question };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Dialogs() = default;
    // An OK box owned by parent (may be null).
    virtual void Message(QWidget* parent, const QString& text, const QString& caption,
                         Icon icon) = 0;
    virtual Answer YesNo(QWidget* parent, const QString& text, const QString& caption) = 0;
    // A warning with OK and Cancel; answers Ok or Cancel.
    virtual Answer OkCancel(QWidget* parent, const QString& text, const QString& caption) {
        return YesNo(parent, text, caption) == Answer::Yes ? Answer::Ok : Answer::Cancel;
    }
    // Empty when cancelled.
    virtual QString OpenFile(QWidget* parent, const QString& caption, const QString& filter) = 0;
    virtual QString SaveFile(QWidget* parent, const QString& caption, const QString& filter) = 0;
};
