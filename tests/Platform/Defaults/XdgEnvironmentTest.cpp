#include "Platform/Defaults/XdgEnvironment.h"

#include "tests/Support/QtPrinters.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <pwd.h>
#include <unistd.h>

namespace {

// Sets the variables for one test and puts back what was there before.
class XdgEnvironmentTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                qputenv(name.c_str(), *value);
            } else {
                qunsetenv(name.c_str());
            }
        }
    }

    void set(const char* name, const char* value) {
        if (saved_.count(name) == 0) {
            saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        }
        if (value == nullptr) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }

    QTemporaryDir home;

private:
    std::map<std::string, std::optional<QByteArray>> saved_;
};

} // namespace

TEST_F(XdgEnvironmentTest, RelativeFoldersAreIgnoredAndTheDefaultsTakeTheirPlace) {
    ASSERT_TRUE(home.isValid());
    set("HOME", home.path().toLocal8Bit().constData());
    set("XDG_DATA_HOME", "data");
    set("XDG_CONFIG_HOME", "./config");
    set("XDG_STATE_HOME", "/srv/state");
    set("XDG_CACHE_HOME", "");
    set("XDG_RUNTIME_DIR", "run");
    set("XDG_DATA_DIRS", "/usr/local/share:share:/usr/share");
    set("XDG_CONFIG_DIRS", "etc/xdg");

    const QStringList changes = XdgEnvironment::settle();

    EXPECT_EQ(changes.size(), 5) << changes.join('\n').toStdString();
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_DATA_HOME"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_CONFIG_DIRS"));
    EXPECT_EQ(qgetenv("XDG_STATE_HOME"), "/srv/state");
    EXPECT_EQ(qgetenv("XDG_DATA_DIRS"), "/usr/local/share:/usr/share");
    // What stopped the program before: the data folder is the default one under the home.
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
              home.filePath(".local/share"));
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
              home.filePath(".config"));
}

TEST_F(XdgEnvironmentTest, AHomeThatIsUnsetEmptyOrRelativeIsTheAccountsOwn) {
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const QString accountHome = QString::fromLocal8Bit(account->pw_dir);
    for (const char* value : {static_cast<const char*>(nullptr), "", "home/writer"}) {
        SCOPED_TRACE(value == nullptr ? "unset" : value);
        set("HOME", value);
        EXPECT_EQ(XdgEnvironment::settle().size(), 1);
        EXPECT_EQ(QString::fromLocal8Bit(qgetenv("HOME")), accountHome);
        EXPECT_EQ(QDir::homePath(), accountHome);
    }
    // A home that is a path stays, and nothing else is changed.
    set("HOME", "/srv/writer");
    set("XDG_DATA_HOME", "/srv/writer/data");
    EXPECT_TRUE(XdgEnvironment::settle().isEmpty());
    EXPECT_EQ(qgetenv("HOME"), "/srv/writer");
}
