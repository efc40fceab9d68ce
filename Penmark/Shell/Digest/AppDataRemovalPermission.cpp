#include "Penmark/Shell/Digest/AppDataRemovalPermission.h"

bool AppDataRemovalPermission::asksForConfirmation() const {
    return settings_.askForConfirmationOnAppRemoval();
}

void AppDataRemovalPermission::setAsksForConfirmation(bool asks) {
    // A failed write is logged by the user defaults; the setting stays in effect for this run and the
    // next change tries to write it again.
    static_cast<void>(settings_.setAskForConfirmationOnAppRemoval(asks));
}
