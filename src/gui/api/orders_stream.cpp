#include "gui/api/orders_stream.hpp"

#include <cstring>
#include <mutex>
#include <optional>

#include <fmt/format.h>

#include "gui/api/stock_client.hpp"
#include "gui/app_state.hpp"
#include "gui/http/http_client.hpp"
#include "gui/runtime.hpp"
#include "gui/utf8.hpp"
#include "gui/wire/text_trim.hpp"
#include "model/log.hpp"

namespace dosario::gui {

std::int64_t parse_total_count(std::optional<std::string_view> header) {
    if (!header) return 0;
    const std::string_view v = *header;
    for (char ch : v) {
        const auto c = static_cast<unsigned char>(ch);
        if (c != '\t' && (c < 0x20 || c > 0x7E)) return 0;
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) {
        negative = v[i] == '-';
        ++i;
    }
    if (i == v.size()) return 0;
    std::uint64_t n = 0;
    for (; i < v.size(); ++i) {
        if (v[i] < '0' || v[i] > '9') return 0;
        const unsigned d = static_cast<unsigned>(v[i] - '0');
        if (n > (static_cast<std::uint64_t>(INT64_MAX) + 1 - d) / 10) return 0;
        n = n * 10 + d;
    }
    if (negative) return 0;  // a negative count means no orders
    if (n > static_cast<std::uint64_t>(INT64_MAX)) return 0;
    return static_cast<std::int64_t>(n);
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether a trimmed line is an order's: a JSON object, or the array form of an order, which
// opens with its number (a text). A list's brackets, markup and other text are no order's.
bool opens_an_order(std::string_view text) {
    if (text.empty()) return false;
    if (text.front() == '{') return true;
    if (text.front() != '[') return false;
    const auto next = text.find_first_not_of(" \t\r\n", 1);
    return next != std::string_view::npos && text[next] == '"';
}

// At most OrderLineDecoder::kLoggedBytes of `text`, cut before a character and marked, for a
// log line.
std::string shortened(std::string_view text) {
    if (text.size() <= OrderLineDecoder::kLoggedBytes) return std::string(text);
    std::size_t end = OrderLineDecoder::kLoggedBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "…";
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

void OrderLineDecoder::unreadable(std::string_view text) {
    if (!opens_an_order(text)) {
        ++stray_lines_;
        return;
    }
    ++unreadable_orders_;
    if (!deliver_(std::nullopt)) closed_ = true;
}

void OrderLineDecoder::line(std::string_view bytes, bool last) {
    if (closed_) return;
    const std::string_view text = trim_unicode_space(bytes);
    if (text.empty()) return;
    if (!is_valid_utf8(text)) {
        unreadable(text);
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
    if (!order) {
        // The text after the last line feed is often a line cut short: it goes without a record.
        if (!last) log_failure(order.error().message, text);
        unreadable(text);
        return;
    }
    if (!deliver_(std::move(order).value())) closed_ = true;
}

Result<void> OrderLineDecoder::push(std::string_view chunk) {
    if (closed_) return success();  // read over, dropped
    buffer_.append(chunk);
    if (at_start_) {
        // The mark may come in pieces: wait until it is whole, or plainly absent.
        if (buffer_.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(buffer_)) {
            return success();
        }
        if (buffer_.starts_with(kByteOrderMark)) buffer_.erase(0, kByteOrderMark.size());
        at_start_ = false;
    }
    std::size_t start = 0;
    for (;;) {
        const void* nl = std::memchr(buffer_.data() + scanned_, '\n', buffer_.size() - scanned_);
        if (!nl) break;
        const std::size_t end =
            static_cast<std::size_t>(static_cast<const char*>(nl) - buffer_.data());
        line(std::string_view(buffer_).substr(start, end - start), false);
        start = end + 1;
        scanned_ = start;
        if (closed_) {
            buffer_.clear();
            scanned_ = 0;
            return success();
        }
    }
    buffer_.erase(0, start);
    scanned_ = buffer_.size();
    if (buffer_.size() > kMaxOrderLineBytes) {
        buffer_.clear();
        scanned_ = 0;
        return Error{fmt::format("a line exceeds {} bytes", kMaxOrderLineBytes)};
    }
    return success();
}

void OrderLineDecoder::finish() {
    at_start_ = false;
    std::string rest = std::move(buffer_);
    buffer_.clear();
    scanned_ = 0;
    line(rest, true);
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
            auto pushed = decoder.push(chunk);
            if (!pushed) {
                stream_error = pushed.error().message;
                return false;
            }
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
            if (*place) {
                if (sink.order) sink.order(std::move(**place));
            } else if (sink.unreadable_order) {
                sink.unreadable_order();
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
