// The orders load against the local backend: lines, totals, query, failures and back-pressure.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "gui/api/orders_stream.hpp"
#include "gui/api/stock_client.hpp"
#include "gui/app_state.hpp"
#include "gui/http/http_client.hpp"
#include "support/backend.hpp"
#include "support/backend_state.hpp"
#include "support/captured_log.hpp"
#include "support/wait.hpp"

using namespace std::chrono_literals;
using namespace dosario::gui;
using dosario::test::CapturedLog;
using dosario::test::Fault;
using dosario::test::Route;

namespace {

OrderDto sample_order(int n, OrderState state = OrderState::Ongoing) {
    OrderDto o;
    o.order_number = "PED-" + std::to_string(n);
    o.provider_name = "Distribuciones Alcor";
    o.created_at = UtcDateTime::from_civil({2025, 3, 1}, 10, 0, n);
    o.state = state;
    o.items.push_back({"650001", 2, *Decimal::parse("12.50")});
    return o;
}

std::string line(int n) {
    return dosario::test::order_json(sample_order(n));
}

/// What one load delivered.
struct Outcome {
    std::optional<std::int64_t> total;
    std::vector<std::string> numbers;
    /// The order lines' places in stream order: the order's number, or "?" for one not read.
    std::vector<std::string> places;
    std::optional<OrdersLoadError::Kind> failed;
    std::optional<std::size_t> stray;  ///< reported only when some lines were
    bool finished = false;
};

class OrdersStreamTest : public dosario::test::StockBackendTest {
  protected:
    void SetUp() override {
        connect("");
        state->runtime = *Runtime::build({1, 2});  // the network task runs on a runtime thread
    }
    void TearDown() override { state->runtime->shutdown(); }
    Outcome load(OrdersQuery query = {}) {
        Outcome out;
        consume_orders(
            state, std::move(query),
            {[&](std::int64_t t) { out.total = t; },
             [&](OrderDto o) {
                 out.numbers.push_back(o.order_number);
                 out.places.push_back(o.order_number);
             },
             [&] { out.finished = true; }, [&](const OrdersLoadError& e) { out.failed = e.kind; },
             [&](std::size_t lines) { out.stray = lines; },
             [&](std::uint64_t) { out.places.push_back("?"); }});
        return out;
    }
    void serve_chunks(std::vector<std::string> chunks,
                      std::optional<std::optional<std::string>> total = std::nullopt) {
        Fault f;
        f.chunks = std::move(chunks);
        f.total_count = std::move(total);
        backend.set_fault(Route::Orders, f);
    }
};

}  // namespace

TEST_F(OrdersStreamTest, LinesAcrossChunksAndOddEndings) {
    CapturedLog log;
    const std::string a = line(1), b = line(2), c = line(3), d = line(4);
    serve_chunks({a.substr(0, 10), a.substr(10) + "\r\n\n" + b.substr(0, 5),  // split, CRLF, blank
                  b.substr(5) + "\n{\"order_number\":5}\n",                   // a bad line
                  "\xFF\xFE\n  \t\n" + c + "\n",                              // not UTF-8, blank
                  d /* no final line feed */},
                 std::optional<std::string>("42"));
    const Outcome out = load();
    EXPECT_EQ(out.total, 42);
    EXPECT_EQ(out.numbers, (std::vector<std::string>{"PED-1", "PED-2", "PED-3", "PED-4"}));
    // The bad order keeps its place among the others; the line not in UTF-8 is no order's, and
    // blanks are nothing.
    EXPECT_EQ(out.places, (std::vector<std::string>{"PED-1", "PED-2", "?", "PED-3", "PED-4"}));
    EXPECT_EQ(out.stray, 1u);
    EXPECT_TRUE(out.finished);
    const auto errors = log.messages("dosario_gui::stock", spdlog::level::err);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Failed to decode line: invalid type: integer `5`, expected a string at line 1 "
              "column 18. Line: {\"order_number\":5}");

    // A bad text after the last line feed is dropped without a record, and counted as a line
    // that is no order's unless it is blank: a text cut short is no whole line.
    struct Tail {
        const char* rest;
        std::vector<std::string> places;
        std::optional<std::size_t> stray;
    };
    const Tail tails[] = {{"{\"broken\"", {"PED-1"}, 1},
                          {"\xC3", {"PED-1"}, 1},
                          {" \t\r", {"PED-1"}, std::nullopt},
                          {"", {"PED-1"}, std::nullopt}};
    for (const auto& t : tails) {
        log.clear();
        serve_chunks({a + "\n", t.rest});
        const Outcome tail = load();
        EXPECT_EQ(tail.numbers, std::vector<std::string>{"PED-1"}) << t.rest;
        EXPECT_EQ(tail.places, t.places) << t.rest;
        EXPECT_EQ(tail.stray, t.stray) << t.rest;
        EXPECT_TRUE(log.messages("dosario_gui::stock", spdlog::level::err).empty()) << t.rest;
    }
}

