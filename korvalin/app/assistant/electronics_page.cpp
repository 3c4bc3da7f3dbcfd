#include "assistant/electronics_page.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "assistant/assistant_session.h"
#include "core/electronics/electronics_type.h"
#include "core/electronics/search_texts.h"
#include "platform/qt_text.h"

namespace korvalin {
namespace {

const QString kSearchingText = QStringLiteral("Searching for the electronics...");
const QString kNoneFoundText = QStringLiteral(
    "No electronics were found. Connect them, switch them on and press Search "
    "for Electronics.");

}  // namespace

ElectronicsPage::ElectronicsPage(AssistantSession& session, QWidget* parent)
    : AssistantPage(session, parent) {
    setObjectName(QStringLiteral("ElectronicsPage"));
    setTitle(QStringLiteral("Electronics"));
    setSubTitle(
        QStringLiteral("The electronics this installation is checked with, and the "
                       "units positions are shown in."));
    auto* layout = new QVBoxLayout(this);
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("ElectronicsStateText"));
    state_->setWordWrap(true);
    layout->addWidget(state_);

    form_ = new QFormLayout;
    model_ = AddRow("ElectronicsModelText", QStringLiteral("Model:"));
    firmware_ = AddRow("ElectronicsFirmwareText", QStringLiteral("Firmware:"));
    port_ = AddRow("ElectronicsPortText", QStringLiteral("Port:"));
    interpolation_ = AddRow("ElectronicsInterpolationText", QStringLiteral("Interpolation:"));
    output_ = AddRow("ElectronicsOutputText", QStringLiteral("Output frequency:"));
    outputCaption_ = qobject_cast<QLabel*>(form_->labelForField(output_));
    resolution_ = AddRow("ElectronicsResolutionText", QStringLiteral("Resolution:"));
    units_ = AddRow("ElectronicsUnitsText", QStringLiteral("Units:"));
    layout->addLayout(form_);

    auto* buttons = new QHBoxLayout;
    search_ = new QPushButton(QStringLiteral("Search for Electronics"), this);
    search_->setObjectName(QStringLiteral("AssistantSearchButton"));
    auto* unitsButton = new QPushButton(QStringLiteral("Units..."), this);
    unitsButton->setObjectName(QStringLiteral("AssistantUnitsButton"));
    auto* profileButton = new QPushButton(QStringLiteral("Acceptance &Profile..."), this);
    profileButton->setObjectName(QStringLiteral("AcceptanceProfileButton"));
    buttons->addWidget(search_);
    buttons->addWidget(unitsButton);
    buttons->addWidget(profileButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    profile_ = new QLabel(this);
    profile_->setObjectName(QStringLiteral("ElectronicsProfileText"));
    profile_->setWordWrap(true);
    profile_->setTextFormat(Qt::PlainText);
    layout->addWidget(profile_);
    layout->addStretch();

    connect(search_, &QPushButton::clicked, this,
            [this] { Session().Window().SearchForElectronics(); });
    connect(unitsButton, &QPushButton::clicked, this,
            [this] { Session().Window().ShowUnitsDialog(); });
    connect(profileButton, &QPushButton::clicked, this, &ElectronicsPage::ProfileEditorWanted);
}

QLabel* ElectronicsPage::AddRow(const char* name, const QString& caption) {
    auto* value = new QLabel(this);
    value->setObjectName(QString::fromLatin1(name));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form_->addRow(caption, value);
    return value;
}

// The window's search runs behind the prompts and the splash as always; the page follows it on
// the timer.
void ElectronicsPage::initializePage() {
    AssistantWindow& window = Session().Window();
    if (!Live() && !window.SearchUnderway() && !searchedOnEntry_) {
        searchedOnEntry_ = true;
        window.SearchForElectronics();
    }
    wasLive_ = Live();
    ShowFacts();
    ShowProfile();
}

// The limits the verdicts will be judged by come from a file the user edits: what it had wrong
// is said before anything is measured.
void ElectronicsPage::ShowProfile() {
    const std::vector<std::string>& messages = Session().Report().profileMessages;
    QString text =
        QStringLiteral("The verdicts are judged by the limits in %1.")
            .arg(QString::fromStdString(
                (Session().Window().SettingsDirectory() / kAcceptanceFileName).string()));
    for (const std::string& message : messages) {
        text += u'\n' + ToQString(message);
    }
    profile_->setText(text);
}

// Back from a measuring page: the view it acquired in stays on screen, stopped again if the
// assistant started it.
void ElectronicsPage::Arrive() {
    Session().Views().Release();
    ShowProfile();
}

bool ElectronicsPage::Live() const {
    AssistantWindow& window = Session().Window();
    return window.DeviceReachable() && !window.SearchUnderway();
}

bool ElectronicsPage::isComplete() const {
    return Live();
}

void ElectronicsPage::Poll() {
    ShowFacts();
    if (Live() != wasLive_) {
        wasLive_ = Live();
        emit completeChanged();
    }
}

void ElectronicsPage::ShowFacts() {
    AssistantWindow& window = Session().Window();
    const bool live = Live();
    search_->setEnabled(!live && !window.SearchUnderway());
    const ReportDevice facts = live ? Session().DeviceFacts() : ReportDevice{};
    if (window.SearchUnderway()) {
        state_->setText(kSearchingText);
    } else if (!live) {
        state_->setText(kNoneFoundText);
    } else {
        state_->setText(ToQString(FoundText(facts.model, facts.port)));
    }
    model_->setText(ToQString(facts.model));
    firmware_->setText(ToQString(facts.firmware));
    port_->setText(live ? QStringLiteral("COM%1, %2 baud").arg(facts.port).arg(facts.baudRate)
                        : QString());
    interpolation_->setText(live ? QString::number(facts.interpolation) : QString());
    const bool indexMode = IsIndexModeModel(Session().ModelCode());
    if (outputCaption_ != nullptr) {
        outputCaption_->setText(indexMode ? QStringLiteral("Index mode:")
                                          : QStringLiteral("Output frequency:"));
    }
    output_->setText(ToQString(facts.outputSetting).trimmed());
    resolution_->setText(ToQString(facts.resolution).trimmed());
    units_->setText(ToQString(Session().Units().name));
}

bool ElectronicsPage::validatePage() {
    if (!Live()) {
        return false;
    }
    InstallationReport& report = Session().Report();
    report.device = Session().DeviceFacts();
    report.units = Session().Units();
    return true;
}

}  // namespace korvalin
