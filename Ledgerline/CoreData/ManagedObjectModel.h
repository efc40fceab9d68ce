#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace Ledgerline {

// The description of the store's entities that ships as a resource of the library: its name, the schema
// version it describes and the attributes of each entity. The store is opened only with a model that
// matches the entities this build knows.
// Any thread (an immutable value).
class LEDGERLINE_EXPORT ManagedObjectModel {
public:
    // Reads the model at the path (a file or a ":/" resource). Answers nothing when it is missing, cannot
    // be read or describes other entities or another schema version than this build's.
    static std::optional<ManagedObjectModel> load(const QString& path);

    const QString& name() const { return name_; }
    int version() const { return version_; }
    // Entity name to its attribute names.
    const std::map<QString, QStringList>& entities() const { return entities_; }

private:
    ManagedObjectModel() = default;

    QString name_;
    int version_ = 0;
    std::map<QString, QStringList> entities_;
};

} // namespace Ledgerline
