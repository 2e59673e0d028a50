// SPDX-License-Identifier: GPL-3.0-or-later
// QvlTool: dump, make, list, search, encipher, decipher, pinyin, convert and speak.
#include "QvlTool.h"

#include "ChineseScript.h"
#include "EspeakSynthesiser.h"
#include "Pinyin.h"
#include "ProgramContext.h"
#include "Speech.h"
#include "SpeechText.h"
#include "TextCipher.h"
#include "VocabularyStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QtEndian>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Runs one qvl command per call of QvlMain, which picks a Tool method by the command word and the
// number of arguments. Results go to the output device; trouble travels as an exception, which
// QvlMain turns into a message on the error device and exit code 1, while arguments that fit no
// command give the usage text and 2. EscapeField and UnescapeField mirror each other, so the lines
// that dump prints have the form that make reads.
const char kUsage[] =
    "usage: qvl dump FILE.qvl\n"
    "       qvl make FILE.qvl            (reads word TAB pinyin TAB explanation lines)\n"
    "       qvl list DIR\n"
    "       qvl search DIR TEXT [--exact]\n"
    "       qvl encipher TEXT\n"
    "       qvl decipher HEX\n"
    "       qvl pinyin TEXT\n"
    "       qvl convert --traditional|--simplified TEXT\n"
    "       qvl speak WORD [PINYIN] -o FILE.wav\n";

// Carries a UTF-8 message out of a Tool method. QvlMain catches it as std::exception, along with
// whatever the libraries throw.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void Write(QIODevice& device, const QString& text) {
    device.write(text.toUtf8());
}

class Tool {
public:
    Tool(QIODevice& in, QIODevice& out, const QString& programFolder)
        : in_(in), out_(out), context_(programFolder) {
        // Comes before any command, because Key() takes a configured cipher key from this context.
        context_.OpenConfigFile();
    }

    // Without [Vocab] CipherKey the shipped key, as in the bar.
    QString Key() const { return context_.VocabularyKey(); }

    VocabularyStore Store(const QString& folder) const {
        return VocabularyStore(folder, Key(), context_.DictionaryPath());
    }

    void Dump(const QString& relativePath) {
        const QString path = QFileInfo(relativePath).absoluteFilePath();
        if (!QFileInfo(path).isFile())
            throw Failure(QStringLiteral("%1: no such file").arg(path).toStdString());
        VocabularyStore store(QFileInfo(path).absolutePath(), Key());
        EntryTable table;
        const LoadResult result = store.LoadEntryTable(path, table);
        // Printed before the status is looked at, so the entries loaded ahead of a fault still
        // reach the output.
        for (const EntryRow& row : std::as_const(table))
            Line({row.Word, row.Pinyin, row.Explanation});
        if (result.Status == LoadStatus::MissingField)
            throw Failure(QStringLiteral("%1, line %2: an entry without \"[\" or \"]\"")
                              .arg(path)
                              .arg(table.size() + 1)
                              .toStdString());
        if (!result.Ok())
            throw Failure(result.Message.toStdString());
    }

    // Collects the whole table before saving, so a bad line anywhere in the input ends the command
    // with the vocabulary file untouched.
    void Make(const QString& relativePath) {
        const QString path = QFileInfo(relativePath).absoluteFilePath();
        EntryTable table;
        int number = 0;
        // Read line by line: a line is never held past the limit, whatever the input.
        for (;;) {
            // The limit applies to the text without its line end, so the read leaves room for CR
            // and LF and one byte more.
            QByteArray raw = in_.readLine(MaxMakeLineBytes + 3);
            if (raw.isEmpty())
                break;
            ++number;
            // A piece without a line feed may be the last line of the input. One byte over the
            // limit is let through, as it may be a final CR that ParseMakeLine strips; anything
            // longer is refused here, before the rest of the line could be taken for a new one.
            if (!raw.endsWith('\n') && raw.size() > MaxMakeLineBytes + 1) {
                throw Failure(u"line %1: longer than 1 MB"_s.arg(number).toStdString());
            }
            // Left in place, a byte-order mark would become part of the first word.
            if (number == 1 && raw.startsWith("\xEF\xBB\xBF"))
                raw.remove(0, 3);
            EntryRow row;
            QString error;
            switch (ParseMakeLine(raw, &row, &error)) {
            case MakeLine::Empty:
                continue;
            case MakeLine::Bad:
                throw Failure(u"line %1: %2"_s.arg(number).arg(error).toStdString());
            case MakeLine::Row:
                break;
            }
            row.Number = QString::number(table.size() + 1);
            table.append(std::move(row));
        }
        VocabularyStore store(QFileInfo(path).absolutePath(), Key());
        const SaveResult saved = store.SaveEntryTable(path, table);
        if (!saved.Ok)
            throw Failure(saved.Message.toStdString());
    }

