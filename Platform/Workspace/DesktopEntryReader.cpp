#include "Platform/Workspace/DesktopEntryReader.h"

#include "Platform/Workspace/DesktopIconFile.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace {

const QString desktopSuffix = QStringLiteral(".desktop");

QString unescape(const QString& value) {
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 == value.size()) {
            result.append(c);
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            result.append(u' ');
            break;
        case 'n':
            result.append(u'\n');
            break;
        case 't':
            result.append(u'\t');
            break;
        case 'r':
            result.append(u'\r');
            break;
        default:
            result.append(next);
        }
    }
    return result;
}

// Locale keys in the order the format looks them up: lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER,
// lang.
QStringList localeKeys(const QLocale& locale) {
    QString name = locale.name(); // "de_DE", "C"
    if (name == u"C") {
        return {};
    }
    QString modifier;
    if (const qsizetype at = name.indexOf(u'@'); at >= 0) {
        modifier = name.mid(at);
        name.truncate(at);
    }
    const QString language = name.section(u'_', 0, 0);
    QStringList keys;
    if (!modifier.isEmpty()) {
        keys << name + modifier;
    }
    keys << name;
    if (!modifier.isEmpty() && language != name) {
        keys << language + modifier;
    }
    if (language != name) {
        keys << language;
    }
    return keys;
}

// A value cut to its longest: a name or a window class longer than any a desktop shows is cut (never in the
// middle of a character), a path longer than any the system opens names nothing.
QString capped(const QString& value, qsizetype longest) {
    if (value.size() <= longest) {
        return value;
    }
    const qsizetype cut = value.at(longest - 1).isHighSurrogate() ? longest - 1 : longest;
    return value.left(cut);
}

bool isTrue(const QString& value) {
    return value.trimmed() == u"true";
}

} // namespace

std::optional<DesktopEntry> DesktopEntryReader::read(const QString& path, const QLocale& locale) {
    const QString id = desktopFileId(path);
    if (id.isEmpty()) {
        return std::nullopt;
    }
    // Never waits on the path: a FIFO or a device in place of the file is refused at once.
    const auto contents = DesktopIconFile::readRegularFile(path, maximumFileSize);
    if (!contents) {
        return std::nullopt;
    }
    return parse(*contents, id, locale);
}

std::optional<DesktopEntry> DesktopEntryReader::parse(const QByteArray& contents, const QString& id,
                                                      const QLocale& locale) {
    if (id.isEmpty()) {
        return std::nullopt;
    }
    QHash<QString, QString> values;
    bool inMainGroup = false;
    bool sawMainGroup = false;
    for (const QByteArray& rawLine : contents.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'[')) {
            if (sawMainGroup && inMainGroup) {
                break; // the main group ends at the next group
            }
            inMainGroup = line == u"[Desktop Entry]";
            sawMainGroup = sawMainGroup || inMainGroup;
            continue;
        }
        if (!inMainGroup) {
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) {
            continue;
        }
        const QString key = line.left(equals).trimmed();
        if (!values.contains(key)) {
            values.insert(key, unescape(line.mid(equals + 1).trimmed()));
        }
    }
    if (!sawMainGroup || values.value(QStringLiteral("Type")) != u"Application") {
        return std::nullopt;
    }

    DesktopEntry entry;
    entry.id = id;
    entry.name = capped(values.value(QStringLiteral("Name")), maximumNameLength);
    entry.localizedName = entry.name;
    for (const QString& localeKey : localeKeys(locale)) {
        const QString key = QStringLiteral("Name[%1]").arg(localeKey);
        if (!values.value(key).isEmpty()) {
            entry.localizedName = capped(values.value(key), maximumNameLength);
            break;
        }
    }
    const QString icon = values.value(QStringLiteral("Icon"));
    entry.icon = icon.size() <= maximumIconLength ? icon : QString();
    entry.startupWMClass = capped(values.value(QStringLiteral("StartupWMClass")), maximumNameLength);
    entry.noDisplay = isTrue(values.value(QStringLiteral("NoDisplay")));
    entry.hidden = isTrue(values.value(QStringLiteral("Hidden")));
    return entry;
}

QString DesktopEntryReader::desktopFileId(const QString& path) {
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    if (!fileName.endsWith(desktopSuffix) || fileName.size() == desktopSuffix.size()) {
        return {};
    }
    const QStringList parts = info.absoluteFilePath().split(u'/', Qt::SkipEmptyParts);
    const qsizetype applications = parts.lastIndexOf(QStringLiteral("applications"));
    QString id = applications >= 0 && applications + 1 < parts.size() ? parts.mid(applications + 1).join(u'-')
                                                                      : fileName;
    id.chop(desktopSuffix.size());
    return id;
}
