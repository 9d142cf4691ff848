/*
 * Drives a desktop session through a Python helper and a temporary folder shared with it.
 * wait_ready polls the helper's output until it reports readiness, then loads the session's
 * variables from a file in that folder, so it has to succeed before the tools can be given the
 * session's display and bus. events and heard parse files from the folder, while showing_texts,
 * hold_key and field_text each run a separate script through run_tool and turn its output or
 * failure into a Result.
 */
#include "support/screen_reader_session.hpp"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "support/wait.hpp"

namespace dosario::test {

namespace fs = std::filesystem;

// The helper's arguments use dir_, which works because dir_ is declared before helper_ and so is
// built first; the folder also outlives the helper on destruction.
ScreenReaderSession::ScreenReaderSession()
    : helper_(
          {"/usr/bin/python3", DOSARIO_SOURCE_DIR "/tests/support/tools/screen_reader_session.py",
           dir_.path().string()},
          {}, dir_ / "output") {}

ScreenReaderSession::~ScreenReaderSession() {
    // The helper ends what it started on SIGTERM; it is killed if it has not ended in 10 s.
    helper_.signal(SIGTERM);
    (void)helper_.wait(std::chrono::seconds(10));
}

std::optional<std::string> ScreenReaderSession::wait_ready(std::chrono::milliseconds limit) {
    const auto ready = [&] { return helper_.output().find("ready\n") != std::string::npos; };
    // A helper that did not start counts as ended, so a failed launch is reported without using up
    // the limit.
    const auto ended = [&] {
        return !helper_.started() || helper_.wait(std::chrono::milliseconds(0)).has_value();
    };
    if (!eventually([&] { return ready() || ended(); }, limit, std::chrono::milliseconds(20))) {
        return "the screen reader session did not start in time: " + log();
    }
    // The poll also stops when the helper ends, so readiness is tested again to tell the two
    // outcomes apart.
    if (!ready()) return "the screen reader session ended: " + log();
    // Assigning a fresh list, rather than appending, keeps a repeated call from doubling the
    // entries.
    environment_ = {"QT_QPA_PLATFORM=xcb", "QT_QUICK_BACKEND=software",
                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"};
    std::istringstream lines(read_file(dir_ / "environment"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) environment_.push_back(line);
    }
    return std::nullopt;
}

std::vector<std::string> ScreenReaderSession::environment() const {
    return environment_;
}

std::map<std::string, int> ScreenReaderSession::events() const {
    std::map<std::string, int> counts;
    // Without the file nothing has been counted yet, which gives an empty map.
    if (!fs::exists(dir_ / "events")) return counts;
    std::istringstream lines(read_file(dir_ / "events"));
    for (std::string line; std::getline(lines, line);) {
        // "<application> <count>"; the name may hold spaces.
        const auto space = line.rfind(' ');
        if (space == std::string::npos) continue;
        // The last space splits the line: "my app 12" gives "my app" and 12. A later line for the
        // same name replaces the earlier count.
        counts[line.substr(0, space)] = std::atoi(line.c_str() + space + 1);
    }
    return counts;
}

std::vector<HeardEvent> ScreenReaderSession::heard() const {
    std::vector<HeardEvent> out;
    // The listener writes an event once the program has answered what it asked of it; the
    // events that had arrived by now are waited for, so that a count taken here marks this
    // moment however far behind the answers are.
    const auto owed = [&] {
        // The target is read once, before the loop, so events arriving during the wait do not
        // extend it. No file means nothing is owed.
        if (!fs::exists(dir_ / "received")) return 0L;
        return std::atol(read_file(dir_ / "received").c_str());
    }();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string text;
    for (;;) {
        text = fs::exists(dir_ / "heard") ? read_file(dir_ / "heard") : std::string();
        // Newlines are counted, so a line still being written does not count as an event. Past the
        // deadline, whatever has been written is used.
        if (std::count(text.begin(), text.end(), '\n') >= owed ||
            std::chrono::steady_clock::now() > deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // "<application>\t<type>\t<detail1>\t<object>\t<role>\t<name>\t<parent's role>\t<data>".
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        if (fields.size() < 4) continue;
        // getline yields no cell after a final tab, so a line whose last four values are empty
        // splits into seven fields; resizing fills the missing ones with empty strings before they
        // are indexed.
        fields.resize(8);
        out.push_back({fields[0], fields[1], std::atoi(fields[2].c_str()), fields[3], fields[4],
                       fields[5], fields[6], fields[7]});
    }
    return out;
}

Result<std::string> ScreenReaderSession::run_tool(const std::string& script,
                                                  const std::vector<std::string>& arguments) const {
    const fs::path output = dir_ / (script + ".out");
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + dir_.path().string()};
    for (const auto& e : environment_) {
        // Only the display and the session bus are passed on from environment_, which is empty
        // until wait_ready succeeds; the Qt settings are left out.
        if (e.starts_with("DISPLAY=") || e.starts_with("DBUS_SESSION_BUS_ADDRESS=")) {
            env.push_back(e);
        }
    }
    std::vector<std::string> args = {"/usr/bin/python3",
                                     DOSARIO_SOURCE_DIR "/tests/support/tools/" + script};
    args.insert(args.end(), arguments.begin(), arguments.end());
    ProgramProcess reader(args, env, output);
    const auto status = reader.wait(std::chrono::seconds(60));
    // The status is an optional, so an empty one from a wait that ran out also differs from 0 and
    // is reported as a failure.
    if (status != 0) {
        return Error{script + " failed: " + reader.output()};
    }
    return reader.output();
}

Result<std::vector<std::string>> ScreenReaderSession::showing_texts(
    const std::string& application, const std::vector<std::string>& roles) const {
    std::vector<std::string> arguments = {application};
    arguments.insert(arguments.end(), roles.begin(), roles.end());
    auto output = run_tool("showing_texts.py", arguments);
    if (!output) return output.error();
    std::vector<std::string> names;
    std::istringstream lines(*output);
    for (std::string line; std::getline(lines, line);) names.push_back(line);
    return names;
}

Result<void> ScreenReaderSession::hold_key(const std::string& application, const std::string& key,
                                           std::chrono::milliseconds held) const {
    auto output =
        run_tool("hold_key.py", {application, key, std::to_string(held.count() / 1000.0)});
    if (!output) return output.error();
    return {};
}

namespace {

/// A field of field_text.py's output with its escapes ("\\", "\t", "\n") undone.
std::string unescaped(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        // Taking the escaped character here moves past it, so an escaped backslash followed by "t"
        // gives a backslash and a "t", not a tab.
        const char next = field[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

}  // namespace

Result<std::vector<TextAnswer>> ScreenReaderSession::field_text(
    const std::string& application) const {
    auto output = run_tool("field_text.py", {application});
    if (!output) return output.error();
    std::vector<TextAnswer> answers;
    std::istringstream lines(*output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        // A line without a tab is no answer (a warning the tool's libraries wrote).
        if (fields.size() < 2) continue;
        // Answers without a range have fewer cells; the padding is empty, which leaves start and
        // end unset instead of 0.
        fields.resize(4);
        TextAnswer answer;
        answer.query = fields[0];
        answer.text = unescaped(fields[1]);
        if (answer.text.starts_with("!no answer")) answer.answered = false;
        if (!fields[2].empty()) answer.start = std::atoi(fields[2].c_str());
        if (!fields[3].empty()) answer.end = std::atoi(fields[3].c_str());
        answers.push_back(std::move(answer));
    }
    return answers;
}

std::string ScreenReaderSession::log() const {
    // The helper's own output comes first, then the session log if one was written.
    std::string text = helper_.output();
    if (fs::exists(dir_ / "session.log")) text += read_file(dir_ / "session.log");
    return text;
}

}  // namespace dosario::test
