// BarMenu: PopupMenu1, the word bar's pop-up menu with its items, shortcuts and check marks.
#pragma once

#include <QMenu>

class ProgramContext;
class QAction;

class BarMenu : public QMenu {
    Q_OBJECT
public:
    explicit BarMenu(QWidget* bar);

    // Captions from the language file's [Menu] section.
    void ApplyTexts(const ProgramContext& context);
    // Opens centred horizontally on the position.
    void PopupAt(const QPoint& globalPos);
    // The items with shortcut keys, which the bar also carries so they work while it has focus.
    QList<QAction*> ShortcutItems() const;

    QMenu* H1 = nullptr;
    QAction* H11 = nullptr;
    QAction* H12 = nullptr;
    QAction* H15 = nullptr;
    QAction* H16 = nullptr;
    QAction* H17 = nullptr;
    QMenu* P1 = nullptr;
    QAction* P11 = nullptr;
    QAction* P12 = nullptr;
    QAction* P13 = nullptr;
    QAction* P14 = nullptr;
    QMenu* D1 = nullptr;
    QAction* D11 = nullptr;
    QAction* D12 = nullptr;
    QAction* D13 = nullptr;
    QAction* D14 = nullptr;
    QAction* D15 = nullptr;
    QMenu* V1 = nullptr;
    QAction* V11 = nullptr;
    QAction* V12 = nullptr;
    QAction* V13 = nullptr;
    QMenu* B1 = nullptr;
    QAction* B11 = nullptr;
    QAction* B12 = nullptr;
    QAction* B13 = nullptr;
    QAction* B14 = nullptr;
    QMenu* O1 = nullptr;
    QAction* O11 = nullptr;
    QAction* O12 = nullptr;
    QAction* O21 = nullptr;
    QAction* O22 = nullptr;
    QAction* O31 = nullptr;
    QAction* O32 = nullptr;
    QAction* O41 = nullptr;
    QMenu* T1 = nullptr;
    QAction* T11 = nullptr;
    QAction* T12 = nullptr;
    QAction* T13 = nullptr;
    QAction* T14 = nullptr;
    QAction* T15 = nullptr;
    QAction* E1 = nullptr;
};
