#include "Platform/LoginItem/LoginItem.h"

#include <QFile>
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
        EXPECT_EQ(LoginItem::desktopEntry(path).count(u'\n'), 7) << "one line per key";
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

} // namespace
