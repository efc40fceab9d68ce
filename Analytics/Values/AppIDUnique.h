#pragma once

#include "Analytics/Values/AppID.h"

#include <concepts>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Analytics {

// Values that know their application.
template <class T>
concept AppIdentifiable = requires(const T& value) {
    { value.id() } -> std::convertible_to<AppID>;
};

// Elements keyed by their application: never two for one AppID. Main thread only (a plain value).
// The elements never change once made, so copies share them: a window's state is copied at every
// change, and ten years of scores would otherwise be copied with it each time.
template <AppIdentifiable Element> class AppIDUnique {
public:
    using Elements = std::unordered_map<AppID, Element>;

    AppIDUnique() = default;
    // When several elements share an AppID, the first stays.
    explicit AppIDUnique(const std::vector<Element>& elements) {
        auto made = std::make_shared<Elements>();
        made->reserve(elements.size());
        for (const auto& element : elements) {
            made->try_emplace(element.id(), element);
        }
        elements_ = std::move(made);
    }
    explicit AppIDUnique(std::vector<Element>&& elements) {
        auto made = std::make_shared<Elements>();
        made->reserve(elements.size());
        for (auto& element : elements) {
            AppID id = element.id();
            made->try_emplace(std::move(id), std::move(element));
        }
        elements_ = std::move(made);
    }
    AppIDUnique(std::initializer_list<Element> elements) : AppIDUnique(std::vector<Element>(elements)) {}

    const Elements& elements() const { return elements_ ? *elements_ : empty(); }
    std::vector<Element> values() const {
        std::vector<Element> result;
        result.reserve(count());
        for (const auto& [id, element] : elements()) {
            result.push_back(element);
        }
        return result;
    }
    std::size_t count() const { return elements().size(); }
    bool isEmpty() const { return elements().empty(); }
    // The element of the application, or nullptr.
    const Element* operator[](const AppID& id) const {
        const auto it = elements().find(id);
        return it == elements().end() ? nullptr : &it->second;
    }

    bool operator==(const AppIDUnique& other) const {
        return elements_ == other.elements_ || elements() == other.elements();
    }

private:
    static const Elements& empty() {
        static const Elements none;
        return none;
    }

    std::shared_ptr<const Elements> elements_;
};

} // namespace Analytics
