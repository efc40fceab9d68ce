#pragma once

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/CoreDataGroupRepository.h"
#include "Ledgerline/FileFormats/WordCountStrategies.h"
#include "Ledgerline/UseCases/AlertPanel.h"
#include "Ledgerline/UseCases/MissingFilesQuestion.h"
#include "Ledgerline/UseCases/OpenPanel.h"
#include "Ledgerline/UseCases/TitleSheet.h"
#include "Monitoring/Events/EventNames.h"
#include "Monitoring/File/File.h"
#include "Monitoring/File/FileHandleDealer.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"
#include "Monitoring/Group/Group.h"
#include "Monitoring/Services/MonitorVendor.h"
#include "Monitoring/URL/Bookmarker.h"
#include "tests/Ledgerline/CoreData/StoreFixture.h"

#include <optional>

namespace LedgerlineTest {

// Answers every alert with a chosen button and keeps what it showed.
class FakeAlertPanel : public Ledgerline::AlertPanel {
public:
    int runModal(const Alert& alert) override {
        shown.push_back(alert);
        if (whileShown) {
            whileShown();
        }
        return answer;
    }
    std::vector<Alert> shown;
    int answer = 0;
    // Runs while the alert is "open", as a nested event loop would.
    std::function<void()> whileShown;
};

// Keeps what the missing documents' question listed; the test answers through `completion`.
class FakeMissingFilesQuestion : public Ledgerline::MissingFilesQuestion {
public:
    void ask(const std::vector<Document>& documents, Completion answer) override {
        listed = documents;
        completion = std::move(answer);
        ++asked;
    }
    void add(const std::vector<Document>& documents) override {
        listed.insert(listed.end(), documents.begin(), documents.end());
    }
    std::vector<Document> listed;
    Completion completion;
    int asked = 0;
};

// Keeps the request; the test ends it with confirm() or cancel().
class FakeOpenPanel : public Ledgerline::OpenPanel {
public:
    void chooseFiles(const QStringList& extensions, Confirmation onConfirm) override {
        requestedExtensions = extensions;
        pending = std::move(onConfirm);
        ++opened;
    }
    void confirm(const QStringList& paths) {
        auto confirmation = std::exchange(pending, nullptr);
        confirmation(paths);
    }
    void cancel() { pending = nullptr; }
    QStringList requestedExtensions;
    Confirmation pending;
    int opened = 0;
};

class FakeTitleSheet : public Ledgerline::TitleSheet {
public:
    void requestText(QObject* parentWindow, const Request& request, Completion completion) override {
        window = parentWindow;
        lastRequest = request;
        pending = std::move(completion);
    }
    void answer(const std::optional<QString>& text) {
        auto completion = std::exchange(pending, nullptr);
        completion(text);
    }
    QObject* window = nullptr;
    Request lastRequest;
    Completion pending;
};

// A store with a plain-text strategy registered, and helpers that put files and groups into it directly.
class UseCaseFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        registry->registerWordCountStrategy(Ledgerline::txtFileWordCountStrategy(),
                                            Ledgerline::TextFilePathExtensions());
        locator->setMonitorVendor(std::make_shared<Monitoring::MonitorVendor>(
            dealer, Monitoring::manualUpdatingFileMonitors(publisher)));
    }

    QString write(const QString& name, const QByteArray& contents = "one two") const {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        return path;
    }

    // Stores a monitored file (written first) without going through the use cases.
    Monitoring::FileID seedFile(const QString& name,
                                std::optional<Monitoring::GroupID> group = std::nullopt) {
        const QString path = write(name);
        const Monitoring::FileID fileID;
        const auto bookmark = Monitoring::Bookmarker().bookmarkFromURL(Monitoring::LocalURL(path), fileID);
        EXPECT_TRUE(inTransaction([&](Ledgerline::UnitOfWork& self) {
            Ledgerline::CoreDataFileStore store(self);
            store.addFile(Monitoring::NewFile(fileID, name, folder.path(), *bookmark));
            if (group) {
                Monitoring::DomainEventQueue ignored;
                store.fileWithID(fileID)->moveToGroup(
                    *Ledgerline::CoreDataGroupRepository(self).groupWithID(*group), ignored);
            }
        }));
        return fileID;
    }

    Monitoring::GroupID seedGroup(const QString& title) {
        const Monitoring::GroupID groupID;
        EXPECT_TRUE(inTransaction([&](Ledgerline::UnitOfWork& self) {
            Ledgerline::CoreDataGroupRepository(self).addGroup(Monitoring::NewGroup(groupID, title));
        }));
        return groupID;
    }

    QVariant fileColumn(const Monitoring::FileID& fileID, const QString& column) const {
        return scalar(QStringLiteral("SELECT %1 FROM monitored_file WHERE file_identifier = '%2'")
                          .arg(column, fileID.identifier()));
    }
    // The group identifier of a stored file, empty when it has none.
    QString groupOf(const Monitoring::FileID& fileID) const {
        return scalar(QStringLiteral("SELECT g.group_identifier FROM monitored_file f JOIN file_group g ON "
                                     "g.id = f.group_id WHERE f.file_identifier = '%1'")
                          .arg(fileID.identifier()))
            .toString();
    }

    // The posted events as "name id" lines, the file id or else the group id.
    QStringList eventLines() const {
        QStringList lines;
        for (const auto& event : posted()) {
            const auto& info = event.userInfo;
            const QString id = info.contains(Monitoring::UserInfoKey::fileID)
                                   ? info.value(Monitoring::UserInfoKey::fileID).toString()
                                   : info.value(Monitoring::UserInfoKey::groupID).toString();
            lines << event.name + QStringLiteral(" ") + id;
        }
        return lines;
    }

    std::shared_ptr<Monitoring::WordCountStrategyRegistry> registry =
        std::make_shared<Monitoring::WordCountStrategyRegistry>();
    std::shared_ptr<Monitoring::FileHandleDealer> dealer =
        std::make_shared<Monitoring::FileHandleDealer>(registry);
};

} // namespace LedgerlineTest
