// SPDX-License-Identifier: GPL-3.0-or-later
// BarWiring: the openers of the tool and challenge windows, the progress window, the skin chooser
// and the about box.
#include "BarWiring.h"

#include "AboutBox.h"
#include "Autostart.h"
#include "BarLook.h"
#include "BarVoice.h"
#include "BarWindow.h"
#include "ChallengeSetupWindow.h"
#include "ConversionWindow.h"
#include "EditorRows.h"
#include "LookupWindow.h"
#include "PreferencesHost.h"
#include "PreferencesWindow.h"
#include "ProgressWindow.h"
#include "SearchWindow.h"
#include "Settings.h"
#include "SkinChooser.h"
#include "ToneColours.h"
#include "ToolWindows.h"
#include "TranslationWindow.h"
#include "VocabularyEditor.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>

namespace {
// Windows that do not follow the bar: they stay where they opened, centred while the bar hides.
constexpr ToolWindows::Options Standalone{false, ToolWindows::IfOpen::Ignore};
constexpr ToolWindows::Options Raised{true, ToolWindows::IfOpen::Raise};

// What the openers need; the entry keeps all of it alive for as long as the bar lives.
struct Parts {
    BarWindow* Bar;
    ProgramContext* Context;
    Dialogs* Dialog;
    DesktopShell* Shell;
    BarPlay& Play() const { return Bar->Core().Play(); }
    ToolWindows& Tools() const { return Bar->Tools(); }
};

// The lookup, once: from the menu without Add and Replace; from the editor's More... modal,
// beside it, writing into its rows; from the search window's More... modal, beside that
// button, for its word.
void OpenLookup(Parts p, EditorRows* rows, const QString& word,
                const std::optional<SearchFrame>& search = std::nullopt) {
    LookupWindow* window = p.Tools().Open<LookupWindow>(
        [&] {
            auto* lookup = new LookupWindow(p.Play(), *p.Context, *p.Dialog, p.Bar, rows);
            if (rows || search)
                lookup->setWindowModality(Qt::ApplicationModal);
            return lookup;
        },
        Standalone);
    if (!window)
        return;
    if (search)
        window->PlaceBeside(*search);
    window->Start(word);
}

void OpenEditor(Parts p) {
    p.Tools().Open<VocabularyEditor>([&] {
        auto* editor = new VocabularyEditor(p.Play(), *p.Context, *p.Dialog, p.Bar);
        editor->SetLookupOpener([p](EditorRows& rows) { OpenLookup(p, &rows, QString()); });
        editor->setWindowFlags(ToolWindowFlags());
        return editor;
    });
}

// The preferences' view of the bar's speech and of the sync folder.
class PlayPreferencesHost : public PreferencesHost {
public:
    PlayPreferencesHost(BarPlay& play, BarSync& sync, const ProgramContext& context)
        : play_(play), sync_(sync), context_(context) {}
    QList<VoiceInfo> SpeechVoices() const override { return play_.SpeechVoices(); }
    QString ChosenVoiceId() const override { return play_.ChosenVoiceId(); }
    int SpeechRate() const override {
        // Without a voice the stored rate stays what Exit keeps.
        return play_.Voice() ? play_.Voice()->Rate()
                             : ReadSettingInt(context_, Settings::PlaySpeakSpeed);
    }
    void ApplySpeech(const QString& voiceId, int rate) override {
        play_.ApplySpeech(voiceId, rate);
    }
    SyncView ProgressSync() const override {
        const SyncStatus status = sync_.Status();
        SyncView view;
        view.Folder = sync_.Folder();
        view.DeviceId = sync_.DeviceId();
        view.Now = static_cast<SyncView::State>(status.Now);
        view.LastSyncMs = status.LastSyncMs;
        view.Skipped = status.Skipped;
        view.Pending = status.Pending;
        view.LeftAlone = status.Newer + status.Foreign;
        view.Detail = status.Detail;
        return view;
    }
    void ApplySyncFolder(const QString& folder) override { sync_.SetFolder(folder); }
    void ApplyToneScheme(int scheme) override {
        SetCurrentToneScheme(ToneSchemeOf(scheme));
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->update(); // the shown words take the new colours at once
    }

private:
    BarPlay& play_;
    BarSync& sync_;
    const ProgramContext& context_;
};

// What the Preferences window needs beyond the bar, kept for as long as the bar lives.
struct PreferenceParts {
    std::unique_ptr<PlayPreferencesHost> Host;
    std::unique_ptr<Autostart> Start;
};

void OpenPreferences(Parts p, const std::shared_ptr<PreferenceParts>& parts) {
    if (!parts->Host) {
        parts->Host =
            std::make_unique<PlayPreferencesHost>(p.Play(), p.Bar->Core().Sync(), *p.Context);
        parts->Start = CreateAutostart(QCoreApplication::applicationFilePath());
    }
    p.Tools().Open<PreferencesWindow>(
        [&] {
            return new PreferencesWindow(*p.Context, *p.Dialog, *parts->Host, *parts->Start, p.Bar);
        },
        Raised);
}

// The figures of the progress database, or why there is none; an import there changes the
// cards, so the Learn order is read again and the answers it added go to the sync folder.
void OpenProgress(Parts p) {
    BarLearning& learning = p.Bar->Core().Learning();
    p.Tools().Open<ProgressWindow>(
        [&] {
            auto* window = new ProgressWindow(
                learning.Store(), learning.StoreProblem(), p.Play().DbName(), *p.Context, *p.Dialog,
                [&learning] { return learning.Now(); }, p.Bar);
            QObject::connect(window, &ProgressWindow::ProgressImported, &learning,
                             &BarLearning::Reload);
            QObject::connect(window, &ProgressWindow::ProgressImported, &p.Bar->Core().Sync(),
                             &BarSync::Imported);
            return window;
        },
        Raised);
}

void OpenSearch(Parts p) {
    p.Tools().Open<SearchWindow>([&] {
        auto* search = new SearchWindow(p.Play(), *p.Context, *p.Dialog, p.Bar);
        search->SetLookupOpener(
            [p, search](const QString& word) { OpenLookup(p, nullptr, word, search->Frame()); });
        search->setWindowFlags(ToolWindowFlags());
        return search;
    });
}
} // namespace

