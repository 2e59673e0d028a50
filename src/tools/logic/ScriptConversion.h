// SPDX-License-Identifier: GPL-3.0-or-later
// ScriptConversion: what the script conversion window decides, without widgets.
#pragma once

#include <QString>

#include <optional>

// The conversion window's direction: simplified to traditional at first, turned round by
// Exchange, and kept when the window reads its texts anew.
class ConversionDirection {
public:
    bool ToTraditional() const { return toTraditional_; }
    void Exchange() { toTraditional_ = !toTraditional_; }
    // The labels above the source and the result box, from the names of the two scripts.
    QString SourceLabel(const QString& simplified, const QString& traditional) const {
        return toTraditional_ ? simplified : traditional;
    }
    QString TargetLabel(const QString& simplified, const QString& traditional) const {
        return toTraditional_ ? traditional : simplified;
    }

private:
    bool toTraditional_ = true;
};

// Character for character: the result has as many characters as the source.
QString ConvertScript(const QString& source, bool toTraditional);

// The simplified side (the source box when converting to traditional, else the result box),
// or nothing when that box is empty.
std::optional<QString> SimplifiedSpeechText(bool toTraditional, const QString& source,
                                            const QString& result);
