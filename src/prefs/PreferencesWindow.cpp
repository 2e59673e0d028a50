// SPDX-License-Identifier: GPL-3.0-or-later
// PreferencesWindow: the inputs, their reasons when refused, the Test buttons and storing.
#include "PreferencesWindow.h"

#include "Autostart.h"
#include "Dialogs.h"
#include "HttpWebFetch.h"
#include "IniFile.h"
#include "PreferencesHost.h"
#include "ProgramContext.h"
#include "ProgramTools.h"
#include "TextTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr char LibreTranslate[] = "libretranslate";

} // namespace

PreferencesWindow::PreferencesWindow(ProgramContext& context, Dialogs& dialogs,
                                     PreferencesHost& host, Autostart& autostart, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      context_(context), dialogs_(dialogs), host_(host), autostart_(autostart),
      fetch_(std::make_unique<HttpWebFetch>()),
      languages_(AvailableLanguages(context.ProgramFolder())) {
    setObjectName(QStringLiteral("FrmPrefs"));
    setWindowTitle(Text("PrefsWin"));
    auto* layout = new QVBoxLayout(this);
    auto* page = new QWidget(this);
    auto* groups = new QVBoxLayout(page);
    groups->setContentsMargins(QMargins());
    groups->addWidget(MakeInterfaceGroup());
    groups->addWidget(MakeLookupGroup());
    groups->addWidget(MakeTranslationGroup());
    groups->addWidget(MakeSpeechGroup());
    groups->addWidget(MakeLearningGroup());
    groups->addWidget(MakeStartGroup());
    groups->addWidget(MakeSyncGroup());
    groups->addWidget(MakeToneGroup());
    groups->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Page"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    layout->addWidget(scroll);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    buttons->button(QDialogButtonBox::Ok)
        ->setText(context_.LangText(QStringLiteral("Common"), QStringLiteral("OK")));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(context_.LangText(QStringLiteral("Common"), QStringLiteral("Cancel")));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Store())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    FitScreen(scroll);

    PreferenceValues values = ReadPreferences(context_);
    values.StartWithDesktop = autostart_.Enabled();
    values.SpeakRate = host_.SpeechRate();
    Fill(values);
    language_->setFocus();
}

PreferencesWindow::~PreferencesWindow() = default;

// As tall as the settings need, but never taller than the screen: the settings scroll and the
// OK and Cancel buttons stay in sight, also on a small screen or at a large scale.
void PreferencesWindow::FitScreen(QScrollArea* scroll) {
    const QSize page = scroll->widget()->sizeHint();
    scroll->setMinimumWidth(page.width() + scroll->verticalScrollBar()->sizeHint().width());
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    // Room for the window manager's title bar and frame.
    const int room = screen->availableGeometry().height() - 4 * fontMetrics().height();
    const int others = sizeHint().height() - scroll->sizeHint().height();
    resize(sizeHint().width(), qMin(others + page.height(), room));
}

QString PreferencesWindow::Text(const char* key) const {
    return context_.LangText(QStringLiteral("Prefs"), QLatin1String(key));
}

QLabel* PreferencesWindow::ProblemLabel(const QString& name) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
    label->setPalette(palette);
    label->hide();
    return label;
}

void PreferencesWindow::AddRow(QFormLayout* form, const char* key, QWidget* input,
                               QLabel* problem) {
    auto* label = new QLabel(Text(key), this);
    label->setBuddy(input);
    form->addRow(label, input);
    if (problem)
        form->addRow(QString(), problem);
}

QWidget* PreferencesWindow::MakeInterfaceGroup() {
    auto* group = new QGroupBox(Text("Interface"), this);
    auto* form = new QFormLayout(group);
    language_ = new QComboBox(group);
    language_->setObjectName(QStringLiteral("Language"));
    for (const LanguageChoice& choice : std::as_const(languages_))
        language_->addItem(choice.Name, choice.Code);
    languageProblem_ = ProblemLabel(QStringLiteral("LanguageProblem"));
    AddRow(form, "Language", language_, languageProblem_);
    auto* note = new QLabel(Text("LangRestart"), group);
    note->setWordWrap(true);
    form->addRow(QString(), note);
    return group;
}

