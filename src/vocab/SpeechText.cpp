// SPDX-License-Identifier: GPL-3.0-or-later
// SpeechText: pinyin in any of its written forms turned into the numbered syllables the
// Mandarin pinyin voice reads, and the choice between pinyin and characters.
#include "SpeechText.h"

#include "PinyinTones.h"

#include <QSet>
#include <QStringList>

#include <array>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Every syllable of standard pinyin, ü written v, plus the interjections m, n, ng, hm, hng.
const QSet<QString>& Syllables() {
    // Built on the first call and kept, so later lookups cost one hash search and the returned
    // reference stays valid.
    static const QSet<QString> set = [] {
        // The literals are joined without a separator: each one but the last must end in a blank,
        // or two syllables at a line break would merge into one unknown word.
        const QString all =
            u"a ai an ang ao ba bai ban bang bao bei ben beng bi bian biao bie bin "
            u"bing bo bu ca cai can cang cao ce cen ceng cha chai chan chang chao "
            u"che chen cheng chi chong chou chu chua chuai chuan chuang chui chun "
            u"chuo ci cong cou cu cuan cui cun cuo da dai dan dang dao de dei den "
            u"deng di dia dian diao die ding diu dong dou du duan dui dun duo e ei "
            u"en eng er fa fan fang fei fen feng fo fou fu ga gai gan gang gao ge "
            u"gei gen geng gong gou gu gua guai guan guang gui gun guo ha hai han "
            u"hang hao he hei hen heng hong hou hu hua huai huan huang hui hun huo "
            u"ji jia jian jiang jiao jie jin jing jiong jiu ju juan jue jun ka kai "
            u"kan kang kao ke kei ken keng kong kou ku kua kuai kuan kuang kui kun "
            u"kuo la lai lan lang lao le lei leng li lia lian liang liao lie lin "
            u"ling liu lo long lou lu luan lun luo lv lve ma mai man mang mao me "
            u"mei men meng mi mian miao mie min ming miu mo mou mu na nai nan nang "
            u"nao ne nei nen neng ni nian niang niao nie nin ning niu nong nou nu "
            u"nuan nuo nv nve o ou pa pai pan pang pao pei pen peng pi pian piao "
            u"pie pin ping po pou pu qi qia qian qiang qiao qie qin qing qiong qiu "
            u"qu quan que qun ran rang rao re ren reng ri rong rou ru rua ruan rui "
            u"run ruo sa sai san sang sao se sen seng sha shai shan shang shao she "
            u"shei shen sheng shi shou shu shua shuai shuan shuang shui shun shuo "
            u"si song sou su suan sui sun suo ta tai tan tang tao te teng ti tian "
            u"tiao tie ting tong tou tu tuan tui tun tuo wa wai wan wang wei wen "
            u"weng wo wu xi xia xian xiang xiao xie xin xing xiong xiu xu xuan xue "
            u"xun ya yan yang yao ye yi yin ying yo yong you yu yuan yue yun za zai "
            u"zan zang zao ze zei zen zeng zha zhai zhan zhang zhao zhe zhei zhen "
            u"zheng zhi zhong zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo zi "
            u"zong zou zu zuan zui zun zuo m n ng hm hng"_s;
        const QStringList list = all.split(u' ', Qt::SkipEmptyParts);
        return QSet<QString>(list.cbegin(), list.cend());
    }();
    return set;
}

constexpr int kLongestSyllable = 6; // zhuang, shuang, chuang
// Marks a position from which the rest of the token cannot be split; half the maximum leaves room
// to add costs without overflow.
constexpr int kNoSegmentation = std::numeric_limits<int>::max() / 2;

// One run of letters: the letters (ü as v), the tone mark on each letter, and the tone digit
// written after a position (0 where none).
struct Token {
    QString letters;
    std::vector<int> markAt;  // per letter
    std::vector<int> digitAt; // per position 0 … size
    // Letters and digits without tone marks, put out in place of syllables when the token is not
    // pinyin.
    QString raw;
    // This empties digitAt too, so a 0 must be pushed before the next letter: digitAt has to stay
    // one longer than letters.
    void Clear() { *this = Token{}; }
};

