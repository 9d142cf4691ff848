#pragma once
// The orders load: a network task that streams GET /stock/v1/orders line by line into a
// channel of 100 orders, and the load task that forwards the total and each order.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "gui/bounded_channel.hpp"
#include "gui/wire/order_records.hpp"
#include "gui/wire/orders_query.hpp"
#include "model/result.hpp"

namespace dosario::gui {

struct AppState;

/// @brief Orders that may wait between the network task and the load task.
inline constexpr std::size_t kOrdersChannelBound = 100;
/// @brief Longest line the orders stream holds to decode; a longer one is read over, as a line
/// that could not be read.
inline constexpr std::size_t kMaxOrderLineBytes = 16u << 20;

/// @brief Why an orders load failed.
struct OrdersLoadError {
    enum class Kind {
        Connection,  ///< no answer: the request could not be sent or the head never arrived
        Timeout,     ///< the answer, or the rest of its body, not within the client's time limit
        Status,      ///< an answer with a status outside 200 to 299
        Stream,      ///< the body broke off after the head
        Order,       ///< the answer's orders ran the other way than asked (its sort ignored)
    };
    Kind kind = Kind::Connection;
    int status = 0;       ///< the HTTP status, for Status
    std::string message;  ///< the task's error text ("Network error: …")
};

/// @brief One order's line of the answer, in stream order: the order, or an order that could not
/// be read (a JSON object that names a member of an order, an object cut short or spoilt, or the
/// array form of an order).
struct OrderPlace {
    std::optional<OrderDto> order;  ///< none: the line was an order's that could not be read
    /// For an order not read: a hash of its line, the same each time that line is sent, so that
    /// a line sent again can be told (0 for an order read: the order tells itself).
    std::uint64_t line = 0;
    friend bool operator==(const OrderPlace&, const OrderPlace&) = default;
};

/// @brief Where one orders load reports. The callbacks run on the load task's thread, in this
/// order: `total` once when the head has come (kUnknownTotal when it gave no count), `order` once
/// per order and `unreadable_order` once per order line that could not be read (with the hash of
/// its line), together in stream order, `stray_lines` once when a body read to its end held lines
/// that were no order at all (markup, a list's brackets, a header object, a text cut short at the
/// end), `failed` once when the request or the stream failed (after what was delivered before the
/// failure, also when no total came), `finished` once; they are expected to post to the UI thread
/// (and to drop the jobs of a superseded load).
struct OrdersLoadSink {
    std::function<void(std::int64_t total)> total;
    std::function<void(OrderDto order)> order;
    std::function<void()> finished;
    std::function<void(const OrdersLoadError& error)> failed;
    std::function<void(std::size_t lines)> stray_lines;
    std::function<void(std::uint64_t line)> unreadable_order;
};

/// @brief What a body read to its end held besides its order lines.
struct OrdersBodyRead {
    std::size_t stray_lines = 0;  ///< non-blank lines that were no order's
};

/// @brief The total an answer reports when it gives none that can be read.
inline constexpr std::int64_t kUnknownTotal = -1;

/// @brief The total of `X-Total-Count`: visible ASCII (and tab) holding a signed 64-bit decimal
/// integer that is not negative, else kUnknownTotal (missing, malformed or negative), which
/// paging tells from a count of 0.
[[nodiscard]] std::int64_t parse_total_count(std::optional<std::string_view> header);

/// @brief Splits a byte stream into lines and decodes each as one OrderDto. A line ends at a line
/// feed, a carriage return or both. A byte-order mark is left out: before the first line, where a
/// UTF-16 one makes the body be read as UTF-16, and before any line. A line longer than
/// `max_line` bytes is read over without being held, and counted as what it opens as. The lines
/// that do not decode are logged, the first kLoggedFailures of them one by one and the rest in
/// one line at the end of the stream.
class OrderLineDecoder {
  public:
    /// Decode failures logged one by one in one stream.
    static constexpr std::size_t kLoggedFailures = 20;
    /// Bytes of a line (and of the reader's error) that a log line shows.
    static constexpr std::size_t kLoggedBytes = 200;

