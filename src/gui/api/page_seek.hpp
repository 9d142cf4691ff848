#pragma once
// The search near a page whose cursor stands behind lines that cannot be read: probes from
// cursor instants near the page until every place of it left is known.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "gui/api/page_read.hpp"

namespace dosario::gui {

/// @brief The search for what lies between a stuck cursor and the page's end, near the page,
/// so that the page is finished without reading the list from its other end.
///
/// Places are known only where answers meet lines the walk has placed: the near reader's cursor
/// and the lines after it, and what earlier answers of the search placed next to them. Asked the
/// far reader's way from a cursor between one whose answers begin short of the page's end and
/// one whose answers lie wholly past what is known, each probe guesses from the instants known
/// where the page ends, until a guess does not halve the span or brings nothing new: instants do
/// not run evenly there (bursts, gaps), and from then on each probe halves the span, so that the
/// search takes one probe for each halving of the nanoseconds between its bounds, however the
/// instants are spaced. An answer that meets the known lines adds what it holds past them, until
/// the known lines reach the page's end: then every place of the page left is known.
class PageRead::Seek {
  public:
    /// @brief A line at a place: an order read, by its key, or a line not read, by its hash.
    struct Token {
        bool read = false;
        std::uint64_t hash = 0;           ///< a line not read
        std::string key;                  ///< an order read
        std::optional<OrderDto> order{};  ///< an order read, where its instant is known
    };
    /// The same line: the same order, or a line not read of the same bytes.
    [[nodiscard]] static bool same_line(const Token& a, const Token& b) {
        return a.read == b.read && (a.read ? a.key == b.key : a.hash == b.hash);
    }

    /// `ascending`: the far reader's way, which the search asks. The near reader's cursor
    /// `near_cursor` has its order, `cursor_key`, at place `cursor_place`, and the lines `after`
    /// follow it: those not read, and the orders an answer a little out of order placed after
    /// it. The page ends at place `page_end` of a list of `total`. `seen` and `page_seen`: the
    /// orders with places before the page and on it; `budget`: the probes it may ask.
    Seek(bool ascending, UtcDateTime near_cursor, std::string cursor_key, std::int64_t cursor_place,
         std::vector<Token> after, std::int64_t page_end, std::int64_t total,
         const SeenOrders& seen, const OrderNumbers& page_seen, std::size_t budget);
    /// The lines after the cursor of `near`, in their places, for the search: none where the
    /// places of the orders among them are no longer known.
    [[nodiscard]] static std::optional<std::vector<Token>> lines_after(const WalkPoint& near);

    /// The next probe, or none once the known lines reach the page's end or the search has
    /// given up.
    [[nodiscard]] std::optional<WalkRequest> request(std::int64_t limit);

    void begin_answer() {
        answer_.clear();
        answer_keys_.clear();
        against_cursor_ = 0;
        last_read_.reset();
        gap_end_.reset();
        gap_open_ = true;
        gap_unsure_ = false;
        sort_ = SortCheck(ascending_);
    }
    void order(const OrderDto& order, std::string key);
    void unread(std::uint64_t line) {
        // A line not read before the first order past the cursor may lie anywhere past it.
        if (gap_open_) gap_unsure_ = true;
        answer_.push_back(Token{false, line, {}, {}});
    }
    void end_answer();
    /// Past the room the probe asked for, a line not read after one of the same bytes in the
    /// answer is that line sent again.
    void drop_copies();
    /// The server refused the probe's cursor: the search gives up.
    void refused() { failed_ = true; }
    /// The search asked all the probes it could, and may ask `probes` more.
    [[nodiscard]] bool out_of_budget() const { return out_of_budget_; }
    void extend(std::size_t probes) {
        budget_ = requests_ + probes;
        if (std::exchange(out_of_budget_, false)) failed_ = false;
    }

    /// The known lines reach the page's end, or the list's.
    [[nodiscard]] bool found() const { return found_; }
    [[nodiscard]] bool wrong_way() const { return wrong_way_; }
    [[nodiscard]] std::size_t requests() const { return requests_; }

    /// The line known at `place`, if one is.
    [[nodiscard]] const Token* at(std::int64_t place) const {
        if (place < base_ || place > last_known()) return nullptr;
        return &known_[static_cast<std::size_t>(place - base_)];
    }

  private:
    /// An answer wholly past what is known, with the instant past which all answers are.
    struct Kept {
        std::optional<UtcDateTime> asked;
        UtcDateTime bound;
        std::vector<Token> lines;
    };
    /// An instant known at a place.
    struct Anchor {
        std::int64_t place = 0;
        UtcDateTime instant;
    };

