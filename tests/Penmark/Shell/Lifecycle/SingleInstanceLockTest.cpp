#include "Penmark/Shell/Lifecycle/PMKSingleInstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <latch>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class SingleInstanceLockTest : public ::testing::Test {
protected:
    QString lockPath() const { return dir.filePath(PMKSingleInstanceLock::fileName); }
    QTemporaryDir dir;
};

TEST_F(SingleInstanceLockTest, TheLockFileIsOwnerOnlyWhateverTheUmaskAndASecondLockIsRefused) {
    const mode_t previous = ::umask(0);
    PMKSingleInstanceLock first(dir.path());
    const bool locked = first.tryLock();
    ::umask(previous);
    ASSERT_TRUE(locked);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(lockPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    PMKSingleInstanceLock second(dir.path());
    EXPECT_FALSE(second.tryLock());
    EXPECT_TRUE(second.isHeldByAnother());
    EXPECT_TRUE(second.failure().isEmpty());
}

TEST_F(SingleInstanceLockTest, ALockFileThatCannotBeMadeIsReportedWithItsFolderAndReasonNotAsAnotherPenmark) {
    // Something in the way of the lock file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(PMKSingleInstanceLock::fileName));
    PMKSingleInstanceLock blocked(dir.path());
    EXPECT_FALSE(blocked.tryLock());
    EXPECT_FALSE(blocked.isHeldByAnother());
    EXPECT_TRUE(blocked.failure().contains(lockPath())) << blocked.failure().toStdString();
    EXPECT_TRUE(blocked.failure().contains("not a file")) << blocked.failure().toStdString();
    ASSERT_TRUE(QDir(dir.path()).rmdir(PMKSingleInstanceLock::fileName));
}

// Whether the lock fails in the folder with the folder and the reason named, and not as another Penmark's.
bool failsNamingTheReason(const QString& folder, const QString& reason) {
    PMKSingleInstanceLock lock(folder);
    return !lock.tryLock() && !lock.isHeldByAnother() && lock.failure().contains(folder) &&
           lock.failure().contains(reason);
}

TEST_F(SingleInstanceLockTest, AReadOnlyFolderIsReportedAsSuch) {
    const QString readOnly = dir.filePath("read-only");
    ASSERT_TRUE(QDir(dir.path()).mkdir("read-only"));
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0500), 0);
        EXPECT_TRUE(failsNamingTheReason(readOnly, "Permission denied"));
        ::chmod(QFile::encodeName(readOnly).constData(), 0700);
        return;
    }
    // Root writes into any folder: the lock is tried by a child that has become another account.
    constexpr uid_t nobody = 65534;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
    ASSERT_EQ(::chown(QFile::encodeName(readOnly).constData(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0500), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool becameNobody = ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
        ::_exit(becameNobody && failsNamingTheReason(readOnly, "Permission denied") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SingleInstanceLockTest, ALockLeftByAnEndedProcessIsTakenOver) {
    QFile stale(lockPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // No process has this id on this machine.
    stale.write("999999999\nPenmark\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    PMKSingleInstanceLock lock(dir.path());
    EXPECT_TRUE(lock.tryLock());
}

TEST_F(SingleInstanceLockTest, OfTwoStartsAtTheSameInstantOneHoldsTheLockAndTheOtherSaysItIsHeldByAnother) {
    for (int round = 0; round < 50; ++round) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        std::optional<PMKSingleInstanceLock> locks[2];
        bool locked[2] = {};
        std::latch start(2);
        auto startOne = [&](int i) {
            locks[i].emplace(folder.path());
            start.arrive_and_wait();
            locked[i] = locks[i]->tryLock();
        };
        std::thread first(startOne, 0);
        std::thread second(startOne, 1);
        first.join();
        second.join();
        ASSERT_NE(locked[0], locked[1]) << "round " << round;
        const PMKSingleInstanceLock& loser = *locks[locked[0] ? 1 : 0];
        ASSERT_TRUE(loser.isHeldByAnother()) << "round " << round << ": " << loser.failure().toStdString();
        ASSERT_TRUE(loser.failure().isEmpty());
    }
}

// A lock file as its holder leaves it between making it and filling it.
class UnfilledLockFile {
public:
    explicit UnfilledLockFile(const QString& path) : file_(path) {
        EXPECT_TRUE(file_.open(QIODevice::WriteOnly));
    }
    // Names this test's process, as its lock would.
    void fill() {
        const QByteArray program =
            QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
        file_.write(QByteArray::number(::getpid()) + '\n' + program + '\n' +
                    QSysInfo::machineHostName().toUtf8() + '\n');
        file_.flush();
    }
    int handle() const { return file_.handle(); }

private:
    QFile file_;
};

TEST_F(SingleInstanceLockTest, ALockFileFilledShortlyAfterItIsFoundIsWaitedForAndNamesARunningHolder) {
    UnfilledLockFile holder(lockPath());
    std::thread filler([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        holder.fill();
    });
    PMKSingleInstanceLock lock(dir.path());
    const bool locked = lock.tryLock();
    filler.join();
    EXPECT_FALSE(locked);
    EXPECT_TRUE(lock.isHeldByAnother()) << lock.failure().toStdString();
    EXPECT_TRUE(lock.failure().isEmpty());
}

TEST_F(SingleInstanceLockTest,
       AnEmptyLockFileStaysHeldWhileItsHolderKeepsItLockedAndIsTakenOverOnceNobodyDoes) {
    {
        UnfilledLockFile holder(lockPath());
        ASSERT_EQ(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
        PMKSingleInstanceLock lock(dir.path());
        EXPECT_FALSE(lock.tryLock());
        EXPECT_TRUE(lock.isHeldByAnother()) << lock.failure().toStdString();
    }
    // Its holder ended before writing anything.
    ASSERT_TRUE(QFile::exists(lockPath()));
    PMKSingleInstanceLock lock(dir.path());
    EXPECT_TRUE(lock.tryLock()) << lock.failure().toStdString();
}

} // namespace
