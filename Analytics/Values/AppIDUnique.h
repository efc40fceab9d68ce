#pragma once

#include "Analytics/Values/AppID.h"

#include <concepts>
#include <initializer_list>
#include <unordered_map>
#include <vector>

namespace Analytics {

// Values that know their application.
template <class T>
concept AppIdentifiable = requires(const T& value) {
    { value.id() } -> std::convertible_to<AppID>;
};

// Elements keyed by their application: never two for one AppID. Main thread only (a plain value).
template <AppIdentifiable Element> class AppIDUnique {
public:
    AppIDUnique() = default;
    // When several elements share an AppID, the first stays.
    explicit AppIDUnique(const std::vector<Element>& elements) {
        for (const auto& element : elements) {
            elements_.try_emplace(element.id(), element);
        }
    }
    AppIDUnique(std::initializer_list<Element> elements) : AppIDUnique(std::vector<Element>(elements)) {}

    const std::unordered_map<AppID, Element>& elements() const { return elements_; }
    std::vector<Element> values() const {
        std::vector<Element> result;
        result.reserve(elements_.size());
        for (const auto& [id, element] : elements_) {
            result.push_back(element);
        }
        return result;
    }
    std::size_t count() const { return elements_.size(); }
    bool isEmpty() const { return elements_.empty(); }
    // The element of the application, or nullptr.
    const Element* operator[](const AppID& id) const {
        const auto it = elements_.find(id);
        return it == elements_.end() ? nullptr : &it->second;
    }

    bool operator==(const AppIDUnique& other) const { return elements_ == other.elements_; }

private:
    std::unordered_map<AppID, Element> elements_;
};

} // namespace Analytics
