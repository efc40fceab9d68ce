#pragma once

#include "Penmark/Shell/ContextMenu/PMKRoutesModules.h"
#include "Penmark/Shell/Digest/AppDataRemovalDialog.h"
#include "Penmark/Shell/Digest/AppDataRemovalPermission.h"
#include "Penmark/Shell/Digest/DigestInteractor.h"
#include "Penmark/Shell/Digest/DisplaysDigest.h"
#include "Penmark/Shell/Digest/PMKHandlesDigestModuleEvents.h"

#include <functional>
#include <memory>

class DigestWireframe;

// Receives the digest's events: shows today, adds applications to the watch list and removes them
// (after asking, unless the user turned the question off), and opens the program's windows through the
// router. Lives as long as the program. Main thread only.
class DigestPresenter final : public PMKHandlesDigestModuleEvents {
public:
    using RemovalQuestion = std::function<AppDataRemovalDialog::Answer(const PMKAppData&)>;

    // Without a question, the dialog asks. Without a router the program's windows cannot be shown; the
    // router (made at start-up) outlives the presenter.
    DigestPresenter(std::unique_ptr<DigestInteractor> interactor, PMKRoutesModules* router,
                    AppDataRemovalPermission appDataRemovalPermission, RemovalQuestion askForRemoval = {});

    // The wireframe owns the presenter; it tells the presenter about itself.
    void setWireframe(DigestWireframe* wireframe) { wireframe_ = wireframe; }
    void setView(DisplaysDigest* view) { view_ = view; }
    DisplaysDigest* view() const { return view_; }
    DigestInteractor& interactor() const { return *interactor_; }

    void updateView() override;
    void updateUnfamiliarApplications() override;
    void addApplicationFromData(const PMKAppData& appData) override;
    void addApplicationsFromURLs(const QStringList& paths) override;
    void removeApplicationWithIdentifier(const QString& identifier) override;
    bool mayRemoveAppData(const PMKAppData& appData) override;
    void showHistory() override;
    void showStatistics() override;
    void showFileMonitoring() override;
    bool canShowWindows() const override { return router_ != nullptr; }

    bool permitsPermanentRemoval() const { return !appDataRemovalPermission_.asksForConfirmation(); }

private:
    bool confirmRemoval(const PMKAppData& appData);

    std::unique_ptr<DigestInteractor> interactor_;
    PMKRoutesModules* router_;
    AppDataRemovalPermission appDataRemovalPermission_;
    RemovalQuestion askForRemoval_;
    DigestWireframe* wireframe_ = nullptr;
    DisplaysDigest* view_ = nullptr;
};
