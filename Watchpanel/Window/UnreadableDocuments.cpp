#include "Watchpanel/Window/UnreadableDocuments.h"

#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileEvent.h"
#include "Monitoring/Events/FileReadabilityChecked.h"

#include <spdlog/spdlog.h>

namespace Watchpanel {

using namespace Monitoring;

namespace {

// A reason names the file: its control characters are written as escapes, so that it stays one line.
std::string loggable(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        if (character.unicode() < 0x20 || character.unicode() == 0x7f) {
            escaped += QStringLiteral("\\x%1").arg(int(character.unicode()), 2, 16, QLatin1Char('0'));
        } else {
            escaped += character;
        }
    }
    return escaped.toStdString();
}

} // namespace

UnreadableDocuments::UnreadableDocuments(DomainEventPublisher& publisher) {
    readabilityObserver_ =
        publisher.subscribe<FileReadabilityChecked>([this](const FileReadabilityChecked& event) {
            const QString key = event.fileID().identifier();
            const QString& reason = event.unreadableReason();
            if (reasons_.value(key) == reason) {
                return;
            }
            if (reason.isEmpty()) {
                reasons_.remove(key);
                spdlog::info("Document {} can be read again", key.toStdString());
            } else {
                reasons_.insert(key, reason);
                spdlog::warn("Document {} is unreadable: {} ({})", key.toStdString(), loggable(reason),
                             loggable(event.unreadableDetail()));
            }
        });
    removalObserver_ = publisher.subscribe<FileMonitorRemoved>(
        [this](const FileMonitorRemoved& event) { reasons_.remove(event.fileID().identifier()); });
}

UnreadableDocuments::~UnreadableDocuments() = default;

} // namespace Watchpanel
