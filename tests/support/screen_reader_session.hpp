#pragma once
// ScreenReaderSession: a private desktop session in which a screen reader listens, for end-to-end
// tests of the program as assistive technology meets it (tests/support/tools/
// screen_reader_session.py starts its pieces).

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/result.hpp"
#include "support/program_process.hpp"
#include "support/temp_dir.hpp"

namespace dosario::test {

/// @brief One focus, caret, text-change or "showing" event the listener heard, as a screen reader
/// receives it.
struct HeardEvent {
    std::string application;  ///< the name of the application that sent it
    /// "focus:", "object:state-changed:focused", "object:state-changed:showing",
    /// "object:text-caret-moved", "object:text-changed:insert" or "object:text-changed:delete"
    std::string type;
    /// 1 for a focus gained or an object shown, 0 for the end; the caret's offset; where a text
    /// change starts
    int detail1 = 0;
    std::string object;  ///< its object's path: the same for one object while it lives
    /// The AT-SPI role name, accessible name and parent's role name of its object, as the program
    /// answered them when asked as the listener took the event, before anything else ("" when
    /// the object had gone by then).
    std::string role;
    std::string name;
    std::string parent_role;
    std::string data;  ///< the text a text change inserted or deleted
};

/// @brief One query that a screen reader makes of a field's text, and its answer
/// (tests/support/tools/field_text.py).
struct TextAnswer {
    /// The call and its arguments: "count", "caret", "text", "char 3", "attributes 3",
    /// "at 3 WORD_START", "before 3 LINE_START", "after 3 CHAR", "selection 0", ...
    std::string query;
    bool answered = true;  ///< false for the query that got no answer (the last one asked)
    std::string text;  ///< the text answered (a count or an offset as its number), or why none came
    std::optional<int> start;  ///< the range answered, where the call gives one
    std::optional<int> end;
};

/// @brief A virtual X server, a session bus, the accessibility bus and a listener registered for
/// state changes, focus and caret moves, all private to this object and ended with it.
class ScreenReaderSession {
  public:
    ScreenReaderSession();
    ~ScreenReaderSession();
    ScreenReaderSession(const ScreenReaderSession&) = delete;
    ScreenReaderSession& operator=(const ScreenReaderSession&) = delete;

    /// Waits (bounded) until the listener is registered: nothing, or why the session could not
    /// start (with its log).
    [[nodiscard]] std::optional<std::string> wait_ready(
        std::chrono::milliseconds limit = std::chrono::seconds(60));

    /// The environment entries that put a Qt program in this session, its accessibility bridge
    /// on (as when a screen reader runs), drawn on the session's X server by Qt Quick's software
    /// renderer (no GL driver is loaded, whose caches would stay until exit).
    [[nodiscard]] std::vector<std::string> environment() const;

    /// The events the listener has received so far, by the name of the application that sent
    /// them.
    [[nodiscard]] std::map<std::string, int> events() const;

    /// The focus, caret, text-change and "showing" events heard so far, in the order they
    /// arrived: every event that had arrived by the call, once its answers are in (waited for
    /// up to 20 s), so that the size of the list marks the moment of the call.
    [[nodiscard]] std::vector<HeardEvent> heard() const;

    /// The names of the texts that a screen reader finds showing in `application`, read through
    /// AT-SPI as it reads them (tests/support/tools/showing_texts.py), in tree order; with
    /// `roles` (AT-SPI role names such as "notification"), of the objects of those roles instead.
    [[nodiscard]] Result<std::vector<std::string>> showing_texts(
        const std::string& application, const std::vector<std::string>& roles = {}) const;

    /// What a screen reader can ask of the text of the focused field of `application`: its
    /// queries of every offset from -1 to the count + 1 by every boundary type, their answers in
    /// order, up to the first one that gets no answer.
    [[nodiscard]] Result<std::vector<TextAnswer>> field_text(const std::string& application) const;

    /// Holds `key` (an X keysym name: "Return", "space") down on the session's X server over the
    /// window of `application` for `held`, as a person holds it (tests/support/tools/hold_key.py):
    /// the X server repeats it meanwhile as it repeats any held key. Answers once it is let go.
    [[nodiscard]] Result<void> hold_key(const std::string& application, const std::string& key,
                                        std::chrono::milliseconds held) const;

    /// What the session's pieces wrote, for failure messages.
    [[nodiscard]] std::string log() const;

  private:
    /// The output of the listener-side tool `script` run with `arguments` in this session.
    [[nodiscard]] Result<std::string> run_tool(const std::string& script,
                                               const std::vector<std::string>& arguments) const;

    TempDir dir_;
    ProgramProcess helper_;  ///< the script that starts the pieces and ends them on SIGTERM
    std::vector<std::string> environment_;
};

}  // namespace dosario::test
