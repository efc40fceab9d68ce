#include "InputHelper/CategoryServer.h"
#include "InputHelper/EventDeviceReader.h"
#include "InputHelper/InputDeviceWatcher.h"
#include "InputHelper/KeyCategory.h"
#include "tests/InputHelper/FakeLogind.h"
#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Support/LogCapture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

input_event key(unsigned code, int value, unsigned type = EV_KEY) {
    input_event event{};
    event.type = static_cast<__u16>(type);
    event.code = static_cast<__u16>(code);
    event.value = value;
    return event;
}

// A user typing "hi there" and clicking: presses, repeats, releases, a shift and the kernel's sync reports.
std::vector<input_event> typedPhrase() {
    std::vector<input_event> events;
    const auto stroke = [&](unsigned code) {
        events.push_back(key(code, 1));
        events.push_back(key(SYN_REPORT, 0, EV_SYN));
        events.push_back(key(code, 0));
        events.push_back(key(SYN_REPORT, 0, EV_SYN));
    };
    events.push_back(key(KEY_LEFTSHIFT, 1));
    stroke(KEY_H);
    events.push_back(key(KEY_LEFTSHIFT, 0));
    stroke(KEY_I);
    stroke(KEY_SPACE);
    events.push_back(key(KEY_T, 2)); // a repeat sends nothing by itself
    for (unsigned code : {KEY_T, KEY_H, KEY_E, KEY_R, KEY_E}) {
        stroke(code);
    }
    stroke(KEY_F5);
    stroke(BTN_LEFT);
    return events;
}
const std::string typedPhraseCategories = "ccdccccccm";

std::string bytesOf(const std::vector<input_event>& events) {
    return {reinterpret_cast<const char*>(events.data()), events.size() * sizeof(input_event)};
}

// Reads until the count of bytes arrived or the time is up.
std::string receive(QLocalSocket& socket, std::size_t count, int timeoutMs = 5000) {
    std::string received;
    processEventsUntil(
        [&] {
            received += socket.readAll().toStdString();
            return received.size() >= count;
        },
        timeoutMs);
    return received;
}

bool isRefused(QLocalSocket& socket) {
    return processEventsUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000);
}

} // namespace

TEST(KeyCategoryTest, OnlyReleasesOfKeysThatTypeAndOfMouseButtonsHaveACategory) {
    struct Case {
        input_event event;
        std::optional<KeyCategory> category;
    };
    const std::vector<Case> cases = {
        {key(KEY_SPACE, 0), KeyCategory::Delimiter},
        {key(KEY_TAB, 0), KeyCategory::Delimiter},
        {key(KEY_ENTER, 0), KeyCategory::Delimiter},
        {key(KEY_KPENTER, 0), KeyCategory::Delimiter},
        {key(KEY_A, 0), KeyCategory::Character},
        {key(KEY_1, 0), KeyCategory::Character},
        {key(KEY_SLASH, 0), KeyCategory::Character},
        {key(KEY_102ND, 0), KeyCategory::Character},
        {key(KEY_KP5, 0), KeyCategory::Character},
        {key(KEY_KPASTERISK, 0), KeyCategory::Character},
        {key(BTN_LEFT, 0), KeyCategory::MouseButton},
        {key(BTN_RIGHT, 0), KeyCategory::MouseButton},
        // Keys that type nothing but edit count as typing, as X11's characters for them do.
        {key(KEY_F1, 0), KeyCategory::Character},
        {key(KEY_LEFT, 0), KeyCategory::Character},
        {key(KEY_BACKSPACE, 0), KeyCategory::Character},
        {key(KEY_ESC, 0), KeyCategory::Character},
        {key(KEY_DELETE, 0), KeyCategory::Character},
        {key(KEY_A, 1), std::nullopt},
        {key(KEY_A, 2), std::nullopt},
        {key(KEY_LEFTSHIFT, 0), std::nullopt},
        {key(KEY_RIGHTALT, 0), std::nullopt},
        {key(KEY_F13, 0), std::nullopt}, // a launcher key on the common keymaps
        {key(BTN_MIDDLE, 0), std::nullopt},
        {key(BTN_SIDE, 0), std::nullopt},
        {key(KEY_CAPSLOCK, 0), std::nullopt},
        {key(KEY_VOLUMEUP, 0), std::nullopt},
        {key(KEY_PLAYPAUSE, 0), std::nullopt},
        {key(SYN_REPORT, 0, EV_SYN), std::nullopt},
        {key(REL_X, 0, EV_REL), std::nullopt},
        {key(MSC_SCAN, 0, EV_MSC), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyCategoryOf(c.event), c.category)
            << "type " << c.event.type << " code " << c.event.code << " value " << c.event.value;
    }
}

