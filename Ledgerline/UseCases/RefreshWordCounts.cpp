#include "Ledgerline/UseCases/RefreshWordCounts.h"

#include "Ledgerline/UseCases/UpdateSchedule.h"

namespace Ledgerline {

RefreshWordCounts::RefreshWordCounts(std::shared_ptr<UpdateSchedule> updateSchedule)
    : updateSchedule_(std::move(updateSchedule)) {}

RefreshWordCounts::~RefreshWordCounts() = default;

void RefreshWordCounts::refresh() {
    updateSchedule_->execute();
}

} // namespace Ledgerline