void WireBarWindows(BarWindow& bar, ProgramContext& context, Dialogs& dialogs,
                    DesktopShell& shell) {
    const Parts p{&bar, &context, &dialogs, &shell};
    BarOpeners openers;
    openers.About = [p] {
        p.Tools().Open<AboutBox>([&] { return new AboutBox(*p.Context, *p.Shell, p.Bar); }, Raised);
    };
    openers.Skin = [p] {
        p.Tools().Open<SkinChooser>([&] { return new SkinChooser(*p.Context, p.Bar); }, Raised);
    };
    openers.Editor = [p] { OpenEditor(p); };
    openers.Search = [p] { OpenSearch(p); };
    openers.Lookup = [p] { OpenLookup(p, nullptr, QString()); };
    // The set-up hides the bar while it is open: it opens centred on the screen and does not
    // follow the bar.
    openers.Challenge = [p] {
        p.Tools().Open<ChallengeSetupWindow>(
            [&] {
                return new ChallengeSetupWindow(p.Bar->Core().Lending(), *p.Context, *p.Dialog,
                                                p.Bar);
            },
            {false, ToolWindows::IfOpen::Ignore, true});
    };
    openers.Translation = [p] {
        p.Tools().Open<TranslationWindow>(
            [&] { return new TranslationWindow(p.Play(), *p.Context, *p.Dialog, p.Bar); },
            Standalone);
    };
    openers.Conversion = [p] {
        p.Tools().Open<ConversionWindow>(
            [&] { return new ConversionWindow(p.Play(), *p.Context, *p.Dialog, p.Bar); },
            Standalone);
    };
    openers.Progress = [p] { OpenProgress(p); };
    openers.Preferences = [p, parts = std::make_shared<PreferenceParts>()] {
        OpenPreferences(p, parts);
    };
    bar.SetOpeners(std::move(openers));
}