// A line longer than the stream holds (16 MiB) is an order not read, not a broken stream: the
// load goes on past it and ends whole.
TEST_F(OrdersStreamTest, ALineTooLongToHoldIsAnOrderNotRead) {
    const std::string huge =
        "{\"order_number\":\"PED-9\",\"note\":\"" + std::string(kMaxOrderLineBytes, 'x') + "\"}";
    std::vector<std::string> chunks{line(1) + "\n"};
    for (std::size_t i = 0; i < huge.size(); i += 1 << 20)
        chunks.push_back(huge.substr(i, 1 << 20));
    chunks.push_back("\n" + line(2) + "\n");
    serve_chunks(std::move(chunks));
    CapturedLog log;
    const Outcome out = load();
    EXPECT_EQ(out.places, (std::vector<std::string>{"PED-1", "?", "PED-2"}));
    EXPECT_FALSE(out.failed);
    EXPECT_FALSE(out.stray);
    EXPECT_TRUE(out.finished);
    const auto errors = log.messages("dosario_gui::stock", spdlog::level::err);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Failed to decode line: line longer than 16777216 bytes. Line: "
                              "{\"order_number\":\"PED-9\"",
                              0),
              0u);
}

// A line that does not read as an order is an order's when it has an order's shape: an object
// that names a member of an order, an object cut short or spoilt, or the array form of an order,
// which starts with its number. Other lines (markup, a header or junk object, a list's brackets,
// a list of orders on one line, text) are no order's, nor is a text cut short at the end of the
// body. A line ends at a line feed, a carriage return or both. A byte-order mark is left out
// before any line, also when it arrives in pieces, and a UTF-16 one makes the body be read as
// UTF-16.
TEST(OrderLineDecoder, TellsOrdersNotReadFromLinesThatAreNone) {
    struct Case {
        const char* what;
        std::vector<std::string> chunks;
        std::vector<std::string> places;
        std::size_t stray;
    };
    const std::string a = line(1), b = line(2);
    // Bytes of UTF-16 text with its mark; `units` from ASCII text, or written out.
    auto utf16 = [](const std::u16string& units, bool big) {
        std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t u : units) {
            const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            out += big ? std::string{hi, lo} : std::string{lo, hi};
        }
        return out;
    };
    auto widened = [](std::string_view ascii) {
        return std::u16string(ascii.begin(), ascii.end());
    };
    const std::string a16le = utf16(widened(a + "\r\n" + b + "\n"), false);
    const std::string a16be = utf16(widened(a), true);
    // The provider's name with a character past the 16-bit range (a surrogate pair), and one
    // with half of such a pair alone.
    auto with_provider = [&](const std::u16string& name) {
        std::u16string text = widened(a);
        const std::u16string plain = u"Distribuciones Alcor";
        text.replace(text.find(plain), plain.size(), name);
        return utf16(text + u"\n", false);
    };
    const Case cases[] = {
        {"an order", {a + "\n"}, {"PED-1"}, 0},
        {"a member of the wrong kind", {"{\"order_number\":5}\n"}, {"?"}, 0},
        {"an unknown state",
         {"{\"order_number\":\"X\",\"created_at\":\"2026-05-01T08:00:00+00:00\",\"state\":"
          "\"archived\"}\n"},
         {"?"},
         0},
        {"an object cut short", {"{\"order_number\"\n"}, {"?"}, 0},
        {"an object not in UTF-8", {"  {\"order_number\":\"\xFF\"}\n"}, {"?"}, 0},
        {"the array form of an order", {"[\"PED-1\", 3]\n"}, {"?"}, 0},
        {"an order with a list's comma", {a + ",\n"}, {"?"}, 0},
        {"a header object", {"{\"version\":1}\n", a + "\n"}, {"PED-1"}, 1},
        {"a junk object", {"{\"padding\":\"" + std::string(5000, 'x') + "\"}\n"}, {}, 1},
        {"an empty object", {"{}\n"}, {}, 1},
        {"a list of numbers", {"[1, 2]\n"}, {}, 1},
        {"a list over lines", {"[\n", a + ",\n", b + "\n", "]\n"}, {"?", "PED-2"}, 2},
        {"a list on one line", {"[" + a + "," + b + "]\n"}, {}, 1},
        {"markup", {"<!DOCTYPE html>\n<html>\n", "</html>"}, {}, 3},
        {"text not in UTF-8, a number", {"\xFF\xFE\n42\n"}, {}, 2},
        {"an order cut short at the end", {a + "\n", b.substr(0, 30)}, {"PED-1"}, 1},
        {"carriage returns alone", {a + "\r" + b + "\r"}, {"PED-1", "PED-2"}, 0},
        {"a carriage return, then a line feed in the next chunk",
         {a + "\r", "\n" + b + "\r", "\r\n"},
         {"PED-1", "PED-2"},
         0},
        {"a byte-order mark", {"\xEF\xBB\xBF" + a + "\n" + b + "\n"}, {"PED-1", "PED-2"}, 0},
        {"a byte-order mark in pieces", {"\xEF", "\xBB", "\xBF" + a + "\n"}, {"PED-1"}, 0},
        {"a byte-order mark alone", {"\xEF\xBB\xBF"}, {}, 0},
        {"the start of a mark only", {"\xEF\xBB"}, {}, 1},
        {"two byte-order marks", {"\xEF\xBB\xBF\xEF\xBB\xBF" + a + "\n"}, {"PED-1"}, 0},
        {"a byte-order mark before a later line",
         {a + "\n\xEF\xBB\xBF" + b + "\n"},
         {"PED-1", "PED-2"},
         0},
        {"two marks before a later line",
         {a + "\n\xEF\xBB\xBF \xEF\xBB\xBF" + b + "\n"},
         {"PED-1", "PED-2"},
         0},
        {"a UTF-16 mark before UTF-8", {"\xFF\xFE" + a + "\n"}, {"PED-1"}, 0},
        {"a mark and nothing it marks", {a + "\n\xEF\xBB\xBF\n"}, {"PED-1"}, 1},
        {"UTF-16, little-endian", {a16le}, {"PED-1", "PED-2"}, 0},
        {"UTF-16, little-endian, a byte at a time",
         [&] {
             std::vector<std::string> bytes;
             for (const char c : a16le) bytes.emplace_back(1, c);
             return bytes;
         }(),
         {"PED-1", "PED-2"},
         0},
        {"UTF-16, big-endian, with no line end at the end", {a16be}, {"PED-1"}, 0},
        {"UTF-16 after a UTF-8 byte-order mark, in pieces",
         {"\xEF\xBB\xBF", a16be.substr(0, 1), a16be.substr(1)},
         {"PED-1"},
         0},
        {"UTF-16 with a surrogate pair", {with_provider(u"\U0001F48A Alcor")}, {"PED-1"}, 0},
        {"UTF-16 with half a surrogate pair", {with_provider(u"\xD83D Alcor")}, {"PED-1"}, 0},
    };
    std::vector<std::string> providers;
    for (const auto& c : cases) {
        std::vector<std::string> places;
        OrderLineDecoder decoder([&](OrderPlace place) {
            places.push_back(place.order ? place.order->order_number : "?");
            if (place.order) providers.push_back(place.order->provider_name);
            return true;
        });
        for (const auto& chunk : c.chunks) decoder.push(chunk);
        decoder.finish();
        EXPECT_EQ(places, c.places) << c.what;
        EXPECT_EQ(decoder.stray_lines(), c.stray) << c.what;
        EXPECT_EQ(decoder.unreadable_orders(),
                  static_cast<std::size_t>(std::count(places.begin(), places.end(), "?")))
            << c.what;
    }
    // The last two: the pair is one character; half of one is the replacement character.
    ASSERT_GE(providers.size(), 2u);
    EXPECT_EQ(providers[providers.size() - 2], "\xF0\x9F\x92\x8A Alcor");
    EXPECT_EQ(providers.back(), "\xEF\xBF\xBD Alcor");
}