TEST(EventDeviceReaderTest, ReadsEventsCutAcrossReadsAndEndsWithItsDevice) {
    ensureCoreApplication();
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC), 0);
    EventDeviceReader reader(pipeEnds[0], QStringLiteral("recording"));
    std::string received;
    QObject::connect(&reader, &EventDeviceReader::released,
                     [&](KeyCategory category) { received += static_cast<char>(category); });
    QSignalSpy gone(&reader, &EventDeviceReader::gone);

    const std::string bytes = bytesOf(typedPhrase());
    // Cut in the middle of an event: the reader keeps the first half until the rest comes.
    const std::size_t cut = sizeof(input_event) * 3 + 5;
    ASSERT_EQ(::write(pipeEnds[1], bytes.data(), cut), ssize_t(cut));
    processEventsFor(100);
    ASSERT_EQ(::write(pipeEnds[1], bytes.data() + cut, bytes.size() - cut), ssize_t(bytes.size() - cut));
    EXPECT_TRUE(processEventsUntil([&] { return received.size() == typedPhraseCategories.size(); }, 5000));
    EXPECT_EQ(received, typedPhraseCategories);

    ::close(pipeEnds[1]);
    EXPECT_TRUE(processEventsUntil([&] { return gone.count() == 1; }, 5000));
}

