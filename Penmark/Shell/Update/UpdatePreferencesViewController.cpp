#include "Penmark/Shell/Update/UpdatePreferencesViewController.h"

#include "Platform/Diagnostics/ProgramStop.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

const QString UpdatePreferencesViewController::identifier = QStringLiteral("prefs.update");

QString UpdatePreferencesViewController::title() {
    return tr("Update");
}

UpdatePreferencesViewController::UpdatePreferencesViewController(
    std::unique_ptr<UpdateFeedSettings> updateFeedSettings, QWidget* parent)
    : QWidget(parent), updateFeedSettings_(std::move(updateFeedSettings)),
      updateChannelMatrix_(new QButtonGroup(this)) {
    if (!updateFeedSettings_) {
        programStop(QStringLiteral("The Update pane was made without update feed settings"));
    }
    setObjectName(QStringLiteral("UpdatePreferencesViewController"));

    auto* heading = new QLabel(tr("Update channel:"), this);
    heading->setTextFormat(Qt::PlainText);
    auto* release = new QRadioButton(tr("Release"), this);
    release->setObjectName(QStringLiteral("releaseChannelButton"));
    auto* beta = new QRadioButton(tr("Beta"), this);
    beta->setObjectName(QStringLiteral("betaChannelButton"));
    updateChannelMatrix_->addButton(release, static_cast<int>(UpdateChannel::release));
    updateChannelMatrix_->addButton(beta, static_cast<int>(UpdateChannel::beta));
    auto* betaNote = new QLabel(tr("Beta versions bring changes earlier and may have rough edges."), this);
    betaNote->setTextFormat(Qt::PlainText);
    betaNote->setWordWrap(true);
    betaNote->setForegroundRole(QPalette::PlaceholderText);
    auto* packagesNote = new QLabel(tr("Penmark is updated through your distribution's packages."), this);
    packagesNote->setTextFormat(Qt::PlainText);
    packagesNote->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(release);
    layout->addWidget(beta);
    layout->addWidget(betaNote);
    layout->addSpacing(12);
    layout->addWidget(packagesNote);
    layout->addStretch(1);

    showStoredChannel();
    connect(updateChannelMatrix_, &QButtonGroup::idClicked, this,
            &UpdatePreferencesViewController::changeUpdateChannel);
}

UpdatePreferencesViewController::~UpdatePreferencesViewController() = default;

void UpdatePreferencesViewController::changeUpdateChannel(int tag) {
    const auto channel = updateChannelFromRawValue(tag);
    if (!channel) {
        programStop(QStringLiteral("The Update pane has no channel #%1").arg(tag));
    }
    updateFeedSettings_->changeChannel(*channel);
    // A channel without a valid feed was not stored: show the one in effect.
    showStoredChannel();
}

void UpdatePreferencesViewController::showEvent(QShowEvent* event) {
    showStoredChannel();
    QWidget::showEvent(event);
}

void UpdatePreferencesViewController::showStoredChannel() {
    updateChannelMatrix_->button(static_cast<int>(updateFeedSettings_->selectedChannel()))->setChecked(true);
}