// An order line that could not be read carries a hash of its line: the same each time that line
// comes, whatever the white space and the line end around it, so that a line sent again can be
// told; two different lines have different ones.
TEST(OrderLineDecoder, AnOrderNotReadIsKnownByItsLine) {
    std::vector<OrderPlace> places;
    OrderLineDecoder decoder([&](OrderPlace place) {
        places.push_back(std::move(place));
        return true;
    });
    decoder.push("{\"order_number\":5}\n  {\"order_number\":5}\r\n{\"order_number\":6}\n");
    decoder.push(line(1) + "\n");
    decoder.finish();
    ASSERT_EQ(places.size(), 4u);
    EXPECT_FALSE(places[0].order);
    EXPECT_EQ(places[0].line, places[1].line);
    EXPECT_NE(places[0].line, places[2].line);
    // An order read is known by its number and its creation instant: its line is not hashed.
    ASSERT_TRUE(places[3].order);
    EXPECT_EQ(places[3].line, 0u);
}

// A broken line that opens with its order's number (and creation time) is known by them, however
// the rest of it differs from one answer to the next; lines that name other orders, or open
// otherwise, are known by their bytes.
TEST(OrderLineDecoder, ABrokenLineIsKnownByTheOrderItNames) {
    std::vector<OrderPlace> places;
    OrderLineDecoder decoder([&](OrderPlace place) {
        places.push_back(std::move(place));
        return true;
    });
    const char* lines[] = {
        R"({"order_number":"PED-7","created_at":"2025-03-01T10:00:00Z","items":[1,)",
        R"({"order_number":"PED-7","created_at":"2025-03-01T10:00:00Z","state":7})",
        R"({"order_number":"PED-7","created_at":"2025-03-02T10:00:00Z","items":[)",
        R"({"order_number":"PED-8","created_at":"2025-03-01T10:00:00Z","items":[)",
        R"({"order_number":"PED-7",)",
        R"({"order_number":"PED-7","items":)",
        R"({"state":1,"order_number":"PED-7","x":1})",
        R"({"state":2,"order_number":"PED-7","x":1})",
    };
    for (const char* l : lines) decoder.push(std::string(l) + "\n");
    decoder.finish();
    ASSERT_EQ(places.size(), 8u);
    for (const auto& p : places) EXPECT_FALSE(p.order);
    EXPECT_EQ(places[0].line, places[1].line);  // one order, written otherwise
    EXPECT_NE(places[0].line, places[2].line);  // another instant
    EXPECT_NE(places[0].line, places[3].line);  // another number
    EXPECT_EQ(places[4].line, places[5].line);  // the number alone, cut at different points
    EXPECT_NE(places[4].line, places[0].line);
    EXPECT_NE(places[6].line, places[7].line);  // no number first: the bytes tell
}

