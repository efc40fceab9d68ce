#pragma once

#include "Analytics/State/Event.h"
#include "Analytics/State/ModuleState.h"
#include "Platform/StateStore/Store.h"

#include <memory>

namespace Analytics {

using ModuleStore = Store<ModuleState, Event>;

// The next state for an event; no other field than the event's own changes. Any thread (pure).
ModuleState reduceModuleState(const Event& action, const ModuleState& state);

// Follows every range change with its completion: the event first goes down the chain (the interactors
// fetch for the pending request), then the completion is dispatched from the start of the chain.
ModuleStore::Dispatch completeRequestMiddleware(ModuleStore::Dispatch dispatch, ModuleStore::Dispatch next);

// A store for a window opened on the range, with the reducer and the completing middleware. Main thread
// only, like every store. Shared: held by the statistics wireframe and by the window's handlers that
// dispatch into it (the date control, the application table), which may outlive the wireframe; the
// interactors hold it weakly.
std::shared_ptr<ModuleStore> makeModuleStore(const DayRange& range);

} // namespace Analytics
