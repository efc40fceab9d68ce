#include "Penmark/Shell/Digest/AppDataRemovalPermission.h"

bool AppDataRemovalPermission::asksForConfirmation() const {
    userDefaults_->registerDefaults({{PMKAskForConfirmationOnAppRemovalKey, true}});
    return userDefaults_->boolForKey(PMKAskForConfirmationOnAppRemovalKey);
}

void AppDataRemovalPermission::setAsksForConfirmation(bool asks) {
    userDefaults_->setBool(asks, PMKAskForConfirmationOnAppRemovalKey);
    if (!userDefaults_->synchronize()) {
        // The setting stays in effect for this run; the next change tries to write it again.
        qWarning("The setting to ask before removing an application could not be written");
    }
}