// A line longer than the decoder holds is read over as it arrives, never held whole, and
// counted as what it opens as: an order not read (known by its whole line, wherever the chunks
// cut it) or a line that is no order's. The lines after it are read as usual.
TEST(OrderLineDecoder, ReadsOverALineTooLongToHold) {
    constexpr std::size_t kMax = 64;
    const std::string long_order =
        "{\"order_number\":\"PED-9\",\"note\":\"" + std::string(200, 'x') + "\"}";
    const std::string other_long_order =
        "{\"order_number\":\"PED-9\",\"note\":\"" + std::string(200, 'y') + "\"}";
    const std::string long_markup = "<p>" + std::string(200, 'x') + "</p>";
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> places;
        std::size_t stray;
    };
    const std::string a = "[\"PED-1\"]";  // short, not read, but an order's
    const Case cases[] = {
        {"an order's", long_order + "\n" + a + "\n", {"long", "short"}, 0},
        {"ending with a carriage return", long_order + "\r" + a + "\r\n", {"long", "short"}, 0},
        {"markup", long_markup + "\n" + a + "\n", {"short"}, 1},
        {"at the end of the body", a + "\n" + long_order, {"short"}, 1},
    };
    CapturedLog log;
    for (const auto& c : cases) {
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, c.body.size()}) {
            log.clear();
            std::vector<OrderPlace> places;
            OrderLineDecoder decoder(
                [&](OrderPlace place) {
                    places.push_back(std::move(place));
                    return true;
                },
                kMax);
            for (std::size_t i = 0; i < c.body.size(); i += chunk) {
                decoder.push(std::string_view(c.body).substr(i, chunk));
            }
            decoder.finish();
            const std::string tag = std::string(c.what) + ", chunks of " + std::to_string(chunk);
            ASSERT_EQ(places.size(), c.places.size()) << tag;
            EXPECT_EQ(decoder.stray_lines(), c.stray) << tag;
            for (const auto& p : places) EXPECT_FALSE(p.order) << tag;
            if (c.places.size() == 2) {
                // The same long line alone in one chunk is known as the same; another is not.
                auto line_of = [&](const std::string& text) {
                    std::uint64_t got = 0;
                    OrderLineDecoder alone(
                        [&](OrderPlace place) {
                            got = place.line;
                            return true;
                        },
                        kMax);
                    alone.push(text + "\n");
                    alone.finish();
                    return got;
                };
                EXPECT_EQ(line_of(long_order), places[0].line) << tag;
                EXPECT_NE(line_of(other_long_order), places[0].line) << tag;
                EXPECT_NE(places[0].line, places[1].line) << tag;
            }
            const auto errors = log.messages("dosario_gui::stock", spdlog::level::err);
            if (std::string(c.what) == "an order's") {
                ASSERT_GE(errors.size(), 1u) << tag;
                EXPECT_EQ(errors[0].rfind("Failed to decode line: line longer than 64 bytes. "
                                          "Line: {\"order_number\":\"PED-9\"",
                                          0),
                          0u)
                    << errors[0];
                EXPECT_LT(errors[0].size(), 2 * OrderLineDecoder::kLoggedBytes) << errors[0];
            }
        }
    }
}