int ToneOfMark(char16_t mark) {
    switch (mark) {
    case 0x0304:
        return 1; // macron
    case 0x0301:
        return 2; // acute
    case 0x030C:
        return 3; // caron
    case 0x0300:
        return 4; // grave
    default:
        return 0;
    }
}

// What a piece of a token may be: a syllable, or a syllable with an erhua r.
enum class PieceKind { None, Syllable, Erhua };

// The whole piece is looked up before an r is taken off, so "er" is a syllable of its own and not
// "e" with an erhua r, while "dianr" is "dian" with one.
PieceKind KindOf(const QString& piece) {
    if (Syllables().contains(piece))
        return PieceKind::Syllable;
    if (piece.size() > 1 && piece.back() == u'r' && Syllables().contains(piece.chopped(1)))
        return PieceKind::Erhua;
    return PieceKind::None;
}

// Finds the cheapest split by working from the end of the token to its start. best_[i] is the cost
// of splitting the letters from i on, cut_[i] the end of the first piece in that split. The token
// is held by reference and must outlive the Segmenter.
class Segmenter {
public:
    explicit Segmenter(const Token& token) : t_(token), n_(int(token.letters.size())) {}

    // The syllables of the token, or an empty list when it is not pinyin.
    QStringList Split() {
        best_.assign(size_t(n_) + 1, kNoSegmentation);
        cut_.assign(size_t(n_) + 1, 0);
        // Nothing is left to split at the end, which is the base the other costs build on.
        best_[size_t(n_)] = 0;
        // Backwards, because Consider(i) reads best_ at later positions, which must be final by
        // then.
        for (int i = n_ - 1; i >= 0; --i)
            Consider(i);
        // If the first position has no cost, no chain of syllables covers the whole token, and a
        // partial split is not given.
        if (n_ == 0 || best_[0] >= kNoSegmentation)
            return {};
        QStringList out;
        for (int i = 0; i < n_; i = cut_[size_t(i)])
            out.append(Spell(i, cut_[size_t(i)]));
        return out;
    }

private:
    void Consider(int i) {
        // One letter more than the longest syllable leaves room for an erhua r, as in "zhuangr".
        for (int j = i + 1; j <= std::min(n_, i + kLongestSyllable + 1); ++j) {
            // The digit before letter i belongs to the previous syllable, so the test starts with
            // the second letter.
            if (j > i + 1 && t_.digitAt[size_t(j - 1)] != 0)
                break; // a tone digit ends a syllable
            const PieceKind kind = KindOf(t_.letters.mid(i, j - i));
            // Two tone marks need two syllables: "xīān" cannot be "xian" and splits into "xi" and
            // "an".
            if (kind == PieceKind::None || Marks(i, j) > 1 || best_[size_t(j)] >= kNoSegmentation)
                continue;
            // Fewer syllables first; a syllable inside a word starting with a, o or e is
            // written after an apostrophe, so without one it is the less likely reading.
            int cost = 10 + best_[size_t(j)];
            // "huaren" becomes hua + ren at 20, not huar + en at 28 (13 for huar, 15 for en).
            if (kind == PieceKind::Erhua)
                cost += 3;
            // "fangan" becomes fan + gan at 20, not fang + an at 25. After a tone digit the
            // boundary is certain, so nothing is added.
            if (i > 0 && t_.digitAt[size_t(i)] == 0 && QStringView(u"aoe").contains(t_.letters[i]))
                cost += 5;
            // At equal cost the longer first piece wins.
            if (cost < best_[size_t(i)] || (cost == best_[size_t(i)] && j > cut_[size_t(i)])) {
                best_[size_t(i)] = cost;
                cut_[size_t(i)] = j;
            }
        }
    }

    int Marks(int i, int j) const {
        int marks = 0;
        for (int k = i; k < j; ++k)
            marks += t_.markAt[size_t(k)] != 0;
        return marks;
    }

