#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QLineEdit;

// The "Files" pane: the extensions that file monitoring counts as plain text, edited as a list of
// words in one field ("plainTextFileExtensionsTokenField"). Commas, blanks, punctuation and "=+$^~"
// separate them. A word the list did not hold passes the filter (which lower-cases it and refuses
// listed and reserved extensions); when editing ends and the list changed, the update handler gets it.
// Main thread only.
class MonitoringPreferencesViewController final : public QWidget {
    Q_OBJECT

public:
    static const QString identifier; // "prefs.monitoring"
    static QString title();

    explicit MonitoringPreferencesViewController(QWidget* parent = nullptr);

    std::function<QStringList(const QStringList&)> filterExtensionsHandler;
    std::function<void(const QStringList&)> updateExtensionsHandler;

    // Shows the list; nothing counts as changed afterwards.
    void display(const QStringList& extensions);
    // Takes the field's text as the user's edit and, when the list changed, hands it to the update
    // handler (when editing ends and when the window closes).
    void endEditing();

    const QStringList& tokenFieldContents() const { return tokenFieldContents_; }
    void setTokenFieldContents(const QStringList& contents);
    bool tokensDidChange() const { return tokensDidChange_; }
    QLineEdit* plainTextFileExtensionsTokenField() const { return plainTextFileExtensionsTokenField_; }

    // The words of the text, split on the separators.
    static QStringList tokens(const QString& text);

private:
    QStringList acceptedTokens(const QStringList& tokens) const;

    QLineEdit* plainTextFileExtensionsTokenField_;
    bool tokensDidChange_ = false;
    QStringList tokenFieldContents_;
};
