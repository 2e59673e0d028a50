// SPDX-License-Identifier: GPL-3.0-or-later
// LangTexts: a window's texts from the open language file, by section and key.
#pragma once

#include <QString>

class ProgramContext;

// Inherited by the windows so that every one reads its texts the same way.
class LangTexts {
public:
    explicit LangTexts(const ProgramContext& context) : texts_(context) {}

    // [section] key of the language file; empty when the file has no such key.
    QString Text(const char* section, const char* key) const;

private:
    const ProgramContext& texts_;
};