    QString Spell(int i, int j) const {
        QString piece = t_.letters.mid(i, j - i);
        // A digit after the piece goes before any mark inside it; with neither, the syllable is
        // neutral and gets 5.
        int tone = t_.digitAt[size_t(j)];
        for (int k = i; k < j && tone == 0; ++k)
            tone = t_.markAt[size_t(k)];
        if (tone < 1 || tone > 5)
            tone = 5;
        const bool erhua = KindOf(piece) == PieceKind::Erhua;
        if (erhua)
            piece.chop(1);
        // The digit goes between the letters and the r, the order ParseSyllable expects: "dianr3"
        // is spelled "dian3r".
        piece += QString::number(tone);
        if (erhua)
            piece += u'r';
        return piece;
    }

    const Token& t_;
    const int n_;
    std::vector<int> best_;
    std::vector<int> cut_;
};

// Reads the text one unit at a time, gathering letters and tones in token_ until something else
// ends the run; Flush then moves the result to out_. It keeps both between steps, so one object
// serves one text.
class Converter {
public:
    QString Run(QStringView pinyin) {
        // Decomposed, an accented letter arrives as its base letter followed by its marks, which
        // lets Take handle letter and tone separately.
        const QString text = pinyin.toString().normalized(QString::NormalizationForm_D).toLower();
        // Gives digitAt the slot before the first letter; from then on its last entry is the place
        // after the latest letter.
        token_.digitAt.push_back(0);
        for (qsizetype i = 0; i < text.size(); ++i)
            Take(text[i], i + 1 < text.size() ? text[i + 1] : QChar());
        // The last run has no character after it to end it.
        Flush();
        // A pause with nothing after it is dropped: "hǎo." gives "hao3".
        while (!out_.isEmpty() && (out_.back() == u"," || out_.back() == u"."))
            out_.removeLast();
        return out_.join(u' ');
    }

private:
    void Take(QChar c, QChar next) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') {
            token_.letters += c;
            token_.markAt.push_back(0);
            token_.digitAt.push_back(0);
            token_.raw += c;
        } else if (ToneOfMark(u) != 0 && !token_.markAt.empty()) {
            // The mark belongs to the letter just taken. For ǚ the two dots come first and turn u
            // into v, then the caron sets tone 3 on that v.
            token_.markAt.back() = ToneOfMark(u);
        } else if (u == 0x0308 && !token_.letters.isEmpty() && token_.letters.back() == u'u') {
            token_.letters.back() = u'v'; // ü
            token_.raw.back() = u'v';
        } else if (u == u':' && next != u':' && !token_.letters.isEmpty() &&
                   token_.letters.back() == u'u') {
            // In "lu:3" the colon is part of the letter; without this case it would end the token
            // and count as a pause.
            token_.letters.back() = u'v'; // CC-CEDICT's u:
            token_.raw.back() = u'v';
        } else if (u >= u'0' && u <= u'5' && !token_.letters.isEmpty()) {
            // 0 means "no digit" in digitAt, so a written 0 is stored as neutral 5: "ma0" gives
            // "ma5".
            token_.digitAt.back() = u == u'0' ? 5 : u - u'0';
            token_.raw += c;
        } else if (QChar::category(u) == QChar::Mark_NonSpacing) {
            // another accent (ê): the letter stays as it is
        } else {
            // Blanks, apostrophes, hyphens and the like end a syllable run, so "xi'an" gives two
            // syllables. The token has to be out before Pause looks at what stands last.
            Flush();
            Pause(u);
        }
    }

    void Flush() {
        if (token_.letters.isEmpty() && token_.raw.isEmpty()) {
            token_.Clear();
            token_.digitAt.push_back(0);
            return;
        }
        // "dian3 r5" becomes "dian3r" and the r's own tone is lost. After a pause, or after a
        // syllable that already has its r, the token goes the ordinary way below.
        if (token_.letters == u"r" && !out_.isEmpty() && IsSyllable(out_.back())) {
            out_.back() += u'r'; // CC-CEDICT writes erhua as a syllable of its own: "r5"
        } else {
            // "dian3r" cannot be split, as its r stands alone after the digit, but its raw text
            // already has the numbered form and passes through unchanged.
            const QStringList syllables = Segmenter(token_).Split();
            if (syllables.isEmpty())
                out_.append(token_.raw);
            else
                out_.append(syllables);
        }
        // Cleared after use, since both the splitting and the raw text read from token_.
        token_.Clear();
        token_.digitAt.push_back(0);
    }

    static bool IsSyllable(const QString& s) {
        return !s.isEmpty() && s.back().isDigit() && s.back() != u'0';
    }

    void Pause(char16_t u) {
        static const QStringView stops = u"。！？!?.;；…";
        static const QStringView commas = u"，、,:：";
        QString mark;
        if (stops.contains(QChar(u)))
            mark = u"."_s;
        else if (commas.contains(QChar(u)))
            mark = u","_s;
        // A pause has to follow something, so leading punctuation is dropped along with characters
        // that are no pause at all.
        if (mark.isEmpty() || out_.isEmpty())
            return;
        // Neighbouring pauses merge into one, and a stop outranks a comma: ",." and ".," both
        // leave ".".
        if (out_.back() == u"," || out_.back() == u".") {
            if (mark == u".")
                out_.back() = mark;
            return;
        }
        out_.append(mark);
    }

    Token token_;
    // Syllables, unsplit words and pauses in reading order; a pause is an entry of its own until
    // NumberedSyllables attaches it.
    QStringList out_;
};