    /// `deliver` gets each order line's place and returns false when it could not be handed over
    /// (receiver gone).
    explicit OrderLineDecoder(std::function<bool(OrderPlace)> deliver,
                              std::size_t max_line = kMaxOrderLineBytes)
        : deliver_(std::move(deliver)), max_line_(max_line) {}
    /// Logs the failures past kLoggedFailures when finish() has not.
    ~OrderLineDecoder();
    OrderLineDecoder(const OrderLineDecoder&) = delete;
    OrderLineDecoder& operator=(const OrderLineDecoder&) = delete;

    /// Appends a chunk and decodes every complete line.
    void push(std::string_view chunk);
    /// Decodes what is left after the last line end: an order, or a text cut short, which is no
    /// order's line (not logged).
    void finish();
    /// Order lines that did not read as an order. Lines read over once the receiver is gone are
    /// not counted.
    [[nodiscard]] std::size_t unreadable_orders() const { return unreadable_orders_; }
    /// Lines that were not blank and no order's.
    [[nodiscard]] std::size_t stray_lines() const { return stray_lines_; }

  private:
    /// How the body's bytes are taken, known once its first bytes have come.
    enum class Encoding { Unknown, Utf8, Utf16LittleEndian, Utf16BigEndian };

    std::function<bool(OrderPlace)> deliver_;
    std::size_t max_line_;
    Encoding encoding_ = Encoding::Unknown;
    std::string start_;       ///< the first bytes, while the encoding is not known
    int odd_byte_ = -1;       ///< UTF-16: the first byte of a code unit cut between chunks
    char16_t surrogate_ = 0;  ///< UTF-16: a high surrogate waiting for its low one
    std::string buffer_;      ///< UTF-8 bytes of the line under way, with no line end
    bool after_cr_ = false;   ///< the last line ended with a carriage return: a line feed next
                              ///< ends nothing
    /// A line past max_line_ under way: read over, with its hash and first bytes.
    bool overlong_ = false;
    std::uint64_t overlong_hash_ = 0;
    std::string overlong_head_;
    bool closed_ = false;  ///< the receiver is gone: lines are read over and dropped
    std::size_t unreadable_orders_ = 0;
    std::size_t stray_lines_ = 0;
    std::size_t failures_ = 0;  ///< lines that did not decode, logged or not
    bool failures_summed_up_ = false;
    bool start_known(bool at_end);
    void take(std::string_view bytes);
    void take_utf16(std::string_view bytes);
    void lines(std::string_view bytes);
    void whole_line(std::string_view text);
    std::size_t past_line_end(std::string_view bytes, std::size_t end);
    void hold_rest();
    void overlong_part(std::string_view bytes);
    void overlong_end(bool last);
    void line(std::string_view bytes, bool last);
    void place(std::optional<OrderDto> order, std::uint64_t line);
    void unread(std::string_view text);
    void log_failure(std::string_view why, std::string_view text);
    void log_failures_left_out();
};

/// @brief The network task: sends the request, sends the total on `total` (0 when the request
/// fails or the status is not 2xx), then hands each order line's place to `orders`. Returns the
/// task's error text ("Network error: …", "Server returned error: …", "Network stream error: …"),
/// or what the body held besides its order lines when it was read to its end. The caller drops the
/// senders afterwards, which closes the channels. A stop requested through `stop` ends the stream
/// at the next chunk ("Network stream error: stopped").
Result<OrdersBodyRead, OrdersLoadError> fetch_orders(const std::shared_ptr<AppState>& app_state,
                                                     const OrdersQuery& query,
                                                     BoundedSender<OrderPlace>& orders,
                                                     BoundedSender<std::int64_t>& total,
                                                     std::stop_token stop = {});

/// @brief The load task: runs `fetch_orders` on a thread of the runtime, waits for the total and
/// forwards the total and the orders to `sink`. Blocks until the stream ends; run it off the UI
/// thread (start_orders_load does).
void consume_orders(std::shared_ptr<AppState> app_state, OrdersQuery query, OrdersLoadSink sink);

/// @brief Runs `consume_orders` on the runtime's pool for blocking work and returns at once.
void start_orders_load(const std::shared_ptr<AppState>& app_state, OrdersQuery query,
                       OrdersLoadSink sink);

}  // namespace dosario::gui
