// SPDX-License-Identifier: GPL-3.0-or-later
// ArticleTranslation: direction, Translate, Speak, Open and Save of the translation window.
#include "ArticleTranslation.h"

#include "BusyGuard.h"
#include "ChineseScript.h"
#include "EncodedTextFile.h"
#include "LookupScrapers.h"
#include "ProgramContext.h"
#include "Settings.h"
#include "TextTranslator.h"

namespace {

// Every line break as LF, the way a text box holds it.
QString WithLf(QString text) {
    // The pair must go first: if lone CRs were replaced before it, "a\r\nb" would become "a\n\nb",
    // with an empty line added.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    return text;
}

// Every line break as a CR LF pair, the way a saved text holds it.
QString WithCrLf(const QString& text) {
    // Going through LF first keeps an existing CR LF from turning into CR CR LF.
    return WithLf(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

ArticleTranslation::ArticleTranslation(const ProgramContext& context, TextTranslator* translator,
                                       QString translatorProblem)
    : context_(context), translator_(translator), translatorProblem_(std::move(translatorProblem)) {
}

void ArticleTranslation::Show(const QString& chineseText, const QString& nativeText) {
    chineseText_ = chineseText;
    sourceLabel_ = chineseText;
    targetLabel_ = nativeText;
    // -1 matches no encoding index, so text is not converted to simplified until a Big5 file is
    // opened.
    openedEncoding_ = -1;
}

ArticleTranslation::Job ArticleTranslation::TranslateJob(const QString& sourceText) const {
    // The two directions swap the language codes and also prepare the text differently: only the
    // Chinese side goes through ChineseSourceText.
    if (ChineseToNative())
        return Job{ChineseSourceText(sourceText), ChineseLanguageCode(), LangIdSetting()};
    return Job{WithCrLf(sourceText), LangIdSetting(), ChineseLanguageCode()};
}

ArticleTranslation::Outcome ArticleTranslation::Translate(const QString& sourceText) {
    Outcome outcome;
    // Tested before the guard is made, so a call arriving during a translation returns at once and
    // leaves the flag to the running call.
    if (busy_) {
        outcome.Status = Outcome::Kind::Busy;
        return outcome;
    }
    if (!translator_) {
        outcome.Status = Outcome::Kind::NotSetUp;
        outcome.Error = translatorProblem_;
        return outcome;
    }
    // Lives to the end of the method, so it covers the failure return as well as the normal one.
    const BusyGuard guard(busy_);
    const Job job = TranslateJob(sourceText);
    const TranslationResult result = translator_->Translate(job.Text, job.Source, job.Target);
    if (!result.Ok()) {
        outcome.Status = Outcome::Kind::Failed;
        outcome.Error = result.Error;
        return outcome;
    }
    // Status is not set here because it starts as Done.
    outcome.ResultText = WithLf(CleanArticleTranslation(result.Text));
    return outcome;
}

std::optional<QString> ArticleTranslation::SpeechText(const QString& sourceText,
                                                      const QString& resultText) const {
    // The Chinese is in the source box in one direction and in the result box in the other. A
    // result is spoken as it stands, without the Big5 conversion.
    if (ChineseToNative()) {
        if (OnlyEmptyLine(sourceText))
            return std::nullopt;
        return ChineseSourceText(sourceText);
    }
    if (OnlyEmptyLine(resultText))
        return std::nullopt;
    return resultText;
}

ArticleTranslation::FileOutcome ArticleTranslation::Open(const QString& path, int encodingIndex) {
    return Opened(ReadEncodedTextFile(path, encodingIndex, MaxOpenedTextBytes), encodingIndex);
}

ArticleTranslation::FileOutcome ArticleTranslation::Opened(const TextFileRead& read,
                                                           int encodingIndex) {
    FileOutcome outcome;
    if (!read.Ok) {
        outcome.Error = read.Error;
        return outcome;
    }
    // Set only after a successful read, so a refused file leaves the earlier encoding in force. It
    // then holds until the next successful Open or the next Show, even if the user edits the text.
    openedEncoding_ = encodingIndex;
    outcome.Ok = true;
    outcome.Text = WithLf(read.Text);
    return outcome;
}

ArticleTranslation::FileOutcome
ArticleTranslation::Save(const QString& path, const QString& resultText, int encodingIndex) const {
    FileOutcome outcome;
    const QStringList lines = TextBoxLines(resultText);
    // Loss is only reported and does not stop the write, so an outcome can be both Ok and Lossy.
    outcome.Lossy = !EncodesLosslessly(lines.join(QLatin1Char('\n')), encodingIndex);
    outcome.Ok = WriteEncodedTextFile(path, lines, encodingIndex, &outcome.Error);
    return outcome;
}

QString ArticleTranslation::ChineseSourceText(const QString& sourceText) const {
    const QString text =
        openedEncoding_ == Big5EncodingIndex ? ToSimplified(sourceText) : sourceText;
    QString joined;
    // Each line gets a CR LF, the last one too: the lines "a" and "b" become "a\r\nb\r\n".
    // WithCrLf, used for the other direction, adds no break at the end.
    for (const QString& line : TextBoxLines(text))
        joined += line + QStringLiteral("\r\n");
    return joined;
}

QString ArticleTranslation::LangIdSetting() const {
    // Read at each use, as stored: the settings may have changed while the window was open.
    return ReadSettingText(context_, Settings::LangId);
}
