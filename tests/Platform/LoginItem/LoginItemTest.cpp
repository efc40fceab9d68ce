#include "Platform/LoginItem/LoginItem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

// Reads the Exec line of a desktop entry back as a desktop would: the escapes of the value first, then
// the quoting of the arguments, then the doubled "%". Nothing when the line breaks the rules.
std::optional<QStringList> execArguments(const QString& entry) {
    QString value;
    for (const QString& line : entry.split(u'\n')) {
        if (line.startsWith(QStringLiteral("Exec="))) {
            value = line.mid(5);
        }
    }
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\') {
            unescaped += value[i];
            continue;
        }
        if (++i == value.size()) {
            return std::nullopt;
        }
        const QChar next = value[i];
        if (next == u'\\') {
            unescaped += u'\\';
        } else if (next == u'n') {
            unescaped += u'\n';
        } else if (next == u't') {
            unescaped += u'\t';
        } else if (next == u'r') {
            unescaped += u'\r';
        } else if (next == u's') {
            unescaped += u' ';
        } else {
            return std::nullopt;
        }
    }
    QStringList arguments;
    QString argument;
    bool inArgument = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (c == u' ') {
            if (inArgument) {
                arguments.append(argument);
            }
            argument.clear();
            inArgument = false;
        } else if (c == u'"') {
            inArgument = true;
            for (++i;; ++i) {
                if (i == unescaped.size()) {
                    return std::nullopt;
                }
                const QChar q = unescaped[i];
                if (q == u'"') {
                    break;
                }
                if (q == u'\\') {
                    if (++i == unescaped.size() || !QStringLiteral("\"`$\\").contains(unescaped[i])) {
                        return std::nullopt;
                    }
                }
                argument += unescaped[i];
            }
        } else {
            // Outside quotes a reserved character is not allowed.
            if (QStringLiteral("\t\n'\\><~|&;$*?#()`").contains(c)) {
                return std::nullopt;
            }
            inArgument = true;
            argument += c;
        }
    }
    if (inArgument) {
        arguments.append(argument);
    }
    for (QString& each : arguments) {
        QString plain;
        for (qsizetype i = 0; i < each.size(); ++i) {
            if (each[i] == u'%') {
                if (i + 1 == each.size() || each[i + 1] != u'%') {
                    return std::nullopt; // a field code, which the path must never become
                }
                ++i;
            }
            plain += each[i];
        }
        each = plain;
    }
    return arguments;
}

TEST(LoginItemTest, ExecLineOfAnyPathReadsBackAsThatPathAlone) {
    const QStringList paths{
        QStringLiteral("/usr/bin/penmark"),
        QStringLiteral("/opt/Pen Mark/bin/penmark"),
        QStringLiteral("/home/ann/100%/%f %u/penmark"),
        QStringLiteral("/home/ann/\"quoted\" and 'single'/penmark"),
        QStringLiteral("/home/ann/back\\slash\\\\two/penmark"),
        QStringLiteral("/home/ann/$HOME `id` ;&|<>*?#()~/penmark"),
        QStringLiteral("/home/ann/tab\there\nnew line/penmark"),
        QStringLiteral("/home/ann/Schreibmaschine \u00e9t\u00e9/penmark"),
    };
    for (const QString& path : paths) {
        const auto arguments = execArguments(LoginItem::desktopEntry(path));
        ASSERT_TRUE(arguments.has_value()) << path.toStdString();
        EXPECT_EQ(*arguments, QStringList{path}) << path.toStdString();
        EXPECT_EQ(LoginItem::desktopEntry(path).count(u'\n'), 8) << "one line per key";
        EXPECT_EQ(LoginItem::desktopEntry(path, QStringLiteral("org.penmark.Penmark")).count(u'\n'), 9);
    }
}

