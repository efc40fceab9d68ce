// The monitored documents of the idle benchmark (run.sh): writes DOCUMENTS plain-text documents of 10 to
// 100 KB into DOCUMENTS_FOLDER and adds them to the document store STORE_FOLDER/FileWordCount.sqlite, made
// the way Penmark makes it, in one transaction.
//
// Usage: IdleDocumentsWriter STORE_FOLDER DOCUMENTS_FOLDER [DOCUMENTS]   (DOCUMENTS: 1000)

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/PersistentStack.h"
#include "Ledgerline/CoreData/RootManagedObjectContext.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/URL/Bookmarker.h"
#include "Shared/Dispatch/ManualExecutor.h"
#include "bench/Support/Prose.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

using namespace Ledgerline;
using namespace Monitoring;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(2);
}

} // namespace

int main(int argc, char* argv[]) {
    spdlog::set_default_logger(spdlog::stderr_logger_st("writer"));
    spdlog::set_level(spdlog::level::err);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s STORE_FOLDER DOCUMENTS_FOLDER [DOCUMENTS]\n", argv[0]);
        return 2;
    }
    const int documents = argc == 4 ? std::atoi(argv[3]) : 1000;
    const QDir storeFolder(QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath());
    const QDir documentsFolder(QFileInfo(QFile::decodeName(argv[2])).absoluteFilePath());
    if (documents < 1 || !storeFolder.mkpath(".") || !documentsFolder.mkpath(".")) {
        fail("the folders cannot be made");
    }

    auto mainQueue = std::make_shared<Dispatch::ManualExecutor>();
    auto locator = std::make_shared<ServiceLocator>();
    locator->setMainQueue(mainQueue);
    ServiceLocator::setSharedInstance(locator);
    DomainEventPublisher::setSharedInstance(
        std::make_shared<DomainEventPublisher>(NotificationCenter::create(), mainQueue));
    PersistentStack stack(storeFolder.filePath("FileWordCount.sqlite"),
                          PersistentStack::modelURLForModelName("FileWordCount"));
    if (!stack.managedObjectContext()) {
        fail("the store did not open");
    }
    locator->setManagedObjectContext(stack.managedObjectContext());

    std::vector<NewFile> newFiles;
    qint64 bytes = 0;
    for (int i = 0; i < documents; ++i) {
        const QString name = QStringLiteral("document-%1.txt").arg(i, 4, 10, QLatin1Char('0'));
        const QString path = documentsFolder.filePath(name);
        // 10 to 100 KB, spread evenly.
        const QByteArray text = BenchSupport::proseOfSize(10 * 1024 + int((i * 7919L) % (90L * 1024)), i);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
            fail("a document cannot be written");
        }
        bytes += text.size();
        const FileID fileID;
        newFiles.emplace_back(fileID, name, documentsFolder.path(),
                              *Bookmarker().bookmarkFromURL(LocalURL(path), fileID));
    }
    locator->unitOfWorkFactory().unitOfWork()->executeNow([&newFiles](UnitOfWork& self) {
        CoreDataFileStore store(self);
        for (const auto& file : newFiles) {
            store.addFile(file);
        }
    });
    do {
        stack.managedObjectContext()->waitUntilIdle();
    } while (mainQueue->drain() > 0);
    std::printf("%d documents, %lld KB\n", documents, static_cast<long long>(bytes / 1024));
    ServiceLocator::resetSharedInstance();
    DomainEventPublisher::resetSharedInstance();
    return 0;
}