// An answer of many lines that do not decode (a large HTML page answered with 200) logs the
// first of them, each shortened, and then one line for the rest.
TEST_F(OrdersStreamTest, ALargePageOfMarkupLogsItsFirstLinesOnly) {
    constexpr std::size_t kLines = 100000;
    std::string html = "<!DOCTYPE html>\n<html><body>\n<p>" + std::string(1 << 20, 'x') + "</p>\n";
    while (html.size() < kLines * 80) {
        html +=
            "<div class=\"row\"><span>Contenido de la p\xC3\xA1gina de acceso a la "
            "red</span></div>\n";
    }
    const auto lines = static_cast<std::size_t>(std::count(html.begin(), html.end(), '\n'));
    Fault page = dosario::test::body_fault(html);
    page.content_type = "text/html";
    backend.set_fault(Route::Orders, page);
    CapturedLog log;
    const Outcome out = load();
    EXPECT_TRUE(out.numbers.empty());
    EXPECT_EQ(out.stray, lines);
    const auto errors = log.messages("dosario_gui::stock", spdlog::level::err);
    ASSERT_EQ(errors.size(), OrderLineDecoder::kLoggedFailures + 1);
    for (std::size_t i = 0; i < OrderLineDecoder::kLoggedFailures; ++i) {
        EXPECT_EQ(errors[i].rfind("Failed to decode line: ", 0), 0u) << errors[i];
        EXPECT_LT(errors[i].size(), 2 * OrderLineDecoder::kLoggedBytes + 100) << errors[i];
    }
    EXPECT_EQ(errors.back(), "Failed to decode " +
                                 std::to_string(lines - OrderLineDecoder::kLoggedFailures) +
                                 " more lines of the answer, not logged one by one");
}

// Many order lines that do not decode log the first of them too, and one line for the rest; each
// is counted as an order not read.
TEST(OrderLineDecoder, ManyOrdersNotReadLogTheirFirstLinesOnly) {
    constexpr std::size_t kLines = 1000;
    CapturedLog log;
    std::size_t not_read = 0;
    {
        OrderLineDecoder decoder([&](OrderPlace place) {
            if (!place.order) ++not_read;
            return true;
        });
        for (std::size_t i = 0; i < kLines; ++i) {
            decoder.push("{\"order_number\":" + std::to_string(i) + "}\n");
        }
        decoder.finish();
    }
    EXPECT_EQ(not_read, kLines);
    const auto errors = log.messages("dosario_gui::stock", spdlog::level::err);
    ASSERT_EQ(errors.size(), OrderLineDecoder::kLoggedFailures + 1);
    EXPECT_EQ(errors.back(), "Failed to decode " +
                                 std::to_string(kLines - OrderLineDecoder::kLoggedFailures) +
                                 " more lines of the answer, not logged one by one");
}

