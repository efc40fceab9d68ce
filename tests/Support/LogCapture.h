#pragma once

// Collects what the program logs (message text only) while it lives, then lets the log go where it went
// before.
//
// Every test program logs through one default logger, made before main (TestLogger.cpp) and so before any
// thread a test starts, and never replaced while threads may log: a capture only turns the logger's one
// sink towards itself, under the sink's lock. (Replacing spdlog's default logger is not safe while
// another thread logs, and spdlog, built without the sanitizers, hides its own locks from them.)

#include <memory>
#include <mutex>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <string>

// The test programs' sink: to the console, or into the capture under way. Any thread (locked).
class TestLogSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    static const std::shared_ptr<TestLogSink>& shared() {
        static const auto sink = std::make_shared<TestLogSink>();
        return sink;
    }

    // Turns the sink towards target (nullptr: the console); answers where it went before.
    std::string* capture(std::string* target) {
        const std::lock_guard<std::mutex> lock(mutex_);
        std::string* previous = target_;
        target_ = target;
        return previous;
    }
    std::string text(const std::string& captured) {
        const std::lock_guard<std::mutex> lock(mutex_);
        return captured;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        if (target_) {
            target_->append(message.payload.data(), message.payload.size());
            target_->push_back('\n');
        } else {
            console_->log(message);
        }
    }
    void flush_() override { console_->flush(); }

private:
    std::string* target_ = nullptr;
    std::shared_ptr<spdlog::sinks::stdout_color_sink_st> console_ =
        std::make_shared<spdlog::sinks::stdout_color_sink_st>();
};

class LogCapture {
public:
    LogCapture() : previous_(TestLogSink::shared()->capture(&captured_)) {}
    ~LogCapture() { TestLogSink::shared()->capture(previous_); }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const { return TestLogSink::shared()->text(captured_); }
    bool contains(const std::string& part) const { return text().find(part) != std::string::npos; }

private:
    std::string captured_;
    std::string* previous_;
};
