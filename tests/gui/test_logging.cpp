// Log filter directives, the console line format and colours, Qt's messages, thread names, and
// setting the log up while it is in use.

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/sinks/sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <QLoggingCategory>
#include <QtGlobal>

#include "gui/logging.hpp"
#include "gui/ui/qt_log_bridge.hpp"

using namespace dosario;
using spdlog::level::level_enum;

TEST(Logging, DefaultFilter) {
    const auto d = gui::directives_from_env(nullptr);
    EXPECT_EQ(log::level_for(d, "dosario_gui::handlers::orders"), spdlog::level::info);
    EXPECT_EQ(log::level_for(d, "curl"), spdlog::level::info);
    EXPECT_EQ(log::level_for(d, "qt::qml"), spdlog::level::info);
    EXPECT_EQ(log::level_for(d, "qt::qpa"), spdlog::level::err);
    EXPECT_EQ(log::level_for(d, "qt::qpa::xcb"), spdlog::level::err);
}

TEST(Logging, DirectivesFromTheEnvironment) {
    struct Case {
        const char* value;
        const char* target;
        level_enum expected;
    };
    const Case cases[] = {
        // A bare level replaces the whole default, libraries included.
        {"debug", "qt::qpa", spdlog::level::debug},
        {"debug", "dosario_gui", spdlog::level::debug},
        // A target covers its `::` sub-modules, not names that merely share a prefix.
        {"warn,dosario_gui::stock=trace", "dosario_gui::stock::orders", spdlog::level::trace},
        {"warn,dosario_gui::stock=trace", "dosario_gui::stockx", spdlog::level::warn},
        {"warn,dosario_gui::stock=trace", "dosario_gui", spdlog::level::warn},
        // Targets only: everything else is off.
        {"dosario_gui=debug", "curl", spdlog::level::off},
        {"dosario_gui", "dosario_gui::x", spdlog::level::trace},
        // One malformed directive drops the whole value: the default applies.
        {"debug,dosario_gui=loud", "dosario_gui", spdlog::level::info},
        {"=info", "dosario_gui", spdlog::level::info},
        {"", "qt::qpa", spdlog::level::err},
        {"de bug", "dosario_gui", spdlog::level::info},
        {"\xff", "dosario_gui", spdlog::level::info},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(log::level_for(gui::directives_from_env(c.value), c.target), c.expected)
            << c.value << " / " << c.target;
    }
}

TEST(Logging, NoColor) {
    EXPECT_TRUE(gui::colours_enabled(nullptr));
    EXPECT_TRUE(gui::colours_enabled(""));
    EXPECT_FALSE(gui::colours_enabled("1"));
}

TEST(Logging, LineCarriesTimeLevelThreadTargetAndSource) {
    ASSERT_TRUE(gui::init_logging().ok());
    EXPECT_FALSE(gui::init_logging().ok()) << "a second installation must fail";

    std::ostringstream out;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
    sink->set_formatter(gui::make_log_formatter());
    log::configure(*log::parse_directives("info"), sink);
    log::set_thread_name("tester");
    auto logger = log::get("dosario_gui::handlers::orders");
    DLOG_INFO(logger, "Prescription database loaded successfully");
    DLOG_DEBUG(logger, "not written");
    logger->log(spdlog::source_loc{}, spdlog::level::warn, "from a library");  // no source known
    const std::string line = out.str();
    EXPECT_TRUE(std::regex_search(
        line,
        std::regex(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}Z  info tester \d+ )"
                   R"(dosario_gui::handlers::orders: test_logging\.cpp:\d+: )"
                   R"(Prescription database loaded successfully\n)"
                   R"(\S+ +warning tester \d+ dosario_gui::handlers::orders: from a library\n$)")))
        << line;
    // `out` goes with this test: the loggers must not keep writing to it.
    log::configure({{"", spdlog::level::info}},
                   std::make_shared<spdlog::sinks::stdout_color_sink_mt>());
}

TEST(Logging, MessagesStayOnOneLine) {
    struct Case {
        std::string message;
        std::string written;
    };
    const Case cases[] = {
        {"plain text, ñandú ✓", "plain text, ñandú ✓"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"C1 \xc2\x9b[31m and \xc2\xa0", "C1 \\u009b[31m and \xc2\xa0"},
        {"back\\slash", "back\\slash"},
    };
    for (const auto& c : cases) EXPECT_EQ(gui::escape_log_message(c.message), c.written);

    // Past the limit the text is cut before a whole character, and its length noted.
    const std::string head(gui::kMaxLoggedMessageBytes - 1, 'x');
    const std::string long_text = head + "ñ" + std::string(100, 'y');
    EXPECT_EQ(gui::escape_log_message(long_text),
              head + "… (" + std::to_string(long_text.size()) + " bytes, cut)");
    const std::string at_limit(gui::kMaxLoggedMessageBytes, 'z');
    EXPECT_EQ(gui::escape_log_message(at_limit), at_limit);
}

