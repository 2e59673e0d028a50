// SPDX-License-Identifier: GPL-3.0-or-later
// PinyinDictionary: pinyin with tone marks of a Chinese text, from CC-CEDICT and ICU.
#pragma once

#include "CedictDictionary.h"

#include <QString>

#include <memory>
#include <mutex>

class PinyinDictionary {
public:
    // path: a CC-CEDICT file, shared with every other user of the same file; it is read on
    // the first PinyinOf, not here.
    explicit PinyinDictionary(const QString& path);
    explicit PinyinDictionary(std::shared_ptr<CedictDictionary> dictionary);
    ~PinyinDictionary();

    // Syllables with tone marks separated by one blank, words matched longest first;
    // other characters pass through. Empty when neither the dictionary nor ICU can be used.
    QString PinyinOf(const QString& text);

    // "lu:4" -> "lǜ", "hao3" -> "hǎo", "ma5" -> "ma"; other text is returned lower-cased.
    static QString MarkTones(QStringView numbered);

    const std::shared_ptr<CedictDictionary>& Dictionary() const { return dictionary_; }

private:
    QString Lookup(QStringView word) const;
    QString HanToLatin(QStringView text);

    std::shared_ptr<CedictDictionary> dictionary_;
    struct Icu;
    std::unique_ptr<Icu> icu_;
    std::mutex mutex_;
};
