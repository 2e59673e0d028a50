// SPDX-License-Identifier: GPL-3.0-or-later
#include "LingtideE2E.h"

#include "BarMenuTable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <utility>

namespace {
// Runs a copied program under a private X server and works it from outside through xdotool. SetUp
// has to finish first, since the other helpers rely on its display, folder and version. A test
// then calls Start, waits for a window id and passes that id and the process to the menu helpers.
// Those turn a row of the bar's menu table into key presses, and they pace themselves by counting
// the process's visible windows, because nothing inside the program can be asked directly.
QString Xdotool() {
    return QStringLiteral("xdotool");
}
} // namespace

// The rows hold bare pointers to string literals, so they stay valid for the whole run. The text
// is UTF-8 and is converted only in SaveVocabulary.
const std::vector<LingtideE2E::Word>& LingtideE2E::DefaultWords() {
    static const std::vector<Word> words = {
        {"你好", "nǐ hǎo", "hello"},    {"谢谢", "xiè xie", "thank you"},
        {"银行", "yín háng", "bank"},   {"学生", "xué sheng", "student"},
        {"朋友", "péng you", "friend"},
    };
    return words;
}

// The order matters: tools are checked before anything starts, the display runs before its window
// manager, and the subfolders exist before files go into them. googletest does not run the test
// body after a skip or a fatal failure here.
void LingtideE2E::SetUp() {
    const QString missing =
        MissingProgram(QStringList{QStringLiteral("Xvfb"), QStringLiteral("openbox"), Xdotool(),
                                   QStringLiteral("xwd")} +
                       ExtraTools());
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    ASSERT_TRUE(x.Start()) << "Xvfb did not start";
    ASSERT_TRUE(x.StartWindowManager()) << "openbox did not start";
    ASSERT_TRUE(dir.isValid());
    // Eight hex digits of a fresh UUID, giving for example "e2e-1a2b3c4d". It must be set before
    // WriteConfig, which puts it into config.ini, where BarTitle reads it back.
    version_ = QStringLiteral("e2e-") + QUuid::createUuid().toString(QUuid::Id128).left(8);

    for (const char* sub : {"data", "lang", "img", "help"})
        QDir().mkpath(Path(sub));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LINGTIDE_BINARY), Path("Lingtide")));
    // QFile::copy carries the source's permissions over, so the owner's execute and write bits are
    // set explicitly for the copy.
    QFile::setPermissions(Path("Lingtide"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CopyStaged("lang/English.lng");
    const QString images = QStringLiteral(LINGTIDE_STAGE_DIR "/img");
    for (const QString& image : QDir(images).entryList(QDir::Files))
        QFile::copy(images + u'/' + image, Path(QStringLiteral("img/") + image));
    SaveVocabulary(QStringLiteral("E2E"), DefaultWords());
    WriteConfig();
}

QString LingtideE2E::Path(const QString& relative) const {
    return dir.path() + u'/' + relative;
}

// Each call starts again from these defaults and replaces the whole file, so changes from an
// earlier call are lost unless passed again. Names match case-sensitively, and when a key is given
// twice the later value wins.
void LingtideE2E::WriteConfig(std::initializer_list<Value> changes) {
    // Sections and keys in a fixed order, so the file reads like one a user has.
    std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> sections = {
        {QStringLiteral("App"),
         {{QStringLiteral("LangId"), QStringLiteral("en")},
          {QStringLiteral("Version"), version_},
          // Not a first start: no hint pops up over what a test looks at.
          {QStringLiteral("MenuHintShown"), QStringLiteral("-1")}}},
        {QStringLiteral("Opt"),
         {{QStringLiteral("SkinIndex"), QStringLiteral("0")},
          {QStringLiteral("PlaySpeed"), QStringLiteral("1500")},
          {QStringLiteral("ReplayCount"), QStringLiteral("1")},
          {QStringLiteral("PlaySpeakSpeed"), QStringLiteral("0")},
          {QStringLiteral("Transparent"), QStringLiteral("230")}}},
        {QStringLiteral("Init"),
         {{QStringLiteral("DbName"), QStringLiteral("E2E")},
          {QStringLiteral("DBIndex"), QStringLiteral("0")},
          {QStringLiteral("PlayMode"), QStringLiteral("0")},
          {QStringLiteral("DelayShow"), QStringLiteral("0")},
          {QStringLiteral("Exchange"), QStringLiteral("0")},
          {QStringLiteral("Big5Show"), QStringLiteral("0")}}},
        {QStringLiteral("Vocab"), {{QStringLiteral("CipherKey"), Key()}}},
    };
    // An existing key is changed in place and keeps its position. {"Opt", "PlaySpeed", "500"}
    // turns PlaySpeed=1500 into PlaySpeed=500, while an unknown key goes to the end of its section
    // and an unknown section to the end of the file.
    for (const Value& change : changes) {
        const QString section = QLatin1String(change.section);
        const QString key = QLatin1String(change.key);
        auto found = std::find_if(sections.begin(), sections.end(),
                                  [&](const auto& s) { return s.first == section; });
        // The insertion may reallocate the vector, so found is taken anew from its result.
        if (found == sections.end())
            found = sections.insert(sections.end(), {section, {}});
        auto entry = std::find_if(found->second.begin(), found->second.end(),
                                  [&](const auto& e) { return e.first == key; });
        if (entry == found->second.end())
            found->second.emplace_back(key, change.value);
        else
            entry->second = change.value;
    }
    QString text;
    for (const auto& [section, entries] : sections) {
        text += u'[' + section + QStringLiteral("]\r\n");
        for (const auto& [key, value] : entries)
            text += key + u'=' + value + QStringLiteral("\r\n");
    }
    QFile file(Path("data/config.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The comparison is in UTF-8 bytes, not characters, so a short write fails even when the
    // values hold non-ASCII text.
    ASSERT_EQ(file.write(text.toUtf8()), text.toUtf8().size());
}

// Encrypts with Key(), the same key WriteConfig puts under [Vocab] CipherKey. A test that changes
// that setting no longer matches the files saved here. The data folder must already exist.
void LingtideE2E::SaveVocabulary(const QString& name, const std::vector<Word>& words) {
    EntryTable table;
    for (const Word& word : words)
        table.append({QString(),
                      QString::fromUtf8(word.word),
                      QString::fromUtf8(word.pinyin),
                      QString::fromUtf8(word.meaning),
                      {}});
    VocabularyStore store(Path("data"), Key());
    ASSERT_TRUE(
        store.SaveEntryTable(Path(QStringLiteral("data/") + name + QStringLiteral(".qvl")), table)
            .Ok);
}

void LingtideE2E::CopyStaged(const char* relative) {
    const QString target = Path(relative);
    // QFile::copy refuses to overwrite, so an earlier copy is removed first. This lets a test
    // restore a file it has changed; when there is none, the failed removal does not matter.
    QFile::remove(target);
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(LINGTIDE_STAGE_DIR "/") + QLatin1String(relative), target))
        << relative;
}

// Reads the staged config.ini, not the one in the temporary folder, whose CipherKey is the test
// key.
QString LingtideE2E::ShippedKey() {
    return IniFile(QStringLiteral(LINGTIDE_STAGE_DIR "/data/config.ini"))
        .ReadString(QStringLiteral("Vocab"), QStringLiteral("CipherKey"));
}

// The returned pointer is borrowed: processes keeps ownership, so the caller must not delete it.
// The state check is an EXPECT because googletest's ASSERT macros need a function returning void.
QProcess* LingtideE2E::Start(const QStringList& arguments) {
    processes.push_back(x.StartProgram(Path("Lingtide"), arguments));
    EXPECT_EQ(processes.back()->state(), QProcess::Running);
    return processes.back().get();
}

// Reads the version from the file rather than from version_, so a test that overrides [App]
// Version still finds its bar. Escaping keeps a dot in "1.1.01" from matching any character, and
// the anchors exclude longer titles.
QString LingtideE2E::BarTitle() const {
    const QString version = Config().ReadString(QStringLiteral("App"), QStringLiteral("Version"));
    return QStringLiteral("^Lingtide ") + QRegularExpression::escape(version) + u'$';
}

// Waits up to 10 seconds. Two matching windows also give 0, since the test could not tell which
// one is its own.
XServer::WindowId LingtideE2E::WaitForBar() const {
    const QList<XServer::WindowId> bars = x.WaitForWindows(BarTitle(), 10000);
    return bars.size() == 1 ? bars[0] : 0;
}

// xdotool prints one window id per line. Skipping empty parts keeps the final newline from
// counting, so no output means 0.
int LingtideE2E::VisibleWindowsOf(const QProcess* process) const {
    return static_cast<int>(
        x.Tool(Xdotool(), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--pid"), QString::number(process->processId())})
            .split(u'\n', Qt::SkipEmptyParts)
            .size());
}

// The 8 seconds apply to each step, so three steps may take up to 24. Changes that happen between
// two captures count as one.
bool LingtideE2E::WaitForSteps(XServer::WindowId bar, int steps) const {
    QByteArray shown = x.Capture(bar);
    for (int i = 0; i < steps; ++i) {
        QByteArray next;
        if (!WaitFor(
                [&] {
                    // The capture that passes the test is kept in next and becomes the new
                    // reference. Capturing again after the wait could swallow a further change.
                    // Empty captures are not counted as a change.
                    next = x.Capture(bar);
                    return !next.isEmpty() && next != shown;
                },
                8000))
            return false;
        shown = next;
    }
    return true;
}

// "Geometry: 400x30" gives 400; output without such a line gives 0.
int LingtideE2E::WidthOf(XServer::WindowId window) const {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Geometry: (\\d+)x"))
            .match(
                x.Tool(Xdotool(), {QStringLiteral("getwindowgeometry"), QString::number(window)}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// No window is named, so the keys go to whichever window has the focus. The whole sequence travels
// in one xdotool call, with 50 ms between keys.
void LingtideE2E::Keys(const QStringList& keys) const {
    x.Tool(Xdotool(),
           QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} +
               keys);
}

void LingtideE2E::Type(const QString& text) const {
    x.Tool(Xdotool(),
           {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

// The coordinates are relative to the window's top left corner, and button 3 is the right one.
// Move and click are chained in one call.
void LingtideE2E::RightClick(XServer::WindowId window, int x0, int y0) const {
    x.Tool(Xdotool(), {QStringLiteral("mousemove"), QStringLiteral("--window"),
                       QString::number(window), QString::number(x0), QString::number(y0),
                       QStringLiteral("click"), QStringLiteral("3")});
}

namespace {
// Compares the text, not the pointers, since equal literals need not share an address.
bool Named(const char* key, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [key](const char* named) { return qstrcmp(key, named) == 0; });
}

// Where the keyboard reaches the row of that key: its position (1 is the first) among the
// rows of the same submenu, separators and hidden items left out.
int PositionOf(const char* in, const char* key, std::initializer_list<const char*> hidden) {
    // A null in selects the top-level rows, because qstrcmp treats two nulls as equal. A null key
    // counts the reachable rows instead of looking for one. With rows A, separator, B, C and B
    // hidden, C is at 2 and the count is 2; a key that is absent or hidden gives 0.
    int position = 0;
    for (const BarMenuRow& row : BarMenuRows()) {
        if (qstrcmp(row.In, in) != 0 || row.IsSeparator() || Named(row.Key, hidden))
            continue;
        ++position;
        if (key && qstrcmp(row.Key, key) == 0)
            return position;
    }
    return key ? 0 : position;
}

const BarMenuRow* RowOf(const char* key) {
    for (const BarMenuRow& row : BarMenuRows()) {
        if (!row.IsSeparator() && qstrcmp(row.Key, key) == 0)
            return &row;
    }
    return nullptr;
}
} // namespace

void LingtideE2E::OpenSubmenu(QProcess* lingtide, XServer::WindowId bar,
                              const char* submenu) const {
    // Counted before the click, as the bar and open boxes are already in the number. With only the
    // bar it is 1, the menu makes it 2 and the submenu 3, which is what the two waits look for.
    const int before = VisibleWindowsOf(lingtide);
    RightClick(bar, 60, 12);
    ASSERT_TRUE(WaitFor([&] { return VisibleWindowsOf(lingtide) > before; }, 5000))
        << "the menu opens";
    // The menu opens with no item active: the first Down reaches the first submenu.
    QStringList keys;
    // The third top-level row takes three Downs, then Right opens its submenu.
    for (int i = 0; i < PositionOf(nullptr, submenu, {}); ++i)
        keys.append(QStringLiteral("Down"));
    keys.append(QStringLiteral("Right"));
    Keys(keys);
    ASSERT_TRUE(WaitFor([&] { return VisibleWindowsOf(lingtide) > before + 1; }, 5000))
        << "the submenu opens";
}

void LingtideE2E::ChooseInSubmenu(QProcess* lingtide, XServer::WindowId bar, const char* submenu,
                                  int position) const {
    OpenSubmenu(lingtide, bar, submenu);
    QStringList keys;
    // Starts at 1 because the submenu opens with its first item active: position 3 takes two Downs
    // and Return.
    for (int i = 1; i < position; ++i)
        keys.append(QStringLiteral("Down"));
    keys.append(QStringLiteral("Return"));
    Keys(keys);
}

void LingtideE2E::ChooseItem(QProcess* lingtide, XServer::WindowId bar, const char* key,
                             std::initializer_list<const char*> hidden) const {
    const BarMenuRow* row = RowOf(key);
    // Rejects an unknown key and also a top-level row, whose In is null. The check must come
    // before row->In is used.
    ASSERT_TRUE(row && row->In) << key << " is an item of a submenu of the bar's menu";
    ChooseInSubmenu(lingtide, bar, row->In, PositionOf(row->In, key, hidden));
}

void LingtideE2E::ChooseBookmark(QProcess* lingtide, XServer::WindowId bar, int line,
                                 std::initializer_list<const char*> hidden) const {
    ChooseInSubmenu(lingtide, bar, BookmarkSubmenuKey,
                    PositionOf(BookmarkSubmenuKey, nullptr, hidden) + 1 + line);
}

void LingtideE2E::ExitFromMenu(QProcess* lingtide, XServer::WindowId bar) const {
    const int before = VisibleWindowsOf(lingtide);
    RightClick(bar, 60, 12);
    ASSERT_TRUE(WaitFor([&] { return VisibleWindowsOf(lingtide) > before; }, 5000))
        << "the menu opens";
    // With no item active, Up wraps round to the last item, so the length of the menu does not
    // matter.
    Keys({QStringLiteral("Up"), QStringLiteral("Return")});
    ASSERT_TRUE(lingtide->waitForFinished(8000)) << "Exit ends the program";
    EXPECT_EQ(lingtide->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lingtide->exitCode(), 0);
}

// On Unix terminate sends SIGTERM. A program killed by the signal reports a crash exit, so true
// means it handled the signal and left with status 0 within 8 seconds.
bool LingtideE2E::Terminate(QProcess* process) {
    process->terminate();
    return process->waitForFinished(8000) && process->exitStatus() == QProcess::NormalExit &&
           process->exitCode() == 0;
}

XServer::WindowId LingtideE2E::WaitForWindow(const QString& titlePattern, int timeoutMs) const {
    const QList<XServer::WindowId> windows = x.WaitForWindows(titlePattern, timeoutMs);
    if (windows.size() != 1)
        return 0;
    // Activation gives the window the focus, which Keys and Type depend on.
    x.Activate(windows[0]);
    return windows[0];
}

QList<XServer::WindowId> LingtideE2E::ManagedWindowsOf(const QProcess* process) const {
    QList<XServer::WindowId> windows;
    const QString found =
        x.Tool(Xdotool(), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--pid"), QString::number(process->processId())});
    for (const QString& id : found.split(u'\n', Qt::SkipEmptyParts)) {
        // Override-redirect windows bypass the window manager, as popup menus do, so this test
        // leaves them out.
        if (!x.OverrideRedirect(id.toULongLong()))
            windows.append(id.toULongLong());
    }
    return windows;
}

// The caller takes before with ManagedWindowsOf ahead of the action that opens the window; taken
// later, the list would already contain it.
XServer::WindowId LingtideE2E::WaitForNewWindow(const QProcess* process,
                                                const QList<XServer::WindowId>& before,
                                                int timeoutMs) const {
    QList<XServer::WindowId> added;
    WaitFor(
        [&] {
            // The list is rebuilt on each poll, so a window that has closed again drops out. Two
            // new windows at once keep the wait going, as does one whose client area is still
            // empty.
            added = ManagedWindowsOf(process);
            added.removeIf([&](XServer::WindowId id) { return before.contains(id); });
            return added.size() == 1 && !x.ClientArea(added[0]).isEmpty();
        },
        timeoutMs);
    return added.size() == 1 ? added[0] : 0;
}
