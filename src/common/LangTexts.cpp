// SPDX-License-Identifier: GPL-3.0-or-later
// LangTexts: reads a window's texts through the program context.
#include "LangTexts.h"

#include "ProgramContext.h"

QString LangTexts::Text(const char* section, const char* key) const {
    return texts_.LangText(QLatin1String(section), QLatin1String(key));
}
