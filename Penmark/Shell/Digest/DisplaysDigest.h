#pragma once

#include "Penmark/Shell/DayData/PMKDayCountData.h"

#include <QString>
#include <memory>
#include <vector>

// What the digest's presenter needs of its view. Main thread only.
class DisplaysDigest {
public:
    virtual ~DisplaysDigest() = default;
    virtual void displayDayCountData(std::shared_ptr<PMKDayCountData> dayCountData) = 0;
    virtual void displayAvailableApplications(std::vector<PMKAppData> applications) = 0;
    // Today's words in every application, watched or not.
    virtual void displayAllApplicationsTotal(quint64 total) = 0;
    // Why words can't be counted per application now and what mends it; empty when they can.
    virtual void displayPerApplicationNotice(const QString& notice) = 0;
};
