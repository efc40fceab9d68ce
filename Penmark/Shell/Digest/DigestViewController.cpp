#include "Penmark/Shell/Digest/DigestViewController.h"

#include "Penmark/Shell/DayData/PMKLabelFormatter.h"
#include "Penmark/Shell/Digest/MenuButton.h"
#include "Penmark/Shell/Digest/PMKHandlesDigestModuleEvents.h"
#include "Penmark/Shell/DigestViews/PMKAppScoresTableView.h"
#include "Penmark/Shell/DigestViews/PMKApplicationScoresViewController.h"
#include "Penmark/Shell/DigestViews/PMKTotalsViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <iterator>

DigestViewController::DigestViewController(PMKHandlesDigestModuleEvents* eventHandler,
                                           PMKAvailableAppsMenu::DesktopFileChooser chooseDesktopFiles,
                                           QWidget* parent)
    : QWidget(parent), eventHandler_(eventHandler), totalsViewController_(new PMKTotalsViewController(this)),
      applicationScoresViewController_(
          new PMKApplicationScoresViewController(std::move(chooseDesktopFiles), this)),
      menuButton_(new MenuButton(this)), allApplicationsTotalLabel_(new QLabel(this)),
      perApplicationNoticeLabel_(new QLabel(this)), historyButton_(nullptr), statisticsButton_(nullptr),
      fileMonitoringButton_(nullptr) {
    setObjectName(QStringLiteral("DigestViewController"));
    setWindowTitle(tr("Today - Penmark"));
    auto* today = new QLabel(tr("Today"), this);
    today->setObjectName(QStringLiteral("todayLabel"));
    today->setForegroundRole(QPalette::PlaceholderText);
    menuButton_->setObjectName(QStringLiteral("menuButton"));
    menuButton_->setText(QStringLiteral("⋯"));
    menuButton_->setToolTip(tr("More"));
    menuButton_->setAccessibleName(tr("More"));

    auto* header = new QHBoxLayout;
    header->addWidget(today);
    header->addStretch(1);
    header->addWidget(menuButton_);

    // Alt and the underlined letter open a window from the keyboard.
    historyButton_ = addWindowButton(tr("&History"), "historyButton");
    statisticsButton_ = addWindowButton(tr("&Statistics"), "statisticsButton");
    fileMonitoringButton_ = addWindowButton(tr("&Documents"), "fileMonitoringButton");
    fileMonitoringButton_->setToolTip(tr("The documents whose words are counted"));
    connect(historyButton_, &QToolButton::clicked, this, [this] { eventHandler_->showHistory(); });
    connect(statisticsButton_, &QToolButton::clicked, this, [this] { eventHandler_->showStatistics(); });
    connect(fileMonitoringButton_, &QToolButton::clicked, this,
            [this] { eventHandler_->showFileMonitoring(); });
    auto* windows = new QHBoxLayout;
    windows->addStretch(1);
    windows->addWidget(historyButton_);
    windows->addWidget(statisticsButton_);
    windows->addWidget(fileMonitoringButton_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addLayout(header);
    layout->addWidget(totalsViewController_);
    // The headline counts the watched applications; every application's words are said under it.
    allApplicationsTotalLabel_->setObjectName(QStringLiteral("allApplicationsTotalLabel"));
    allApplicationsTotalLabel_->setTextFormat(Qt::PlainText);
    allApplicationsTotalLabel_->setWordWrap(true);
    allApplicationsTotalLabel_->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(allApplicationsTotalLabel_);
    // Said only while words can't be told apart by application (a Wayland desktop without its provider).
    perApplicationNoticeLabel_->setObjectName(QStringLiteral("perApplicationNoticeLabel"));
    perApplicationNoticeLabel_->setTextFormat(Qt::PlainText);
    perApplicationNoticeLabel_->setWordWrap(true);
    perApplicationNoticeLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    perApplicationNoticeLabel_->hide();
    layout->addWidget(perApplicationNoticeLabel_);
    layout->addWidget(applicationScoresViewController_, 1);
    layout->addLayout(windows);
    // The list's add button sits at the bottom left, beside the window buttons.
    setFixedWidth(320);
    setMinimumHeight(380);
    applicationScoresViewController_->setDelegate(this);
    // Top to bottom: the menu, the day's chart (once there is one), the list, its + button, then the
    // window buttons.
    QWidget* const chain[] = {menuButton_,
                              applicationScoresViewController_->appScoresTableView(),
                              applicationScoresViewController_->addAppScoreButton(),
                              historyButton_,
                              statisticsButton_,
                              fileMonitoringButton_};
    for (std::size_t i = 1; i < std::size(chain); ++i) {
        setTabOrder(chain[i - 1], chain[i]);
    }
}

QToolButton* DigestViewController::addWindowButton(const QString& title, const char* objectName) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setText(title);
    button->setAutoRaise(true);
    button->setEnabled(eventHandler_ != nullptr && eventHandler_->canShowWindows());
    return button;
}

