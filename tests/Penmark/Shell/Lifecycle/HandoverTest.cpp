#include "Penmark/Shell/Lifecycle/PMKHandoverClient.h"
#include "Penmark/Shell/Lifecycle/PMKHandoverFolder.h"
#include "Penmark/Shell/Lifecycle/PMKHandoverServer.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"
#include "tests/Platform/Input/X11TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <cerrno>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString& path) {
    struct stat entry {};
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_mode & 07777 : 0;
}

// A socket file at the path with nobody listening: what a server killed with -9 leaves.
bool leaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFile::exists(path);
}

class HandoverTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestSupport::ensureApplication(); }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir("runtime"));
        ASSERT_TRUE(QDir(dir.path()).mkdir("tmp"));
        ::chmod(QFile::encodeName(dir.filePath("runtime")).constData(), 0700);
        socketPath = PMKHandoverFolder::socketPath(places, "/home/someone/.local/share/Penmark");
        ASSERT_FALSE(socketPath.isEmpty());
    }

    // The client's answer, asked on a thread of its own while this one serves.
    bool handOver(QString* failure = nullptr, std::chrono::milliseconds timeout = std::chrono::seconds(3)) {
        auto answer = std::async(std::launch::async, [this, failure, timeout] {
            return PMKHandoverClient(socketPath, timeout).handOver(failure);
        });
        processEventsUntil(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000);
        return answer.get();
    }

    QTemporaryDir dir;
    PMKHandoverFolder::Places places{dir.filePath("runtime"), dir.filePath("tmp")};
    QString socketPath;
    int handOvers = 0;
};

TEST_F(HandoverTest, EachHandOverIsAcknowledgedAndReachesTheRunningOneOnce) {
    PMKHandoverServer server(socketPath, [this] { ++handOvers; });
    QString failure;
    ASSERT_TRUE(server.listen(&failure)) << failure.toStdString();
    EXPECT_EQ(modeOf(socketPath) & 077, 0u);

    EXPECT_TRUE(handOver(&failure)) << failure.toStdString();
    EXPECT_TRUE(processEventsUntil([&] { return handOvers == 1; }, 5000));
    EXPECT_TRUE(handOver(&failure)) << failure.toStdString();
    EXPECT_TRUE(processEventsUntil([&] { return handOvers == 2; }, 5000));
    processEventsFor(200);
    EXPECT_EQ(handOvers, 2);
}

TEST_F(HandoverTest, WhatAServerBeforeLeftDoesNotBlockTheLockHolderFromListening) {
    ASSERT_TRUE(leaveStaleSocket(socketPath));
    {
        PMKHandoverServer server(socketPath, [this] { ++handOvers; });
        QString failure;
        ASSERT_TRUE(server.listen(&failure)) << failure.toStdString();
        EXPECT_TRUE(handOver(&failure)) << failure.toStdString();
        EXPECT_EQ(handOvers, 1);
        // A server that is still there (one without the lock) is replaced too.
        PMKHandoverServer successor(socketPath, [this] { handOvers += 10; });
        ASSERT_TRUE(successor.listen(&failure)) << failure.toStdString();
        EXPECT_TRUE(handOver(&failure)) << failure.toStdString();
        EXPECT_EQ(handOvers, 11);
    }
    // A server that ended takes its socket with it.
    EXPECT_FALSE(QFile::exists(socketPath));
}

TEST_F(HandoverTest, WithoutARunningServerTheClientFailsQuicklyAndSaysWhy) {
    for (const bool stale : {false, true}) {
        SCOPED_TRACE(stale ? "a stale socket" : "no socket");
        if (stale) {
            ASSERT_TRUE(leaveStaleSocket(socketPath));
        }
        // Refused at once: the client does not wait for its time limit, here a minute.
        QElapsedTimer clock;
        clock.start();
        QString failure;
        EXPECT_FALSE(PMKHandoverClient(socketPath, std::chrono::minutes(1)).handOver(&failure));
        EXPECT_LT(clock.elapsed(), 30000);
        EXPECT_FALSE(failure.isEmpty());
    }
}