TEST(LoginItemTest, OnOffAndOnAgainWritesAndRemovesTheAutostartFile) {
    QTemporaryDir home;
    LoginItem item(QStringLiteral("/opt/Pen Mark/penmark"), home.filePath("config/autostart"));
    EXPECT_FALSE(item.launchesAtLogin());
    EXPECT_TRUE(item.setLaunchesAtLogin(false)) << "nothing to remove is no failure";

    ASSERT_TRUE(item.setLaunchesAtLogin(true));
    EXPECT_TRUE(item.launchesAtLogin());
    EXPECT_EQ(item.filePath(), home.filePath("config/autostart/penmark.desktop"));
    ASSERT_TRUE(item.setLaunchesAtLogin(false));
    EXPECT_FALSE(QFile::exists(item.filePath()));
    const mode_t previous = ::umask(022);
    const bool written = item.setLaunchesAtLogin(true);
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(int(QFile::permissions(item.filePath()) & 0x0777), 0x0600)
        << "the user's alone, whatever the umask";
    QFile file(item.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_EQ(execArguments(entry), QStringList{QStringLiteral("/opt/Pen Mark/penmark")});
}

TEST(LoginItemTest, FolderThatCannotBeMadeIsReportedAndChangesNothing) {
    QTemporaryDir home;
    QFile blocker(home.filePath("autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    LoginItem item(QStringLiteral("/usr/bin/penmark"), home.filePath("autostart"));
    EXPECT_FALSE(item.setLaunchesAtLogin(true));
    EXPECT_FALSE(item.launchesAtLogin());
}

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeFile(const QString& path, const QByteArray& content, QFileDevice::Permissions permissions = {}) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        return false;
    }
    file.close();
    return permissions == QFileDevice::Permissions() || file.setPermissions(permissions);
}

// A folder of programs put first on the PATH while the test runs.
class ProgramsOnPath {
public:
    explicit ProgramsOnPath(const QString& folder) : previous_(qgetenv("PATH")) {
        qputenv("PATH", (folder + u':').toLocal8Bit() + previous_);
    }
    ~ProgramsOnPath() { qputenv("PATH", previous_); }

private:
    QByteArray previous_;
};

TEST(LoginItemTest, EntryStartsTheProgramByNameOnlyWhenThePathFindsThisVeryProgram) {
    QTemporaryDir home;
    const auto executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("opt")));
    const QString onPath = home.filePath("bin/penmark");
    const QString elsewhere = home.filePath("opt/penmark");
    ASSERT_TRUE(writeFile(onPath, "#!/bin/sh\n", executable));
    ASSERT_TRUE(writeFile(elsewhere, "#!/bin/sh\n", executable));
    ASSERT_TRUE(QFile::link(onPath, home.filePath("bin/penmark-link")));
    const ProgramsOnPath path(home.filePath("bin"));

    const struct {
        QString program;
        QString command;
    } cases[] = {
        {onPath, QStringLiteral("penmark")},
        {elsewhere, elsewhere},                           // the PATH finds another program of that name
        {home.filePath("opt/../opt/penmark"), elsewhere}, // written as the clean absolute path
        {home.filePath("bin/penmark-link"), QStringLiteral("penmark-link")},
    };
    for (const auto& each : cases) {
        LoginItem item(each.program, home.filePath("autostart"), QStringLiteral("org.penmark.Penmark"));
        EXPECT_EQ(item.command(), each.command) << each.program.toStdString();
        ASSERT_TRUE(item.setLaunchesAtLogin(true));
        const QString entry = readAll(item.filePath());
        EXPECT_EQ(execArguments(entry), QStringList{each.command});
        // Once the program is gone (the package purged), the desktop skips the entry at login.
        EXPECT_TRUE(entry.contains("\nTryExec=" + each.command + "\n")) << entry.toStdString();
        EXPECT_TRUE(entry.contains(QStringLiteral("\nIcon=org.penmark.Penmark\n"))) << entry.toStdString();
    }
}

TEST(LoginItemTest, DesktopsSwitchOffReadsAsOffAndIsLeftAlone) {
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("autostart")));
    LoginItem item(QStringLiteral("/usr/bin/penmark"), home.filePath("autostart"));
    const QByteArray on = LoginItem::desktopEntry(QStringLiteral("/old/place/penmark")).toUtf8();
    for (const QByteArray& switchOff :
         {QByteArray("Hidden=true\n"), QByteArray("X-GNOME-Autostart-enabled=false\n")}) {
        const QByteArray entry = QByteArray(on).replace("X-GNOME-Autostart-enabled=true\n", "") + switchOff;
        ASSERT_TRUE(writeFile(item.filePath(), entry));
        EXPECT_FALSE(item.launchesAtLogin()) << switchOff.toStdString();
        EXPECT_TRUE(item.followMovedProgram());
        EXPECT_EQ(readAll(item.filePath()).toUtf8(), entry) << "an entry that is off is not rewritten";
        ASSERT_TRUE(item.setLaunchesAtLogin(true)) << "switching it on again in the preferences";
        EXPECT_TRUE(item.launchesAtLogin());
    }
    // A key of another group is not the entry's.
    ASSERT_TRUE(writeFile(item.filePath(), on + "[Desktop Action off]\nHidden=true\n"));
    EXPECT_TRUE(item.launchesAtLogin());
}

TEST(LoginItemTest, EntryOfAMovedProgramIsRewrittenAtStartAndAValidEntryIsKept) {
    QTemporaryDir home;
    LoginItem before(QStringLiteral("/opt/old/penmark"), home.filePath("autostart"));
    ASSERT_TRUE(before.setLaunchesAtLogin(true));
    LoginItem moved(QStringLiteral("/opt/new place/penmark"), home.filePath("autostart"),
                    QStringLiteral("org.penmark.Penmark"));
    ASSERT_TRUE(moved.followMovedProgram());
    const QString entry = readAll(moved.filePath());
    EXPECT_EQ(execArguments(entry), QStringList{QStringLiteral("/opt/new place/penmark")});
    EXPECT_TRUE(entry.contains(QStringLiteral("\nIcon=org.penmark.Penmark\n")));

    // An entry an earlier version wrote, without TryExec, is written again with it.
    ASSERT_TRUE(
        writeFile(moved.filePath(), QString(entry).remove(QRegularExpression("TryExec=[^\n]*\n")).toUtf8()));
    ASSERT_TRUE(moved.followMovedProgram());
    EXPECT_EQ(readAll(moved.filePath()), entry);

    ASSERT_TRUE(writeFile(moved.filePath(), entry.toUtf8() + "# the user's own line\n"));
    ASSERT_TRUE(moved.followMovedProgram());
    EXPECT_TRUE(readAll(moved.filePath()).endsWith(QStringLiteral("# the user's own line\n")))
        << "an entry that starts this program is not touched";

    // The entry as written passes the desktop's own check.
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-utils is one of the build's packages";
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(validator, {moved.filePath()});
    ASSERT_TRUE(validate.waitForFinished(10000));
    const QByteArray complaints = validate.readAll().trimmed();
    EXPECT_EQ(validate.exitCode(), 0) << complaints.toStdString();
    EXPECT_TRUE(complaints.isEmpty()) << complaints.toStdString();
}

} // namespace
