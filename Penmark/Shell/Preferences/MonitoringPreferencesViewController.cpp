#include "Penmark/Shell/Preferences/MonitoringPreferencesViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>

const QString MonitoringPreferencesViewController::identifier = QStringLiteral("prefs.monitoring");

QString MonitoringPreferencesViewController::title() {
    return tr("Plain Text", "prefs.toolbar.monitoring");
}

MonitoringPreferencesViewController::MonitoringPreferencesViewController(QWidget* parent)
    : QWidget(parent), plainTextFileExtensionsTokenField_(new QLineEdit(this)),
      refusedExtensionsLabel_(new QLabel(this)) {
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
    refusedExtensionsLabel_->setObjectName(QStringLiteral("refusedExtensionsLabel"));
    refusedExtensionsLabel_->setTextFormat(Qt::PlainText);
    refusedExtensionsLabel_->setWordWrap(true);
    refusedExtensionsLabel_->hide();
    layout->addWidget(refusedExtensionsLabel_);
    layout->addWidget(hint);
    layout->addStretch(1);
    connect(plainTextFileExtensionsTokenField_, &QLineEdit::editingFinished, this,
            &MonitoringPreferencesViewController::endEditing);
}

QStringList MonitoringPreferencesViewController::tokens(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    QStringList words;
    for (QString word : text.split(separators, Qt::SkipEmptyParts)) {
        if (word.startsWith(QLatin1String("*."))) {
            word.remove(0, 2);
        } else if (word.startsWith(u'.')) {
            word.remove(0, 1);
        }
        if (!word.isEmpty()) {
            words.append(word);
        }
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

QStringList MonitoringPreferencesViewController::acceptedTokens(const QStringList& words,
                                                                QStringList* refused) const {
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
    // A word the list holds in another case is no refusal: it is there.
    for (const QString& candidate : candidates) {
        if (!kept.contains(candidate.toLower()) && !refused->contains(candidate)) {
            refused->append(candidate);
        }
    }
    return kept;
}

void MonitoringPreferencesViewController::endEditing() {
    QStringList refused;
    const QStringList edited = acceptedTokens(tokens(plainTextFileExtensionsTokenField_->text()), &refused);
    refusedExtensionsLabel_->setVisible(!refused.isEmpty());
    refusedExtensionsLabel_->setText(refused.isEmpty() ? QString()
                                                       : tr("Left out: %1. Rich text and Word documents are "
                                                            "always counted as documents; an extension is 1 "
                                                            "to 16 letters, digits, \"_\", \"+\" or \"-\".")
                                                             .arg(refused.join(QStringLiteral(", "))));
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