void DigestViewController::awakeFromNib() {
    if (eventHandler_ != nullptr) {
        eventHandler_->updateView();
    }
}

void DigestViewController::setMenu(QMenu* menu) {
    menuButton_->setMenu(menu);
}

void DigestViewController::displayDayCountData(std::shared_ptr<PMKDayCountData> dayCountData) {
    if (!dayCountData) {
        return;
    }
    const bool windows = eventHandler_ != nullptr && eventHandler_->canShowWindows();
    applicationScoresViewController_->displayAppCounts(dayCountData->appCounts());
    historyButton_->setEnabled(windows && !dayCountData->appCounts().empty());
    statisticsButton_->setEnabled(windows);
    fileMonitoringButton_->setEnabled(windows);
    totalsViewController_->displayDayCountData(std::move(dayCountData));
    // The chart, made with the first day that has applications, comes after the menu: top to bottom.
    if (QWidget* chart = totalsViewController_->dayChartController().hostingView()) {
        setTabOrder(menuButton_, chart);
        setTabOrder(chart, applicationScoresViewController_->appScoresTableView());
    }
}

void DigestViewController::displayAllApplicationsTotal(quint64 total) {
    allApplicationsTotalLabel_->setText(
        tr("in the watched applications; %1 in all applications")
            .arg(PMKLabelFormatter::labelFormatter().pluralizeWordsFor(total)));
}

void DigestViewController::displayPerApplicationNotice(const QString& notice) {
    perApplicationNoticeLabel_->setText(notice);
    perApplicationNoticeLabel_->setVisible(!notice.isEmpty());
}

void DigestViewController::displayAvailableApplications(std::vector<PMKAppData> applications) {
    applicationScoresViewController_->displayAvailableApplications(std::move(applications));
}

void DigestViewController::applicationScoresViewControllerWillDisplayAvailableApps(
    PMKApplicationScoresViewController&) {
    eventHandler_->updateUnfamiliarApplications();
}

void DigestViewController::applicationScoresViewControllerDidSelectApplication(
    PMKApplicationScoresViewController&, const PMKAppData& appData) {
    eventHandler_->addApplicationFromData(appData);
}

void DigestViewController::applicationScoresViewControllerDidSelectAppsAtURLs(
    PMKApplicationScoresViewController&, const QStringList& paths) {
    eventHandler_->addApplicationsFromURLs(paths);
}

void DigestViewController::applicationScoresViewControllerDidRemoveApplicationWithIdentifier(
    PMKApplicationScoresViewController&, const QString& identifier) {
    eventHandler_->removeApplicationWithIdentifier(identifier);
}

bool DigestViewController::applicationScoresViewControllerMayRemoveAppWithData(
    PMKApplicationScoresViewController&, const PMKAppData& appData) {
    return eventHandler_->mayRemoveAppData(appData);
}