bool HoldsLatinLetter(QStringView text) {
    for (QChar c : text) {
        if (c.isLetter() && c.script() == QChar::Script_Latin)
            return true;
    }
    return false;
}

} // namespace

// Takes out the slashes and brackets but keeps what stands between them: "a/b(c)" gives "abc".
QString WordToSpeak(const QString& word) {
    QString out = word;
    return out.remove(u'/').remove(u'(').remove(u')');
}

QString NumberedSyllables(QStringView pinyin) {
    // Pauses come back as separate entries, so "nǐ, hǎo" is "ni3 , hao3" at this point and "ni3,
    // hao3" after the replacement.
    QString out = Converter().Run(pinyin);
    // The joined pauses would otherwise stand one blank away from the syllable before.
    out.replace(u" ,"_s, u","_s).replace(u" ."_s, u"."_s);
    return out;
}

bool HoldsHan(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        // Rarer Han characters take two units and show their script only when both are read
        // together.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (QChar::script(code) == QChar::Script_Han)
            return true;
    }
    return false;
}

QString SpeechTextForEntry(const QString& word, const QString& pinyin, bool pinyinVoice,
                           const PinyinSource& pinyinOf) {
    if (!pinyinVoice)
        return word;
    QString source = pinyin;
    // Pinyin without a Latin letter, or with Han characters in it, is no usable reading, so one is
    // derived from the word. Without a source function the reading stays empty.
    if (!HoldsLatinLetter(source) || HoldsHan(source))
        source = pinyinOf ? pinyinOf(word) : QString();
    // The syllables must pair up with word for 不 and 一 to change; otherwise they are spoken with
    // the tones given.
    const QString spoken = WithSpokenToneChanges(word, NumberedSyllables(source));
    // Without any reading the voice still reads the characters, in its own way.
    return spoken.isEmpty() ? word : spoken;
}

QString SpeechTextForText(const QString& text, bool pinyinVoice, const PinyinSource& pinyinOf) {
    // Text without Han characters stays as it is, so a sentence in Latin letters is not taken for
    // pinyin.
    if (!pinyinVoice || !pinyinOf || !HoldsHan(text))
        return text;
    const QString spoken = WithSpokenToneChanges(text, NumberedSyllables(pinyinOf(text)));
    // An empty reading falls back to the text itself, so there is still something to speak.
    return spoken.isEmpty() ? text : spoken;
}
