// SPDX-License-Identifier: GPL-3.0-or-later
// ChineseScript: conversions through OpenCC, cut back to the length of the input.
#include "ChineseScript.h"

#include "TextTools.h"

#include <opencc/opencc.h>

#include <QByteArray>
#include <QChar>

#include <mutex>

namespace {

// Opens its OpenCC handle on the first conversion and keeps it until destruction, so the
// configuration is loaded once however many stretches are converted.
class Converter {
public:
    explicit Converter(const char* config) : config_(config) {}
    ~Converter() {
        if (handle_ != reinterpret_cast<opencc_t>(-1) && handle_ != nullptr)
            opencc_close(handle_);
    }

    // Converts a stretch of Chinese characters; an empty result when OpenCC is unavailable.
    QString Convert(QStringView text) {
        // Held for the whole call: it covers the lazy open as well as the use of the shared
        // handle.
        std::lock_guard lock(mutex_);
        if (handle_ == nullptr)
            handle_ = opencc_open(config_);
        if (handle_ == reinterpret_cast<opencc_t>(-1))
            return QString();
        const QByteArray utf8 = text.toUtf8();
        char* out =
            opencc_convert_utf8(handle_, utf8.constData(), static_cast<size_t>(utf8.size()));
        if (out == nullptr)
            return QString();
        QString result = QString::fromUtf8(out);
        opencc_convert_utf8_free(out);
        return result;
    }

private:
    const char* config_;
    // Null until the first Convert(), then an open handle or -1 after a failed open; -1 stays, so
    // a failed open is not tried again.
    opencc_t handle_ = nullptr;
    std::mutex mutex_;
};

// An unpaired surrogate comes back as its own value with width 1, so a caller that steps by the
// width gets past it.
char32_t CodePointAt(QStringView s, qsizetype i, qsizetype* width) {
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
        *width = 2;
        return QChar::surrogateToUcs4(s[i], s[i + 1]);
    }
    *width = 1;
    return s[i].unicode();
}

QString ConvertSameLength(const QString& text, Converter& converter) {
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // Collect a stretch of Chinese characters, or of anything else.
        qsizetype j = i;
        bool han = false;
        while (j < text.size()) {
            qsizetype width = 1;
            const char32_t c = CodePointAt(text, j, &width);
            // The first character sets the kind, so a stretch holds at least one character and the
            // outer loop moves on.
            if (j == i)
                han = IsHan(c);
            else if (IsHan(c) != han)
                break;
            j += width;
        }
        const QStringView stretch = QStringView(text).mid(i, j - i);
        i = j;
        if (!han) {
            result += stretch;
            continue;
        }
        const QString whole = converter.Convert(stretch);
        // Sizes are in UTF-16 code units: 头发 gives 頭髮, 2 and 2, and is taken whole.
        if (whole.size() == stretch.size()) {
            result += whole;
            continue;
        }
        // The phrase changed length: fall back to one character at a time.
        for (qsizetype k = 0; k < stretch.size();) {
            qsizetype width = 1;
            CodePointAt(stretch, k, &width);
            const QStringView one = stretch.mid(k, width);
            const QString converted = converter.Convert(one);
            // An empty result, as when OpenCC is unavailable, differs in size too, so the original
            // character stays.
            result += converted.size() == one.size() ? QStringView(converted) : one;
            k += width;
        }
    }
    return result;
}

} // namespace

QString ToTraditional(const QString& text) {
    // One converter per direction, built on the first call and shared by all later ones.
    static Converter converter(OPENCC_DEFAULT_CONFIG_SIMP_TO_TRAD);
    return ConvertSameLength(text, converter);
}

QString ToSimplified(const QString& text) {
    static Converter converter(OPENCC_DEFAULT_CONFIG_TRAD_TO_SIMP);
    return ConvertSameLength(text, converter);
}
