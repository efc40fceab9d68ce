#pragma once

#include "Platform/Defaults/PenmarkSettings.h"

#include <QStringList>
#include <memory>

namespace Monitoring {
class WordCountStrategyRegistry;
}

namespace Watchpanel {

// Owns which extensions are counted as plain text: the list kept under "MonitoringTXTExtensions" (by
// default "txt", "md", "text", "mmd", "markdown") and the registry of word-count strategies made from it.
// The document formats ("doc", "rtf", "rtfd", "docx") always keep their own strategies.
//
// The registry is shared with every reader of strategies; it is replaced whole, so readers on other
// threads see the old table or the new one. configureRegistry() runs on the store thread; the rest on
// the main thread. The settings are shared with the rest of the program.
class WordCountStrategyConfiguration {
public:
    // Fills the registry from the stored list (or the settings' default list).
    WordCountStrategyConfiguration(std::shared_ptr<Monitoring::WordCountStrategyRegistry> strategyRegistry,
                                   PenmarkSettings settings);

    const std::shared_ptr<Monitoring::WordCountStrategyRegistry>& strategyRegistry() const {
        return strategyRegistry_;
    }

    // The stored list, lower-cased and checked. The settings file can be edited by hand: an element that
    // is no acceptable extension is left out (and logged) on its own, so one bad value does not empty
    // the list and leave every monitored plain-text file uncountable.
    QStringList plainTextExtensions() const;
    // Stores the list (the settings file is written at once; a failure is logged and the list is counted
    // until Penmark quits) and registers the strategies for it.
    void configureRegistry(const QStringList& plainTextExtensions);
    // The registered extensions that are not in the plain-text list, compared in lower case.
    QStringList nonConfigurableFileExtensions() const;

private:
    void resetRegistry(const QStringList& plainTextExtensions);

    std::shared_ptr<Monitoring::WordCountStrategyRegistry> strategyRegistry_;
    PenmarkSettings settings_;
};

} // namespace Watchpanel
