#include "Penmark/Shell/Preferences/MonitoringPreferencesViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QVBoxLayout>

const QString MonitoringPreferencesViewController::identifier = QStringLiteral("prefs.monitoring");

QString MonitoringPreferencesViewController::title() {
    return tr("Files", "prefs.toolbar.monitoring");
}

MonitoringPreferencesViewController::MonitoringPreferencesViewController(QWidget* parent)
    : QWidget(parent), plainTextFileExtensionsTokenField_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("MonitoringPreferencesViewController"));
    plainTextFileExtensionsTokenField_->setObjectName(QStringLiteral("plainTextFileExtensionsTokenField"));
    plainTextFileExtensionsTokenField_->setPlaceholderText(tr("txt, md"));
    auto* heading = new QLabel(tr("Count these file extensions as plain text:"), this);
    heading->setBuddy(plainTextFileExtensionsTokenField_);
    auto* hint = new QLabel(tr("Separate extensions with commas or spaces. Rich text and Word documents are "
                               "always counted. Extensions of monitored documents stay in the list."),
                            this);
    hint->setWordWrap(true);
    hint->setForegroundRole(QPalette::PlaceholderText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(plainTextFileExtensionsTokenField_);
    layout->addWidget(hint);
    layout->addStretch(1);
    connect(plainTextFileExtensionsTokenField_, &QLineEdit::editingFinished, this,
            &MonitoringPreferencesViewController::endEditing);
}

QStringList MonitoringPreferencesViewController::tokens(const QString& text) {
    static const QString separators = QStringLiteral("=+$^~");
    QStringList words;
    QString word;
    for (const QChar character : text) {
        if (character.isSpace() || character.isPunct() || separators.contains(character)) {
            if (!word.isEmpty()) {
                words.append(word);
            }
            word.clear();
        } else {
            word += character;
        }
    }
    if (!word.isEmpty()) {
        words.append(word);
    }
    return words;
}

void MonitoringPreferencesViewController::display(const QStringList& extensions) {
    tokenFieldContents_ = extensions;
    plainTextFileExtensionsTokenField_->setText(extensions.join(QStringLiteral(", ")));
    tokensDidChange_ = false;
}

void MonitoringPreferencesViewController::setTokenFieldContents(const QStringList& contents) {
    tokenFieldContents_ = contents;
    tokensDidChange_ = true;
}

QStringList MonitoringPreferencesViewController::acceptedTokens(const QStringList& words) const {
    // Words the list held stay as they are; the others are new and pass the filter, or are refused.
    QStringList kept;
    QStringList candidates;
    for (const QString& word : words) {
        if (tokenFieldContents_.contains(word)) {
            if (!kept.contains(word)) {
                kept.append(word);
            }
        } else {
            candidates.append(word);
        }
    }
    if (filterExtensionsHandler) {
        for (const QString& added : filterExtensionsHandler(candidates)) {
            if (!kept.contains(added)) {
                kept.append(added);
            }
        }
    }
    return kept;
}

void MonitoringPreferencesViewController::endEditing() {
    const QStringList edited = acceptedTokens(tokens(plainTextFileExtensionsTokenField_->text()));
    // Only another set of extensions is a change, not another order.
    if (QSet<QString>(edited.cbegin(), edited.cend()) !=
        QSet<QString>(tokenFieldContents_.cbegin(), tokenFieldContents_.cend())) {
        setTokenFieldContents(edited);
    }
    plainTextFileExtensionsTokenField_->setText(tokenFieldContents_.join(QStringLiteral(", ")));
    if (!tokensDidChange_) {
        return;
    }
    tokensDidChange_ = false;
    if (updateExtensionsHandler) {
        updateExtensionsHandler(tokenFieldContents_);
    }
}
