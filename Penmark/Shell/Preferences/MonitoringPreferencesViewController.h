#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;

// The "Plain Text" pane: the extensions that file monitoring counts as plain text, edited as a list of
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

    void setTokenFieldContents(const QStringList& contents);
    bool tokensDidChange() const { return tokensDidChange_; }
    QLineEdit* plainTextFileExtensionsTokenField() const { return plainTextFileExtensionsTokenField_; }
    // Says which words of the last edit were left out, under the field; hidden when none was.
    QLabel* refusedExtensionsLabel() const { return refusedExtensionsLabel_; }

    // The words of the text, split on commas and white space only ("my-notes_v2" and "c++" are one word
    // each); a leading "*." or "." is dropped, as in "*.md".
    static QStringList tokens(const QString& text);

private:
    // The words kept, in order; refused gets the new words the filter did not take.
    QStringList acceptedTokens(const QStringList& words, QStringList* refused) const;

    QLineEdit* plainTextFileExtensionsTokenField_;
    QLabel* refusedExtensionsLabel_;
    bool tokensDidChange_ = false;
    QStringList tokenFieldContents_;
};