QWidget* PreferencesWindow::MakeLookupGroup() {
    auto* group = new QGroupBox(Text("Lookup"), this);
    auto* form = new QFormLayout(group);
    for (int i = 0; i < WebSourceCount; ++i) {
        SourceRow& row = sources_[i];
        const QString n = QString::number(i + 1);
        row.Address = new QLineEdit(group);
        row.Address->setObjectName(QStringLiteral("SourceAddress") + n);
        row.Address->setPlaceholderText(QStringLiteral("https://"));
        row.Name = new QLineEdit(group);
        row.Name->setObjectName(QStringLiteral("SourceName") + n);
        row.Name->setPlaceholderText(Text("Name"));
        row.Name->setAccessibleName(Text("Name"));
        row.Test = new QPushButton(Text("Test"), group);
        row.Test->setObjectName(QStringLiteral("SourceTest") + n);
        row.Test->setAutoDefault(false);
        connect(row.Test, &QPushButton::clicked, this, [this, i] { TestSource(i); });
        auto* line = new QWidget(group);
        auto* box = new QHBoxLayout(line);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(row.Address, 3);
        box->addWidget(row.Name, 2);
        box->addWidget(row.Test);
        auto* label = new QLabel(
            context_.LangText(QStringLiteral("Prefs"), QStringLiteral("Source") + n), group);
        label->setBuddy(row.Address);
        form->addRow(label, line);
        row.Outcome = new QLabel(group);
        row.Outcome->setObjectName(QStringLiteral("SourceOutcome") + n);
        row.Outcome->setWordWrap(true);
        row.Outcome->hide();
        form->addRow(QString(), row.Outcome);
        row.Problem = ProblemLabel(QStringLiteral("SourceProblem") + n);
        form->addRow(QString(), row.Problem);
    }
    return group;
}

QWidget* PreferencesWindow::MakeTranslationGroup() {
    auto* group = new QGroupBox(Text("Translation"), this);
    auto* form = new QFormLayout(group);
    engine_ = new QComboBox(group);
    engine_->setObjectName(QStringLiteral("Engine"));
    engine_->addItem(Text("EngineWeb"), QString());
    engine_->addItem(Text("EngineLibre"), QLatin1String(LibreTranslate));
    connect(engine_, &QComboBox::currentIndexChanged, this, &PreferencesWindow::UpdateEngineInputs);
    AddRow(form, "Engine", engine_);
    translateUrl_ = new QLineEdit(group);
    translateUrl_->setObjectName(QStringLiteral("TranslateUrl"));
    translateUrl_->setPlaceholderText(QStringLiteral("https://"));
    translateUrlProblem_ = ProblemLabel(QStringLiteral("TranslateUrlProblem"));
    AddRow(form, "TranslateUrl", translateUrl_, translateUrlProblem_);
    // The key is a secret: shown as dots, kept only in config.ini.
    apiKey_ = new QLineEdit(group);
    apiKey_->setObjectName(QStringLiteral("ApiKey"));
    apiKey_->setEchoMode(QLineEdit::Password);
    apiKeyProblem_ = ProblemLabel(QStringLiteral("ApiKeyProblem"));
    AddRow(form, "ApiKey", apiKey_, apiKeyProblem_);
    return group;
}

QWidget* PreferencesWindow::MakeSpeechGroup() {
    auto* group = new QGroupBox(Text("Speech"), this);
    auto* form = new QFormLayout(group);
    voice_ = new QComboBox(group);
    voice_->setObjectName(QStringLiteral("Voice"));
    voice_->addItem(Text("VoiceAuto"), QString());
    for (const VoiceInfo& voice : host_.SpeechVoices())
        voice_->addItem(voice.Description, voice.Id);
    AddRow(form, "Voice", voice_);
    rate_ = new QSpinBox(group);
    rate_->setObjectName(QStringLiteral("Rate"));
    rate_->setRange(-10, 10);
    rateProblem_ = ProblemLabel(QStringLiteral("RateProblem"));
    AddRow(form, "Rate", rate_, rateProblem_);
    return group;
}

QWidget* PreferencesWindow::MakeStartGroup() {
    auto* group = new QGroupBox(Text("Start"), this);
    auto* box = new QVBoxLayout(group);
    startWithDesktop_ = new QCheckBox(Text("StartWithDesktop"), group);
    startWithDesktop_->setObjectName(QStringLiteral("StartWithDesktop"));
    box->addWidget(startWithDesktop_);
    checkUpdates_ = new QCheckBox(Text("CheckUpdates"), group);
    checkUpdates_->setObjectName(QStringLiteral("CheckUpdates"));
    box->addWidget(checkUpdates_);
    return group;
}

void PreferencesWindow::Fill(const PreferenceValues& values) {
    language_->setCurrentIndex(std::max(0, language_->findData(values.LangId)));
    for (int i = 0; i < WebSourceCount; ++i) {
        sources_[i].Address->setText(values.Sources[i].Address);
        sources_[i].Name->setText(values.Sources[i].Name);
    }
    engine_->setCurrentIndex(values.Engine == QLatin1String(LibreTranslate) ? 1 : 0);
    translateUrl_->setText(values.TranslateUrl);
    apiKey_->setText(values.ApiKey);
    voice_->setCurrentIndex(std::max(0, voice_->findData(values.VoiceId)));
    rate_->setValue(values.SpeakRate);
    startWithDesktop_->setChecked(values.StartWithDesktop);
    checkUpdates_->setChecked(values.CheckUpdatesAtStart);
    toneScheme_->setCurrentIndex(std::max(0, toneScheme_->findData(values.ToneScheme)));
    UpdateEngineInputs();
}

