// SPDX-License-Identifier: GPL-3.0-or-later
// ArticleTranslation: what the article translation window decides: the direction held in its
// labels, the text sent and the result shown, the Chinese side spoken, and its files.
#pragma once

#include "EncodedTextFile.h"

#include <QString>

#include <optional>

class ProgramContext;
class TextTranslator;

// The encoding index of the open dialog whose files are traditional Chinese (Big5): they are
// translated and spoken in simplified characters.
inline constexpr int Big5EncodingIndex = 7;
// The dialogs' encoding choice the first time: UTF-8 to open, UTF-16 little-endian to save.
inline constexpr int FirstOpenEncodingIndex = 2;
inline constexpr int FirstSaveEncodingIndex = 0;

class ArticleTranslation {
public:
    struct Job {
        QString Text;
        QString Source;
        QString Target;
    };

    struct Outcome {
        enum class Kind { Done, NotSetUp, Failed, Busy } Status = Kind::Done;
        QString ResultText; // Done: the result box's new text (line breaks as LF)
        QString Error;      // Failed: the failure; NotSetUp: why, when a setting is wrong
    };

    // context: config.ini is read at each Translate for [App] LangId. translator: null when
    // none is set up (problem then says why, when a setting is wrong). Both must outlive this.
    ArticleTranslation(const ProgramContext& context, TextTranslator* translator,
                       QString translatorProblem = QString());

    // When the window is shown: the labels take [Translate] Chinese and Native (Chinese to
    // native), and no file counts as opened.
    void Show(const QString& chineseText, const QString& nativeText);
    QString SourceLabel() const { return sourceLabel_; }
    QString TargetLabel() const { return targetLabel_; }
    // Chinese to native exactly when the source label reads [Translate] Chinese, so the
    // direction cannot change when both texts are the same.
    bool ChineseToNative() const { return sourceLabel_ == chineseText_; }
    void Exchange() { std::swap(sourceLabel_, targetLabel_); }

    int OpenedEncoding() const { return openedEncoding_; }

    // What Translate sends for the source box's text.
    Job TranslateJob(const QString& sourceText) const;
    Outcome Translate(const QString& sourceText);
    bool Busy() const { return busy_; }

    // The Chinese side to speak in one piece, or nothing when that box is empty.
    std::optional<QString> SpeechText(const QString& sourceText, const QString& resultText) const;

    struct FileOutcome {
        bool Ok = false;
        QString Text;       // Open: the source box's new text
        QString Error;      // names the file
        bool Lossy = false; // Save: some characters could not be written in that encoding
    };
    // Reads the file for the source box and remembers its encoding as the opened one; a file
    // over MaxOpenedTextBytes is refused.
    FileOutcome Open(const QString& path, int encodingIndex);
    // The same for a file read elsewhere (the window reads it off its own thread).
    FileOutcome Opened(const TextFileRead& read, int encodingIndex);
    // Writes the result box's lines atomically.
    FileOutcome Save(const QString& path, const QString& resultText, int encodingIndex) const;

private:
    // The Chinese text as sent and spoken: simplified when it came from a Big5 file.
    QString ChineseSourceText(const QString& sourceText) const;
    QString LangIdSetting() const;

    const ProgramContext& context_;
    TextTranslator* translator_;
    QString translatorProblem_;
    QString chineseText_;
    QString sourceLabel_;
    QString targetLabel_;
    int openedEncoding_ = -1;
    bool busy_ = false;
};
