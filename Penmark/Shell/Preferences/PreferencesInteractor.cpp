#include "Penmark/Shell/Preferences/PreferencesInteractor.h"

#include "Platform/Diagnostics/ProgramStop.h"

#include <QCoreApplication>
#include <QMetaObject>

PreferencesInteractor::PreferencesInteractor(
    PlainTextExtensionsModule& module,
    std::shared_ptr<PlainTextFileExtensionSettings> plainTextFileExtensionSettings)
    : module_(module), plainTextFileExtensionSettings_(std::move(plainTextFileExtensionSettings)) {}

QSet<QString> PreferencesInteractor::reservedFileExtensions() {
    const QStringList reserved = module_.reservedFileExtensions();
    return {reserved.cbegin(), reserved.cend()};
}

QSet<QString> PreferencesInteractor::plainTextFileExtensions() {
    const QStringList current = module_.currentPlainTextFileExtensions();
    return {current.cbegin(), current.cend()};
}

void PreferencesInteractor::setPlainTextFileExtensions(const QSet<QString>& extensions) {
    std::weak_ptr<PlainTextFileExtensionSettings> settings = plainTextFileExtensionSettings_;
    module_.updateSupportedPlainTextFileExtensions(
        QStringList(extensions.cbegin(), extensions.cend()), [settings](const QStringList& kept) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [settings, kept] {
                    const auto alive = settings.lock();
                    if (!alive) {
                        return;
                    }
                    if (!alive->requiredExtensionsHandler) {
                        programStop(QStringLiteral("The plain-text extension settings have no handler."));
                    }
                    alive->requiredExtensionsHandler(kept);
                },
                Qt::QueuedConnection);
        });
}
