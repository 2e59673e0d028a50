// PinyinDictionary: pinyin with tone marks of a Chinese text, from CC-CEDICT and ICU.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

class PinyinDictionary {
public:
    // path: a CC-CEDICT file; it is read on the first PinyinOf, not here.
    explicit PinyinDictionary(const QString& path);
    ~PinyinDictionary();

    // Syllables with tone marks separated by one blank, words matched longest first;
    // other characters pass through. Empty when neither the dictionary nor ICU can be used.
    QString PinyinOf(const QString& text);

    // "lu:4" -> "lǜ", "hao3" -> "hǎo", "ma5" -> "ma"; other text is returned lower-cased.
    static QString MarkTones(QStringView numbered);

private:
    void Load();
    QString Lookup(QStringView word) const;
    QString HanToLatin(QStringView text);

    QString path_;
    std::once_flag loaded_;
    QByteArray data_;                     // the dictionary file, kept for the raw keys below
    QHash<QByteArray, QByteArray> index_; // UTF-8 word -> numbered pinyin, both into data_
    struct Icu;
    std::unique_ptr<Icu> icu_;
    std::mutex mutex_;
};