TEST_F(HandoverTest, AServerThatNeverAnswersIsGivenUpAfterTheTimeLimit) {
    // Listening, but its event loop never runs.
    PMKHandoverServer server(socketPath, [this] { ++handOvers; });
    ASSERT_TRUE(server.listen());
    QElapsedTimer clock;
    clock.start();
    QString failure;
    EXPECT_FALSE(PMKHandoverClient(socketPath, std::chrono::milliseconds(300)).handOver(&failure));
    // It waited for the limit, and then gave up: a bound far above the limit, not a measure of speed.
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_LT(clock.elapsed(), 60000);
    EXPECT_TRUE(failure.contains("in time")) << failure.toStdString();
}

TEST_F(HandoverTest, AnythingButTheRequestIsDroppedUnansweredAndHandsNothingOver) {
    PMKHandoverServer server(
        socketPath, [this] { ++handOvers; }, std::chrono::milliseconds(300));
    ASSERT_TRUE(server.listen());
    const QByteArray cases[] = {"hello\n", "SHOW\n", "shows\n", "sh\n", QByteArray(4096, 'x'),
                                // Part of the request, and then silence.
                                "sho"};
    for (const QByteArray& sent : cases) {
        SCOPED_TRACE(sent.left(20).toStdString());
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(sent);
        socket.flush();
        QByteArray answer;
        EXPECT_TRUE(processEventsUntil(
            [&] {
                answer.append(socket.readAll());
                return socket.state() == QLocalSocket::UnconnectedState;
            },
            3000));
        EXPECT_TRUE(answer.isEmpty()) << answer.toStdString();
    }
    // Still serving.
    EXPECT_EQ(handOvers, 0);
    EXPECT_TRUE(handOver());
    EXPECT_EQ(handOvers, 1);
}

// A connection that says nothing, left open; -1 when none could be made now.
int silentConnection(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Silent connections by the hundred, as a stuck or hostile program of the user's makes them, until the
// process has no file descriptor left: the server keeps its socket, holds no more than its cap, and a
// second start still gets through, at once and once the descriptors are back.
TEST_F(HandoverTest, AFloodOfSilentConnectionsNeitherTakesTheSocketAwayNorKeepsASecondStartOut) {
    PMKHandoverServer server(
        socketPath, [this] { ++handOvers; }, std::chrono::seconds(30));
    ASSERT_TRUE(server.listen());
    rlimit limits{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limits), 0);
    const rlimit before = limits;
    // Room for a few hundred more descriptors than are open now.
    int highest = 0;
    for (const QString& fd :
         QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        highest = std::max(highest, fd.toInt());
    }
    limits.rlim_cur = rlim_t(highest) + 300;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limits), 0);
    std::vector<int> flood;
    for (int i = 0; i < 1100; ++i) {
        if (const int fd = silentConnection(socketPath); fd >= 0) {
            flood.push_back(fd);
        }
        if (i % 20 == 0) {
            processEventsFor(5);
        }
    }
    processEventsFor(1200);
    EXPECT_GT(flood.size(), 200u);
    EXPECT_LE(server.openConnections(), PMKHandoverServer::maximumConnections);
    EXPECT_TRUE(QFile::exists(socketPath));
    // With the descriptors still short, the second start's connection waits for its turn and is served.
    for (int i = 0; i < 40 && !flood.empty(); ++i) {
        ::close(flood.back());
        flood.pop_back();
    }
    QString failure;
    EXPECT_TRUE(handOver(&failure)) << failure.toStdString();
    for (const int fd : flood) {
        ::close(fd);
    }
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &before), 0);
    processEventsFor(200);
    EXPECT_TRUE(handOver(&failure)) << failure.toStdString();
    EXPECT_EQ(handOvers, 2);
    EXPECT_LE(server.openConnections(), 1);
}

TEST_F(HandoverTest, ASocketFileRemovedOrReplacedIsMadeAgain) {
    PMKHandoverServer server(socketPath, [this] { ++handOvers; });
    ASSERT_TRUE(server.listen());
    // Whether something listens at the path: a dead socket refuses, a missing one is not found. (The new
    // socket's inode tells nothing: the filesystem may give it the number the dead one just freed.)
    const auto listened = [&] {
        const int fd = silentConnection(socketPath);
        if (fd >= 0) {
            ::close(fd);
        }
        return fd >= 0;
    };
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced by a dead socket" : "removed");
        ASSERT_TRUE(QFile::remove(socketPath));
        if (replaced) {
            ASSERT_TRUE(leaveStaleSocket(socketPath));
        }
        ASSERT_FALSE(listened());
        ASSERT_TRUE(processEventsUntil(listened, 10000));
        QString failure;
        EXPECT_TRUE(handOver(&failure)) << failure.toStdString();
    }
    EXPECT_EQ(handOvers, 2);
}

