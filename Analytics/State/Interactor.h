#pragma once

#include "Analytics/Values/RepositoryError.h"

#include <functional>

namespace Analytics {

using ErrorHandler = std::function<void(const RepositoryError&)>;

// The base of the window's interactors: a successful result goes to the output port, a failure to the
// error port. Main thread only.
template <class Output> class Interactor {
public:
    using OutputPort = std::function<void(const Output&)>;
    using ErrorPort = ErrorHandler;

    Interactor(OutputPort outputPort, ErrorPort errorPort)
        : outputPort_(std::move(outputPort)), errorPort_(std::move(errorPort)) {}

protected:
    void deliver(const RepositoryResult<Output>& result) const {
        if (const auto* output = std::get_if<Output>(&result)) {
            outputPort_(*output);
        } else {
            errorPort_(std::get<RepositoryError>(result));
        }
    }
    const ErrorPort& errorPort() const { return errorPort_; }
    const OutputPort& outputPort() const { return outputPort_; }

private:
    OutputPort outputPort_;
    ErrorPort errorPort_;
};

// The standard error port: the error's text goes to the log; nothing else happens.
void logRepositoryError(const RepositoryError& error);

} // namespace Analytics
