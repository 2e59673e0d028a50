// BarMenu: building PopupMenu1 and setting its captions.
#include "BarMenu.h"

#include "ProgramContext.h"

#include <QAction>

namespace {
// The caption stays empty until ApplyTexts runs. The menu is the parent of the new action and
// deletes it, so the members of BarMenu are plain pointers that need no cleanup.
QAction* Item(QMenu* menu, const char* name, bool checkable = false) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    return action;
}

QMenu* Submenu(QMenu* menu, const char* name) {
    QMenu* sub = menu->addMenu(QString());
    sub->setObjectName(QLatin1String(name));
    return sub;
}

} // namespace

// Items appear in the order in which they are added here. The bar is the parent and deletes the
// menu.
BarMenu::BarMenu(QWidget* bar) : QMenu(bar) {
    setObjectName(QStringLiteral("PopupMenu1"));

    H1 = Submenu(this, "H1");
    H11 = Item(H1, "H11");
    // An item that gets a shortcut here also has to be listed in ShortcutItems, or the bar does
    // not carry it.
    H11->setShortcut(Qt::Key_F1);
    H12 = Item(H1, "H12");
    H1->addSeparator();
    H15 = Item(H1, "H15");
    H16 = Item(H1, "H16");
    H17 = Item(H1, "H17");
    addSeparator();

    P1 = Submenu(this, "P1");
    P11 = Item(P1, "P11", true);
    P11->setShortcut(Qt::CTRL | Qt::Key_S);
    P12 = Item(P1, "P12", true);
    P12->setShortcut(Qt::CTRL | Qt::Key_R);
    P13 = Item(P1, "P13", true);
    P13->setShortcut(Qt::CTRL | Qt::Key_M);
    P14 = Item(P1, "P14");
    P14->setShortcut(Qt::CTRL | Qt::Key_L);

    D1 = Submenu(this, "D1");
    D11 = Item(D1, "D11", true);
    D12 = Item(D1, "D12", true);
    D13 = Item(D1, "D13", true);
    D14 = Item(D1, "D14", true);
    D15 = Item(D1, "D15", true);

    V1 = Submenu(this, "V1");
    V11 = Item(V1, "V11");
    V12 = Item(V1, "V12");
    V13 = Item(V1, "V13");

    B1 = Submenu(this, "B1");
    B11 = Item(B1, "B11", true);
    B12 = Item(B1, "B12");
    B13 = Item(B1, "B13");
    // This separator is kept and named, unlike the others. It closes the fixed part of the
    // submenu: LoadBookmarkMenu appends its rows behind it.
    B14 = B1->addSeparator();
    B14->setObjectName(QStringLiteral("B14"));

    O1 = Submenu(this, "O1");
    O11 = Item(O1, "O11");
    O12 = Item(O1, "O12");
    O1->addSeparator();
    O21 = Item(O1, "O21");
    O22 = Item(O1, "O22");
    O1->addSeparator();
    O31 = Item(O1, "O31");
    O32 = Item(O1, "O32");
    O1->addSeparator();
    O41 = Item(O1, "O41", true);
    // The item has to be checkable for the tick to take effect, so Item gets true first.
    O41->setChecked(true);

    T1 = Submenu(this, "T1");
    T11 = Item(T1, "T11");
    T12 = Item(T1, "T12");
    T13 = Item(T1, "T13");
    T14 = Item(T1, "T14");
    T1->addSeparator();
    T15 = Item(T1, "T15");

    E1 = Item(this, "E1");
}

// Only the texts are overwritten; ticks, shortcuts and the bookmark rows stay as they are, so this
// can run again with another language.
void BarMenu::ApplyTexts(const ProgramContext& context) {
    const auto text = [&](const char* key) {
        return context.LangText(QStringLiteral("Menu"), QLatin1String(key));
    };
    // A submenu's caption belongs to its menuAction, which lets one table cover submenus and
    // items. The key holds the submenu's number and then the item's: D13 is Menu303. The O items
    // are counted through without the gaps in their names, so O21 is Menu603 and O41 is Menu607.
    const std::pair<QAction*, const char*> captions[] = {
        {H1->menuAction(), "Menu1"},
        {H11, "Menu101"},
        {H12, "Menu102"},
        {H15, "Menu105"},
        {H16, "Menu106"},
        {H17, "Menu107"},
        {P1->menuAction(), "Menu2"},
        {P11, "Menu201"},
        {P12, "Menu202"},
        {P13, "Menu203"},
        {P14, "Menu204"},
        {D1->menuAction(), "Menu3"},
        {D11, "Menu301"},
        {D12, "Menu302"},
        {D13, "Menu303"},
        {D14, "Menu304"},
        {D15, "Menu305"},
        {V1->menuAction(), "Menu4"},
        {V11, "Menu401"},
        {V12, "Menu402"},
        {V13, "Menu403"},
        {B1->menuAction(), "Menu5"},
        {B11, "Menu501"},
        {B12, "Menu502"},
        {B13, "Menu503"},
        {O1->menuAction(), "Menu6"},
        {O11, "Menu601"},
        {O12, "Menu602"},
        {O21, "Menu603"},
        {O22, "Menu604"},
        {O31, "Menu605"},
        {O32, "Menu606"},
        {O41, "Menu607"},
        {T1->menuAction(), "Menu7"},
        {T11, "Menu701"},
        {T12, "Menu702"},
        {T13, "Menu703"},
        {T14, "Menu704"},
        {T15, "Menu705"},
        {E1, "Menu8"},
    };
    for (const auto& [action, key] : captions)
        action->setText(text(key));
}

// The size hint depends on the captions, so ApplyTexts should have run before. A menu 200 pixels
// wide asked for at x = 500 opens at x = 400, with its top edge at the given y.
void BarMenu::PopupAt(const QPoint& globalPos) {
    popup(globalPos - QPoint(sizeHint().width() / 2, 0));
}

// These are the menu's own actions, not copies, so menu and bar share their ticks and enabled
// state.
QList<QAction*> BarMenu::ShortcutItems() const {
    return {H11, P11, P12, P13, P14};
}
