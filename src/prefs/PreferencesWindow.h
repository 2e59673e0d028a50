// SPDX-License-Identifier: GPL-3.0-or-later
// PreferencesWindow: Options > Preferences, every setting a user may want without editing files.
#pragma once

#include "Preferences.h"

#include <QDialog>

#include <array>
#include <memory>

class Autostart;
class Dialogs;
class HttpWebFetch;
class PreferencesHost;
class ProgramContext;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
struct SyncView;

class PreferencesWindow : public QDialog {
    Q_OBJECT
public:
    // autostart is the desktop's start-up entry.
    PreferencesWindow(ProgramContext& context, Dialogs& dialogs, PreferencesHost& host,
                      Autostart& autostart, QWidget* parent);
    ~PreferencesWindow() override;

    // What the inputs hold now.
    PreferenceValues Values() const;
    // Checks the inputs, shows every reason beside its input, and stores them when all are
    // usable: config.ini, the autostart entry and the bar's speech. False when anything was
    // refused or could not be stored.
    bool Store();
    // A source's Test button: one request as the lookup would send it, the outcome beside it.
    void TestSource(int index);
    // Closing while a Test waits breaks the request off first.
    void reject() override;

private:
    struct SourceRow {
        QLineEdit* Address = nullptr;
        QLineEdit* Name = nullptr;
        QPushButton* Test = nullptr;
        QLabel* Outcome = nullptr;
        QLabel* Problem = nullptr;
    };
    QString Text(const char* key) const;
    QLabel* ProblemLabel(const QString& name);
    QWidget* MakeInterfaceGroup();
    QWidget* MakeLookupGroup();
    QWidget* MakeTranslationGroup();
    QWidget* MakeSpeechGroup();
    QWidget* MakeStartGroup();
    // New words per day and desired retention (PreferencesLearning.cpp), and what they store.
    QWidget* MakeLearningGroup();
    SettingValues LearningSettings() const;
    // The sync group (PreferencesSync.cpp): stored on OK apart from the other settings.
    QWidget* MakeSyncGroup();
    QString SyncText(const char* key) const;
    void ShowSyncStatus(const SyncView& view);
    bool CheckSync();
    bool StoreSync();
    // The tone colours (PreferencesTones.cpp).
    QWidget* MakeToneGroup();
    void FitScreen(QScrollArea* scroll);
    void AddRow(QFormLayout* form, const char* key, QWidget* input, QLabel* problem = nullptr);
    void Fill(const PreferenceValues& values);
    void ShowProblems(const QList<PreferenceProblem>& problems);
    void UpdateEngineInputs();

    ProgramContext& context_;
    Dialogs& dialogs_;
    PreferencesHost& host_;
    Autostart& autostart_;
    std::unique_ptr<HttpWebFetch> fetch_;
    QList<LanguageChoice> languages_;
    QComboBox* language_ = nullptr;
    QLabel* languageProblem_ = nullptr;
    std::array<SourceRow, WebSourceCount> sources_;
    QComboBox* engine_ = nullptr;
    QLineEdit* translateUrl_ = nullptr;
    QLabel* translateUrlProblem_ = nullptr;
    QLineEdit* apiKey_ = nullptr;
    QLabel* apiKeyProblem_ = nullptr;
    QComboBox* voice_ = nullptr;
    QSpinBox* rate_ = nullptr;
    QSpinBox* newPerDay_ = nullptr;
    QDoubleSpinBox* retention_ = nullptr;
    QLabel* rateProblem_ = nullptr;
    QCheckBox* startWithDesktop_ = nullptr;
    QCheckBox* checkUpdates_ = nullptr;
    QLineEdit* syncFolder_ = nullptr;
    QLabel* syncProblem_ = nullptr;
    QLabel* syncStatus_ = nullptr;
    QComboBox* toneScheme_ = nullptr;
    bool testing_ = false;
    bool closeWhenTested_ = false;
};