TEST_F(OrdersStreamTest, TotalCountHeader) {
    struct Case {
        std::optional<std::string> value;
        std::string header_name;
        std::int64_t expected;
    } cases[] = {
        // A count that cannot be read is told apart from a count of 0.
        {"42", "X-Total-Count", 42},
        {"+7", "X-Total-Count", 7},
        {"0", "X-Total-Count", 0},
        {"-5", "X-Total-Count", kUnknownTotal},
        {"-1", "X-Total-Count", kUnknownTotal},
        {"abc", "X-Total-Count", kUnknownTotal},
        {"60, 60", "X-Total-Count", kUnknownTotal},
        {"", "X-Total-Count", kUnknownTotal},
        {std::nullopt, "X-Total-Count", kUnknownTotal},
        {"42", "x-total-count", 42},
        {"9223372036854775808", "X-Total-Count", kUnknownTotal},
    };
    for (const auto& c : cases) {
        Fault f;
        f.chunks = std::vector<std::string>{line(1) + "\n"};
        f.total_count = c.value;
        f.total_count_header = c.header_name;
        backend.set_fault(Route::Orders, f);
        const Outcome out = load();
        EXPECT_EQ(out.total, c.expected) << c.value.value_or("<missing>");
        EXPECT_EQ(out.numbers.size(), 1u);
    }
    EXPECT_EQ(parse_total_count(" 42"), kUnknownTotal);
    EXPECT_EQ(parse_total_count("4\x01"), kUnknownTotal);
    EXPECT_EQ(parse_total_count("9223372036854775807"), INT64_MAX);
}

TEST_F(OrdersStreamTest, QueryAndFiltering) {
    backend.add_order(sample_order(1, OrderState::Delivered), 3);
    backend.add_order(sample_order(2, OrderState::Ongoing), 3);
    auto out = load();
    EXPECT_EQ(out.total, 2);
    EXPECT_EQ(out.numbers, (std::vector<std::string>{"PED-2", "PED-1"}));  // newest first
    EXPECT_EQ(backend.requests(Route::Orders).back().target, "/stock/v1/orders?limit=25");

    OrdersQuery q;
    q.state = OrderState::Delivered;
    q.order_type = OrderType::Normal;
    out = load(q);
    EXPECT_EQ(out.numbers, std::vector<std::string>{"PED-1"});
    EXPECT_EQ(backend.requests(Route::Orders).back().query(),
              "limit=25&state=delivered&order_type=normal");

    state->session_region->set("/centro/");
    OrdersQuery page;
    page.cursor = UtcDateTime::from_civil({2025, 3, 1}, 10, 0, 2);
    page.limit = 1;
    out = load(page);
    EXPECT_EQ(out.numbers, std::vector<std::string>{"PED-1"});
    const auto last = backend.requests(Route::Orders).back();
    EXPECT_EQ(last.target,
              "/centro/stock/v1/orders?limit=1&cursor=2025-03-01T10%3A00%3A02%2B00%3A00");
    EXPECT_EQ(last.header("Authorization").value_or("").rfind("Bearer ", 0), 0u);
}

