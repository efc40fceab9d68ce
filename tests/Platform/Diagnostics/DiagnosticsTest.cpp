#include "Platform/Diagnostics/NamedException.h"
#include "Platform/Diagnostics/ProgramStop.h"

#include <gtest/gtest.h>

TEST(NamedExceptionTest, CarriesNameReasonAndUserInfo) {
    try {
        throw NamedException(ExceptionName::invalidArgument, "bad", {{"key", 7}});
    } catch (const NamedException& e) {
        EXPECT_EQ(e.name(), ExceptionName::invalidArgument);
        EXPECT_EQ(e.reason(), "bad");
        EXPECT_EQ(e.userInfo().value("key").toInt(), 7);
        EXPECT_STREQ(e.what(), "InvalidArgumentException: bad");
    }
}

TEST(ProgramStopDeathTest, LogsTheMessageAndAborts) {
    EXPECT_DEATH(programStop("broken invariant"), "Program stopped: broken invariant");
}
