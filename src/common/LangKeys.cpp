// SPDX-License-Identifier: GPL-3.0-or-later
// LangKeys: the table of language-file texts by window.
#include "LangKeys.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <iterator>
#include <utility>

namespace {

// The rows, one per window and section; kept as constant data, read once into the list.
struct WindowKeys {
    static constexpr LangKeyList Rows[] = {
        {"entry", "Desc", "AppName"},
        {"entry", "Common", "Information Warning RunMsg HomeLink"},
        {"entry", "Logo", "Edition"},
        {"bar", "Common", "ChineseFont NativeFont FaqLink HomeLink UpdLink ErrorMsg"},
        {"bar", "Main",
         "Msg01 Msg02 WordHint OpenFailed NoSound NoPinyinVoice NoDataFolder NoX11 Pinyin "
         "Explanation Msg03 Msg04 Msg05 Msg06 Msg07"},
        {"bar", "Learner", "BarExample"},
        {"bar", "FirstStart", "MenuHint"},
        {"bar menu", "Menu",
         "Menu1 Menu101 Menu102 Menu105 Menu106 Menu107 "
         "Menu2 Menu201 Menu202 Menu205 Menu203 Menu204 Menu206 Menu207 Menu208 Menu209 Menu210 "
         "Menu211 Menu212 "
         "Menu3 Menu301 Menu302 Menu303 Menu304 Menu305 "
         "Menu4 Menu401 Menu402 Menu403 "
         "Menu5 Menu501 Menu502 Menu503 "
         "Menu6 Menu601 Menu602 Menu603 Menu604 Menu605 Menu606 Menu607 Menu608 "
         "Menu7 Menu701 Menu702 Menu703 Menu704 Menu706 Menu705 Menu8"},
        {"bar", "Learn", "Know Again NothingDue Learning Reveal DueNow NewLimit"},
        {"bar", "Progress", "Damaged Locked ReadOnly Incompatible BadInput Failed"},
        {"slider popup", "Options", "Transparency PlayInterval SpeakRate VoiceVolume PlayProgress"},
        {"vocabulary store", "Vocabulary", "Msg23 WordCount"},
        {"vocabulary store", "VocabularyKey", "Refused"},
        {"word list", "Play", "WordListWin JumpTo"},
        {"word list", "Common", "Close Cancel OK"},
        {"vocabulary chooser", "Vocabulary", "ChooseWin HskLevel"},
        {"vocabulary editor", "VocabularyFolder",
         "ExportedHere ExportedElsewhere AddThere Added Recordings MediaRefused"},
        {"bar", "VocabularyFolder", "RecordingFailed"},
        {"vocabulary search", "VocabularyFolder", "LatinHint"},
        {"vocabulary chooser", "Counts",
         "Rule WordsZero WordsOne WordsTwo WordsFew WordsMany WordsOther Labelled"},
        {"vocabulary chooser", "Common", "Vocabulary Close Cancel OK"},
        {"bookmarks", "Bookmark",
         "MarkEditWin EditBookmark Edit Delete StartPos EndPos Msg01 Msg02 Msg03"},
        {"bookmarks", "Common", "Close Cancel OK UnreadableLines"},
        {"desktop settings", "Desktop", "DeskWin XPos YPos FontColor Apply Reset Msg01"},
        {"desktop settings", "Common", "Close"},
        {"vocabulary editor", "Vocabulary",
         "MakeWin WordCount WordNo Column1 Column2 Column3 Column4 More SearchWin Speak Add "
         "Clear Delete Export FileType Import Insert Locate Update Msg11 Msg12 Msg13 Msg14 Msg15 "
         "Msg16 Msg17 Msg18 Msg19 Msg20 Msg21 Msg22 Msg24 Msg25 Msg26 TextFileType DeckFileType "
         "AllFileType Msg27 Msg28 Msg29 Msg30 Msg31 Msg32 ImportLine ImportNote ImportProblem1 "
         "ImportProblem2 ImportProblem3 ImportProblem4 ImportProblem5 ImportProblem6 "
         "ImportProblem7 ImportProblem8 ImportProblem9"},
        {"import preview", "Vocabulary",
         "PreviewWin PreviewEncoding PreviewSeparator SeparatorAuto SeparatorTab SeparatorComma "
         "SeparatorSemicolon PreviewNames PreviewDeck PreviewWord PreviewPinyin PreviewMeaning "
         "PreviewNone PreviewColumn PreviewDeckNotes PreviewFilled PreviewProblems PreviewAdd"},
        {"import preview", "Common", "Word Pinyin Explanation Cancel"},
        {"import preview", "Encoding", "Encode3 Encode8 Gb18030 Utf16"},
        {"vocabulary editor", "Common",
         "ChineseFont PinyinFont Pinyin Explanation Word Vocabulary Close ErrorMsg"},
        {"vocabulary search", "Vocabulary",
         "SearchWin WordCount Column1 Column2 Column3 Column4 Column5 More Speak Msg01 "
         "SearchResult Start Stop"},
        {"vocabulary search", "Common",
         "ChineseFont PinyinFont Pinyin Explanation Word Vocabulary Close PartialMatch "
         "CompleteMatch PinyinOrMeaning RecordCount"},
        {"lookup", "Dictionary",
         "DictWin Lookup Add Replace Speak Msg01 Msg02 Msg03 Msg04 Msg05 Msg06 Msg07 Msg08 "
         "Msg09 NotSetUp MeasureWord"},
        {"lookup", "Vocabulary", "WordCount WordNo"},
        {"lookup", "Common", "Word Close ErrorMsg AnswerTooLarge AnswerTooSlow"},
        {"lookup", "Learner",
         "Replay NextStroke StrokeCount NoStrokes NoParts Radical MeaningSound Common Rare "
         "Sentences NoSentences Speak Converted"},
        {"translation", "Translate",
         "TransWin Chinese Native Open Save Speak ExHint FileType Msg01 Msg02"},
        {"translation", "Common",
         "Close ErrorMsg Translate AnswerTooLarge AnswerTooSlow FileTooLarge"},
        {"conversion", "Convert", "ConvWin SimpChinese TradChinese Open Save Speak ExHint"},
        {"conversion", "Translate", "FileType"},
        {"conversion", "Common", "Close Convert FileTooLarge"},
        {"encodings", "Encoding",
         "Encode1 Encode2 Encode3 Encode4 Encode5 Encode6 Encode7 Encode8 Encode9 Encode10"},
        {"challenge set-up", "Challenge",
         "SetWin Vocabulary WordNum ThinkTime Apply History Msg01"},
        {"challenge set-up", "Common", "Close"},
        {"challenge run", "Challenge", "TestWin No Prompt Result Sec Start Msg11 Msg12"},
        {"challenge run", "Common", "Cancel"},
        {"challenge history", "Challenge",
         "TestHistWin Column1 Column2 Column3 Column4 Reset Msg21 NoScores"},
        {"challenge history", "Common", "Close UnreadableLines Information"},
        {"skin chooser", "Skin", "SkinWin Skin1 Skin2 Skin3"},
        {"skin chooser", "Common", "Close"},
        {"about box", "Help", "AboutWin"},
        {"about box", "Common", "ChineseFont HomeLink Close"},
        {"about box", "Learner", "Sources"},
        {"updater", "Upgrade",
         "UpdWin Upgrade Info Url Site Msg01 Msg02 Msg03 Msg04 Msg05 Msg06 Msg07 Msg08 Msg09 "
         "Msg10 Msg11 Msg12 Msg13 Msg14 Msg15 Msg16 PackageManaged Level1 Level2 Level3 Level4"},
        {"updater", "Desc", "AppName"},
        {"preferences", "ToneColours",
         "Group Scheme RedGreenBlue BlueGreenOrange RedOrangeGreen None Note"},
        {"preferences", "Prefs",
         "PrefsWin Interface Language LangRestart Lookup Source1 Source2 Source3 Source4 Name Test "
         "Testing TestOk TestFailed Translation Engine EngineWeb EngineLibre TranslateUrl ApiKey "
         "Speech Voice VoiceAuto Rate Start StartWithDesktop CheckUpdates NoLanguage BadAddress "
         "NeedAddress BadText BadRate SaveFailed AutostartFailed"},
        {"preferences", "Common", "OK Cancel"},
        {"progress", "Progress",
         "ProgressWin Vocabulary Learned DaysAxis "
         "WordsAxis Reviews Forecast Export Import ExportWin ImportWin FileType Exported Imported "
         "ImportBadLine Damaged Locked ReadOnly Incompatible BadInput Failed"},
        {"progress", "Common", "Close"},
        {"progress", "Figures",
         "DueNow DueNowTip DueToday DueTodayTip NewToday NewTodayTip ReviewsToday ReviewsTodayTip "
         "Learned LearnedTip Retention NoRetention RetentionTip Studied"},
        {"preferences", "Learn", "PrefsGroup NewPerDay NewPerDayTip Retention RetentionTip"},
        {"learn", "Learn", "Know Again NothingDue Learning"},
        {"updater", "Common", "Information Warning UpdLink ErrorMsg DownLink Close"},
        {"vocabulary chooser", "Meanings", "TranslatedCount EnglishOnly"},
        {"about box", "Meanings", "Credit"},
        {"bar", "Sync", "NoDeviceId Unreachable Failed Newer"},
        {"preferences", "Sync",
         "Group Folder OffHint Choose ChooseWin Off NoFolder Device NoDevice StateOff LastSync "
         "Never StateUnreachable StateFailed Pending Skipped LeftAlone"},
        {"entry", "Limits", "ConfigNotAFile ConfigUnreadable ConfigTooLarge"},
        {"bar", "Limits", "ConfigNotSaved LockedAtStart"},
        {"vocabulary editor", "Limits", "DeckRefused DeckTooComplex DeckTooMuchText Sampling"},
        {"progress", "Limits", "ReviewTimeRange ReviewConflict ImportConflicts ImportingLog"},
    };
};

} // namespace