TEST(InputDeviceWatcherTest, ReadsOnlyTheDevicesOfTheSeatItServes) {
    ensureCoreApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A keyboard of seat1 and one of seat0 (udev leaves ID_SEAT unset there), each a recorded stream.
    std::vector<int> writers;
    std::vector<QString> paths;
    for (const char* name : {"seat1-keyboard", "seat0-keyboard"}) {
        paths.push_back(folder.filePath(QString::fromLatin1(name)));
        ASSERT_EQ(::mkfifo(paths.back().toLocal8Bit().constData(), 0600), 0);
        writers.push_back(::open(paths.back().toLocal8Bit().constData(), O_RDWR | O_CLOEXEC));
        ASSERT_GE(writers.back(), 0);
    }
    InputDeviceWatcher watcher;
    std::string received;
    QObject::connect(&watcher, &InputDeviceWatcher::released,
                     [&](KeyCategory category) { received += static_cast<char>(category); });
    EXPECT_FALSE(watcher.addAnnouncedDevice(paths[0], QStringLiteral("seat1")));
    EXPECT_TRUE(watcher.addAnnouncedDevice(paths[1], QString()));
    EXPECT_EQ(watcher.deviceCount(), 1);

    const std::string bytes = bytesOf(typedPhrase());
    ASSERT_EQ(::write(writers[0], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    processEventsFor(200);
    EXPECT_EQ(received, "");
    ASSERT_EQ(::write(writers[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    EXPECT_TRUE(processEventsUntil([&] { return received.size() >= typedPhraseCategories.size(); }, 5000));
    EXPECT_EQ(received, typedPhraseCategories);
    for (const int writer : writers) {
        ::close(writer);
    }
}

class CategoryServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureCoreApplication();
        ASSERT_TRUE(folder_.isValid());
        path_ = folder_.filePath(QStringLiteral("socket"));
        ASSERT_TRUE(server_.listen(path_));
    }

    std::unique_ptr<QLocalSocket> connectClient() {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(path_);
        EXPECT_TRUE(socket->waitForConnected(3000));
        processEventsUntil([&] { return false; }, 100);
        return socket;
    }

    QTemporaryDir folder_;
    QString path_;
    CategoryServer server_;
};

TEST_F(CategoryServerTest, ServesOnlyTheAllowedUserAndDropsItsClientsWhenAnotherIsAllowed) {
    server_.setAllowedUser(::getuid() + 1);
    auto stranger = connectClient();
    EXPECT_TRUE(isRefused(*stranger));
    EXPECT_EQ(server_.clientCount(), 0);

    server_.setAllowedUser(::getuid());
    auto client = connectClient();
    EXPECT_EQ(server_.clientCount(), 1);
    server_.send(KeyCategory::Character);
    server_.send(KeyCategory::Delimiter);
    EXPECT_EQ(receive(*client, 3), "hcd");

    server_.setAllowedUser(std::nullopt);
    EXPECT_TRUE(isRefused(*client));
    EXPECT_EQ(server_.clientCount(), 0);
}

TEST_F(CategoryServerTest, EverySwitchOfUserClosesAllOfThePreviousUsersConnectionsEvenMidBurst) {
    // The seat passes between this user and another several times; this user holds 2, then 4 connections.
    const uid_t me = ::getuid();
    const uid_t other = me + 1;
    for (const int held : {2, 4, 3}) {
        server_.setAllowedUser(me);
        std::vector<std::unique_ptr<QLocalSocket>> clients;
        std::vector<std::string> received(held);
        for (int i = 0; i < held; ++i) {
            clients.push_back(connectClient());
        }
        ASSERT_EQ(server_.clientCount(), held);
        // A burst with the switch in its middle: "hi" reaches this user, what comes after reaches nobody.
        server_.send(KeyCategory::Character);
        server_.send(KeyCategory::Character);
        server_.setAllowedUser(other);
        for (int i = 0; i < 29; ++i) {
            server_.send(KeyCategory::Character);
        }
        for (int i = 0; i < 6; ++i) {
            server_.send(KeyCategory::Delimiter);
        }
        EXPECT_EQ(server_.clientCount(), 0) << held << " connections held";
        for (int i = 0; i < held; ++i) {
            EXPECT_TRUE(isRefused(*clients[i])) << "connection " << i << " of " << held << " left open";
            // What came before the switch may arrive or be dropped with the connection; nothing after it.
            received[i] = clients[i]->readAll().toStdString();
            EXPECT_TRUE(std::string("hcc").starts_with(received[i]))
                << "connection " << i << " of " << held << " received " << received[i];
        }
    }
}

TEST_F(CategoryServerTest, AProgramHoldingAllOfAUsersConnectionsCantShutOutTheSessionsPenmark) {
    server_.setAllowedUser(::getuid());
    // A program of the session takes all the connections the user may hold, and reads none of them.
    std::vector<std::unique_ptr<QLocalSocket>> hog;
    const auto knock = [&] {
        hog.push_back(connectClient());
        hog.back()->setReadBufferSize(1);
    };
    for (int i = 0; i < CategoryServer::maximumClientsPerUser; ++i) {
        knock();
    }
    ASSERT_EQ(server_.clientCount(), CategoryServer::maximumClientsPerUser);

    // Penmark comes (back) and is served; it reads all it is sent.
    auto penmark = connectClient();
    EXPECT_EQ(server_.clientCount(), CategoryServer::maximumClientsPerUser);
    EXPECT_EQ(receive(*penmark, 1), "h");
    server_.send(KeyCategory::Character);
    server_.send(KeyCategory::Delimiter);
    EXPECT_EQ(receive(*penmark, 2), "cd");
    // The oldest made room (read on, it finds its end).
    hog.front()->setReadBufferSize(0);
    EXPECT_TRUE(isRefused(*hog.front())) << "the oldest made room";

    // The program knocks again and again: each time one of its own unread connections makes room, never
    // the one that reads.
    for (int i = 0; i < 3 * CategoryServer::maximumClientsPerUser; ++i) {
        knock();
        server_.send(KeyCategory::Character);
        EXPECT_EQ(receive(*penmark, 1), "c") << "knock " << i;
    }
    EXPECT_EQ(penmark->state(), QLocalSocket::ConnectedState);
    EXPECT_EQ(server_.clientCount(), CategoryServer::maximumClientsPerUser);
}

TEST_F(CategoryServerTest, AClientKnockingWhileNobodyIsServedIsLoggedOncePerChangeOfState) {
    const auto refusals = [](const LogCapture& log) {
        const std::string text = log.text();
        std::size_t count = 0;
        for (std::size_t at = text.find("refused"); at != std::string::npos;
             at = text.find("refused", at + 1)) {
            ++count;
        }
        return count;
    };
    const LogCapture log;
    // Locked: Penmark knocks at every retry; an hour of knocking is one line.
    server_.setAllowedUser(std::nullopt);
    for (int i = 0; i < 12; ++i) {
        auto knock = connectClient();
        EXPECT_TRUE(isRefused(*knock));
    }
    EXPECT_EQ(refusals(log), 1U) << log.text();
    // Another user takes the seat: a new state, one more line however often this user knocks.
    server_.setAllowedUser(::getuid() + 1);
    for (int i = 0; i < 5; ++i) {
        auto knock = connectClient();
        EXPECT_TRUE(isRefused(*knock));
    }
    EXPECT_EQ(refusals(log), 2U) << log.text();
}

TEST_F(CategoryServerTest, ABurstToAClientThatDoesNotReadIsBoundedAndTheServerGoesOn) {
    server_.setAllowedUser(::getuid());
    auto idle = connectClient();
    for (int i = 0; i < 10000; ++i) {
        server_.send(KeyCategory::Character);
    }
    const std::string received = receive(*idle, 10000, 1000);
    EXPECT_GT(received.size(), 0U);
    EXPECT_LE(received.size(), 1U + 4096U); // the greeting and at most a queue's worth

    // A client that crashed (went without a word) leaves the others served.
    auto other = connectClient();
    idle->abort();
    idle.reset();
    server_.send(KeyCategory::MouseButton);
    EXPECT_EQ(receive(*other, 2), "hm");
}

// The real service, fed a recorded stream through its device path, with a stand-in logind.
class PenmarkInputdTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureCoreApplication();
        QString error;
        if (!logind_.start(&error)) {
            GTEST_SKIP() << error.toStdString();
        }
        ASSERT_TRUE(folder_.isValid());
        socketPath_ = folder_.filePath(QStringLiteral("socket"));
        const QByteArray device = folder_.filePath(QStringLiteral("keyboard")).toLocal8Bit();
        ASSERT_EQ(::mkfifo(device.constData(), 0600), 0);
        // Held open for writing from the start, so the service never sees the end of the stream.
        recording_ = ::open(device.constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(recording_, 0);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), logind_.address());
        service_.setProcessEnvironment(environment);
        service_.setProcessChannelMode(QProcess::ForwardedChannels);
        if (descriptorLimit_ > 0) {
            service_.setChildProcessModifier([limit = rlim_t(descriptorLimit_)] {
                const rlimit descriptors{limit, limit};
                ::setrlimit(RLIMIT_NOFILE, &descriptors);
            });
        }
        service_.start(QStringLiteral(PENMARK_INPUTD_PATH),
                       {QStringLiteral("--socket"), socketPath_, QStringLiteral("--device"),
                        QString::fromLocal8Bit(device)});
        ASSERT_TRUE(service_.waitForStarted(5000));
        ASSERT_TRUE(processEventsUntil([&] { return QFileInfo::exists(socketPath_); }, 5000));
    }

    void TearDown() override {
        if (service_.state() != QProcess::NotRunning) {
            service_.terminate();
            service_.waitForFinished(5000);
        }
        if (recording_ >= 0) {
            ::close(recording_);
        }
    }

    void replay() {
        const std::string bytes = bytesOf(typedPhrase());
        ASSERT_EQ(::write(recording_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    std::unique_ptr<QLocalSocket> connectClient() {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(socketPath_);
        EXPECT_TRUE(socket->waitForConnected(3000));
        return socket;
    }

    // A client the service greets, once it has heard from logind; null when none is greeted in time.
    std::unique_ptr<QLocalSocket> connectWhenServed() {
        std::unique_ptr<QLocalSocket> client;
        const bool served = processEventsUntil(
            [&] {
                // Greeted: its first byte waits unread.
                client = connectClient();
                return processEventsUntil([&] { return client->bytesAvailable() > 0; }, 300);
            },
            // Generous: a served client ends the wait at once; under a sanitizer on a loaded machine the
            // helper's answer to logind's news took longer than 5 s.
            30000);
        return served ? std::move(client) : nullptr;
    }

    FakeLogind logind_;
    // The service's limit of open descriptors; the system's when 0.
    int descriptorLimit_ = 0;
    QTemporaryDir folder_;
    QString socketPath_;
    int recording_ = -1;
    QProcess service_;
};

TEST_F(PenmarkInputdTest, TheActiveUserGetsCategoriesUntilTheSessionLocksOrAnotherUserTakesTheSeat) {
    const QString session = QStringLiteral("c1");
    ASSERT_TRUE(logind_.addActiveSession(session, ::getuid()));
    // The service asks logind again on the seat's change; give it the moment.
    std::unique_ptr<QLocalSocket> client;
    processEventsUntil(
        [&] {
            client = connectClient();
            return !processEventsUntil([&] { return client->state() != QLocalSocket::ConnectedState; }, 300);
        },
        5000);
    replay();
    EXPECT_EQ(receive(*client, typedPhraseCategories.size() + 1), "h" + typedPhraseCategories);

    // Locked: the stream stops at once; the session's user may connect again but hears nothing, not even
    // the greeting.
    ASSERT_TRUE(logind_.setLocked(session, true));
    EXPECT_TRUE(isRefused(*client));
    auto whileLocked = connectClient();
    replay();
    processEventsFor(300);
    EXPECT_EQ(whileLocked->state(), QLocalSocket::ConnectedState);
    EXPECT_EQ(whileLocked->bytesAvailable(), 0);

    // Unlocked: served again at once, and what was typed while locked never arrives.
    ASSERT_TRUE(logind_.setLocked(session, false));
    EXPECT_EQ(receive(*whileLocked, 1, 1000), "h");
    whileLocked.reset();
    processEventsUntil(
        [&] {
            client = connectClient();
            return !processEventsUntil([&] { return client->state() != QLocalSocket::ConnectedState; }, 300);
        },
        5000);
    replay();
    EXPECT_EQ(receive(*client, typedPhraseCategories.size() + 2, 2000), "h" + typedPhraseCategories);

    // Another user's session takes the seat: this user's stream ends.
    ASSERT_TRUE(logind_.addActiveSession(QStringLiteral("c2"), ::getuid() + 1000));
    EXPECT_TRUE(isRefused(*client));
    EXPECT_EQ(service_.state(), QProcess::Running);
}

TEST_F(PenmarkInputdTest, ALockSignalLocksUntilItsUnlockSignalThoughTheLockerNeverSetsTheHint) {
    const QString session = QStringLiteral("c1");
    ASSERT_TRUE(logind_.addActiveSession(session, ::getuid()));
    auto client = connectWhenServed();
    ASSERT_TRUE(client);
    replay();
    EXPECT_EQ(receive(*client, typedPhraseCategories.size() + 1), "h" + typedPhraseCategories);

    // "loginctl lock-session" starts a locker that never sets LockedHint: locked all the same.
    ASSERT_TRUE(logind_.signalLock(session, true));
    EXPECT_TRUE(isRefused(*client));
    // Another property change that asks logind again keeps it locked.
    ASSERT_TRUE(logind_.call({QStringLiteral("/org/freedesktop/login1/session/") + session,
                              QStringLiteral("org.freedesktop.DBus.Properties.Set"),
                              QStringLiteral("string:org.freedesktop.login1.Session"),
                              QStringLiteral("string:IdleHint"), QStringLiteral("variant:boolean:true")}));
    processEventsFor(300);
    auto whileLocked = connectClient();
    replay(); // the password typed at the lock screen
    processEventsFor(300);
    EXPECT_EQ(whileLocked->bytesAvailable(), 0);
    whileLocked.reset();

    ASSERT_TRUE(logind_.signalLock(session, false));
    client = connectWhenServed();
    ASSERT_TRUE(client);
    replay();
    EXPECT_EQ(receive(*client, typedPhraseCategories.size() + 2, 2000), "h" + typedPhraseCategories);

    // A locker that sets the hint (GNOME, Plasma) ends the lock by clearing it: nobody sends Unlock.
    ASSERT_TRUE(logind_.signalLock(session, true));
    ASSERT_TRUE(logind_.setLocked(session, true));
    EXPECT_TRUE(isRefused(*client));
    ASSERT_TRUE(logind_.setLocked(session, false));
    client = connectWhenServed();
    ASSERT_TRUE(client);
}

TEST_F(PenmarkInputdTest, DuringAnotherUsersTurnThisUserWaitsAndIsServedTheMomentTheSeatComesBack) {
    ASSERT_TRUE(logind_.addActiveSession(QStringLiteral("c1"), ::getuid()));
    auto client = connectWhenServed();
    ASSERT_TRUE(client);

    // Another user's session takes the seat: this user's stream ends; a new connection waits, unserved.
    ASSERT_TRUE(logind_.addActiveSession(QStringLiteral("c2"), ::getuid() + 1000));
    EXPECT_TRUE(isRefused(*client));
    auto waiting = connectClient();
    replay(); // the other user's typing
    processEventsFor(300);
    EXPECT_EQ(waiting->state(), QLocalSocket::ConnectedState);
    EXPECT_EQ(waiting->bytesAvailable(), 0);

    // Back to this user's session: the waiting connection is greeted and served at once.
    ASSERT_TRUE(logind_.activateSession(QStringLiteral("c1")));
    EXPECT_EQ(receive(*waiting, 1, 2000), "h");
    replay();
    EXPECT_EQ(receive(*waiting, typedPhraseCategories.size()), typedPhraseCategories);
}

class PenmarkInputdFewDescriptorsTest : public PenmarkInputdTest {
protected:
    PenmarkInputdFewDescriptorsTest() { descriptorLimit_ = 20; }
};

TEST_F(PenmarkInputdFewDescriptorsTest, MoreConnectionsThanDescriptorsNeverCostTheSocket) {
    ASSERT_TRUE(logind_.addActiveSession(QStringLiteral("c1"), ::getuid()));
    ASSERT_TRUE(connectWhenServed());
    // Far more connections than the service may open descriptors, from this user and, refused at once,
    // from nobody it serves: the ones it can't take wait.
    std::vector<std::unique_ptr<QLocalSocket>> crowd;
    for (int i = 0; i < 60; ++i) {
        crowd.push_back(connectClient());
    }
    processEventsFor(500);
    EXPECT_EQ(service_.state(), QProcess::Running);
    EXPECT_TRUE(QFileInfo::exists(socketPath_));
    crowd.clear();

    // The session's user is served again once the crowd has gone.
    auto client = connectWhenServed();
    ASSERT_TRUE(client);
    replay();
    EXPECT_EQ(receive(*client, typedPhraseCategories.size() + 1), "h" + typedPhraseCategories);
}