TEST_F(HandoverTest, AConnectionFromAnotherAccountIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can be another account";
    }
    PMKHandoverServer server(socketPath, [this] { ++handOvers; });
    ASSERT_TRUE(server.listen());
    // Opened up for the test, so that only the account check stands in the way.
    for (const QString& path : {dir.path(), places.runtimeFolder, QFileInfo(socketPath).path()}) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0711), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(socketPath).constData(), 0777), 0);
    const QByteArray name = QFile::encodeName(socketPath);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
            ::_exit(2);
        }
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::_exit(3);
        }
        // Refused: the connection ends with nothing said. The server may end it before the request is
        // written (this process scheduled late under load): the write then finds it closed.
        if (::send(fd, "show\n", 5, MSG_NOSIGNAL) != 5) {
            ::_exit(errno == EPIPE || errno == ECONNRESET ? 0 : 4);
        }
        pollfd readable{fd, POLLIN, 0};
        char answer[16];
        ::_exit(::poll(&readable, 1, 3000) == 1 && ::read(fd, answer, sizeof answer) <= 0 ? 0 : 1);
    }
    int status = -1;
    processEventsUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    processEventsFor(100);
    EXPECT_EQ(handOvers, 0);
}

TEST_F(HandoverTest, TheSocketsFolderIsPrivateOursAndNoLinkOrElseTheTemporaryOneIsUsed) {
    const QString runtimeOurs = PMKHandoverFolder::runtimeFolderOfOurs(places.runtimeFolder);
    const QString tempOurs = PMKHandoverFolder::tempFolderOfOurs(places.tempFolder);
    EXPECT_EQ(QFileInfo(socketPath).path(), runtimeOurs);
    EXPECT_EQ(modeOf(runtimeOurs), 0700u);

    // A folder of ours that others may use is closed to them.
    ASSERT_EQ(::chmod(QFile::encodeName(runtimeOurs).constData(), 0777), 0);
    EXPECT_EQ(QFileInfo(PMKHandoverFolder::socketPath(places, "/data")).path(), runtimeOurs);
    EXPECT_EQ(modeOf(runtimeOurs), 0700u);
    // Without a runtime folder, or with one that is not private, the temporary folder serves.
    EXPECT_EQ(QFileInfo(PMKHandoverFolder::socketPath({"", places.tempFolder}, "/data")).path(), tempOurs);
    EXPECT_EQ(modeOf(tempOurs), 0700u);
    ASSERT_EQ(::chmod(QFile::encodeName(places.runtimeFolder).constData(), 0777), 0);
    EXPECT_EQ(QFileInfo(PMKHandoverFolder::socketPath(places, "/data")).path(), tempOurs);
    ASSERT_EQ(::chmod(QFile::encodeName(places.runtimeFolder).constData(), 0700), 0);
    // Two data folders, two sockets.
    EXPECT_NE(PMKHandoverFolder::socketPath(places, "/data"),
              PMKHandoverFolder::socketPath(places, "/other"));

    // A link in the place of our folder is never followed: another account could have put it there.
    ASSERT_TRUE(QDir(runtimeOurs).removeRecursively());
    ASSERT_TRUE(QDir(tempOurs).removeRecursively());
    ASSERT_TRUE(QDir(dir.path()).mkdir("elsewhere"));
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), runtimeOurs));
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), tempOurs));
    QString failure;
    EXPECT_TRUE(PMKHandoverFolder::socketPath(places, "/data", &failure).isEmpty());
    EXPECT_TRUE(failure.contains(runtimeOurs) && failure.contains(tempOurs)) << failure.toStdString();
    EXPECT_TRUE(failure.contains("not a folder")) << failure.toStdString();
}

} // namespace
