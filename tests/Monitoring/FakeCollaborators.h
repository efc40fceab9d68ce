#pragma once

#include "Monitoring/File/FileStore.h"
#include "Monitoring/File/FileWordCountReader.h"
#include "Monitoring/File/FileWordCountWriter.h"
#include "Monitoring/File/MonitorRepository.h"
#include "Monitoring/Group/GroupRepository.h"
#include "Monitoring/URL/HandlesUnmonitorableURL.h"
#include "Monitoring/URL/RefreshesBookmark.h"
#include "Monitoring/URL/SecurityScopedAccess.h"

#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace MonitoringTest {

using namespace Monitoring;

// One log shared by the fakes of a test, so the order of their calls can be checked.
using CallLog = std::shared_ptr<QStringList>;

class FakeCounts : public FileWordCountReader, public FileWordCountWriter {
public:
    std::vector<WordCountData> allCurrentWordCounts() override { return {}; }
    std::optional<WordCountData> currentWordCountForID(const FileID& fileID) override {
        const auto found = stored.find(fileID.identifier());
        if (found == stored.end()) {
            return std::nullopt;
        }
        return WordCountData(fileID, found->second);
    }
    void changeFileWordCount(const FileID& fileID, std::uint64_t count) override {
        written.push_back(count);
        stored.insert_or_assign(fileID.identifier(), FileWordCount(count));
    }

    std::map<QString, FileWordCount> stored;
    std::vector<std::uint64_t> written;
};

class FakeMonitorRepository : public MonitorRepository {
public:
    explicit FakeMonitorRepository(CallLog log) : log_(std::move(log)) {}

    void addFileMonitor(const std::shared_ptr<FileMonitorType>& monitor) override {
        if (addError) {
            addError();
        }
        monitors.insert_or_assign(monitor->fileID().identifier(), monitor);
    }
    std::shared_ptr<FileMonitorType> monitorForFileWithID(const FileID& fileID) override {
        log_->append(QStringLiteral("monitor ") + fileID.identifier());
        const auto found = monitors.find(fileID.identifier());
        return found == monitors.end() ? nullptr : found->second;
    }
    bool noFileWithURLExists(const LocalURL& url) override {
        return !monitoredPaths.contains(url.recordedPath());
    }

    std::map<QString, std::shared_ptr<FileMonitorType>> monitors;
    QStringList monitoredPaths;
    std::function<void()> addError;

private:
    CallLog log_;
};

class FakeRefresher : public RefreshesBookmark {
public:
    explicit FakeRefresher(CallLog log) : log_(std::move(log)) {}
    void refreshStaleBookmarkOfURLInfo(const URLInfo& info) override {
        log_->append(QStringLiteral("refresh ") + info.fileID().identifier());
    }

private:
    CallLog log_;
};

class FakeUnmonitorableHandler : public HandlesUnmonitorableURL {
public:
    explicit FakeUnmonitorableHandler(CallLog log) : log_(std::move(log)) {}
    void handleUnmonitorableURLInfo(const URLInfo& info) override {
        log_->append(QStringLiteral("unmonitorable ") + info.fileID().identifier());
    }

private:
    CallLog log_;
};

// Refuses or loses the files it is told about; grants the others.
class FakeAccess : public SecurityScopedAccess {
public:
    Outcome startAccessing(const LocalURL& url) override {
        if (beforeAnswer) {
            beforeAnswer(url);
        }
        if (refused.contains(url.recordedPath())) {
            return Outcome::refused;
        }
        if (vanished.contains(url.recordedPath())) {
            return Outcome::missing;
        }
        return SecurityScopedAccess::startAccessing(url);
    }
    QStringList refused;
    QStringList vanished;
    std::function<void(const LocalURL&)> beforeAnswer;
};

} // namespace MonitoringTest