    void List(const QString& folder) {
        RequireFolder(folder);
        const VocabularyStore store = Store(folder);
        for (const QString& name : store.VocabularyNames)
            Write(out_, name + QLatin1Char('\n'));
    }

    void Search(const QString& folder, const QString& text, bool exact) {
        RequireFolder(folder);
        VocabularyStore store = Store(folder);
        EntryTable table;
        try {
            store.SearchWords(text, exact, table);
        } catch (const std::exception&) {
            // Shows the rows found before the search failed; the rethrow then passes the same
            // exception on, so the exit code is still 1.
            Rows(table);
            throw;
        }
        Rows(table);
    }

    void Encipher(const QString& text) { Write(out_, EncipherText(text, Key(), 128) + u'\n'); }
    void Decipher(const QString& hex) { Write(out_, DecipherText(hex, Key(), 128) + u'\n'); }

    void Pinyin(const QString& text) {
        PinyinDictionary dictionary(context_.DictionaryPath());
        Write(out_, dictionary.PinyinOf(text) + u'\n');
    }

    void Convert(bool traditional, const QString& text) {
        Write(out_, (traditional ? ToTraditional(text) : ToSimplified(text)) + u'\n');
    }

    // What the bar says for the entry, at the default rate and full volume, as a WAV file; prints
    // the voice, the text it was handed and the length in milliseconds.
    void Speak(const QString& word, const QString& pinyin, const QString& wavPath) {
        EspeakSynthesiser& synthesiser = EspeakSynthesiser::Instance();
        if (!synthesiser.Available())
            throw Failure("espeak-ng did not start: its voice data (espeak-ng-data) is missing");
        const std::optional<VoiceInfo> voice = ChooseChineseVoice(synthesiser.Voices());
        if (!voice)
            throw Failure("espeak-ng has no Mandarin voice");
        PinyinDictionary dictionary(context_.DictionaryPath());
        // The callback borrows the dictionary by reference, so the dictionary must live until this
        // call returns.
        const QString text =
            SpeechTextForEntry(WordToSpeak(word), pinyin, ReadsPinyin(*voice),
                               [&](const QString& t) { return dictionary.PinyinOf(t); });
        int sampleRate = 0;
        const QByteArray pcm = RenderSpeechPcm(text, voice->Id, 0, 100, &sampleRate);
        // Written before the summary is printed, so a failed write prints no voice or length.
        WriteWav(wavPath, pcm, sampleRate);
        // Two bytes make one sample: 44100 bytes at 22050 Hz are 22050 samples, or 1000 ms. A rate
        // of 0 gives 0 instead of a division by zero.
        const qint64 ms = sampleRate > 0 ? pcm.size() / 2 * 1000 / sampleRate : 0;
        Line({voice->Id, text, QString::number(ms)});
    }

private:
    // 16-bit mono PCM in a RIFF WAVE file, written whole or not at all.
    static void WriteWav(const QString& path, const QByteArray& pcm, int sampleRate) {
        QByteArray header;
        // Appends four zero bytes and overwrites them in place. end() is taken after the append,
        // which may move the buffer. WAVE numbers are little-endian whatever the machine.
        const auto put32 = [&](quint32 v) {
            header.append(4, 0);
            qToLittleEndian(v, header.end() - 4);
        };
        const auto put16 = [&](quint16 v) {
            header.append(2, 0);
            qToLittleEndian(v, header.end() - 2);
        };
        header.append("RIFF");
        // The RIFF size leaves out its own first 8 bytes: the header has 44, so 100 bytes of sound
        // give 136.
        put32(quint32(36 + pcm.size()));
        header.append("WAVEfmt ");
        // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
        put32(16);
        put16(1); // PCM
        put16(1); // mono
        put32(quint32(sampleRate));
        // Bytes per second, then bytes per sample and bits per sample; the three must agree with
        // 16-bit mono.
        put32(quint32(sampleRate) * 2);
        put16(2);
        put16(16);
        header.append("data");
        put32(quint32(pcm.size()));
        // QSaveFile writes to a temporary file that takes the place of path at commit(), so a
        // failure on the way leaves an existing file as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size() ||
            file.write(pcm) != pcm.size() || !file.commit())
            throw Failure(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    }

    static void RequireFolder(const QString& folder) {
        if (!QFileInfo(folder).isDir())
            throw Failure(QStringLiteral("%1: no such folder").arg(folder).toStdString());
    }

    // Escaping before the join keeps a tab or line break inside a field from being taken for a
    // column or row end.
    void Line(const QStringList& fields) {
        QStringList escaped;
        for (const QString& f : fields)
            escaped.append(EscapeField(f));
        Write(out_, escaped.join(QLatin1Char('\t')) + QLatin1Char('\n'));
    }

    // Five columns, with number and vocabulary around the three that make expects, so this output
    // is not input for make.
    void Rows(const EntryTable& table) {
        for (const EntryRow& row : table)
            Line({row.Number, row.Word, row.Pinyin, row.Explanation, row.Vocabulary});
    }

