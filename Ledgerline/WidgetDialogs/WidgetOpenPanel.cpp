#include "Ledgerline/WidgetDialogs/WidgetOpenPanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <spdlog/spdlog.h>

namespace Ledgerline {

QStringList WidgetOpenPanel::caseInsensitivePatterns(const QStringList& extensions) {
    QStringList patterns;
    for (const auto& extension : extensions) {
        QString pattern = QStringLiteral("*.");
        bool usable = !extension.isEmpty();
        for (const QChar character : extension) {
            if (character.isLetter() && character.toLower() != character.toUpper()) {
                pattern += QLatin1Char('[') + character.toLower() + character.toUpper() + QLatin1Char(']');
            } else if (character.isLetterOrNumber() || character == u'_' || character == u'+' ||
                       character == u'-') {
                pattern += character;
            } else {
                usable = false;
            }
        }
        if (usable) {
            patterns.append(pattern);
        } else {
            spdlog::warn("An extension with a character that is not allowed was left out of the file filter");
        }
    }
    return patterns;
}

QStringList WidgetOpenPanel::pathsWithExtensions(const QStringList& paths, const QStringList& extensions) {
    QSet<QString> allowed;
    for (const auto& extension : extensions) {
        allowed.insert(extension.toLower());
    }
    QStringList matching;
    for (const auto& path : paths) {
        const QString name = QFileInfo(path).fileName();
        const auto dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot > 0 && allowed.contains(name.mid(dot + 1).toLower())) {
            matching.append(path);
        } else {
            spdlog::info("A picked file of a type that cannot be counted was left out");
        }
    }
    return matching;
}

QString WidgetOpenPanel::startingFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void WidgetOpenPanel::chooseFiles(const QStringList& extensions, Confirmation onConfirm) {
    auto* dialog = new QFileDialog();
    dialog->setObjectName(QStringLiteral("monitorOpenPanel"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QCoreApplication::translate("WidgetOpenPanel", "Add Documents to Monitor - %1")
                               .arg(QCoreApplication::applicationName()));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setDirectory(startingFolder());
    dialog->setFileMode(QFileDialog::ExistingFiles);
    // The patterns spell out both cases of every letter; the user sees only the filter's name.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilter(QCoreApplication::translate("WidgetOpenPanel", "Documents") + QStringLiteral(" (") +
                          caseInsensitivePatterns(extensions).join(QLatin1Char(' ')) + QLatin1Char(')'));
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [extensions, onConfirm = std::move(onConfirm)](const QStringList& files) {
                         onConfirm(pathsWithExtensions(files, extensions));
                     });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace Ledgerline
