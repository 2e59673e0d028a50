// SPDX-License-Identifier: GPL-3.0-or-later
// ScriptConversion: the conversion and the text to speak.
#include "ScriptConversion.h"

#include "ChineseScript.h"
#include "EncodedTextFile.h"

// Converts between the two scripts in the direction one flag gives, and uses the same flag to pick
// the simplified text for speech, giving nothing when that text is empty.
QString ConvertScript(const QString& source, bool toTraditional) {
    return toTraditional ? ToTraditional(source) : ToSimplified(source);
}

std::optional<QString> SimplifiedSpeechText(bool toTraditional, const QString& source,
                                            const QString& result) {
    const QString& text = toTraditional ? source : result;
    if (OnlyEmptyLine(text))
        return std::nullopt;
    return text;
}