const QList<LangKeyList>& LanguageKeysByWindow() {
    static const QList<LangKeyList> lists(std::begin(WindowKeys::Rows), std::end(WindowKeys::Rows));
    return lists;
}

namespace {
QSet<QString> ListedKeys() {
    QSet<QString> listed;
    for (const LangKeyList& list : LanguageKeysByWindow()) {
        for (const QString& key : list.KeyNames())
            listed.insert(list.SectionName() + u'/' + key);
    }
    return listed;
}

// Windows on worker threads read texts too; the record stays whole.
QMutex unlistedMutex;
QStringList unlistedKeys; // guarded by unlistedMutex
} // namespace

bool IsListedLangKey(const QString& section, const QString& key) {
    static const QSet<QString> listed = ListedKeys();
    return listed.contains(section + u'/' + key);
}

void RecordLangKeyAskedFor(const QString& section, const QString& key) {
    if (IsListedLangKey(section, key))
        return;
    const QMutexLocker lock(&unlistedMutex);
    const QString path = section + u'/' + key;
    if (!unlistedKeys.contains(path))
        unlistedKeys.append(path);
}

QStringList TakeUnlistedLangKeys() {
    const QMutexLocker lock(&unlistedMutex);
    return std::exchange(unlistedKeys, QStringList());
}