    /// `a` lies farther from the walk's end than `b`.
    [[nodiscard]] bool farther(const UtcDateTime& a, const UtcDateTime& b) const {
        return ascending_ ? a < b : b < a;
    }
    /// An order of the answer under way past its cursor, at `t`.
    void note_gap(const UtcDateTime& t);
    /// An answer that meets no known line: kept, as what becomes known may meet it.
    void keep_beyond();
    /// The next cursor to ask from, strictly between the two bounds: where the instants known
    /// say the answer would begin at the place sought, or the middle once a guess did not halve
    /// the span or brought nothing new.
    [[nodiscard]] std::optional<UtcDateTime> guess();
    /// No cursor between the two bounds can bring another answer than theirs.
    [[nodiscard]] bool exhausted() const;
    [[nodiscard]] std::int64_t last_known() const {
        return base_ + static_cast<std::int64_t>(known_.size()) - 1;
    }
    /// Whether the answer, its first line at place `first`, holds what is known where the two
    /// overlap, and overlaps at all.
    [[nodiscard]] bool meets(const std::vector<Token>& answer, std::int64_t first) const;
    /// Whether two lines of the answer, its first line at place `first`, with other bytes each,
    /// are known lines.
    [[nodiscard]] bool two_lines_meet(const std::vector<Token>& answer, std::int64_t first) const;
    /// The place of the answer's first line, where its lines meet the known ones: an order known
    /// by its key tells it, else the one run of known lines not read that the answer's lines
    /// match. `ambiguous` where the lines meet the known ones at more than one place.
    [[nodiscard]] std::optional<std::int64_t> locate(const std::vector<Token>& answer,
                                                     bool& ambiguous) const;
    /// An answer asked from `asked` that meets the known lines, its first line at `first`: what
    /// it holds past them becomes known, which is enough when it begins at or past the page's
    /// end (or at the list's other end); else the answers kept from farther may now meet them.
    void take(std::int64_t first, std::optional<UtcDateTime> asked,
              const std::vector<Token>& answer);
    /// Takes in the answer's lines past the known ones, its first at place `first`.
    void learn(std::int64_t first, const std::vector<Token>& answer);
    void add(Token t, std::int64_t place);

    const SeenOrders& seen_;
    const OrderNumbers& page_seen_;
    bool ascending_;
    std::vector<Token> known_;  ///< lines by place from `base_` on, without a gap
    std::int64_t base_;
    std::unordered_map<std::string, std::int64_t, OrderNumberHash, std::equal_to<>> places_by_key_;
    std::unordered_set<std::uint64_t> unread_known_;  ///< the known lines not read
    bool distinct_ = true;                            ///< no two of them alike
    std::int64_t page_end_;
    std::int64_t total_;
    std::size_t budget_;             ///< the probes it may ask
    UtcDateTime near_;               ///< answers from here begin short of the page's end
    std::vector<Token> near_lines_;  ///< the answer from there, where a probe asked it
    /// Answers wholly past what is known, the farthest first: the last one bounds the search.
    std::vector<Kept> beyond_;
    Anchor near_read_;               ///< the known order read farthest from the walk's end
    std::optional<Anchor> far_end_;  ///< the order read nearest the walk's end at the other end
    /// Seconds past the near bound of the next probe going out from the known lines, where the
    /// list's other end brought nothing to bound the search by (0: none).
    std::int64_t outward_ = 0;
    long double last_width_ = 0;
    bool halving_ = false;              ///< a guess did not help: each probe halves the span
    std::int64_t longest_ = 0;          ///< the most lines an answer of the search held
    std::optional<UtcDateTime> asked_;  ///< the cursor of the answer under way
    std::vector<Token> answer_;
    std::vector<Token> last_answer_;  ///< the probe's before it
    std::size_t against_cursor_ = 0;  ///< lines of the answer under way: orders not past its cursor
    std::int64_t limit_ = 0;          ///< the lines the probe under way asked for
    OrderNumbers answer_keys_;
    std::optional<UtcDateTime> last_read_;
    /// The instant of the answer's first order past its cursor, where no line not read came
    /// between the two: no order lies between them, and a probe from between them brings the
    /// same answer.
    std::optional<UtcDateTime> gap_end_;
    bool gap_open_ = true;     ///< no order past the cursor has come yet
    bool gap_unsure_ = false;  ///< a line not read came since the last order before the cursor
    SortCheck sort_;  ///< how the answer under way runs, of the orders the walk has not placed
    bool found_ = false;
    bool failed_ = false;
    bool out_of_budget_ = false;
    bool wrong_way_ = false;
    std::size_t requests_ = 0;
};

}  // namespace dosario::gui
