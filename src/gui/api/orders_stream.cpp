#include "gui/api/orders_stream.hpp"

#include <cstring>
#include <mutex>
#include <optional>

#include <fmt/format.h>

#include "gui/api/stock_client.hpp"
#include "gui/app_state.hpp"
#include "gui/http/http_client.hpp"
#include "gui/json/json_reader.hpp"
#include "gui/runtime.hpp"
#include "gui/utf8.hpp"
#include "gui/wire/text_trim.hpp"
#include "model/log.hpp"

namespace dosario::gui {

std::int64_t parse_total_count(std::optional<std::string_view> header) {
    if (!header) return kUnknownTotal;
    const std::string_view v = *header;
    for (char ch : v) {
        const auto c = static_cast<unsigned char>(ch);
        if (c != '\t' && (c < 0x20 || c > 0x7E)) return kUnknownTotal;
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) {
        negative = v[i] == '-';
        ++i;
    }
    if (i == v.size()) return kUnknownTotal;
    std::uint64_t n = 0;
    for (; i < v.size(); ++i) {
        if (v[i] < '0' || v[i] > '9') return kUnknownTotal;
        const unsigned d = static_cast<unsigned>(v[i] - '0');
        if (n > (static_cast<std::uint64_t>(INT64_MAX) + 1 - d) / 10) return kUnknownTotal;
        n = n * 10 + d;
    }
    if (negative) return kUnknownTotal;  // a negative count is none
    if (n > static_cast<std::uint64_t>(INT64_MAX)) return kUnknownTotal;
    return static_cast<std::int64_t>(n);
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Marks that may stand before a line: the byte-order mark in UTF-8, and the UTF-16 ones (in a
// body read as UTF-8 they are no text at all).
constexpr std::string_view kLineMarks[] = {kByteOrderMark, "\xFF\xFE", "\xFE\xFF"};
// Bytes of an over-long line kept to tell what it opens as and to show in the log.
constexpr std::size_t kOverlongHead = 4096;

// FNV-1a, 64 bits: the identity of a line that could not be read.
constexpr std::uint64_t kHashStart = 0xCBF29CE484222325ull;
std::uint64_t hashed(std::uint64_t h, std::string_view bytes) {
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

// `text` without the white space at its ends and the marks before it; `marked` tells whether a
// mark was there.
std::string_view bare_line(std::string_view text, bool& marked) {
    text = trim_unicode_space(text);
    for (bool again = true; again;) {
        again = false;
        for (const auto mark : kLineMarks) {
            if (text.starts_with(mark)) {
                text = trim_unicode_space(text.substr(mark.size()));
                marked = again = true;
            }
        }
    }
    return text;
}

// Whether a trimmed line opens as an order's: a JSON object, or the array form of an order,
// which opens with its number (a text).
bool opens_an_order(std::string_view text) {
    if (text.empty()) return false;
    if (text.front() == '{') return true;
    if (text.front() != '[') return false;
    const auto next = text.find_first_not_of(" \t\r\n", 1);
    return next != std::string_view::npos && text[next] == '"';
}

// Whether a line that did not read as an order is an order's all the same. Well-formed JSON
// tells by its shape: an object that names a member of an order, or a list whose first element
// is a text (the array form). A line that is no well-formed JSON is an order's when it opens as
// one: an order cut short or spoilt. A header object ({"version":1}), a list of orders on one
// line and markup are no order's.
bool is_an_orders_line(std::string_view text) {
    try {
        json::JsonReader r(text, false);
        bool orders = false;
        const int c = r.peek();
        if (c == '{') {
            r.enter();
            r.advance();
            std::string scratch;
            if (r.peek() == '}') {
                r.advance();
            } else {
                do {
                    orders = names_an_order_member(r.read_key(scratch)) || orders;
                    r.skip_value();
                } while (r.object_next());
            }
            r.leave();
        } else if (c == '[') {
            r.enter();
            r.advance();
            orders = r.peek() == '"';
            if (r.peek() == ']') {
                r.advance();
            } else {
                do {
                    r.skip_value();
                } while (r.array_next());
            }
            r.leave();
        } else {
            r.skip_value();
        }
        r.expect_end();
        return orders;
    } catch (const json::JsonError&) {
        return opens_an_order(text);
    }
}

// At most OrderLineDecoder::kLoggedBytes of `text`, cut before a character and marked, for a
// log line.
std::string shortened(std::string_view text) {
    if (text.size() <= OrderLineDecoder::kLoggedBytes) return std::string(text);
    std::size_t end = OrderLineDecoder::kLoggedBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "…";
}

// Where the next line ends in `text` from `from`: a line feed or a carriage return. Two
// searches for one byte each, as a carriage return is rare inside a line.
std::size_t line_end(std::string_view text, std::size_t from) {
    if (from >= text.size()) return std::string_view::npos;
    const char* begin = text.data() + from;
    const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', text.size() - from));
    const std::size_t before_lf = lf ? static_cast<std::size_t>(lf - begin) : text.size() - from;
    const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', before_lf));
    const char* end = cr ? cr : lf;
    return end ? static_cast<std::size_t>(end - text.data()) : std::string_view::npos;
}

}  // namespace

OrderLineDecoder::~OrderLineDecoder() {
    log_failures_left_out();
}

void OrderLineDecoder::log_failure(std::string_view why, std::string_view text) {
    if (++failures_ > kLoggedFailures) return;
    DLOG_ERROR(log::get("dosario_gui::stock"), "Failed to decode line: {}. Line: {}",
               shortened(why), shortened(text));
}

void OrderLineDecoder::log_failures_left_out() {
    if (failures_ <= kLoggedFailures || failures_summed_up_) return;
    failures_summed_up_ = true;
    DLOG_ERROR(log::get("dosario_gui::stock"),
               "Failed to decode {} more lines of the answer, not logged one by one",
               failures_ - kLoggedFailures);
}

void OrderLineDecoder::place(std::optional<OrderDto> order, std::uint64_t line) {
    if (!order) ++unreadable_orders_;
    if (!deliver_(OrderPlace{std::move(order), line})) closed_ = true;
}

// What a line that could not be read says of its order before it breaks off: its number, and
// the creation time when it comes first too; empty when its first member is not the number.
// A server that writes a broken order's line differently from answer to answer still names
// the same order by it.
std::string named_order(std::string_view text) {
    std::string named;
    try {
        json::JsonReader r(text, false);
        if (r.peek() != '{') return {};
        r.enter();
        r.advance();
        if (r.peek() != '"') return {};
        std::string scratch;
        for (int member = 0; member < 2; ++member) {
            const std::string key(r.read_key(scratch));
            if ((key != "order_number" && key != "created_at") || r.peek() != '"') break;
            if (member == 0 && key != "order_number") return {};
            const std::string_view value = r.read_string(scratch);
            named += key;
            named += '\0';
            named += value;
            named += '\0';
            if (!r.object_next()) break;
        }
    } catch (const json::JsonError&) {
        // What came before the break is what the line names.
    }
    return named;
}

// A line that could not be read, known by the order it names when it names one, else by the
// hash of its text.
void OrderLineDecoder::unread(std::string_view text) {
    const std::string named = named_order(text);
    place(std::nullopt, named.empty() ? hashed(kHashStart, text) : hashed(~kHashStart, named));
}

void OrderLineDecoder::line(std::string_view bytes, bool last) {
    if (closed_) return;
    bool marked = false;
    const std::string_view text = bare_line(bytes, marked);
    if (text.empty()) {
        if (marked) ++stray_lines_;  // a mark and nothing it marks
        return;
    }
    if (!is_valid_utf8(text)) {
        if (!last && opens_an_order(text)) return unread(text);
        ++stray_lines_;
        return;
    }
    // Only a JSON object or list can read as an order. Past the failures logged one by one, the
    // reader's words about any other line would go unread: such a line is counted without it.
    if (text.front() != '{' && text.front() != '[' && (last || failures_ >= kLoggedFailures)) {
        if (!last) ++failures_;
        ++stray_lines_;
        return;
    }
    auto order = parse_order_line(text);
    if (order) return place(std::move(order).value(), 0);
    // The text after the last line end is a line cut short, no order's: it goes without a record.
    if (last) {
        ++stray_lines_;
        return;
    }
    log_failure(order.error().message, text);
    if (is_an_orders_line(text)) return unread(text);
    ++stray_lines_;
}

void OrderLineDecoder::overlong_part(std::string_view bytes) {
    overlong_hash_ = hashed(overlong_hash_, bytes);
    if (overlong_head_.size() < kOverlongHead) {
        overlong_head_.append(bytes.substr(0, kOverlongHead - overlong_head_.size()));
    }
}

// The end of a line read over for its length: counted as what it opens as, never decoded.
void OrderLineDecoder::overlong_end(bool last) {
    overlong_ = false;
    const std::string head = std::move(overlong_head_);
    overlong_head_.clear();
    if (closed_) return;
    bool marked = false;
    const std::string_view text = bare_line(head, marked);
    if (!last) {
        log_failure(fmt::format("line longer than {} bytes", max_line_),
                    utf8_lossy(text.substr(0, kLoggedBytes + 4)));
    }
    if (last || !opens_an_order(text)) {
        ++stray_lines_;
        return;
    }
    place(std::nullopt, overlong_hash_);
}

// A complete line: decoded, or read over when too long to hold.
void OrderLineDecoder::whole_line(std::string_view text) {
    if (text.size() > max_line_) {
        overlong_hash_ = kHashStart;
        overlong_part(text);
        overlong_end(false);
    } else {
        line(text, false);
    }
}

// Past the line end at `end` of `bytes`: a carriage return and a line feed end one line.
std::size_t OrderLineDecoder::past_line_end(std::string_view bytes, std::size_t end) {
    std::size_t next = end + 1;
    if (bytes[end] == '\r') {
        if (next == bytes.size()) {
            after_cr_ = true;
        } else if (bytes[next] == '\n') {
            ++next;
        }
    }
    return next;
}

// Takes UTF-8 bytes: each complete line is decoded, the rest waits for its end. Lines that
// begin and end in `bytes` are decoded where they are; only a line under way is copied.
void OrderLineDecoder::lines(std::string_view bytes) {
    if (after_cr_ && !bytes.empty()) {
        after_cr_ = false;
        if (bytes.front() == '\n') bytes.remove_prefix(1);
    }
    while (overlong_ && !bytes.empty()) {
        const std::size_t end = line_end(bytes, 0);
        if (end == std::string_view::npos) return overlong_part(bytes);
        overlong_part(bytes.substr(0, end));
        overlong_end(false);
        if (closed_) return;
        bytes.remove_prefix(past_line_end(bytes, end));
    }
    if (!buffer_.empty() && !bytes.empty()) {
        const std::size_t end = line_end(bytes, 0);
        buffer_.append(bytes.substr(0, end));
        if (end == std::string_view::npos) return hold_rest();
        whole_line(buffer_);
        buffer_.clear();
        if (closed_) return;
        bytes.remove_prefix(past_line_end(bytes, end));
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line_end(bytes, start);
        if (end == std::string_view::npos) break;
        whole_line(bytes.substr(start, end - start));
        if (closed_) return;
        start = past_line_end(bytes, end);
    }
    buffer_.append(bytes.substr(start));
    hold_rest();
}

// The line under way waits in the buffer, or, once longer than a line may be, is read over from
// here on: only its hash and its first bytes are kept.
void OrderLineDecoder::hold_rest() {
    if (buffer_.size() <= max_line_) return;
    overlong_ = true;
    overlong_hash_ = kHashStart;
    overlong_part(buffer_);
    buffer_.clear();
    buffer_.shrink_to_fit();
}

// Takes UTF-16 bytes as UTF-8 text; a lone surrogate becomes U+FFFD.
void OrderLineDecoder::take_utf16(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 3 / 2);
    const bool big = encoding_ == Encoding::Utf16BigEndian;
    auto unit = [&](unsigned char a, unsigned char b) {
        const auto u = static_cast<char16_t>(big ? (a << 8) | b : (b << 8) | a);
        if (surrogate_ != 0) {
            const char16_t high = std::exchange(surrogate_, 0);
            if (u >= 0xDC00 && u <= 0xDFFF) {
                append_utf8(text, 0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
                return;
            }
            append_utf8(text, 0xFFFD);
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            surrogate_ = u;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            append_utf8(text, 0xFFFD);
        } else {
            append_utf8(text, u);
        }
    };
    std::size_t i = 0;
    if (odd_byte_ >= 0 && !bytes.empty()) {
        unit(static_cast<unsigned char>(odd_byte_), static_cast<unsigned char>(bytes[0]));
        odd_byte_ = -1;
        i = 1;
    }
    for (; i + 1 < bytes.size(); i += 2) {
        unit(static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(bytes[i + 1]));
    }
    if (i < bytes.size()) odd_byte_ = static_cast<unsigned char>(bytes[i]);
    lines(text);
}

void OrderLineDecoder::take(std::string_view bytes) {
    if (encoding_ == Encoding::Utf8) return lines(bytes);
    take_utf16(bytes);
}

// Settles the body's encoding from its first bytes: a UTF-8 byte-order mark is left out, and a
// UTF-16 one followed by a code unit with a zero byte (a character of the Latin range, as JSON
// opens with) makes the body UTF-16. False while too few bytes have come to tell.
bool OrderLineDecoder::start_known(bool at_end) {
    std::string_view head = start_;
    if (!at_end && head.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(head)) {
        return false;
    }
    if (head.starts_with(kByteOrderMark)) head.remove_prefix(kByteOrderMark.size());
    if (!at_end && head.empty()) return false;  // what follows the mark tells
    const bool little = head.starts_with("\xFF\xFE");
    const bool big = head.starts_with("\xFE\xFF");
    const bool may_be_utf16 = !head.empty() && (head[0] == '\xFF' || head[0] == '\xFE') &&
                              (head.size() < 2 || little || big);
    if (!at_end && may_be_utf16 && head.size() < 4) return false;
    encoding_ = Encoding::Utf8;
    if (little && head.size() >= 4 && head[3] == '\0') encoding_ = Encoding::Utf16LittleEndian;
    if (big && head.size() >= 4 && head[2] == '\0') encoding_ = Encoding::Utf16BigEndian;
    if (encoding_ != Encoding::Utf8) head.remove_prefix(2);
    const std::string rest(head);
    start_.clear();
    take(rest);
    return true;
}

void OrderLineDecoder::push(std::string_view chunk) {
    if (closed_) return;  // read over, dropped
    if (encoding_ == Encoding::Unknown) {
        start_.append(chunk);
        start_known(false);
        return;
    }
    take(chunk);
}

void OrderLineDecoder::finish() {
    if (encoding_ == Encoding::Unknown) start_known(true);
    if (odd_byte_ >= 0 || surrogate_ != 0) {
        odd_byte_ = -1;
        surrogate_ = 0;
        std::string replacement;
        append_utf8(replacement, 0xFFFD);
        lines(replacement);
    }
    after_cr_ = false;
    if (overlong_) {
        overlong_end(true);
    } else {
        std::string rest = std::move(buffer_);
        buffer_.clear();
        line(rest, true);
    }
    log_failures_left_out();
}

Result<OrdersBodyRead, OrdersLoadError> fetch_orders(const std::shared_ptr<AppState>& app_state,
                                                     const OrdersQuery& query,
                                                     BoundedSender<OrderPlace>& orders,
                                                     BoundedSender<std::int64_t>& total,
                                                     std::stop_token stop) {
    using Kind = OrdersLoadError::Kind;
    auto log = log::get("dosario_gui::stock");
    const StockClient& stock = *app_state->stock_client;
    auto url = stock.endpoint_url("stock/v1/orders");
    if (!url) {
        DLOG_ERROR(log, "Failed to send request to {}: {}", "stock/v1/orders", url.error().message);
        total.send(0);
        return OrdersLoadError{Kind::Connection, 0,
                               fmt::format("Network error: {}", url.error().message)};
    }
    DLOG_DEBUG(log, "Fetching orders from URL: {}", *url);
    auto request = HttpRequest::get(*url);
    request.query = orders_query_string(query);

    bool head_seen = false;
    std::optional<ResponseHead> refused;
    std::optional<std::string> stream_error;
    OrderLineDecoder decoder([&](OrderPlace order) { return orders.send(std::move(order)); });
    auto sent = stock.stream(
        std::move(request),
        [&](const ResponseHead& head) {
            head_seen = true;
            DLOG_DEBUG(log, "Response status from {}: {}", *url, head.status_text());
            if (!head.is_success()) {
                DLOG_ERROR(log, "GET {} returned status {}", *url, head.status_text());
                total.send(0);
                refused = head;
                return false;
            }
            total.send(parse_total_count(head.headers.get("X-Total-Count")));
            return true;
        },
        [&](std::string_view chunk) {
            if (stop.stop_requested()) {
                stream_error = "stopped";
                return false;
            }
            decoder.push(chunk);
            return true;
        });
    if (refused) {
        return OrdersLoadError{Kind::Status, refused->status,
                               fmt::format("Server returned error: {}", refused->status_text())};
    }
    if (!sent && !head_seen) {
        DLOG_ERROR(log, "Failed to send request to {}: {}", *url, sent.error().message);
        total.send(0);
        return OrdersLoadError{sent.error().is_timeout() ? Kind::Timeout : Kind::Connection, 0,
                               fmt::format("Network error: {}", sent.error().message)};
    }
    if (!sent || stream_error) {
        const std::string why = stream_error ? *stream_error : sent.error().message;
        DLOG_ERROR(log, "Error reading chunk: {}", why);
        // A body whose rest did not come within the time limit timed out; it was not cut.
        const bool timed_out = !stream_error && sent.error().is_timeout();
        return OrdersLoadError{timed_out ? Kind::Timeout : Kind::Stream, 0,
                               fmt::format("Network stream error: {}", why)};
    }
    decoder.finish();
    return OrdersBodyRead{decoder.stray_lines()};
}

void consume_orders(std::shared_ptr<AppState> app_state, OrdersQuery query, OrdersLoadSink sink) {
    auto [orders_tx, orders_rx] = make_bounded_channel<OrderPlace>(kOrdersChannelBound);
    auto [total_tx, total_rx] = make_oneshot<std::int64_t>();
    // The network task gets a thread of its own, so a busy pool can never keep it from
    // producing what this task waits for. The runtime's shut-down stops it between two chunks.
    // Without a thread the senders are dropped here, which closes both channels.
    struct Senders {
        BoundedSender<OrderPlace> orders;
        BoundedSender<std::int64_t> total;
    };
    // The network task's error; written before the channels close, read after they have.
    struct Outcome {
        std::mutex m;
        std::optional<OrdersLoadError> error;
        std::size_t stray_lines = 0;
    };
    auto senders = std::make_shared<Senders>(Senders{std::move(orders_tx), std::move(total_tx)});
    auto outcome = std::make_shared<Outcome>();
    auto started = app_state->runtime->spawn_thread(
        "orders-fetch",
        [app_state, query = std::move(query), senders, outcome](std::stop_token stop) {
            auto result = fetch_orders(app_state, query, senders->orders, senders->total, stop);
            // Logged before the channels close, so the record precedes the end of the load.
            if (!result) {
                DLOG_ERROR(log::get("dosario_gui::handlers::orders"),
                           "Failed to fetch orders stream: {}", result.error().message);
                std::lock_guard lock(outcome->m);
                outcome->error = result.error();
            } else {
                std::lock_guard lock(outcome->m);
                outcome->stray_lines = result->stray_lines;
            }
            senders->orders.close();
            senders->total.close();
        });
    senders.reset();
    if (!started) {
        DLOG_ERROR(log::get("dosario_gui::handlers::orders"), "Failed to fetch orders stream: {}",
                   started.error().message);
        std::lock_guard lock(outcome->m);
        outcome->error =
            OrdersLoadError{OrdersLoadError::Kind::Connection, 0, started.error().message};
    }

    const auto total = total_rx.recv();
    if (total) {
        if (sink.total) sink.total(*total);
        while (auto place = orders_rx.recv()) {
            if (place->order) {
                if (sink.order) sink.order(std::move(*place->order));
            } else if (sink.unreadable_order) {
                sink.unreadable_order(place->line);
            }
        }
    } else {
        DLOG_ERROR(log::get("dosario_gui::handlers::orders"),
                   "Failed to receive total count header");
    }
    std::optional<OrdersLoadError> error;
    std::size_t stray_lines = 0;
    {
        std::lock_guard lock(outcome->m);
        error = outcome->error;
        stray_lines = outcome->stray_lines;
    }
    if (stray_lines > 0 && sink.stray_lines) sink.stray_lines(stray_lines);
    // Without a total the load still ends, as a failure, so that whoever waits for it does not
    // wait on.
    if (!total && !error) {
        error = OrdersLoadError{OrdersLoadError::Kind::Connection, 0, "no total count received"};
    }
    if (error && sink.failed) sink.failed(*error);
    if (sink.finished) sink.finished();
}

void start_orders_load(const std::shared_ptr<AppState>& app_state, OrdersQuery query,
                       OrdersLoadSink sink) {
    app_state->runtime->spawn_blocking(
        [app_state, query = std::move(query), sink = std::move(sink)]() mutable {
            consume_orders(app_state, std::move(query), std::move(sink));
        });
}

}  // namespace dosario::gui