    // Both devices belong to the caller and must outlive the tool.
    QIODevice& in_;
    QIODevice& out_;
    ProgramContext context_;
};

} // namespace

// The backslash is doubled as well; otherwise a backslash followed by "t" in the text would come
// back from UnescapeField as a tab.
QString EscapeField(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Sets *result on success only; an unknown escape or a lone backslash at the end returns false and
// leaves it alone.
bool UnescapeField(const QString& text, QString* result) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\')) {
            out += text[i];
            continue;
        }
        // Steps on to the letter after the backslash, and the loop's own increment then passes it.
        if (++i >= text.size())
            return false;
        switch (text[i].unicode()) {
        case u'\\':
            out += QLatin1Char('\\');
            break;
        case u't':
            out += QLatin1Char('\t');
            break;
        case u'r':
            out += QLatin1Char('\r');
            break;
        case u'n':
            out += QLatin1Char('\n');
            break;
        default:
            return false;
        }
    }
    *result = out;
    return true;
}

int QvlMain(const QStringList& args, QIODevice& in, QIODevice& out, QIODevice& err,
            const QString& programFolder) {
    // With no arguments this is empty, matches no command and ends in the usage text.
    const QString command = args.value(0);
    const int n = static_cast<int>(args.size());
    const auto usage = [&] {
        err.write(kUsage);
        return 2;
    };
    try {
        // Built inside the try block, so an exception from opening the configuration is reported
        // like one from a command.
        Tool tool(in, out, programFolder);
        // n counts the command word too, so "dump FILE.qvl" has 2. These checks also guard the
        // args[...] accesses.
        if (command == QLatin1String("dump") && n == 2)
            tool.Dump(args[1]);
        else if (command == QLatin1String("make") && n == 2)
            tool.Make(args[1]);
        else if (command == QLatin1String("list") && n == 2)
            tool.List(args[1]);
        else if (command == QLatin1String("search") && n == 3)
            tool.Search(args[1], args[2], false);
        else if (command == QLatin1String("search") && n == 4 &&
                 args[3] == QLatin1String("--exact"))
            tool.Search(args[1], args[2], true);
        else if (command == QLatin1String("encipher") && n == 2)
            tool.Encipher(args[1]);
        else if (command == QLatin1String("decipher") && n == 2)
            tool.Decipher(args[1]);
        else if (command == QLatin1String("pinyin") && n == 2)
            tool.Pinyin(args[1]);
        else if (command == QLatin1String("convert") && n == 3 &&
                 (args[1] == QLatin1String("--traditional") ||
                  args[1] == QLatin1String("--simplified")))
            tool.Convert(args[1] == QLatin1String("--traditional"), args[2]);
        else if (command == QLatin1String("speak") && (n == 4 || n == 5) &&
                 args[n - 2] == QLatin1String("-o"))
            tool.Speak(args[1], n == 5 ? args[2] : QString(), args[n - 1]);
        else
            return usage();
    } catch (const std::exception& e) {
        err.write("qvl: " + QByteArray(e.what()) + '\n');
        return 1;
    }
    return 0;
}

MakeLine ParseMakeLine(QByteArrayView raw, EntryRow* row, QString* error) {
    // The line feed goes first, as the CR of a CR LF pair is at the end only after that. raw is a
    // view of its own, so the caller's bytes stay unchanged.
    if (raw.endsWith('\n'))
        raw.chop(1);
    if (raw.endsWith('\r'))
        raw.chop(1);
    if (raw.isEmpty())
        return MakeLine::Empty;
    if (raw.size() > MaxMakeLineBytes) {
        *error = u"longer than 1 MB"_s;
        return MakeLine::Bad;
    }
    if (raw.contains('\0')) {
        *error = u"holds a NUL byte"_s;
        return MakeLine::Bad;
    }
    // A byte that is not UTF-8 would silently become U+FFFD in the vocabulary.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString is what runs the decoder, so hasError() tells something only after
    // this line. Being stateless, the decoder also counts a character cut off at the end as an
    // error.
    const QString line = utf8.decode(raw);
    if (utf8.hasError()) {
        *error = u"not valid UTF-8"_s;
        return MakeLine::Bad;
    }
    // Splitting comes before unescaping, so a tab written as an escape stays inside its field.
    const QStringList fields = line.split(u'\t');
    // The count is tested first, which makes the three accesses valid. The fields are stored one
    // after another, so a Bad result may leave row partly filled.
    if (fields.size() != 3 || !UnescapeField(fields[0], &row->Word) ||
        !UnescapeField(fields[1], &row->Pinyin) || !UnescapeField(fields[2], &row->Explanation)) {
        *error = u"expected word TAB pinyin TAB explanation"_s;
        return MakeLine::Bad;
    }
    return MakeLine::Row;
}