TEST_F(OrdersStreamTest, FailuresStillEndTheLoad) {
    CapturedLog log;
    backend.add_order(sample_order(1));
    state->session_token->set(std::nullopt);  // no token: the backend answers 401
    Outcome out = load();
    EXPECT_EQ(out.total, 0);
    EXPECT_TRUE(out.numbers.empty());
    EXPECT_TRUE(out.finished);
    const auto orders_log = log.messages("dosario_gui::handlers::orders", spdlog::level::err);
    ASSERT_EQ(orders_log.size(), 1u);
    EXPECT_EQ(orders_log[0],
              "Failed to fetch orders stream: Server returned error: 401 Unauthorized");
    const auto stock_log = log.messages("dosario_gui::stock", spdlog::level::err);
    ASSERT_EQ(stock_log.size(), 1u);
    EXPECT_EQ(stock_log[0],
              "GET " + backend.url() + "stock/v1/orders returned status 401 Unauthorized");

    // The stream breaks off: what came before it stays delivered.
    log.clear();
    Fault cut;
    cut.chunks = std::vector<std::string>{line(1) + "\n", line(2) + "\n", line(3) + "\n"};
    cut.close_after_chunks = 2;
    backend.set_fault(Route::Orders, cut);
    out = load();
    EXPECT_EQ(out.numbers, (std::vector<std::string>{"PED-1", "PED-2"}));
    EXPECT_TRUE(out.finished);
    ASSERT_EQ(log.messages("dosario_gui::stock", spdlog::level::err).size(), 1u);
    EXPECT_EQ(
        log.messages("dosario_gui::stock", spdlog::level::err)[0].rfind("Error reading chunk: ", 0),
        0u);
    EXPECT_EQ(log.messages("dosario_gui::handlers::orders", spdlog::level::err)[0].rfind(
                  "Failed to fetch orders stream: Network stream error: ", 0),
              0u);

    // Nobody listening: total 0, no rows, the load still ends.
    log.clear();
    backend.stop();
    out = load();
    EXPECT_EQ(out.total, 0);
    EXPECT_TRUE(out.finished);
    EXPECT_EQ(log.messages("dosario_gui::handlers::orders", spdlog::level::err)[0].rfind(
                  "Failed to fetch orders stream: Network error: error sending request", 0),
              0u);
    EXPECT_EQ(out.failed, OrdersLoadError::Kind::Connection);

    // No thread for the network task (the runtime has shut down): no total ever comes, and the
    // load still ends, as a failure.
    log.clear();
    state->runtime->shutdown();
    out = load();
    EXPECT_FALSE(out.total);
    EXPECT_EQ(out.failed, OrdersLoadError::Kind::Connection);
    EXPECT_TRUE(out.finished);
    const auto no_total = log.messages("dosario_gui::handlers::orders", spdlog::level::err);
    ASSERT_EQ(no_total.size(), 2u);
    EXPECT_EQ(no_total[1], "Failed to receive total count header");
}

// The runtime's shut-down stops a load that is still streaming: the network thread leaves the
// stream at its next chunk and is joined, and the load ends with what it had.
TEST_F(OrdersStreamTest, ShutdownStopsAStreamingLoad) {
    Fault slow;
    slow.chunks = std::vector<std::string>();
    for (int i = 1; i <= 50; ++i) slow.chunks->push_back(line(i) + "\n");
    slow.chunk_delay = 100ms;
    backend.set_fault(Route::Orders, slow);
    std::mutex m;
    std::vector<std::string> numbers;
    std::atomic<bool> finished{false};
    start_orders_load(state, {},
                      {[](std::int64_t) {},
                       [&](OrderDto o) {
                           std::lock_guard lock(m);
                           numbers.push_back(o.order_number);
                       },
                       [&] { finished = true; },
                       {},
                       {},
                       {}});
    ASSERT_TRUE(dosario::test::eventually([&] {
        std::lock_guard lock(m);
        return numbers.size() >= 2;
    }));
    EXPECT_EQ(state->runtime->thread_count(), 1u);
    state->runtime->shutdown();
    EXPECT_EQ(state->runtime->thread_count(), 0u);
    EXPECT_TRUE(finished.load());
    std::lock_guard lock(m);
    EXPECT_LT(numbers.size(), 50u) << "the stream was read to its end";
}

TEST(OrderLineDecoder, ReadsOverTheRestOnceNobodyListens) {
    int attempts = 0;
    OrderLineDecoder decoder([&](OrderPlace) {
        ++attempts;
        return false;  // the load task is gone
    });
    decoder.push(line(1) + "\n" + line(2) + "\n");
    decoder.push(line(3) + "\n" + line(4));
    decoder.finish();
    EXPECT_EQ(attempts, 1);
}

TEST(BoundedChannel, SenderWaitsWhileFullAndSeesAGoneReceiver) {
    auto [tx, rx] = make_bounded_channel<int>(kOrdersChannelBound);
    std::atomic<int> sent{0};
    std::thread producer([&, tx = std::move(tx)]() mutable {
        for (int i = 0; i < 250; ++i) {
            if (!tx.send(i)) return;
            ++sent;
        }
    });
    // The producer stops at the bound until someone receives.
    for (int i = 0; i < 200 && sent.load() < 100; ++i) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(sent.load(), 100);
    for (int i = 0; i < 250; ++i) EXPECT_EQ(rx.recv(), i);
    producer.join();
    EXPECT_EQ(rx.recv(), std::nullopt);  // closed and empty

    auto [tx2, rx2] = make_bounded_channel<int>(1);
    { auto gone = std::move(rx2); }
    EXPECT_FALSE(tx2.send(1));
}
