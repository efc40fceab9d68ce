#include "Penmark/Shell/Lifecycle/PMKSingleInstanceLock.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

} // namespace
