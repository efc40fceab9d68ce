#include "Ledgerline/Util/ErrorHandler.h"

#include "Ledgerline/Util/ApplicationError.h"
#include "Ledgerline/Util/ErrorHandlerSource.h"
#include "Ledgerline/Util/ProgrammerError.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <sstream>

using namespace Ledgerline;

namespace {

// A handler that overrides only the error variant, as the application's handler does.
class RecordingHandler : public ErrorHandler {
public:
    using ErrorHandler::handle;
    void handle(const std::exception* error) override {
        const auto* report = dynamic_cast<const ReportError*>(error);
        ASSERT_NE(report, nullptr);
        reports.push_back(*report);
    }
    std::vector<ReportError> reports;
};

class ErrorHandling : public testing::Test {
protected:
    void TearDown() override { setErrorHandlerSource({}); }
};

TEST_F(ErrorHandling, ReportErrorCarriesLocationAndOptionalMessage) {
    const QString d = ErrorHandler::errorDomain;
    EXPECT_TRUE(d.endsWith(".exception"));

    ReportError bare = ErrorHandler::errorWithMessage(std::nullopt, "f()", "file.cpp", 12);
    EXPECT_EQ(bare.domain(), d);
    EXPECT_EQ(bare.code(), 0);
    EXPECT_EQ(bare.userInfo().size(), 3);
    EXPECT_EQ(bare.userInfo().value(d + ".function").toString(), "f()");
    EXPECT_EQ(bare.userInfo().value(d + ".file").toString(), "file.cpp");
    EXPECT_EQ(bare.userInfo().value(d + ".line").toInt(), 12);

    ReportError withMessage = ErrorHandler::errorWithMessage(QString("went wrong"), "f()", "file.cpp", 12);
    EXPECT_EQ(withMessage.userInfo().size(), 4);
    EXPECT_EQ(withMessage.localizedDescription(), "went wrong");
    // Reports and logs carry the program's own keys, which a user may read in a report.
    EXPECT_EQ(withMessage.userInfo().value("PMKErrorDescription").toString(), "went wrong");
    EXPECT_TRUE(withMessage.description().startsWith("Domain: " + d +
                                                     ", code: 0, message: \"went wrong\", details: {"))
        << withMessage.description().toStdString();
}

TEST_F(ErrorHandling, DefaultHandlerLogsOneLineAndIgnoresNull) {
    LogCapture log;
    ErrorHandler handler;
    handler.handle(static_cast<const std::exception*>(nullptr));
    EXPECT_EQ(log.text(), "");

    ApplicationError error = ApplicationError::generic("100% {} %s %n");
    handler.handle(&error);
    EXPECT_EQ(log.text(), "ERROR: Generic error: 100% {} %s %n\n");
}

TEST_F(ErrorHandling, ProgrammerErrorReachesTheCurrentHandlerWithPrefix) {
    {
        LogCapture log;
        programmerError("x", "Ledgerline", "a.cpp", 3);
        EXPECT_TRUE(log.text().starts_with("ERROR: ")) << log.text();
        EXPECT_NE(log.text().find("Program fault: x"), std::string::npos) << log.text();
    }
    auto recorder = std::make_shared<RecordingHandler>();
    setErrorHandlerSource([recorder] { return recorder; });
    programmerError("y", "Ledgerline", "b.cpp", 4);
    recorder->handle("plain", "g()", "c.cpp", 5);
    ASSERT_EQ(recorder->reports.size(), 2u);
    EXPECT_EQ(recorder->reports[0].localizedDescription(), "Program fault: y");
    EXPECT_EQ(recorder->reports[0].userInfo().value(ErrorHandler::errorDomain + ".line").toInt(), 4);
    EXPECT_EQ(recorder->reports[1].localizedDescription(), "plain");
}

TEST_F(ErrorHandling, FatalVariantsStopAfterReporting) {
    EXPECT_DEATH(fatalProgrammerError("stack broken", "setup()", "s.cpp", 1), "stack broken");
    EXPECT_DEATH(reportFatalError("no store", "setup()", "s.cpp", 1), "no store");
}

TEST(ApplicationErrorValues, DescriptionsAndEquality) {
    EXPECT_EQ(ApplicationError::programmersFault("a").description(), "Programmer's Fault: a");
    EXPECT_EQ(ApplicationError::generic("a").description(), "Generic error: a");
    EXPECT_EQ(ApplicationError::zipProblem("a").description(), "Zip problem: a");
    EXPECT_EQ(ApplicationError::generic("a"), ApplicationError::generic("a"));
    EXPECT_FALSE(ApplicationError::generic("a") == ApplicationError::programmersFault("a"));
    EXPECT_FALSE(ApplicationError::generic("a") == ApplicationError::generic("b"));
}

} // namespace
