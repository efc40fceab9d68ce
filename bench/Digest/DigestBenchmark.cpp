// What the user waits on in the tray: a click on the status item until the digest of 30 watched
// applications is painted, and the redraw of the status icon after every counted word.
//
// PENMARK_BENCH_DUMP=<folder> also writes pictures of the digest, the hour popup and the context menu in
// the light and the dark palette, to look at them.

#include "Penmark/Engine/WordDetection/PMKWordObserver.h"
#include "Penmark/Shell/Charts/PMKHourChartViewController.h"
#include "Penmark/Shell/Digest/DigestViewController.h"
#include "Penmark/Shell/Digest/DigestWireframePicker.h"
#include "Penmark/Shell/DigestViews/PMKTotalsViewController.h"
#include "Penmark/Shell/Panels/PMKAccessibilityPrivilegesRequestViewController.h"
#include "Penmark/Shell/Tray/PMKTrayShell.h"
#include "Platform/Workspace/FakeWorkspace.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int watchedApplications = 30;

PMKApplicationRef application(int i) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv(i * 37 % 360, 160, 220));
    QPainter(&image).fillRect(8, 8, 16, 16, QColor::fromHsv(i * 53 % 360, 200, 120));
    const QString id = QStringLiteral("org.example.Writer%1").arg(i);
    return PMKApplication::application(QStringLiteral("Writer %1").arg(i), PMKApplicationId(id),
                                       PMKApplicationIcon::applicationIcon(IconImage(image), id));
}

// Today's recording of the watched applications, with words in the working hours.
class Recording final : public PMKProvidesRecordingData, public PMKKnowsRunningApplications {
public:
    Recording()
        : whitelist(std::make_shared<PMKApplicationWhitelist>(PMKApplications::applications(), center)) {
        for (int i = 0; i < watchedApplications; ++i) {
            const auto app = application(i);
            whitelist->addApplication(app);
            auto count = std::make_shared<PMKFragmentedWordCount>();
            for (quint64 hour = 8; hour < 20; ++hour) {
                count->setCurrentFragment(PMKDayFragmentIndex(hour));
                for (quint64 w = 0; w < (hour * 7 + static_cast<quint64>(i) * 13) % 40; ++w) {
                    count->nextIncrement();
                }
            }
            scores.push_back(std::make_shared<PMKApplicationScore>(app, count));
        }
    }
    std::vector<std::shared_ptr<PMKApplicationScore>> dailyApplicationScores() const override {
        return scores;
    }
    quint64 dailyTotalWordCount() const override { return 0; }
    std::shared_ptr<PMKApplicationPool> applicationPool() const override {
        return PMKApplicationPool::applicationPoolFrom(*whitelist, *this);
    }
    PMKApplicationRef frontmostApplication() const override { return nullptr; }
    std::shared_ptr<PMKApplications> runningApplications() const override {
        return PMKApplications::applications();
    }

    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    std::shared_ptr<PMKApplicationWhitelist> whitelist;
    std::vector<std::shared_ptr<PMKApplicationScore>> scores;
};

// The status item and the digest as the start-up wires them.
struct Tray {
    Tray() {
        auto presenter = std::make_unique<DigestPresenter>(
            std::make_unique<DigestInteractor>(
                *recording, recording->whitelist,
                std::make_shared<PMKApplicationFactory>(nullptr, std::make_shared<FakeWorkspace>())),
            nullptr, AppDataRemovalPermission(PenmarkSettings(defaults)));
        digest = std::make_shared<DigestWireframe>(
            DigestWireframe::Collaborators{std::move(presenter), &mainMenu, recording->center, {}});
        auto picker = std::make_unique<PMKPickActivePanel>();
        picker->pushPanelPicker(std::make_unique<DigestWireframePicker>(digest));
        statusBar = std::make_unique<PMKStatusBarWireframe>(PMKStatusBarWireframe::Collaborators{
            recording, std::move(picker), &mainMenu,
            StatusItemSettings(PenmarkSettings(defaults), recording->center), recording->center,
            [] {
                return std::make_unique<StatusItem>(std::make_unique<QSystemTrayIcon>(),
                                                    PMKStatusIconRenderer::statusImage());
            },
            digest, [] { return true; }, PMKTrayAvailability::defaultPollInterval});
        statusBar->presentStatusBarItem();
    }
    StatusBarPresenter& presenter() const { return statusBar->statusBarPresenter(); }

    QTemporaryDir folder;
    std::shared_ptr<UserDefaults> defaults = std::make_shared<UserDefaults>(folder.filePath("Penmark.conf"));
    std::shared_ptr<Recording> recording = std::make_shared<Recording>();
    MainMenu mainMenu{nullptr, MainMenu::AppActions{}};
    std::shared_ptr<DigestWireframe> digest;
    std::unique_ptr<PMKStatusBarWireframe> statusBar;
};

Tray& tray() {
    static Tray instance;
    return instance;
}

// A click on the item: the day is built from the scores, the digest made, laid out and painted; a
// second click closes it again.
void clickToPaintedDigest(benchmark::State& state) {
    Tray& t = tray();
    for (auto _ : state) {
        t.presenter().statusBarItemClicked();
        QWidget* window = t.digest->panel()->window();
        // The layout requests the new views posted, as the event loop would handle them.
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(window->grab());
        state.PauseTiming();
        t.presenter().statusBarItemClicked();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(clickToPaintedDigest)->Unit(benchmark::kMillisecond);

// One counted word: the total of the watched applications summed again and drawn into the icon.
void statusIconRedrawPerWord(benchmark::State& state) {
    Tray& t = tray();
    const auto& score = t.recording->scores.front();
    for (auto _ : state) {
        score->wordCount()->nextIncrement();
        t.recording->center->post(PMKWordCountDidIncreaseNotification);
    }
    benchmark::DoNotOptimize(t.presenter().statusItem()->toolTip());
}
BENCHMARK(statusIconRedrawPerWord)->Unit(benchmark::kMicrosecond);

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::AlternateBase, QColor(50, 50, 54));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(55, 55, 58));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(64, 128, 220));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(110, 110, 110));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(110, 110, 110));
    return dark;
}

void dumpPictures(const QString& folder) {
    Tray& t = tray();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
        const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
        t.presenter().statusBarItemClicked();
        QWidget* window = t.digest->panel()->window();
        QCoreApplication::sendPostedEvents();
        window->grab().save(folder + "/digest" + suffix);
        auto* totals = t.digest->view()->totalsViewController();
        auto* chart = totals->plotView()->findChild<QWidget*>(QStringLiteral("dayChart"));
        totals->showPopoverForHour(14, QRect(chart->width() * 14 / 24, 0, 10, chart->height()), chart);
        totals->hourChartViewController()->grab().save(folder + "/hour" + suffix);
        totals->closePopover();
        t.presenter().statusBarItemClicked();
        t.mainMenu.menu()->adjustSize();
        t.mainMenu.menu()->grab().save(folder + "/menu" + suffix);
        PMKAccessibilityPrivilegesRequestViewController accessibility(nullptr);
        accessibility.adjustSize();
        accessibility.grab().save(folder + "/accessibility" + suffix);
        t.presenter().statusItem()->trayIcon()->icon().pixmap(22, 22).toImage().scaled(88, 88).save(
            folder + "/icon" + suffix);
    }
    QApplication::setPalette(QApplication::style()->standardPalette());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (const QString folder = qEnvironmentVariable("PENMARK_BENCH_DUMP"); !folder.isEmpty()) {
        dumpPictures(folder);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