// Loggers in use on other threads while the log is set up again, as tests that capture the log
// do: every record reaches one of the sinks, and no sink goes while a record is in it.
TEST(Logging, ConfigureWhileOtherThreadsLog) {
    struct Tally {
        std::atomic<int> records{0};
        std::atomic<int> destroyed_in_use{0};
    };
    /// Takes a little while over each record, and tells when it is destroyed during one.
    class SlowSink final : public spdlog::sinks::sink {
      public:
        explicit SlowSink(std::shared_ptr<Tally> tally) : tally_(std::move(tally)) {}
        ~SlowSink() override {
            if (busy_ > 0) ++tally_->destroyed_in_use;
        }
        void log(const spdlog::details::log_msg&) override {
            ++busy_;
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            ++tally_->records;
            --busy_;
        }
        void flush() override {}
        void set_pattern(const std::string&) override {}
        void set_formatter(std::unique_ptr<spdlog::formatter>) override {}

      private:
        std::shared_ptr<Tally> tally_;
        std::atomic<int> busy_{0};
    };
    auto tally = std::make_shared<Tally>();
    const auto all = *log::parse_directives("trace");
    log::configure(all, std::make_shared<SlowSink>(tally));
    constexpr int kThreads = 3;
    constexpr int kRecords = 500;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&running, t] {
            auto logger = log::get("dosario_gui::race::t" + std::to_string(t));
            for (int i = 0; i < kRecords; ++i) DLOG_INFO(logger, "record {}", i);
            --running;
        });
    }
    while (running > 0) {
        log::configure(all, std::make_shared<SlowSink>(tally));
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(tally->destroyed_in_use.load(), 0);
    EXPECT_EQ(tally->records.load(), kThreads * kRecords);
    log::configure({{"", spdlog::level::info}},
                   std::make_shared<spdlog::sinks::stdout_color_sink_mt>());
}

namespace {

/// What a sink made by make_console_sink writes when standard output is a pipe.
std::string written_through_a_pipe(const char* no_color) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(fds[1], STDOUT_FILENO);
    {
        auto sink = gui::make_console_sink(no_color);
        sink->set_formatter(gui::make_log_formatter());
        spdlog::logger logger("dosario_gui::pipe", sink);
        logger.warn("through a pipe");
        logger.flush();
    }
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(fds[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    return out;
}

std::string first_line(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

TEST(Logging, ColoursInAPipeTooUnlessNoColorIsSet) {
    const struct {
        const char* no_color;
        bool coloured;
    } cases[] = {{nullptr, true}, {"", true}, {"\xff", true}, {"1", false}, {"yes", false}};
    for (const auto& c : cases) {
        const std::string out = written_through_a_pipe(c.no_color);
        const std::string shown = c.no_color == nullptr ? "unset" : c.no_color;
        EXPECT_NE(out.find("through a pipe"), std::string::npos) << shown << ": " << out;
        EXPECT_EQ(out.find("\x1b[") != std::string::npos, c.coloured) << shown << ": " << out;
    }
}

TEST(Logging, QtMessagesCarryTheirPlace) {
    std::ostringstream out;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
    sink->set_formatter(gui::make_log_formatter());
    log::configure(*log::parse_directives("info"), sink);
    gui::install_qt_log_bridge();

    // Our code is built with QT_MESSAGELOGCONTEXT: its messages name their file and line.
    const int line = __LINE__ + 1;
    qWarning("from our code");
    // Qt's own release libraries name no file: the category stands for the place.
    QMessageLogger(nullptr, 0, nullptr, "qt.qpa.xcb").warning("from Qt itself");
    QMessageLogger(nullptr, 0, nullptr).warning("from Qt, no category");

    qInstallMessageHandler(nullptr);
    log::configure({{"", spdlog::level::info}},
                   std::make_shared<spdlog::sinks::stdout_color_sink_mt>());
    const std::string text = out.str();
    EXPECT_NE(text.find(" qt: test_logging.cpp:" + std::to_string(line) + ": from our code\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" qt::qpa::xcb: qt.qpa.xcb: from Qt itself\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" qt: default: from Qt, no category\n"), std::string::npos) << text;
}

TEST(Logging, ThreadNamesLeaveTheProcessNameAlone) {
    const std::string process = first_line("/proc/self/comm");
    ASSERT_FALSE(process.empty());
    log::set_thread_name("main");
    EXPECT_EQ(log::thread_name(), "main");
    EXPECT_EQ(first_line("/proc/self/comm"), process) << "ps, top and pgrep know it by this name";

    // A thread the program starts carries its own name, in the log and for the system.
    std::string in_log;
    std::string for_system;
    std::thread([&] {
        log::set_thread_name("biometric-prompt");
        in_log = log::thread_name();
        for_system = first_line("/proc/thread-self/comm");
    }).join();
    EXPECT_EQ(in_log, "biometric-prompt");
    EXPECT_EQ(for_system, "biometric-promp") << "the kernel keeps 15 characters";
    EXPECT_EQ(first_line("/proc/self/comm"), process);
}
