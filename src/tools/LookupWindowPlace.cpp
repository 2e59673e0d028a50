// SPDX-License-Identifier: GPL-3.0-or-later
// LookupWindowPlace: where the lookup stands: beside the editor's or the search window's More...
// button, its frame placed once the window manager has framed it.
#include "LookupWindow.h"

#include "EditorRows.h"
#include "FramePlacement.h"
#include "LookupRules.h"
#include "ProgramContext.h"

#include <QScreen>

QSize LookupWindow::ScreenArea() const {
    QSize area(context_.ScreenWidth, context_.ScreenHeight);
    if (area.isEmpty() && screen())
        area = screen()->geometry().size();
    return area;
}

void LookupWindow::PlaceBeside(const SearchFrame& search) {
    PlaceFrame(*this, [search, screen = ScreenArea()](QSize frame) {
        return PlaceBySearch(search, frame, screen);
    });
}

void LookupWindow::PlaceBesideEditor() {
    if (const std::optional<EditorFrame> frame = editor_->Frame()) {
        PlaceFrame(*this, [editor = *frame, screen = ScreenArea()](QSize lookup) {
            return PlaceByEditor(editor, lookup, screen);
        });
    }
}
