#pragma once

#include "Monitoring/Entities/CoreDataError.h"
#include "Monitoring/Entities/FileWordCountModel.h"
#include "Monitoring/Entities/ManagedObjectContext.h"
#include "Monitoring/Entities/StoreError.h"
#include "Platform/Diagnostics/NamedException.h"
#include "Platform/Diagnostics/ProgramStop.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Monitoring {

// Receives the error of a failed fetch; called at most once per operation.
using FetchErrorHandler = std::function<void(const std::exception& error)>;

// A typed fetch of objects of class T. Keys of predicates and sort descriptors must be attributes of the
// entity (anything else is refused with a NamedException); values are always bound.
// Store thread only: executed on the thread of the context it fetches from.
template <class T> class CoreDataFetchRequest {
public:
    explicit CoreDataFetchRequest(FetchDescription fetchRequest) : fetchRequest_(std::move(fetchRequest)) {
        checkKeys(fetchRequest_.predicate, fetchRequest_.sortDescriptors);
    }
    explicit CoreDataFetchRequest(const QString& entityName)
        : CoreDataFetchRequest(FetchDescription{&FileWordCountModel::entityNamed(entityName), {}, {}, 0}) {}
    virtual ~CoreDataFetchRequest() = default;

    const FetchDescription& fetchRequest() const { return fetchRequest_; }

    virtual const std::optional<Predicate>& predicate() const { return fetchRequest_.predicate; }
    virtual void setPredicate(std::optional<Predicate> predicate) {
        checkKeys(predicate, {});
        fetchRequest_.predicate = std::move(predicate);
    }
    virtual const std::vector<SortDescriptor>& sortDescriptors() const {
        return fetchRequest_.sortDescriptors;
    }
    virtual void setSortDescriptors(std::vector<SortDescriptor> sortDescriptors) {
        checkKeys(std::nullopt, sortDescriptors);
        fetchRequest_.sortDescriptors = std::move(sortDescriptors);
    }
    virtual int fetchLimit() const { return fetchRequest_.fetchLimit; }
    virtual void setFetchLimit(int fetchLimit) { fetchRequest_.fetchLimit = fetchLimit; }
    // Kept for callers that set it; the model has no sub-entities.
    bool includesSubentities() const { return includesSubentities_; }
    void setIncludesSubentities(bool includes) { includesSubentities_ = includes; }

    virtual CoreDataFetchRequest& appendSortDescriptor(const QString& key, bool ascending) {
        SortDescriptor sort{key, ascending};
        checkKeys(std::nullopt, {sort});
        fetchRequest_.sortDescriptors.push_back(std::move(sort));
        return *this;
    }

    // Throws the store's error, or CoreDataError when an object is not a T.
    virtual std::vector<std::shared_ptr<T>> executeInContext(ManagedObjectContext& context) {
        std::vector<std::shared_ptr<T>> results;
        for (const auto& object : context.fetch(fetchRequest_)) {
            auto typed = std::dynamic_pointer_cast<T>(object);
            if (!typed) {
                throw CoreDataError(CoreDataError::Code::inconsistentCoreDataFetchRequestResults);
            }
            results.push_back(std::move(typed));
        }
        return results;
    }

    // The results; a store error goes to the handler and gives an empty list.
    std::vector<std::shared_ptr<T>> allResults(ManagedObjectContext& context,
                                               const FetchErrorHandler& errorHandler) {
        try {
            return executeInContext(context);
        } catch (const CoreDataError&) {
            programStop(QStringLiteral("Expected [%1] but got mixed results.").arg(T::className()));
        } catch (const StoreError& error) {
            if (errorHandler) {
                errorHandler(error);
            }
        }
        return {};
    }

    std::shared_ptr<T> firstResult(ManagedObjectContext& context, const FetchErrorHandler& errorHandler) {
        const int limit = fetchLimit();
        setFetchLimit(1);
        auto results = allResults(context, errorHandler);
        setFetchLimit(limit);
        return results.empty() ? nullptr : results.front();
    }

    std::int64_t count(ManagedObjectContext& context, const FetchErrorHandler& errorHandler) {
        const bool includes = includesSubentities_;
        includesSubentities_ = false;
        std::int64_t found = 0;
        try {
            found = context.count(fetchRequest_);
        } catch (const StoreError& error) {
            if (errorHandler) {
                errorHandler(error);
            }
        }
        includesSubentities_ = includes;
        return found;
    }

    bool hasResult(ManagedObjectContext& context, const FetchErrorHandler& errorHandler) {
        return count(context, errorHandler) > 0;
    }

    // Plain values of the given attributes, optionally without repeats; throws the store's error.
    std::vector<QVariantMap> executeDictionariesInContext(ManagedObjectContext& context,
                                                          const QStringList& properties, bool distinct) {
        return context.fetchDictionaries(fetchRequest_, properties, distinct);
    }

private:
    void checkKeys(const std::optional<Predicate>& predicate,
                   const std::vector<SortDescriptor>& sorts) const {
        if (fetchRequest_.entity == nullptr) {
            throw NamedException(ExceptionName::invalidArgument,
                                 QStringLiteral("a fetch request needs an entity"));
        }
        if (predicate) {
            for (const auto& comparison : predicate->comparisons()) {
                fetchRequest_.entity->requireAttribute(comparison.key);
            }
        }
        for (const auto& sort : sorts) {
            fetchRequest_.entity->requireAttribute(sort.key);
        }
    }

    FetchDescription fetchRequest_;
    bool includesSubentities_ = true;
};

} // namespace Monitoring
