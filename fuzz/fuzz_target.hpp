#pragma once
// DOSARIO_FUZZ_TARGET(name): one fuzz harness over a parser of outside input. Built with
// DOSARIO_LIBFUZZER it is a libFuzzer program; otherwise it joins the table that the corpus
// replay test runs over fuzz/corpus/<name>/.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dosario::fuzz {

/// @brief A harness: runs the parsers on one input and checks what must hold for every input.
using Harness = void (*)(std::string_view input);

/// @brief Reports a broken property (a finding): aborts under libFuzzer, throws in the replay.
[[noreturn]] void fail(const char* what, const char* file, int line);

/// @brief Adds a harness to the replay test's table; returns true.
bool register_harness(const char* name, Harness harness);

/// @brief Sends every log record through the console formatter into a check that it is one
/// line, and writes nothing; harnesses call it first.
void check_log_lines();

/// @brief The log records written so far (once check_log_lines() has been called).
[[nodiscard]] std::size_t log_records();

/// @brief The `index`-th of the lines of `input` ("" past the last one).
[[nodiscard]] std::string_view line_of(std::string_view input, std::size_t index);

/// @brief Calls `check` on each line of `input`, its line end included, as a transfer hands
/// over the lines of a response head one by one.
template <typename Check>
void for_each_head_line(std::string_view input, Check&& check) {
    while (!input.empty()) {
        const auto nl = input.find('\n');
        const auto line = input.substr(0, nl == std::string_view::npos ? input.size() : nl + 1);
        check(line);
        input.remove_prefix(line.size());
    }
}

}  // namespace dosario::fuzz

#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::dosario::fuzz::fail(#cond, __FILE__, __LINE__))

#ifdef DOSARIO_LIBFUZZER
#define DOSARIO_FUZZ_TARGET(name)                                                         \
    static void dosario_fuzz_##name(std::string_view input);                              \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {   \
        dosario_fuzz_##name(std::string_view(reinterpret_cast<const char*>(data), size)); \
        return 0;                                                                         \
    }                                                                                     \
    static void dosario_fuzz_##name(std::string_view input)
#else
#define DOSARIO_FUZZ_TARGET(name)                                       \
    static void dosario_fuzz_##name(std::string_view input);            \
    [[maybe_unused]] static const bool dosario_fuzz_registered_##name = \
        ::dosario::fuzz::register_harness(#name, &dosario_fuzz_##name); \
    static void dosario_fuzz_##name(std::string_view input)
#endif
