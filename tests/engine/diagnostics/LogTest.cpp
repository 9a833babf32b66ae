/*
 * Exercises the global Log entry point. Without an installed factory, every logger comes from the
 * null factory and reports all levels disabled; with one installed, each category is created once
 * and cached. CountingFactory wraps a recording factory to count creation requests and can return
 * null to test the fallback. Further tests check that handed-out loggers keep their factory alive
 * after a swap, that states from NewState keep their own caches, and that concurrent lookups still
 * create one logger per category. The fixture reinstalls nullptr after every test so no factory
 * leaks into the next.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/diagnostics/EngineLog.h"
#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/NullLoggerFactory.h"
#include "tests/support/RecordingLogger.h"

namespace Pelmora2D::Diagnostics {
namespace {

using Velvane::Testing::RecordingLoggerFactory;

// A factory that counts its requests and may hand out nothing.
class CountingFactory : public ILoggerFactory {
public:
    explicit CountingFactory(bool returnNull = false) : returnNull_(returnNull) {}
    std::shared_ptr<ILogger> CreateLogger(std::string_view category) override {
        // Counted before the null check so requests that yield nothing are seen too; atomic
        // because the concurrency test may reach it from several threads.
        ++created;
        if (returnNull_) {
            return nullptr;
        }
        return inner.CreateLogger(category);
    }
    std::atomic<int> created{0};
    RecordingLoggerFactory inner;

private:
    bool returnNull_;
};

class LogTest : public ::testing::Test {
protected:
    // Log keeps process-wide state; installing nullptr returns Factory() to the null factory, the
    // state the first test expects.
    void TearDown() override { Log::SetFactory(nullptr); }
};

TEST_F(LogTest, WithoutAFactoryEveryLoggerIsSilent) {
    EXPECT_EQ(Log::Factory(), NullLoggerFactory::Instance());
    auto logger = Log::For("Velvane.Content");
    for (LogLevel level : {LogLevel::Trace, LogLevel::Information, LogLevel::Critical}) {
        EXPECT_FALSE(logger->IsEnabled(level));
    }
    EngineLog::Disposed(*logger);  // nothing to see, nothing to fail
}

TEST_F(LogTest, LoggersAreMadeOncePerCategoryAndCached) {
    auto factory = std::make_shared<CountingFactory>();
    Log::SetFactory(factory);
    auto content = Log::For("Velvane.Content");
    EXPECT_EQ(Log::For("Velvane.Content"), content);
    auto audio = Log::For("Velvane.Audio");
    EXPECT_NE(audio, content);
    // Three lookups but two categories: the repeated Velvane.Content request was served from the
    // cache.
    EXPECT_EQ(factory->created, 2);

    EngineLog::AudioLoaded(*audio, "song.flac");
    auto entries = factory->inner.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Category, "Velvane.Audio");
}

TEST_F(LogTest, LoggersHandedOutBeforeAFactoryChangeKeepTheOldFactory) {
    auto first = std::make_shared<CountingFactory>();
    Log::SetFactory(first);
    auto early = Log::For("Velvane.Host");

    auto second = std::make_shared<CountingFactory>();
    Log::SetFactory(second);
    auto late = Log::For("Velvane.Host");
    // A factory swap does not retarget loggers already handed out, and the new factory builds a
    // fresh logger for the same category.
    EXPECT_NE(early, late);

    EngineLog::Disposed(*early);
    EngineLog::Disposed(*late);
    EXPECT_EQ(first->inner.Entries().size(), 1u);
    EXPECT_EQ(second->inner.Entries().size(), 1u);

    // The old factory lives as long as a logger it made.
    std::weak_ptr<CountingFactory> watch = first;
    first.reset();
    Log::SetFactory(nullptr);
    EXPECT_FALSE(watch.expired());
    early.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(LogTest, NewStateHasItsOwnCacheAndAMissingLoggerIsSilent) {
    auto factory = std::make_shared<CountingFactory>();
    auto state = Log::NewState(factory);
    EXPECT_EQ(state->Factory(), factory);
    auto logger = state->For("x");
    EXPECT_EQ(state->For("x"), logger);
    // A second state on the same factory has an empty cache and asks the factory again, which is
    // the second creation counted below.
    EXPECT_NE(Log::NewState(factory)->For("x"), logger);
    EXPECT_EQ(factory->created, 2);
    EXPECT_EQ(Log::For("x")->IsEnabled(LogLevel::Critical), false);  // the installed state is untouched
    EXPECT_EQ(Log::NewState(nullptr)->Factory(), NullLoggerFactory::Instance());

    auto empty = std::make_shared<CountingFactory>(/*returnNull=*/true);
    // The factory returned null, yet For still hands back a non-null logger with every level
    // disabled.
    auto silent = Log::NewState(empty)->For("x");
    ASSERT_NE(silent, nullptr);
    EXPECT_FALSE(silent->IsEnabled(LogLevel::Critical));
}

TEST_F(LogTest, ConcurrentRequestsShareOneLogger) {
    auto factory = std::make_shared<CountingFactory>();
    Log::SetFactory(factory);
    constexpr int kThreads = 8;
    std::vector<std::shared_ptr<ILogger>> seen(kThreads);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            while (!go) {
                std::this_thread::yield();
            }
            for (int k = 0; k < 100; ++k) {
                // Even k asks for even and odd k for odd, so both entries are raced for; each
                // thread's last request (k = 99) is odd, which is why every slot must equal the
                // odd logger.
                seen[static_cast<std::size_t>(i)] = Log::For(k % 2 == 0 ? "even" : "odd");
            }
        });
    }
    // Released only after all threads exist, so their lookups overlap as much as possible.
    go = true;
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(factory->created, 2);
    for (const auto& logger : seen) {
        EXPECT_EQ(logger, Log::For("odd"));
    }
}

}  // namespace
}  // namespace Pelmora2D::Diagnostics
