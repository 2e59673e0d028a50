// SPDX-License-Identifier: GPL-3.0-or-later
// EditorLogic: the editor's decisions and its tab-separated word lists.
#include "EditorLogic.h"

#include "ProgramTools.h"
#include "TextTools.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {
constexpr QChar IdeographicSpace(0x3000);

// With removeBlanks the blanks inside the word go as well, so "a b c" becomes "abc"; without it
// only the ends are cleaned by Trimmed.
QString CheckedText(const QString& text, bool removeBlanks) {
    QString out = text;
    if (removeBlanks) {
        out.remove(QLatin1Char(' '));
        out.remove(IdeographicSpace);
    }
    return Trimmed(out);
}

// Takes the name without "&" and ";" and returns an empty string for an unknown name or an
// unusable number; PlainTextOfHtml tells the two apart by the leading "#". For "#x41" the digits
// "41" are read in base 16 and give 65, "A"; "#65" gives the same through base 10.
QString DecodeEntity(const QString& name) {
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QStringLiteral(" ")},
        {QStringLiteral("middot"), QStringLiteral("·")},
        {QStringLiteral("hellip"), QStringLiteral("…")},
        {QStringLiteral("ndash"), QStringLiteral("–")},
        {QStringLiteral("mdash"), QStringLiteral("—")},
    };
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code =
            name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'))
                ? name.mid(2).toUInt(&ok, 16)
                : name.mid(1).toUInt(&ok, 10);
        // toUInt clears ok on overflow as well as on a missing number. Surrogate halves and values
        // above 0x10FFFF are not characters, so they must not reach fromUcs4.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return QString();
        const char32_t c = code;
        // fromUcs4 is needed because a code above 0xFFFF takes two QChars.
        return QString::fromUcs4(&c, 1);
    }
    return named.value(name.toLower());
}
} // namespace

// Each text is cleaned just before its own check, so after a refusal the fields behind the refused
// one are still empty.
InputCheck CheckInputs(const QString& word, const QString& pinyin, const QString& explanation,
                       bool removeBlanks) {
    InputCheck check;
    check.Word = CheckedText(word, removeBlanks);
    if (check.Word.isEmpty()) {
        check.Failed = InputField::Word;
        check.MessageKey = QStringLiteral("Msg12");
        return check;
    }
    check.Pinyin = Trimmed(pinyin);
    if (check.Pinyin.isEmpty()) {
        check.Failed = InputField::Pinyin;
        check.MessageKey = QStringLiteral("Msg13");
        return check;
    }
    check.Explanation = Trimmed(explanation);
    if (check.Explanation.isEmpty()) {
        check.Failed = InputField::Explanation;
        check.MessageKey = QStringLiteral("Msg14");
    }
    return check;
}

// Pass -1 to search from the top and the previous result to go on; the search does not wrap round,
// so -1 also means nothing further down matches.
int LocateNext(const EntryTable& table, const QString& text, int lastFound) {
    // Every string contains the empty one, so without this test an empty search would hit the next
    // row.
    if (text.isEmpty())
        return -1;
    for (int i = qMax(0, lastFound + 1); i < table.size(); ++i) {
        if (table[i].Word.contains(text))
            return i;
    }
    return -1;
}

ExportPlan PlanExport(const QString& chosenPath, const QString& importedPath) {
    ExportPlan plan;
    plan.Path = chosenPath;
    if (QFileInfo(plan.Path).suffix().isEmpty())
        plan.Path += QStringLiteral(".qvl");
    const QString fileName = QFileInfo(plan.Path).fileName();
    plan.Name = fileName.size() > 4 ? fileName.chopped(4) : QString();
    const bool replacing =
        !importedPath.isEmpty() &&
        QFileInfo(plan.Path).absoluteFilePath().compare(QFileInfo(importedPath).absoluteFilePath(),
                                                        Qt::CaseInsensitive) == 0;
    const bool exists = QFileInfo::exists(plan.Path);
    plan.Overwrites = replacing || exists;
    // What is kept is the file about to be replaced: another vocabulary of the chosen name, or
    // the imported one (named in another case on a system that tells cases apart).
    const QString replaced = exists                                         ? plan.Path
                             : replacing && QFileInfo::exists(importedPath) ? importedPath
                                                                            : QString();
    if (!replaced.isEmpty()) {
        const QFileInfo kept(replaced);
        plan.BackupFrom = replaced;
        plan.BackupPath = kept.path() + u'/' + kept.completeBaseName() + QStringLiteral(".bak");
    }
    return plan;
}

bool WriteBackup(const ExportPlan& plan, QString& error) {
    if (plan.BackupFrom.isEmpty())
        return true;
    QFile original(plan.BackupFrom);
    bool copied = original.open(QIODevice::ReadOnly);
    const QByteArray bytes = copied ? original.readAll() : QByteArray();
    if (!copied || original.error() != QFileDevice::NoError) {
        copied = false;
        error = original.errorString();
    } else {
        copied = WriteFileAtomically(plan.BackupPath, bytes, &error);
    }
    if (!copied)
        error = plan.BackupPath + QStringLiteral(": ") + error;
    return copied;
}

QString WithoutBrackets(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char('['));
    out.remove(QLatin1Char(']'));
    return out;
}

QString PlainTextOfHtml(const QString& text) {
    if (!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('&')))
        return text;
    static const QRegularExpression lineBreak(QStringLiteral("<\\s*(br|/p|/div|/li|/tr)\\b[^>]*>"),
                                              QRegularExpression::CaseInsensitiveOption);
    // An opening block starts a line unless one starts there already ("a<div>b</div>").
    static const QRegularExpression blockStart(QStringLiteral("<\\s*(p|div)\\b[^>]*>"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression entity(
        QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));
    QString out = text;
    out.replace(blockStart, QStringLiteral("\x01"));
    out.replace(lineBreak, QStringLiteral("\n"));
    out.replace(QStringLiteral("\n\x01"), QStringLiteral("\n"));
    if (out.startsWith(QChar(1)))
        out.remove(0, 1);
    out.replace(QChar(1), QLatin1Char('\n'));
    out.remove(tag);
    QString decoded;
    qsizetype from = 0;
    for (auto it = entity.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString value = DecodeEntity(m.captured(1));
        decoded += out.mid(from, m.capturedStart() - from);
        decoded +=
            value.isEmpty() && !m.captured(1).startsWith(QLatin1Char('#')) ? m.captured(0) : value;
        from = m.capturedEnd();
    }
    decoded += out.mid(from);
    return Trimmed(decoded);
}

bool IsTabTextPath(const QString& path) {
    return path.endsWith(QLatin1String(".tsv"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

namespace {
// A field as flashcard programs read it: quoted when it holds a tab, a line break or a quote.
QString DelimitedField(const QString& text) {
    if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('"')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
} // namespace

QByteArray WriteTabText(const EntryTable& table) {
    QString out = QStringLiteral("#separator:tab\n#html:false\n#columns:Word\tPinyin\tMeaning\n");
    for (const EntryRow& row : table) {
        out += DelimitedField(row.Word) + QLatin1Char('\t') + DelimitedField(row.Pinyin) +
               QLatin1Char('\t') + DelimitedField(row.Explanation) + QLatin1Char('\n');
    }
    return out.toUtf8();
}