void PreferencesWindow::UpdateEngineInputs() {
    // The web translator is the fourth lookup source; only LibreTranslate has its own address.
    const bool libre = engine_->currentIndex() == 1;
    translateUrl_->setEnabled(libre);
    apiKey_->setEnabled(libre);
}

PreferenceValues PreferencesWindow::Values() const {
    PreferenceValues values;
    values.LangId = language_->currentData().toString();
    for (int i = 0; i < WebSourceCount; ++i)
        values.Sources[i] = {sources_[i].Address->text(), sources_[i].Name->text()};
    values.Engine = engine_->currentData().toString();
    values.TranslateUrl = translateUrl_->text();
    values.ApiKey = apiKey_->text();
    values.VoiceId = voice_->currentData().toString();
    values.SpeakRate = rate_->value();
    values.StartWithDesktop = startWithDesktop_->isChecked();
    values.CheckUpdatesAtStart = checkUpdates_->isChecked();
    values.ToneScheme = toneScheme_->currentData().toInt();
    return values;
}

void PreferencesWindow::ShowProblems(const QList<PreferenceProblem>& problems) {
    QList<QLabel*> labels = {languageProblem_, translateUrlProblem_, apiKeyProblem_, rateProblem_};
    for (const SourceRow& row : sources_)
        labels.append(row.Problem);
    for (QLabel* label : labels) {
        label->clear();
        label->hide();
    }
    QWidget* first = nullptr;
    for (const PreferenceProblem& problem : problems) {
        QLabel* label = nullptr;
        QWidget* input = nullptr;
        switch (problem.Field) {
        case PreferenceField::Language:
            label = languageProblem_, input = language_;
            break;
        case PreferenceField::SourceAddress:
            label = sources_[problem.Index].Problem, input = sources_[problem.Index].Address;
            break;
        case PreferenceField::SourceName:
            label = sources_[problem.Index].Problem, input = sources_[problem.Index].Name;
            break;
        case PreferenceField::TranslateUrl:
            label = translateUrlProblem_, input = translateUrl_;
            break;
        case PreferenceField::ApiKey:
            label = apiKeyProblem_, input = apiKey_;
            break;
        case PreferenceField::SpeakRate:
            label = rateProblem_, input = rate_;
            break;
        }
        const QString reason = context_.LangText(QStringLiteral("Prefs"), problem.TextKey);
        label->setText(label->text().isEmpty() ? reason : label->text() + u'\n' + reason);
        label->show();
        if (!first)
            first = input;
    }
    if (first)
        first->setFocus();
}

bool PreferencesWindow::Store() {
    const PreferenceValues values = Values();
    const QList<PreferenceProblem> problems = CheckPreferences(values, languages_);
    ShowProblems(problems);
    const bool syncUsable = CheckSync();
    if (!problems.isEmpty() || !syncUsable)
        return false;
    try {
        SettingValues settings = PreferenceSettings(values);
        settings.append(LearningSettings());
        WriteSettings(context_, settings);
    } catch (const IniWriteError& e) {
        dialogs_.Message(this, FormatText(Text("SaveFailed"), {QString::fromUtf8(e.what())}),
                         context_.WarnCaption, Dialogs::Icon::Warning);
        return false;
    }
    host_.ApplySpeech(values.VoiceId, values.SpeakRate);
    if (!StoreSync())
        return false;
    host_.ApplyToneScheme(values.ToneScheme);
    QString error;
    if (values.StartWithDesktop != autostart_.Enabled() &&
        !autostart_.SetEnabled(values.StartWithDesktop, &error)) {
        dialogs_.Message(this, FormatText(Text("AutostartFailed"), {error}), context_.WarnCaption,
                         Dialogs::Icon::Warning);
        return false;
    }
    return true;
}

void PreferencesWindow::TestSource(int index) {
    if (testing_)
        return;
    SourceRow& row = sources_[index];
    row.Outcome->setText(Text("Testing"));
    row.Outcome->show();
    row.Test->setEnabled(false);
    testing_ = true;
    const SourceProbe probe = ProbeLookupSource(index, row.Address->text(), fetch_->Function());
    testing_ = false;
    row.Test->setEnabled(true);
    row.Outcome->setText(probe.Ok ? FormatText(Text("TestOk"), {probe.Status, probe.Bytes})
                                  : FormatText(Text("TestFailed"), {probe.Error}));
    if (closeWhenTested_)
        QDialog::reject();
}

void PreferencesWindow::reject() {
    // The request waits in a nested event loop below this call: it ends first, and the window
    // closes when TestSource has returned to it.
    if (testing_) {
        closeWhenTested_ = true;
        fetch_->Abort();
        return;
    }
    QDialog::reject();
}
