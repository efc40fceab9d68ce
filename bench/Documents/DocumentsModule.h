#pragma once

// The document-monitoring module as the program runs it, for the benchmarks of this folder: its own root
// over a store in a temporary folder, its window on the offscreen platform, the Qt event loop as the main
// queue, and a file picker that answers with the paths the benchmark gives.

#include "Ledgerline/CoreData/RootManagedObjectContext.h"
#include "Ledgerline/UseCases/AlertPanel.h"
#include "Ledgerline/UseCases/MissingFilesQuestion.h"
#include "Ledgerline/UseCases/OpenPanel.h"
#include "Ledgerline/UseCases/TitleSheet.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Workspace/FileViewer/FileViewer.h"
#include "Watchpanel/Bootstrap/BootstrapFileMonitoring.h"
#include "Watchpanel/Window/FileManagementWindowController.h"
#include "Watchpanel/Window/FileMonitorTreeModel.h"
#include "Watchpanel/Window/ShowFileMonitorWindow.h"
#include "bench/Support/Prose.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>

namespace DocumentsBench {

class PickedFiles : public Ledgerline::OpenPanel {
public:
    void chooseFiles(const QStringList&, Confirmation onConfirm) override { pending = std::move(onConfirm); }
    Confirmation pending;
};

// The dialogs nobody answers in these benchmarks: none should open.
class NoAlert : public Ledgerline::AlertPanel {
public:
    int runModal(const Alert&) override { return 1; }
};
class NoTitleSheet : public Ledgerline::TitleSheet {
public:
    void requestText(QObject*, const Request&, Completion) override {}
};
class NoQuestion : public Ledgerline::MissingFilesQuestion {
public:
    void ask(const std::vector<Document>&, Completion) override {}
    void add(const std::vector<Document>&) override {}
};
class NoFileViewer : public FileViewer {
public:
    bool revealFile(const QString&, NotShown) override { return true; }
};

class Module {
public:
    Module() {
        if (!folder_.isValid() || !QDir(folder_.path()).mkpath(QStringLiteral("documents"))) {
            throw std::runtime_error("no temporary folder");
        }
        root_ = std::make_unique<Watchpanel::BootstrapFileMonitoring>(
            Watchpanel::WindowDialogs{picker_, std::make_shared<NoTitleSheet>(), std::make_shared<NoAlert>(),
                                      std::make_shared<NoQuestion>(), std::make_shared<NoFileViewer>()},
            std::make_shared<UserDefaults>(folder_.filePath(QStringLiteral("Penmark.conf"))),
            Monitoring::DomainEventPublisher::sharedInstance());
        root_->bootstrapModule(folder_.filePath(QStringLiteral("data")));
    }
    ~Module() {
        root_.reset();
        Ledgerline::ServiceLocator::resetSharedInstance();
        Monitoring::DomainEventPublisher::resetSharedInstance();
    }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Writes documents of 10 to 30 KB and answers their paths.
    QStringList writeDocuments(int first, int count) const {
        QStringList paths;
        for (int i = first; i < first + count; ++i) {
            const QString path =
                folder_.filePath(QStringLiteral("documents/chapter-%1.txt").arg(i, 5, 10, QLatin1Char('0')));
            QFile file(path);
            const QByteArray text = BenchSupport::proseOfSize(10 * 1024 + (i * 7919) % (20 * 1024), i);
            if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
                throw std::runtime_error("a document cannot be written");
            }
            paths << path;
        }
        return paths;
    }

    void showWindow() { root_->showFileMonitoringWindow(); }
    Watchpanel::FileManagementWindowController& window() const {
        return *root_->showWindowService()->fileManagementWindowController();
    }

    // What a person does: "Add Documents…" in the window, then the documents picked in the dialog.
    void addThroughTheWindow(const QStringList& paths) {
        window().findChild<QPushButton*>(QStringLiteral("addFilesButton"))->click();
        if (!picker_->pending) {
            throw std::runtime_error("the picker did not open");
        }
        std::exchange(picker_->pending, nullptr)(paths);
    }

    // The documents the window lists with a count above zero.
    int countedInTheWindow() const {
        const auto& model = *window().model();
        int counted = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex words = model.index(row, Watchpanel::FileMonitorTreeModel::wordsColumn);
            counted += words.data(Watchpanel::FileMonitorTreeModel::sortRole).toULongLong() > 0 ? 1 : 0;
        }
        return counted;
    }

    // Adds the documents through the window, `batch` at a time, and waits until each is counted.
    void addCounted(int documents, int batch) {
        for (int first = countedInTheWindow(); first < documents; first += batch) {
            const int count = std::min(batch, documents - first);
            addThroughTheWindow(writeDocuments(first, count));
            runUntil([&] { return countedInTheWindow() >= first + count; });
        }
    }

    // Lets the store thread and the event loop finish what they were given.
    static void settle() {
        for (int round = 0; round < 3; ++round) {
            if (const auto context = Ledgerline::ServiceLocator::sharedInstance()->managedObjectContext()) {
                context->waitUntilIdle();
            }
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }

    // Runs the event loop until the condition holds; throws after ten minutes.
    template <class Condition> static void runUntil(Condition condition) {
        QElapsedTimer waited;
        waited.start();
        while (!condition()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!condition()) {
                QThread::msleep(5);
            }
            if (waited.elapsed() > 600'000) {
                throw std::runtime_error("the module did not finish in ten minutes");
            }
        }
    }

private:
    QTemporaryDir folder_;
    std::shared_ptr<PickedFiles> picker_ = std::make_shared<PickedFiles>();
    std::unique_ptr<Watchpanel::BootstrapFileMonitoring> root_;
};

// A benchmark's main: the offscreen platform, the application, and run's status, or 1 with what it threw.
inline int runOffscreen(int argc, char** argv, int (*run)(int, char**)) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

} // namespace DocumentsBench
