#pragma once

#include "Monitoring/Group/GroupID.h"

#include <stdexcept>

namespace Monitoring {

// Why the group repository refused a change, with the group concerned.
// Any thread (a value).
class MONITORING_EXPORT GroupRepositoryError : public std::runtime_error {
public:
    enum class Code { groupNotFound, groupAlreadyExists };

    GroupRepositoryError(Code code, GroupID groupID)
        : std::runtime_error(code == Code::groupNotFound ? "groupNotFound" : "groupAlreadyExists"),
          code_(code), groupID_(std::move(groupID)) {}
    static GroupRepositoryError groupNotFound(GroupID groupID) {
        return {Code::groupNotFound, std::move(groupID)};
    }
    static GroupRepositoryError groupAlreadyExists(GroupID groupID) {
        return {Code::groupAlreadyExists, std::move(groupID)};
    }

    Code code() const { return code_; }
    const GroupID& groupID() const { return groupID_; }
    bool operator==(const GroupRepositoryError& other) const {
        return code_ == other.code_ && groupID_ == other.groupID_;
    }

private:
    Code code_;
    GroupID groupID_;
};

} // namespace Monitoring
