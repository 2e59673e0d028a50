// ScriptConversion: what the script conversion window decides, without widgets.
#pragma once

#include <QString>

#include <optional>

// The direction lives in the labels: simplified to traditional exactly when the source label
// shows the simplified label's text (so two equal labels always convert to traditional).
inline bool ConvertsToTraditional(const QString& sourceLabel, const QString& simplifiedText) {
    return sourceLabel == simplifiedText;
}

// Character for character: the result has as many characters as the source.
QString ConvertScript(const QString& source, bool toTraditional);

// The simplified side (the source box when converting to traditional, else the result box),
// or nothing when that box is empty.
std::optional<QString> SimplifiedSpeechText(bool toTraditional, const QString& source,
                                            const QString& result);
