// UnitDesk: the desktop display settings window: start position and colour of the words drawn
// on the desktop, chosen on a quarter-scale preview of the screen.
#pragma once

#include "DesktopLayout.h"

#include <QDialog>

class DesktopHost;
class Dialogs;
class ProgramContext;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class TFrmDesk : public QDialog {
    Q_OBJECT
public:
    TFrmDesk(DesktopHost& host, ProgramContext& context, Dialogs& dialogs, QWidget* bar);

    // The placement the window shows now (sliders and swatch).
    DesktopPlacement Placement() const;
    // The font the preview writes the program's name in.
    static QString PreviewFamily();

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QWidget* PaintBox1 = nullptr;
    QLabel* XPosLabel = nullptr;
    QLabel* XValLabel = nullptr;
    QSlider* TrackBar1 = nullptr;
    QLabel* YPosLabel = nullptr;
    QLabel* YValLabel = nullptr;
    QSlider* TrackBar2 = nullptr;
    QLabel* ColorLabel = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* ApplyBtn = nullptr;
    QPushButton* ResetBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    void ApplyBtnClick();
    void ResetBtnClick();
    // The swatch's colour chooser.
    void ChooseColour();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetSwatch(int colour);
    void SliderMoved();

    DesktopHost& host_;
    ProgramContext& context_;
    Dialogs& dialogs_;
    int colour_ = 0;
};
