#include "Ledgerline/UseCases/PlainTextExtensions.h"

#include "Ledgerline/FileFormats/WordCountStrategies.h"

#include <QSet>
#include <spdlog/spdlog.h>

namespace Ledgerline {

namespace {

// What the log shows of a refused extension: its first characters, control characters replaced.
std::string shown(const QString& extension) {
    QString text = extension.left(PlainTextExtensions::maxLength + 4);
    for (auto& character : text) {
        if (!character.isPrint()) {
            character = QLatin1Char('?');
        }
    }
    return text.toStdString();
}

} // namespace

bool PlainTextExtensions::isAcceptable(const QString& extension) {
    if (extension.isEmpty() || extension.size() > maxLength) {
        return false;
    }
    for (const QChar character : extension) {
        const char16_t unit = character.unicode();
        const bool allowed = (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9') ||
                             unit == u'_' || unit == u'+' || unit == u'-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

QStringList PlainTextExtensions::accepted(const QStringList& extensions) {
    QStringList result;
    QSet<QString> seen;
    for (const auto& requested : extensions) {
        const QString extension = requested.toLower();
        if (extension.isEmpty() || extension.size() > maxLength) {
            spdlog::warn("Plain-text extension \"{}\" refused: it must have 1 to {} characters",
                         shown(requested), maxLength);
            continue;
        }
        if (!isAcceptable(extension)) {
            spdlog::warn(
                "Plain-text extension \"{}\" refused: only letters, digits, '_', '+' and '-' are allowed",
                shown(requested));
            continue;
        }
        if (!seen.contains(extension)) {
            seen.insert(extension);
            result.append(extension);
        }
    }
    return result;
}

Monitoring::WordCountStrategyRegistry::Strategies
PlainTextExtensions::strategyTable(const QStringList& plainTextExtensions) {
    Monitoring::WordCountStrategyRegistry::Strategies table;
    for (const auto& extension : accepted(plainTextExtensions)) {
        table[extension] = txtFileWordCountStrategy();
    }
    for (const char* extension : {"rtf", "rtfd", "doc"}) {
        table[QString::fromLatin1(extension)] = rtfFileWordCountStrategy();
    }
    table[QStringLiteral("docx")] = docxFileWordCountStrategy();
    return table;
}

void PlainTextExtensions::registerPlainTextExtensions(Monitoring::WordCountStrategyRegistry& registry,
                                                      const QStringList& plainTextExtensions) {
    registry.replaceKnownStrategies(strategyTable(plainTextExtensions));
}

} // namespace Ledgerline
