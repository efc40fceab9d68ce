#pragma once

#include "Penmark/Shell/Update/UpdateFeedSettings.h"

#include <QWidget>
#include <memory>

class QButtonGroup;

// The Update pane of the preferences: the release or beta channel as two radio buttons
// ("releaseChannelButton", "betaChannelButton"). Choosing one stores it only when its feed address is
// valid; otherwise the buttons go back to the stored channel. Main thread only.
class UpdatePreferencesViewController : public QWidget {
    Q_OBJECT
public:
    static const QString identifier; // "prefs.update"
    static QString title();

    explicit UpdatePreferencesViewController(std::unique_ptr<UpdateFeedSettings> updateFeedSettings,
                                             QWidget* parent = nullptr);
    ~UpdatePreferencesViewController() override;

    // Switches to the channel whose number is the chosen button's; numbers other than 0 and 1 stop the
    // program.
    void changeUpdateChannel(int tag);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showStoredChannel();

    std::unique_ptr<UpdateFeedSettings> updateFeedSettings_;
    QButtonGroup* updateChannelMatrix_;
};
