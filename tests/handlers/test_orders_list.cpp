// The orders list behind OrderingState: the query a filter gives, the rows of an order, and the
// loading and cursor paging against the local backend on the real main window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <thread>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <set>

#include "gui/api/stock_client.hpp"
#include "gui/app_state.hpp"
#include "gui/handlers/login.hpp"
#include "gui/handlers/order_rows.hpp"
#include "gui/handlers/orders.hpp"
#include "gui/handlers/orders_filters.hpp"
#include "gui/http/http_client.hpp"
#include "gui/i18n.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/backend.hpp"
#include "support/backend_state.hpp"
#include "support/captured_log.hpp"
#include "support/wait.hpp"

namespace dosario::gui {
namespace {

using namespace std::chrono_literals;
using dosario::test::CapturedLog;
using dosario::test::Fault;
using dosario::test::pump_until;
using dosario::test::Route;
using handlers::OrderFilters;

/// Sets TZ for the lifetime of the guard.
class TimeZone {
  public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> old_;
};

std::string text(const std::optional<UtcDateTime>& t) {
    return t ? t->to_rfc3339() : "-";
}

TEST(OrdersQueryFromFilters, DateKeysInMadrid) {
    TimeZone tz("Europe/Madrid");
    struct Case {
        const char* key;
        const char* from;
        const char* to;
        CalendarDate today;
        const char* want_from;
        const char* want_to;
    };
    const CalendarDate may{2026, 5, 20};  // a Wednesday
    const Case cases[] = {
        {"todos", "2026-05-01", "2026-05-02", may, "-", "-"},
        {"between", "2026-05-01", "", may, "2026-04-30T22:00:00+00:00", "-"},
        {"between", "2026-05-01", "2026-05-03", may, "2026-04-30T22:00:00+00:00",
         "2026-05-03T21:59:59+00:00"},
        {"less_than", "2026-05-31", "", may, "-", "2026-05-31T21:59:59+00:00"},
        {"greater_than", "2026-05-31", "", may, "2026-05-30T22:00:00+00:00", "-"},
        {"equal", "2026-01-01", "", may, "2025-12-31T23:00:00+00:00", "2026-01-01T22:59:59+00:00"},
        {"equal", "01/01/2026", "", may, "-", "-"},  // not year-month-day: no bound
        {"today", "", "", may, "2026-05-19T22:00:00+00:00", "2026-05-20T21:59:59+00:00"},
        {"yesterday", "", "", may, "2026-05-18T22:00:00+00:00", "2026-05-19T21:59:59+00:00"},
        {"current_week", "", "", may, "2026-05-17T22:00:00+00:00", "2026-05-24T21:59:59+00:00"},
        {"current_week",
         "",
         "",
         {2026, 5, 18},
         "2026-05-17T22:00:00+00:00",
         "2026-05-24T21:59:59+00:00"},  // a Monday starts that day
        {"current_week",
         "",
         "",
         {2026, 5, 24},
         "2026-05-17T22:00:00+00:00",
         "2026-05-24T21:59:59+00:00"},  // a Sunday starts six days earlier
        {"last_week", "", "", may, "2026-05-10T22:00:00+00:00", "2026-05-17T21:59:59+00:00"},
        {"last_month",
         "",
         "",
         {2026, 1, 15},
         "2025-11-30T23:00:00+00:00",
         "2025-12-31T22:59:59+00:00"},
        {"current_month",
         "",
         "",
         {2026, 12, 3},
         "2026-11-30T23:00:00+00:00",
         "2026-12-31T22:59:59+00:00"},
        {"current_month",
         "",
         "",
         {2028, 2, 3},
         "2028-01-31T23:00:00+00:00",
         "2028-02-29T22:59:59+00:00"},
        {"current_year", "", "", may, "2025-12-31T23:00:00+00:00", "2026-12-31T22:59:59+00:00"},
        {"last_year", "", "", may, "2024-12-31T23:00:00+00:00", "2025-12-31T22:59:59+00:00"},
        {"Today", "", "", may, "-", "-"},
    };
    for (const auto& c : cases) {
        OrderFilters f;
        f.date_filter = c.key;
        f.date_from = c.from;
        f.date_to = c.to;
        const auto q = handlers::orders_query_from_filters(f, std::nullopt, 25, {}, false, c.today);
        EXPECT_EQ(text(q.date_from), c.want_from) << c.key << " " << c.from;
        EXPECT_EQ(text(q.date_to), c.want_to) << c.key << " " << c.from;
    }
}

TEST(OrdersQueryFromFilters, LocalTimesAroundClockChanges) {
    TimeZone tz("Europe/Madrid");
    // 29 March 2026: 02:00 to 03:00 does not occur. 25 October 2026: 02:00 to 03:00 occurs twice.
    EXPECT_EQ(text(handlers::local_to_utc({2026, 3, 29}, 2, 30, 0)), "-");
    EXPECT_EQ(text(handlers::local_to_utc({2026, 10, 25}, 2, 30, 0)), "2026-10-25T00:30:00+00:00");
    EXPECT_EQ(text(handlers::local_to_utc({2026, 7, 1}, 0, 0, 0)), "2026-06-30T22:00:00+00:00");
}

TEST(OrdersQueryFromFilters, KeysPagingAndOrderNumber) {
    OrderFilters f;
    f.type = "Normal";   // not a key: no field
    f.incidence = "si";  // not a key: no field
    f.state = "cancelled";
    f.order_number = " 123 ";
    const auto cursor = UtcDateTime::from_civil({2026, 5, 1}, 10, 0, 0);
    auto q = handlers::orders_query_from_filters(f, 7, 50, cursor, true, {2026, 5, 1});
    EXPECT_FALSE(q.order_type);
    EXPECT_FALSE(q.has_incidence);
    EXPECT_EQ(q.state, OrderState::Cancelled);
    EXPECT_EQ(q.order_number, " 123 ");
    EXPECT_EQ(q.provider_id, 7);
    EXPECT_EQ(q.limit, 50);
    EXPECT_EQ(q.cursor, cursor);
    EXPECT_EQ(q.ascending, true);

    f = {};
    f.type = "customer_requested";
    f.incidence = "false";
    q = handlers::orders_query_from_filters(f, std::nullopt, 25, {}, false, {2026, 5, 1});
    EXPECT_EQ(q.order_type, OrderType::CustomerRequested);
    EXPECT_EQ(q.has_incidence, false);
    EXPECT_FALSE(q.order_number);
    EXPECT_FALSE(q.cursor);
}

OrderItemDto item(const char* price, int quantity) {
    return {"650001", quantity, *Decimal::parse(price)};
}

TEST(OrderRows, FormatsTheServerOrder) {
    struct Case {
        std::vector<OrderItemDto> items;
        const char* total;
    };
    const Case totals[] = {
        {{item("1.255", 2), item("3.1", 1)}, "5.61 €"},  // 5.610: cut, not rounded
        {{item("0.5", 10)}, "5.00 €"},
        {{}, "0.00 €"},
        {{item("1.999", 1)}, "1.99 €"},
        {{item("-2.5", 1)}, "-2.50 €"},
    };
    for (const auto& c : totals) {
        OrderDto o;
        o.items = c.items;
        EXPECT_EQ(handlers::order_row(o).total_price, c.total);
    }

    OrderDto o;
    o.order_number = "PED-7";
    o.provider_name = "Cofares";
    o.created_at = *UtcDateTime::parse_rfc3339("2026-05-30T23:30:00+02:00");
    o.state = OrderState::Delivered;
    o.order_type = OrderType::CustomerRequested;
    o.has_incidence = true;
    auto row = handlers::order_row(o);
    EXPECT_EQ(row.date_time, "30/05/2026 21:30");
    EXPECT_EQ(row.state, "Recibido");
    EXPECT_TRUE(row.received);
    EXPECT_EQ(row.order_type, "Encargo");
    EXPECT_EQ(row.incidence, "S");
    EXPECT_EQ(row.order_number, "PED-7");
    EXPECT_EQ(row.provider, "Cofares");
    o.state = OrderState::Problems;
    o.order_type = OrderType::Normal;
    o.has_incidence = false;
    row = handlers::order_row(o);
    EXPECT_EQ(row.state, "Incidencia");
    EXPECT_FALSE(row.received);
    EXPECT_EQ(row.order_type, "Normal");
    EXPECT_EQ(row.incidence, "N");
    o.state = OrderState::Ongoing;
    EXPECT_EQ(handlers::order_row(o).state, "Pendiente");
    o.state = OrderState::Cancelled;
    EXPECT_EQ(handlers::order_row(o).state, "Cancelado");
}

TEST(OrderRows, PageCount) {
    EXPECT_EQ(handlers::orders_page_count(0, 25), 1);
    EXPECT_EQ(handlers::orders_page_count(51, 25), 3);
    EXPECT_EQ(handlers::orders_page_count(50, 25), 2);
    EXPECT_EQ(handlers::orders_page_count(7, 0), 7);
    EXPECT_EQ(handlers::orders_page_count(UINT64_MAX, 1), INT32_MAX);
}

// Order n of the backend: created n minutes after 8:00 on 1 May 2026, delivered when n is even.
OrderDto numbered_order(int n) {
    OrderDto o;
    o.order_number = "PED-" + std::to_string(n);
    o.provider_name = n % 2 == 0 ? "Cofares" : "Bidafarma";
    o.created_at = UtcDateTime::from_civil({2026, 5, 1}, 8 + n / 60, n % 60, 0);
    o.state = n % 2 == 0 ? OrderState::Delivered : OrderState::Ongoing;
    o.items.push_back(item("2.5", n));
    return o;
}

// Order n of the backend sent as a line the client cannot read: a wrong type of its items, or a
// text that is no UTF-8.
std::string bad_line(int n) {
    const std::string number = "\"PED-" + std::to_string(n) + "\"";
    return n % 2 == 0 ? "{\"order_number\":" + number + ",\"items\":\"ninguno\"}"
                      : "{\"order_number\":" + number + ",\"provider_name\":\"\xFF\"}";
}

// The order numbers from `from` to `to`, both included.
std::set<int> range(int from, int to) {
    std::set<int> out;
    for (int n = from; n <= to; ++n) out.insert(n);
    return out;
}

class OrdersListTest : public dosario::test::StockBackendTest {
  protected:
    void SetUp() override {
        connect("");
        state->runtime = *Runtime::build({1, 2});
        auto created = AppWindow::create();
        ASSERT_TRUE(created.ok()) << created.error().message;
        window = created.value();
        handlers::register_order_handlers(*window, state);
        backend.add_provider(1, "Bidafarma");
        backend.add_provider(2, "Cofares");
    }
    void TearDown() override {
        window.reset();
        state->runtime->shutdown();
    }

    OrderingStateFacade ordering() { return window->ordering_state(); }

    void add_orders(int count) {
        for (int n = 1; n <= count; ++n) backend.add_order(numbered_order(n), n % 2 == 0 ? 2 : 1);
    }

    std::vector<std::string> numbers() {
        std::vector<std::string> out;
        for (const auto& r : ordering().get_orders()) out.push_back(r.order_number);
        return out;
    }

    // The order numbers of the first and the last row shown, or "" when the list holds none: a
    // check of a page that came out empty fails on its own line and reads nothing past the list.
    std::string first_number() {
        const auto rows = numbers();
        return rows.empty() ? "" : rows.front();
    }
    std::string last_number() {
        const auto rows = numbers();
        return rows.empty() ? "" : rows.back();
    }

    // Waits until `requests` orders requests have been answered and the list holds the orders
    // `first` to `last` (every `step`-th), then lets the last jobs run.
    void wait_for_rows(std::size_t requests, int first, int last, int step = 1) {
        std::vector<std::string> want;
        const int dir = first >= last ? -step : step;
        for (int n = first; dir < 0 ? n >= last : n <= last; n += dir) {
            want.push_back("PED-" + std::to_string(n));
        }
        const bool shown = pump_until(
            [&] { return backend.requests(Route::Orders).size() == requests && numbers() == want; },
            10s);
        EXPECT_TRUE(shown) << "rows: " << ::testing::PrintToString(numbers());
        settle();
    }

    // The text shown by the window's item of that object name, or "<none>".
    std::string text_of(const char* name) {
        auto* item = window->host().window()->findChild<QObject*>(name);
        return item ? item->property("text").toString().toStdString() : "<none>";
    }

    // Signs in and opens the orders page, whose first load is then the only request made.
    [[nodiscard]] bool open_orders_page() {
        window->set_logged_in(true);
        window->pane_state().invoke_open_page("left", "Orders");
        return wait_settled(1);
    }

    // Waits until `requests` orders requests have been made and the last of them has ended.
    [[nodiscard]] bool wait_settled(std::size_t requests) {
        return pump_until([&] {
            return backend.requests(Route::Orders).size() == requests &&
                   !ordering().get_orders_loading();
        });
    }

    // Waits until the load under way (with as many requests as its page takes) has ended.
    [[nodiscard]] bool wait_loaded() {
        const bool ended = pump_until([&] { return !ordering().get_orders_loading(); }, 30s);
        settle();
        return ended;
    }

    // Lets queued results arrive.
    void settle(std::chrono::milliseconds d = 150ms) {
        pump_until([] { return false; }, d);
    }

    std::string last_query() {
        const auto r = backend.requests(Route::Orders);
        return r.empty() ? "" : r.back().query();
    }

    std::shared_ptr<AppWindow> window;
};

// Orders leave the list while page 2 is shown. ">" still shows every order after it, on page 3,
// and says the list changed, not that the server sends more than it counts; when every order
// after page 2 has left, page 2 stays as the last, and the card says so.
TEST_F(OrdersListTest, OrdersThatLeaveDuringTheWalkHideNoneAfterThem) {
    ASSERT_TRUE(open_orders_page());
    auto o = ordering();
    for (const bool all_after : {false, true}) {
        SCOPED_TRACE(all_after ? "every order after page 2 leaves" : "place 10 leaves");
        backend.clear_orders();
        add_orders(60);
        o.invoke_go_to_page(1);
        ASSERT_TRUE(wait_loaded());
        o.invoke_next_page();
        ASSERT_TRUE(wait_loaded());
        EXPECT_EQ(text_of("paging-summary"), "26 - 50 de 60 pedidos");
        if (all_after) {
            for (int n = 1; n <= 10; ++n) backend.remove_order("PED-" + std::to_string(n));
        } else {
            backend.remove_order("PED-51");
        }
        o.invoke_next_page();
        ASSERT_TRUE(wait_loaded());
        if (all_after) {
            EXPECT_EQ(o.get_current_page(), 2);
            EXPECT_EQ(o.get_total_pages(), 2);
            EXPECT_EQ(text_of("paging-summary"), "26 - 50 de 60 pedidos");
            EXPECT_EQ(first_number(), "PED-35");
            EXPECT_EQ(o.get_orders_status_text(),
                      "No quedan más pedidos: los que faltaban salieron de la lista mientras se "
                      "recorría.");
        } else {
            EXPECT_EQ(o.get_current_page(), 3);
            EXPECT_EQ(text_of("paging-summary"), "51 - 60 de 60 pedidos");
            EXPECT_EQ(numbers().size(), 10U);
            EXPECT_EQ(last_number(), "PED-1");
            EXPECT_EQ(o.get_orders_status_text(),
                      "La lista de pedidos cambió mientras se recorría.");
        }
    }
    // A count of 60 over 50 orders: ">" from the page that ends with the last finds nothing
    // after it, and no order left.
    backend.clear_orders();
    add_orders(50);
    Fault counts_more;
    counts_more.total_count = std::optional<std::string>("60");
    backend.set_fault(Route::Orders, counts_more);
    o.invoke_go_to_page(1);
    ASSERT_TRUE(wait_loaded());
    o.invoke_next_page();
    ASSERT_TRUE(wait_loaded());
    EXPECT_EQ(text_of("paging-summary"), "26 - 50 de 60 pedidos");
    o.invoke_next_page();
    ASSERT_TRUE(wait_loaded());
    EXPECT_EQ(o.get_current_page(), 2);
    EXPECT_EQ(first_number(), "PED-25");
    EXPECT_EQ(o.get_orders_status_text(),
              "No hay más pedidos después de esta página, aunque el servidor indicaba más.");
    backend.clear_faults();
}

// While the last page arrives from the far end, its oldest orders first, the label names the
// places of the rows that have come: the page's last ones.
TEST_F(OrdersListTest, TheLastPageArrivingNamesThePlacesOfItsRowsSoFar) {
    add_orders(60);
    ASSERT_TRUE(open_orders_page());
    auto o = ordering();
    Fault slow;
    slow.chunk_delay = 150ms;
    backend.set_fault(Route::Orders, slow);
    o.invoke_go_to_page(3);
    ASSERT_TRUE(pump_until(
        [&] {
            const auto r = numbers();
            return r.size() >= 2 && r.front() == "PED-1";
        },
        10s));
    ASSERT_TRUE(o.get_orders_loading());
    const auto rows = numbers();
    EXPECT_EQ(rows.front(), "PED-1");
    const int n = static_cast<int>(rows.size());
    EXPECT_EQ(text_of("paging-summary"), std::to_string(61 - n) + " - 60 de 60 pedidos");
    ASSERT_TRUE(wait_loaded());
    EXPECT_EQ(text_of("paging-summary"), "51 - 60 de 60 pedidos");
    EXPECT_EQ(first_number(), "PED-10");
}

TEST_F(OrdersListTest, LoadsPagesForwardAndTheLastPageBackward) {
    add_orders(60);
    auto o = ordering();
    o.invoke_load_orders();
    wait_for_rows(1, 60, 36);
    EXPECT_EQ(last_query(), "limit=25&ascending=false");
    EXPECT_EQ(o.get_total_orders(), 60);
    EXPECT_EQ(o.get_total_pages(), 3);
    EXPECT_EQ(o.get_current_page(), 1);
    ASSERT_FALSE(o.get_orders().empty());
    EXPECT_EQ(o.get_orders().front().total_price, "150.00 €");
    EXPECT_EQ(o.get_received_orders().size(), 13U);  // the even ones of 60 … 36

    // The page box names the page shown until the rows of the next one arrive.
    o.invoke_next_page();
    EXPECT_EQ(o.get_current_page(), 1);
    wait_for_rows(2, 35, 11);
    EXPECT_EQ(o.get_current_page(), 2);
    EXPECT_EQ(last_query(), "limit=25&cursor=2026-05-01T08%3A36%3A00%2B00%3A00&ascending=false");

    o.invoke_previous_page();
    wait_for_rows(3, 60, 36);
    EXPECT_EQ(o.get_current_page(), 1);

    // The last page is read from the far end and shown in the user's order: its own 10 orders
    // only, though the server was asked for a page of 25.
    o.invoke_go_to_page(3);
    wait_for_rows(4, 10, 1);
    EXPECT_EQ(last_query(), "limit=25&ascending=true");
    EXPECT_EQ(o.get_current_page(), 3);
    // Next on the last page of the backward walk reloads it; the total holds the number there.
    o.invoke_next_page();
    wait_for_rows(5, 10, 1);
    EXPECT_EQ(o.get_current_page(), 3);
    EXPECT_EQ(last_query(), "limit=25&ascending=true");
    // Walking back goes on from the last page's oldest order.
    o.invoke_previous_page();
    wait_for_rows(6, 35, 11);
    EXPECT_EQ(o.get_current_page(), 2);
    EXPECT_EQ(last_query(), "limit=25&cursor=2026-05-01T08%3A10%3A00%2B00%3A00&ascending=true");

    // A page between the first and the last changes nothing but reloads.
    o.invoke_go_to_page(2);
    wait_for_rows(7, 35, 11);

    // A new page size starts from the first page.
    o.invoke_set_rows_per_page(50);
    wait_for_rows(8, 60, 11);
    EXPECT_EQ(o.get_rows_per_page(), 50);
    EXPECT_EQ(o.get_total_pages(), 2);

    // Ascending: the first page starts with the oldest order; the column plays no part.
    o.invoke_sort_orders("anything", true);
    wait_for_rows(9, 1, 50);
    EXPECT_EQ(last_query(), "limit=50&ascending=true");
}

// The last page holds only what the pages before it leave, newest first as the user asked, and
// the paging bar names exactly the rows shown; the server is asked for a whole page as before.
TEST_F(OrdersListTest, TheLastPageShowsOnlyItsOwnRows) {
    struct Case {
        int orders;
        int rows_per_page;
        int last_page;
        int newest_shown;
        const char* label;
    };
    const Case cases[] = {
        {60, 25, 3, 10, "51 - 60 de 60 pedidos"},
        {80, 25, 4, 5, "76 - 80 de 80 pedidos"},
        {75, 25, 3, 25, "51 - 75 de 75 pedidos"},
        {80, 50, 2, 30, "51 - 80 de 80 pedidos"},
    };
    window->set_logged_in(true);
    window->pane_state().invoke_open_page("left", "Orders");
    auto o = ordering();
    std::size_t requests = 1;  // the page's own first load, of no orders
    ASSERT_TRUE(pump_until([&] { return backend.requests(Route::Orders).size() == requests; }));
    settle();
    auto summary = [&] {
        auto* label = window->host().window()->findChild<QObject*>("paging-summary");
        return label ? label->property("text").toString().toStdString() : "<none>";
    };
    for (const auto& c : cases) {
        const std::string tag = std::to_string(c.orders) + " at " + std::to_string(c.rows_per_page);
        backend.clear_orders();
        add_orders(c.orders);
        o.invoke_set_rows_per_page(c.rows_per_page);
        wait_for_rows(++requests, c.orders, c.orders - c.rows_per_page + 1);
        o.invoke_go_to_page(o.get_total_pages());
        wait_for_rows(++requests, c.newest_shown, 1);
        EXPECT_EQ(o.get_current_page(), c.last_page) << tag;
        EXPECT_EQ(summary(), c.label) << tag;
        EXPECT_EQ(last_query(), "limit=" + std::to_string(c.rows_per_page) + "&ascending=true")
            << tag;
    }
}

TEST_F(OrdersListTest, FiltersReachTheQueryAndRestartTheCursor) {
    add_orders(60);
    auto o = ordering();
    o.invoke_load_providers();
    ASSERT_TRUE(pump_until([&] { return o.get_provider_options().size() == 3U; }));
    EXPECT_EQ(o.get_provider_options(),
              (std::vector<std::string>{"Todos", "Bidafarma", "Cofares"}));
    o.invoke_load_orders();
    wait_for_rows(1, 60, 36);
    o.invoke_next_page();
    wait_for_rows(2, 35, 11);

    // A new filter on page 2 loads page 1 of the new result, without the old cursor.
    o.set_provider_filter("Cofares");
    o.set_state_filter("delivered");
    o.invoke_load_orders();
    wait_for_rows(3, 60, 12, 2);
    EXPECT_EQ(o.get_current_page(), 1);
    EXPECT_EQ(last_query(), "limit=25&ascending=false&state=delivered&provider_id=2");
    EXPECT_EQ(numbers().size(), 25U);

    struct Case {
        const char* provider;
        const char* order_number;
        bool requests;
        const char* query;
    };
    const Case cases[] = {
        {"Todos", "", true, "limit=25&ascending=false&state=delivered"},
        {"Nadie", "", true, "limit=25&ascending=false&state=delivered"},
        {"", "12", false, nullptr},
        {"", " 12 ", false, nullptr},
        {"", " 123 ", true, "limit=25&ascending=false&state=delivered&order_number=+123+"},
    };
    for (const auto& c : cases) {
        const auto before = backend.requests(Route::Orders).size();
        o.set_provider_filter(c.provider);
        o.set_order_number_filter(c.order_number);
        o.invoke_load_orders();
        settle(300ms);
        EXPECT_EQ(backend.requests(Route::Orders).size(), before + (c.requests ? 1 : 0))
            << c.provider << "|" << c.order_number;
        if (c.requests) {
            EXPECT_EQ(last_query(), c.query);
        }
    }
}

TEST_F(OrdersListTest, OnlyTheLatestLoadIsShown) {
    add_orders(30);
    auto o = ordering();
    // The first load streams slowly; a second one with another filter starts meanwhile.
    Fault slow;
    slow.chunk_delay = 40ms;
    backend.set_fault(Route::Orders, slow);
    o.set_state_filter("ongoing");
    o.invoke_load_orders();
    ASSERT_TRUE(pump_until([&] { return backend.requests(Route::Orders).size() == 1U; }));
    backend.clear_faults();
    o.set_state_filter("delivered");
    o.invoke_load_orders();
    wait_for_rows(2, 30, 2, 2);
    // The slow load ends later: none of its rows ever appear.
    for (int i = 0; i < 15; ++i) {
        settle(60ms);
        for (const auto& r : o.get_orders()) ASSERT_EQ(r.state, "Recibido");
    }
    EXPECT_EQ(o.get_total_orders(), 15);
}

std::vector<std::string> sample_numbers() {
    return {"PED-2026-001", "PED-2026-002", "PED-2026-003", "PED-2026-004", "PED-2026-005"};
}

// A server that answers newest first whatever it is asked: ">>" reads the newest orders where the
// oldest should be. Nothing of it is shown under that label: the page shown stays, and the card
// says why.
TEST_F(OrdersListTest, AServerThatIgnoresTheSortShowsNothingInTheWrongPlaces) {
    add_orders(60);
    ASSERT_TRUE(open_orders_page());
    auto o = ordering();
    Fault f;
    f.ignore_ascending = true;
    backend.set_fault(Route::Orders, f);
    o.invoke_go_to_page(1);
    ASSERT_TRUE(wait_loaded());
    EXPECT_EQ(text_of("paging-summary"), "1 - 25 de 60 pedidos");
    CapturedLog log;
    o.invoke_go_to_page(o.get_total_pages());
    ASSERT_TRUE(wait_loaded());
    EXPECT_EQ(o.get_orders_status_text(), translate("orders-error-order"));
    EXPECT_EQ(text_of("paging-summary"), "1 - 25 de 60 pedidos");
    EXPECT_EQ(o.get_current_page(), 1);
    ASSERT_EQ(numbers().size(), 25U);
    EXPECT_EQ(numbers().front(), "PED-60");
    const auto errors = log.messages("dosario_gui::handlers::orders", spdlog::level::err);
    EXPECT_EQ(errors, std::vector<std::string>{"Failed to show orders page: the server sorted its "
                                               "orders otherwise than asked"});
}

// A load that fails before its first order leaves what was shown: the sample orders until the
// server has answered once, with ">" to read the page again, afterwards the page shown, with its
// label and paging.
TEST_F(OrdersListTest, AFailedLoadBeforeItsRowsKeepsThePageShown) {
    add_orders(60);
    auto o = ordering();
    struct Case {
        const char* what;
        Fault fault;
    };
    Fault status;
    status.http_status = 500;
    status.body = R"({"message":"boom","status":500})";
    Fault cut_at_once;
    cut_at_once.close_after_chunks = 0;
    const Case cases[] = {{"error status", status}, {"cut before the first order", cut_at_once}};

    const std::string server_error = translate(
        "orders-error-server", std::vector<std::pair<std::string, std::int64_t>>{{"status", 500}});
    const std::string cut_error = translate("orders-error-stream");
    const std::string* const says[] = {&server_error, &cut_error};

    CapturedLog log;
    std::size_t requests = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        backend.set_fault(Route::Orders, c.fault);
        o.invoke_load_orders();
        ASSERT_TRUE(pump_until([&] {
            return backend.requests(Route::Orders).size() == requests + 1;
        })) << c.what;
        ++requests;
        settle(300ms);
        EXPECT_EQ(numbers(), sample_numbers()) << c.what;
        EXPECT_EQ(o.get_orders_status_text(), *says[i] + " " + translate("orders-load-again"))
            << c.what;
        EXPECT_TRUE(o.get_page_to_reload()) << c.what;
    }
    backend.clear_faults();
    o.invoke_load_orders();
    wait_for_rows(++requests, 60, 36);
    EXPECT_EQ(o.get_orders_status_text(), "");
    o.invoke_next_page();
    wait_for_rows(++requests, 35, 11);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        backend.set_fault(Route::Orders, c.fault);
        o.invoke_next_page();
        ASSERT_TRUE(wait_settled(requests + 1)) << c.what;
        ++requests;
        settle();
        EXPECT_EQ(o.get_current_page(), 2) << c.what;
        EXPECT_EQ(first_number(), "PED-35") << c.what;
        EXPECT_EQ(numbers().size(), 25U) << c.what;
        EXPECT_EQ(o.get_total_orders(), 60) << c.what;
        EXPECT_EQ(o.get_total_pages(), 3) << c.what;
        EXPECT_EQ(o.get_orders_status_text(), *says[i]) << c.what;
        EXPECT_FALSE(o.get_page_to_reload()) << c.what;
    }
    const auto errors = log.messages("dosario_gui::handlers::orders", spdlog::level::err);
    ASSERT_EQ(errors.size(), 4U);
    EXPECT_EQ(errors[0].rfind("Failed to fetch orders stream: Server returned error: 500", 0), 0U);
    EXPECT_EQ(errors[1].rfind("Failed to fetch orders stream: Network stream error", 0), 0U);

    // The paging still stands on page 2: next reaches page 3 from the right cursor.
    backend.clear_faults();
    o.invoke_next_page();
    wait_for_rows(++requests, 10, 1);
    EXPECT_EQ(o.get_current_page(), 3);
    EXPECT_EQ(o.get_orders_status_text(), "");

    // No server at all: the page stays, and the card says why.
    backend.stop();
    o.set_state_filter("ongoing");
    o.invoke_load_orders();
    ASSERT_TRUE(pump_until([&] { return !o.get_orders_status_text().empty(); }));
    EXPECT_EQ(o.get_orders_status_text(), translate("orders-error-connection"));
    EXPECT_EQ(first_number(), "PED-10");
    EXPECT_EQ(o.get_current_page(), 3);
}

// No page has been shown yet when the first page's load fails before its first row: ">" reads it
// again. Where the first answer gave the list's count and the request after it failed, the page
// is shown with that count and no row; where the first request failed, the list keeps what it
// held (the sample orders) and the card says ">" reads it.
TEST_F(OrdersListTest, AFirstPageThatFailedBeforeItsRowsIsReadAgainByNext) {
    add_orders(60);
    auto o = ordering();
    auto active = [&](const char* name) {
        auto* item = window->host().window()->findChild<QObject*>(name);
        return item && item->property("active").toBool();
    };
    Fault server_error;
    server_error.http_status = 500;
    server_error.body = R"({"message":"boom","status":500})";
    server_error.answers = 1;
    Fault counted_empty;  // the list's count, and no line
    counted_empty.chunks = std::vector<std::string>{};
    counted_empty.total_count = std::optional<std::string>("60");
    counted_empty.answers = 1;
    const std::string says_500 = translate(
        "orders-error-server", std::vector<std::pair<std::string, std::int64_t>>{{"status", 500}});
    const std::string cut_by_500 =
        translate("orders-page-incomplete-server",
                  std::vector<std::pair<std::string, std::int64_t>>{{"status", 500}});
    const struct {
        const char* what;
        std::vector<Fault> faults;
        const char* summary;
        std::vector<std::string> rows;
        std::string status;
        bool to_last;  // ">>" has a last page to go to
    } cases[] = {
        {"the first request answers 500",
         {server_error},
         "0 - 0 de 0 pedidos",
         sample_numbers(),
         says_500 + " " + translate("orders-load-again"),
         false},
        {"a count of 60 and no line, then a 500",
         {counted_empty, server_error},
         "0 - 0 de 60 pedidos",
         {},
         cut_by_500,
         true},
    };
    std::size_t requests = 0;
    window->set_logged_in(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session: no page of the list is shown.
        state->session_user->set(std::string(c.what));
        settle();
        backend.set_faults(Route::Orders, c.faults);
        if (requests == 0) {
            window->pane_state().invoke_open_page("left", "Orders");
        } else {
            o.invoke_load_orders();
        }
        requests += c.faults.size();
        ASSERT_TRUE(wait_settled(requests));
        settle();
        EXPECT_EQ(text_of("paging-summary"), c.summary);
        EXPECT_EQ(numbers(), c.rows);
        EXPECT_EQ(o.get_orders_status_text(), c.status);
        EXPECT_EQ(o.get_current_page(), 1);
        EXPECT_TRUE(o.get_page_to_reload());
        EXPECT_TRUE(active("next-page"));
        EXPECT_FALSE(active("previous-page"));
        EXPECT_EQ(active("last-page"), c.to_last);

        // ">" reads the first page again, and goes on from it.
        o.invoke_next_page();
        wait_for_rows(++requests, 60, 36);
        EXPECT_EQ(last_query(), "limit=25&ascending=false");
        EXPECT_EQ(text_of("paging-summary"), "1 - 25 de 60 pedidos");
        EXPECT_EQ(o.get_orders_status_text(), "");
        EXPECT_FALSE(o.get_page_to_reload());
        o.invoke_next_page();
        wait_for_rows(++requests, 35, 11);
        EXPECT_EQ(o.get_current_page(), 2);
    }
}

// A stream broken off after some of its orders ends the load early: the orders that arrived
// stay, on the page that was asked for, which is marked to be read again (pageToReload): ">"
// asks for it again, also on the last page, where it is there for nothing else. A page read
// whole is not marked.
TEST_F(OrdersListTest, AStreamBrokenOffKeepsTheRowsThatArrived) {
    add_orders(60);
    auto o = ordering();
    o.invoke_load_orders();
    wait_for_rows(1, 60, 36);
    o.invoke_next_page();
    wait_for_rows(2, 35, 11);
    EXPECT_FALSE(o.get_page_to_reload());

    CapturedLog log;
    Fault cut;
    cut.close_after_chunks = 3;
    backend.set_fault(Route::Orders, cut);
    o.invoke_next_page();
    wait_for_rows(3, 10, 8);
    EXPECT_EQ(o.get_current_page(), 3);
    EXPECT_EQ(o.get_total_orders(), 60);
    EXPECT_EQ(o.get_total_pages(), 3);
    EXPECT_EQ(o.get_received_orders().size(), 2U);  // PED-10 and PED-8
    const auto errors = log.messages("dosario_gui::handlers::orders", spdlog::level::err);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors[0].rfind("Failed to fetch orders stream: Network stream error", 0), 0U);

    EXPECT_EQ(o.get_orders_status_text(), translate("orders-page-incomplete"));
    // The last page of the count, cut: ">" is there only to read it again.
    EXPECT_TRUE(o.get_page_to_reload());

    // Next asks again for the page that was cut, not for what follows its last row.
    const std::string cut_query = last_query();
    backend.clear_faults();
    o.invoke_next_page();
    EXPECT_EQ(o.get_current_page(), 3);
    wait_for_rows(4, 10, 1);
    EXPECT_EQ(last_query(), cut_query);
    EXPECT_EQ(o.get_current_page(), 3);
    EXPECT_EQ(o.get_orders_status_text(), "");
    EXPECT_FALSE(o.get_page_to_reload());
    o.invoke_previous_page();
    wait_for_rows(5, 35, 11);

    // The last page read from the far end, cut after 3 of its 10 orders: previous asks for it
    // again as well, and then walks back from its oldest order.
    backend.set_fault(Route::Orders, cut);
    o.invoke_go_to_page(3);
    wait_for_rows(6, 3, 1);
    EXPECT_EQ(o.get_orders_status_text(), translate("orders-page-incomplete"));
    EXPECT_TRUE(o.get_page_to_reload());
    backend.clear_faults();
    o.invoke_previous_page();
    EXPECT_EQ(o.get_current_page(), 3);
    wait_for_rows(7, 10, 1);
    EXPECT_EQ(last_query(), "limit=25&ascending=true");
    EXPECT_FALSE(o.get_page_to_reload());
    o.invoke_previous_page();
    wait_for_rows(8, 35, 11);
    EXPECT_EQ(o.get_current_page(), 2);

    // A stream cut once the whole page is in leaves a complete page.
    Fault late_cut;
    late_cut.close_after_chunks = 10;
    backend.set_fault(Route::Orders, late_cut);
    o.invoke_go_to_page(3);
    wait_for_rows(9, 10, 1);
    EXPECT_EQ(o.get_orders_status_text(), "");
    EXPECT_FALSE(o.get_page_to_reload());
}

// A body whose rest does not come within the client's time limit has timed out, and the card
// says so: before its first order (the page shown stays) and after some of them (they stay, on
// a page marked incomplete).
TEST_F(OrdersListTest, ABodyThatNeverEndsIsReportedAsATimeOut) {
    add_orders(60);
    state->stock_client = StockClient::create(*HttpClient::build(400ms), backend.url(),
                                              state->session_region, state->session_token);
    auto o = ordering();
    o.invoke_load_orders();
    wait_for_rows(1, 60, 36);
    struct Case {
        const char* what;
        bool orders_first;
        const char* says;
        int first_row;
        std::size_t rows;
    };
    const Case cases[] = {
        {"before the first order", false, "orders-error-timeout", 60, 25},
        {"after some orders", true, "orders-page-incomplete-timeout", 60, 1},
    };
    for (const auto& c : cases) {
        Fault endless;
        endless.chunk_delay = 1200ms;
        if (!c.orders_first) endless.chunks = std::vector<std::string>{"", "{}\n"};
        backend.set_fault(Route::Orders, endless);
        o.invoke_load_orders();
        EXPECT_TRUE(pump_until([&] { return !o.get_orders_status_text().empty(); }, 5s)) << c.what;
        settle();
        EXPECT_EQ(o.get_orders_status_text(), translate(c.says)) << c.what;
        ASSERT_EQ(numbers().size(), c.rows) << c.what;
        EXPECT_EQ(numbers().front(), "PED-" + std::to_string(c.first_row)) << c.what;
        backend.clear_faults();
        o.invoke_load_orders();
        ASSERT_TRUE(pump_until([&] { return o.get_orders_status_text().empty(); }, 5s));
        settle();
    }
}

// An answer with lines that read as no order shows the orders that do read, and the card says
// how many orders could not be read (also when none could) and how many lines were no order's at
// all, or that nothing could be read (a network's sign-in page, a proxy's error page, answered
// with 200); blank lines are none, lines may end with carriage returns alone, and a byte-order
// mark before a line, or a UTF-16 one before the answer, is no line. The next page read whole
// has no such word.
TEST_F(OrdersListTest, UnreadableLinesOfAPageAreCountedOnTheCard) {
    add_orders(60);
    auto o = ordering();
    o.invoke_load_orders();
    wait_for_rows(1, 60, 36);

    auto good = [](int n) { return dosario::test::order_json(numbered_order(n)) + "\n"; };
    Fault sign_in = dosario::test::body_fault(
        "<!DOCTYPE html>\n<html>\n<head><title>Acceso a la red</title></head>\n\n"
        "<body><form action=\"/login\">Inicie sesi\xC3\xB3n</form></body>\n</html>");
    sign_in.content_type = "text/html";
    Fault proxy_error = dosario::test::body_fault("<h1>502 Bad Gateway</h1>\n");
    proxy_error.content_type = "text/html";
    Fault one_bad;
    one_bad.chunks = std::vector<std::string>{good(9), "{\"order_number\":5}\n", good(8)};
    // Markup, a mark alone, blank lines, an order cut short and a text cut short at the end.
    Fault some_bad;
    some_bad.chunks = std::vector<std::string>{
        good(9), "<html>\n\n",       "\xFF\xFE\n", good(8) + "  \r\n", "{\"order_number\"\n",
        good(7), "{\"order_number\""};
    Fault only_bad;  // orders, none of which can be read
    only_bad.chunks = std::vector<std::string>{"{\"order_number\":5}\n", "{\"order_number\":6}\n",
                                               "{\"order_number\":7}\n"};
    Fault carriage_returns;  // lines ended by carriage returns alone
    carriage_returns.chunks =
        std::vector<std::string>{dosario::test::order_json(numbered_order(9)) + "\r" +
                                 dosario::test::order_json(numbered_order(8)) + "\r"};
    Fault marks;  // a second byte-order mark, and a UTF-16 one before a line in UTF-8
    marks.chunks =
        std::vector<std::string>{"\xEF\xBB\xBF\xEF\xBB\xBF" + good(9), "\xFF\xFE" + good(8)};
    Fault header;  // an object before the orders that is no order
    header.chunks = std::vector<std::string>{"{\"version\":1}\n", good(9), good(8)};
    Fault utf16;  // the whole answer in UTF-16, with its mark
    utf16.chunks = std::vector<std::string>{"\xFF\xFE"};
    for (const char c : good(9) + good(8)) utf16.chunks->push_back(std::string{c, '\0'});
    Fault stray;  // one line that is no order's
    stray.chunks = std::vector<std::string>{good(9), "</html>\n", good(8)};
    Fault json_list;  // the orders as a JSON list, one a line: the commas spoil all but the last
    auto listed = [](int n) { return dosario::test::order_json(numbered_order(n)) + ",\n"; };
    json_list.chunks = std::vector<std::string>{"[\n", listed(9), listed(8), good(7), "]\n"};
    Fault marked;  // a byte-order mark before the first line
    marked.chunks = std::vector<std::string>{"\xEF\xBB\xBF" + good(9), good(8)};
    // Each server counts the orders it sends, read or not (a count of 0 with orders sent is a
    // count too small, and says so).
    for (auto [fault, count] : {std::pair{&one_bad, "3"},
                                {&some_bad, "4"},
                                {&only_bad, "3"},
                                {&carriage_returns, "2"},
                                {&marks, "2"},
                                {&header, "2"},
                                {&utf16, "2"},
                                {&stray, "2"},
                                {&json_list, "3"},
                                {&marked, "2"}}) {
        fault->total_count = std::optional<std::string>(count);
    }
    // And 60 orders counted: the page lacks more than that one, and the same answer to the
    // cursor of the page's end shows the server does not go on from it.
    Fault short_too = one_bad;
    short_too.total_count = std::optional<std::string>("60");
    struct Case {
        const char* what;
        Fault fault;
        std::vector<std::string> rows;
        const char* says;
    };
    const Case cases[] = {
        {"a sign-in page",
         sign_in,
         {},
         "Página incompleta: no se pudo leer nada de la respuesta del servidor."},
        {"a proxy's error page",
         proxy_error,
         {},
         "Página incompleta: no se pudo leer nada de la respuesta del servidor."},
        {"one bad line",
         one_bad,
         {"PED-9", "PED-8"},
         "Página incompleta: 1 pedido no se pudo leer."},
        {"bad lines among good ones",
         some_bad,
         {"PED-9", "PED-8", "PED-7"},
         "Página incompleta: 1 pedido no se pudo leer. La respuesta del servidor contenía "
         "3 líneas que no eran pedidos."},
        {"only orders that cannot be read",
         only_bad,
         {},
         "Página incompleta: 3 pedidos no se pudieron leer."},
        {"carriage returns alone", carriage_returns, {"PED-9", "PED-8"}, ""},
        {"marks before lines", marks, {"PED-9", "PED-8"}, ""},
        {"a header object",
         header,
         {"PED-9", "PED-8"},
         "La respuesta del servidor contenía 1 línea que no era un pedido."},
        {"an answer in UTF-16", utf16, {"PED-9", "PED-8"}, ""},
        {"a line that is no order's",
         stray,
         {"PED-9", "PED-8"},
         "La respuesta del servidor contenía 1 línea que no era un pedido."},
        {"a JSON list",
         json_list,
         {"PED-7"},
         "Página incompleta: 2 pedidos no se pudieron leer. La respuesta del servidor "
         "contenía 2 líneas que no eran pedidos."},
        {"a byte-order mark", marked, {"PED-9", "PED-8"}, ""},
        {"an order not read on a page short of more",
         short_too,
         {"PED-9", "PED-8"},
         "Página incompleta: 1 pedido no se pudo leer. Faltan 22 pedidos de esta página. El "
         "servidor no envió todos los pedidos de esta página. El servidor volvió a enviar pedidos "
         "ya mostrados en lugar de los siguientes: puede que falten pedidos."},
    };
    std::size_t requests = 1;
    for (const auto& c : cases) {
        backend.set_fault(Route::Orders, c.fault);
        o.invoke_load_orders();
        ASSERT_TRUE(wait_loaded()) << c.what;
        requests = backend.requests(Route::Orders).size();
        EXPECT_EQ(numbers(), c.rows) << c.what;
        EXPECT_EQ(o.get_orders_status_text(), c.says) << c.what;
        EXPECT_EQ(o.get_current_page(), 1) << c.what;

        backend.clear_faults();
        o.invoke_load_orders();
        wait_for_rows(++requests, 60, 36);
        EXPECT_EQ(o.get_orders_status_text(), "") << c.what;
    }
}

// Orders that the client cannot read keep their places in the server's list, as every order
// does: a page that holds one shows the other rows of its window, the label counts its places,
// the card counts that order on its own page only, and "<" and ">" go on past it. Walked forward
// to the end and back, then from the far end and back, with such orders at the edges of pages:
// on every page the label, the page box and the rows tell of one window of the list, in which
// each order is shown, or counted as not read, once.
TEST_F(OrdersListTest, PagingGoesPastOrdersThatCannotBeRead) {
    window->set_logged_in(true);
    window->pane_state().invoke_open_page("left", "Orders");
    std::size_t requests = 1;  // the page's own first load, of no orders
    ASSERT_TRUE(wait_settled(requests));
    // Order n sits at place 61 - n of the list, newest first, 25 a page.
    struct Case {
        const char* what;
        std::set<int> bad;
        const char* second_page_query = nullptr;
    };
    const Case cases[] = {
        {"the last order of page 1",
         {36},
         "limit=25&cursor=2026-05-01T08%3A37%3A00%2B00%3A00&ascending=false"},
        {"the first order of page 2", {35}},
        {"both sides of an edge",
         {36, 35},
         "limit=25&cursor=2026-05-01T08%3A37%3A00%2B00%3A00&ascending=false"},
        {"the edges of the last page", {11, 10, 1}},
        {"every order of page 2", range(11, 35)},
    };
    struct Move {
        const char* button;
        int page;
    };
    const Move walk[] = {{"next", 2},     {"next", 3}, {"previous", 2},
                         {"previous", 1}, {"last", 3}, {"previous", 2},
                         {"previous", 1}, {"next", 2}, {"next", 3}};
    auto o = ordering();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        backend.clear_orders();
        for (int n = 1; n <= 60; ++n) {
            if (c.bad.count(n)) {
                backend.add_order_line(numbered_order(n), bad_line(n));
            } else {
                backend.add_order(numbered_order(n));
            }
        }
        auto page_agrees = [&](int page) {
            SCOPED_TRACE("page " + std::to_string(page));
            const int first = (page - 1) * 25 + 1;
            const int last = std::min(page * 25, 60);
            std::vector<std::string> rows;
            std::size_t not_read = 0;
            for (int place = first; place <= last; ++place) {
                const int n = 61 - place;
                if (c.bad.count(n)) {
                    ++not_read;
                } else {
                    rows.push_back("PED-" + std::to_string(n));
                }
            }
            EXPECT_EQ(o.get_current_page(), page);
            EXPECT_EQ(text_of("page-number-text"), std::to_string(page));
            EXPECT_EQ(text_of("paging-summary"),
                      std::to_string(first) + " - " + std::to_string(last) + " de 60 pedidos");
            EXPECT_EQ(numbers(), rows);
            EXPECT_EQ(o.get_unreadable_orders(), static_cast<std::int32_t>(not_read));
            std::string says;
            if (not_read == 1) {
                says = translate("orders-page-unreadable-one");
            } else if (not_read > 1) {
                says = translate("orders-page-unreadable",
                                 std::vector<std::pair<std::string, std::int64_t>>{
                                     {"count", static_cast<std::int64_t>(not_read)}});
            }
            EXPECT_EQ(o.get_orders_status_text(), says);
            // A page with orders not read is whole all the same: ">" goes on, it reloads nothing.
            EXPECT_FALSE(o.get_page_to_reload());
        };
        o.invoke_go_to_page(1);
        ASSERT_TRUE(wait_loaded());
        page_agrees(1);
        for (const auto& m : walk) {
            const std::string button = m.button;
            const std::size_t before = backend.requests(Route::Orders).size();
            if (button == "next") o.invoke_next_page();
            if (button == "previous") o.invoke_previous_page();
            if (button == "last") o.invoke_go_to_page(o.get_total_pages());
            ASSERT_TRUE(wait_loaded()) << button << " to " << m.page;
            page_agrees(m.page);
            if (c.second_page_query && &m == &walk[0]) {
                EXPECT_EQ(backend.requests(Route::Orders).at(before).query(), c.second_page_query);
            }
        }
        // No request asks for more than a page: a server may refuse or cap a larger limit.
        for (const auto& r : backend.requests(Route::Orders)) {
            EXPECT_EQ(r.query().rfind("limit=25&", 0), 0U) << r.query();
        }
        backend.clear_requests();
    }
}

// A page finished from the list's other end whose answer from there holds no order's line (a
// sign-in page with status 200) says so, and ">" reads it again, whole.
TEST_F(OrdersListTest, AFinishFromTheOtherEndAnsweredWithMarkupIsReadAgainByNext) {
    ASSERT_TRUE(open_orders_page());
    auto o = ordering();
    backend.clear_orders();
    // Places 31-55 cannot be read: page 3's own cursor stops before them.
    for (int n = 1; n <= 60; ++n) {
        if (n >= 6 && n <= 30) {
            backend.add_order_line(numbered_order(n), bad_line(n));
        } else {
            backend.add_order(numbered_order(n));
        }
    }
    o.invoke_go_to_page(1);
    ASSERT_TRUE(wait_loaded());
    o.invoke_next_page();
    ASSERT_TRUE(wait_loaded());
    Fault none;
    none.answers = 1;
    Fault sign_in = dosario::test::body_fault(
        "<!DOCTYPE html>\n<html><body>Inicie sesi\xC3\xB3n</body></html>\n");
    sign_in.content_type = "text/html";
    sign_in.answers = 1;
    backend.set_faults(Route::Orders, {none, sign_in});
    o.invoke_next_page();
    ASSERT_TRUE(wait_loaded());
    EXPECT_EQ(o.get_current_page(), 3);
    EXPECT_EQ(o.get_orders_status_text(),
              "Página incompleta: no se pudo leer nada de una respuesta del servidor. Pulse > para "
              "cargarla de nuevo.");
    EXPECT_TRUE(o.get_page_to_reload());
    o.invoke_next_page();
    ASSERT_TRUE(wait_loaded());
    EXPECT_EQ(o.get_current_page(), 3);
    EXPECT_EQ(text_of("paging-summary"), "51 - 60 de 60 pedidos");
    EXPECT_EQ(numbers(), (std::vector<std::string>{"PED-5", "PED-4", "PED-3", "PED-2", "PED-1"}));
    EXPECT_EQ(o.get_orders_status_text(), "Página incompleta: 5 pedidos no se pudieron leer.");
    EXPECT_FALSE(o.get_page_to_reload());
}

// A page whose cursor stands behind a run of lines that cannot be read, far from the list's other
// end, is finished by a search over cursor instants near it, not by reading from that end: 400
// orders, places 31 to 56 not read, 25 a page. Page 2 shows places 26 to 30 and counts the rest
// as not read; page 3's cursor then stands behind 26 lines not read, more than an answer holds,
// and the search finds where its orders begin: it shows places 57 to 75 and counts 51 to 56 as
// not read, in a few requests (reading the 325 places after it from the far end would take more
// than a dozen). ">" and "<" away from it and back show it the same, as cheaply.
TEST_F(OrdersListTest, APageStuckFarFromTheListsOtherEndIsFinishedNearIt) {
    ASSERT_TRUE(open_orders_page());
    constexpr int kOrders = 400;
    // Order n sits at place 401 - n.
    const std::set<int> bad = range(kOrders + 1 - 56, kOrders + 1 - 31);
    for (int n = 1; n <= kOrders; ++n) {
        if (bad.count(n)) {
            backend.add_order_line(numbered_order(n), bad_line(n));
        } else {
            backend.add_order(numbered_order(n));
        }
    }
    auto o = ordering();
    auto orders_from = [](int newest, int oldest) {
        std::vector<std::string> out;
        for (int n = newest; n >= oldest; --n) out.push_back("PED-" + std::to_string(n));
        return out;
    };
    auto unreadable = [](std::int64_t count) {
        return translate("orders-page-unreadable",
                         std::vector<std::pair<std::string, std::int64_t>>{{"count", count}});
    };
    struct Page {
        const char* label;
        std::vector<std::string> rows;
        std::int32_t not_read;
        std::string says;
    };
    const Page page2{"26 - 50 de 400 pedidos", orders_from(375, 371), 20, unreadable(20)};
    const Page page3{"51 - 75 de 400 pedidos", orders_from(344, 326), 6, unreadable(6)};
    const Page page4{"76 - 100 de 400 pedidos", orders_from(325, 301), 0, ""};
    // Each press loads the page shown next, which must be `want`, in `most` requests.
    auto press = [&](const char* button, int page, const Page& want, std::size_t most) {
        SCOPED_TRACE(std::string(button) + " to page " + std::to_string(page));
        const std::size_t before = backend.requests(Route::Orders).size();
        if (std::string_view(button) == ">") {
            o.invoke_next_page();
        } else {
            o.invoke_previous_page();
        }
        ASSERT_TRUE(wait_loaded());
        const std::size_t requests = backend.requests(Route::Orders).size() - before;
        EXPECT_GE(requests, 1U);
        EXPECT_LE(requests, most);
        EXPECT_EQ(o.get_current_page(), page);
        EXPECT_EQ(text_of("page-number-text"), std::to_string(page));
        EXPECT_EQ(text_of("paging-summary"), want.label);
        EXPECT_EQ(numbers(), want.rows);
        EXPECT_EQ(o.get_unreadable_orders(), want.not_read);
        EXPECT_EQ(o.get_places_missing(), 0);
        EXPECT_EQ(o.get_orders_status_text(), want.says);
        EXPECT_FALSE(o.get_page_to_reload());
    };
    o.invoke_go_to_page(1);
    ASSERT_TRUE(wait_loaded());
    ASSERT_EQ(text_of("paging-summary"), "1 - 25 de 400 pedidos");
    // The pages the cursor reads go on from it in a request or two; the stuck page takes the
    // search's few.
    press(">", 2, page2, 2);
    press(">", 3, page3, 9);
    press(">", 4, page4, 2);
    press("<", 3, page3, 9);
    press("<", 2, page2, 2);
    press(">", 3, page3, 9);
}

// Servers answer otherwise than the local backend does by default: they add lines that are no
// orders (a header, junk, a cut line, an object of a state the client does not know, a text cut
// short, a hundred objects that name an order's member), cap or refuse a limit above 25, skip or
// repeat the orders of the cursor's instant, send an HTML page once, a line too long to hold,
// lines ended by carriage returns alone, broken orders all as the same bytes, or count fewer or
// more orders than they send. Walked with ">" to the last page and back with "<" to the first,
// and from the far end with ">>" and then "<", each order of the server's list that can be read
// is shown exactly once each way; each press of an enabled ">" or "<" asks the server and goes
// one page on; no request asks for more than a page; on every page the page box names the page,
// the label names the places the page shows (its rows and the orders of it not read), within the
// total and after those of the page before, and a page with fewer places than the total leaves
// says so. The rows that stream into the list while a page loads are the page's rows, and the
// page ends in the user's order, also where they came in another (read from the far end).
TEST_F(OrdersListTest, EveryOrderIsShownOnceWhateverTheServerSends) {
    // Answers of many megabytes (a junk line, a line too long to hold) take their time in a
    // build with sanitizers: the client waits for them as long as it takes.
    state->stock_client = StockClient::create(*HttpClient::build(60s), backend.url(),
                                              state->session_region, state->session_token);
    window->set_logged_in(true);
    window->pane_state().invoke_open_page("left", "Orders");
    ASSERT_TRUE(wait_loaded());
    const std::string unknown_state =
        R"({"order_number":"PED-X","provider_name":"","created_at":"2026-05-01T07:00:00+00:00",)"
        R"("state":"archived","order_type":"normal","has_incidence":false,"items":[],)"
        R"("delivery_notes":[]})";
    struct Case {
        const char* what;
        Fault fault;
        std::set<int> bad = {};        // orders sent as lines that cannot be read
        std::set<int> same_time = {};  // orders created at the instant of the order after them
        int rows_per_page = 25;
        bool html_on_page_2 = false;  // the answer of page 2 is a sign-in page, once
        int huge = 0;                 // an order sent as a line of more than 16 MiB
        int total = 60;               // what the server says it has
        bool same_bytes = false;      // the orders not read are all sent as one line
        // The server keeps its own list: each order is shown once in its place. One that does
        // not (its cursor ignored) shows no order twice and tells what it lost.
        bool keeps_list = true;
    };
    Fault plain;
    Fault no_orders;
    no_orders.added_lines = {{0, R"({"order_number":"PED-)"}, {3, unknown_state}};
    no_orders.tail = R"({"order_numb)";
    Fault header;
    header.added_lines = {{0, R"({"version":1})"}};
    Fault junk;
    junk.added_lines = {{0, "{\"padding\":\"" + std::string(10 << 20, 'x') + "\"}"}};
    Fault capped;
    capped.limit_cap = 25;
    Fault refusing;
    refusing.refused_limit_above = 25;
    Fault inclusive;
    inclusive.inclusive_cursor = true;
    Fault carriage_returns;
    carriage_returns.line_end = "\r";
    Fault counts_fewer;
    counts_fewer.total_count = std::optional<std::string>("50");
    Fault counts_more;
    counts_more.total_count = std::optional<std::string>("70");
    Fault twice_each;
    twice_each.every_line_twice = true;
    Fault twice_one;  // the 30th order of the list, on page 2
    twice_one.twice = "PED-31";
    Fault twice_edge;  // the last order of page 1
    twice_edge.twice = "PED-37";
    Fault overlapping;  // each answer from a cursor opens with the two orders before it
    overlapping.overlap = 2;
    Fault ignoring;
    ignoring.ignore_cursor = true;
    Fault forty_lines;  // 40 lines for a limit of 25
    forty_lines.extra = 15;
    Fault counts_45;
    counts_45.total_count = std::optional<std::string>("45");
    Fault hundred_lines;  // objects that name an order's member, after the tenth order
    for (int i = 0; i < 100; ++i) {
        hundred_lines.added_lines.push_back(
            {10, R"({"order_number":"X-)" + std::to_string(i) + "\"}"});
    }
    const Case cases[] = {
        {"orders not read at the edges of pages", plain, {50, 36, 11}},
        {"lines that are no orders in each answer", no_orders, {36}},
        {"a header object", header, {36}},
        {"a junk object of 10 MB", junk, {36}},
        {"a limit capped at 25, 50 a page", capped, {36, 11}, {}, 50},
        {"a limit above 25 refused", refusing, {36, 35, 11}},
        {"equal creation times at an edge", plain, {36}, {36}},
        {"an inclusive cursor", inclusive, {36, 11}},
        {"an inclusive cursor and equal creation times", inclusive, {36}, {36, 20}},
        {"an HTML page, then the server back", plain, {36}, {}, 25, true},
        {"a line over 16 MiB", plain, {36}, {}, 25, false, 40},
        {"lines ended by carriage returns", carriage_returns, {36}},
        {"a whole page of orders not read", plain, range(11, 35)},
        {"a total below the orders sent", counts_fewer, {36}, {}, 25, false, 0, 50},
        {"a total above the orders sent", counts_more, {36}, {}, 25, false, 0, 70},
        {"orders not read sent as the same bytes", plain, {36, 35, 11}, {}, 25, false, 0, 60, true},
        {"a hundred lines that are no orders in each answer", hundred_lines, {36}},
        {"all but the last order not read", plain, range(2, 60)},
        {"places 31 to 55 not read", plain, range(6, 30)},
        {"places 36 to 60 not read", plain, range(1, 25)},
        {"every line sent twice", twice_each},
        {"one order's line sent twice", twice_one, {11}},
        {"the last order of page 1 sent twice", twice_edge},
        {"answers that open with the two orders before the cursor", overlapping, {11}},
        {"a cursor ignored", ignoring, {}, {}, 25, false, 0, 60, false, false},
        {"40 lines for 25 asked, the tenth order not read", forty_lines, {51}},
        {"a total of 45, the 30th order not read", counts_45, {31}, {}, 25, false, 0, 45},
    };
    auto o = ordering();
    // The rows of the list as they stream in: emptied as a load opens its page, taken at each
    // insertion until the page's end changes rows in place to put them in the user's order.
    auto* model =
        qobject_cast<QAbstractItemModel*>(o.object()->property("orders").value<QObject*>());
    ASSERT_NE(model, nullptr);
    std::vector<std::string> streamed;
    bool rows_replaced = false;
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] {
        if (!rows_replaced) streamed = numbers();
    });
    QObject::connect(model, &QAbstractItemModel::dataChanged, [&] { rows_replaced = true; });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, [&] {
        if (model->rowCount() > 0) return;
        streamed.clear();
        rows_replaced = false;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        backend.clear_faults();
        backend.clear_orders();
        std::vector<std::string> readable;  // the server's list, newest first, as it can be read
        for (int n = 60; n >= 1; --n) {
            OrderDto order = numbered_order(n);
            if (c.same_time.count(n)) order.created_at = numbered_order(n + 1).created_at;
            if (n == c.huge) {
                backend.add_order_line(order, "{\"order_number\":\"PED-" + std::to_string(n) +
                                                  "\",\"note\":\"" + std::string(17 << 20, 'x') +
                                                  "\"}");
            } else if (c.bad.count(n)) {
                backend.add_order_line(order, c.same_bytes
                                                  ? R"({"order_number":"PED-","items":"ninguno"})"
                                                  : bad_line(n));
            } else {
                backend.add_order(order);
                // Orders past what the server counts are on pages too: no order is left off a
                // page for a count.
                readable.push_back(order.order_number);
            }
        }
        std::sort(readable.begin(), readable.end());
        backend.set_fault(Route::Orders, c.fault);
        backend.clear_requests();
        if (o.get_rows_per_page() != c.rows_per_page) {
            o.invoke_set_rows_per_page(c.rows_per_page);
        } else {
            o.invoke_go_to_page(1);
        }
        ASSERT_TRUE(wait_loaded());

        // Checks the page on screen, after a page whose label ended (forward) or started (back)
        // at `edge`; adds its rows to `shown`; gives its number of places. A page short of the
        // places the total leaves for it, and the page after it, may leave places between them
        // (orders not read that no cursor reaches), as the short one says.
        bool short_before = false;
        bool told = false;  // a page said that the server did not send all it should
        auto page_agrees = [&](std::vector<std::string>& shown, int& edge, bool forward) {
            const int edge_before = edge;
            const std::string label = text_of("paging-summary");
            SCOPED_TRACE("page " + std::to_string(o.get_current_page()) + ", \"" + label + "\"");
            EXPECT_EQ(text_of("page-number-text"), std::to_string(o.get_current_page()));
            const auto rows = numbers();
            const std::string says = o.get_orders_status_text();
            told = told || says.rfind("Página incompleta", 0) == 0 ||
                   says.find(translate("orders-page-past-total")) != std::string::npos;
            // The label spans the rows, the orders not read and the places no request reached.
            const int places =
                static_cast<int>(rows.size()) + o.get_unreadable_orders() + o.get_places_missing();
            // The label counts the server's total, or the places seen when more.
            const auto m = QRegularExpression(R"(^(\d+) - (\d+) de (\d+) pedidos$)")
                               .match(QString::fromStdString(label));
            EXPECT_TRUE(m.hasMatch());
            const int first = m.captured(1).toInt(), last = m.captured(2).toInt();
            const int labelled = m.captured(3).toInt();
            EXPECT_GE(labelled, c.total);
            // Fewer places than the total leaves for the page: the card says so.
            const int left = forward
                                 ? c.total - edge_before
                                 : std::min(edge_before - 1,
                                            c.total - (o.get_current_page() - 1) * c.rows_per_page);
            const bool short_page = places < std::min(c.rows_per_page, left);
            if (short_page) {
                EXPECT_EQ(o.get_orders_status_text().rfind("Página incompleta", 0), 0U)
                    << o.get_orders_status_text();
            }
            if (places > 0) {
                EXPECT_EQ(last - first + 1, places);
                if (!short_page && !short_before && c.keeps_list) {
                    EXPECT_EQ(forward ? first : last, forward ? edge + 1 : edge - 1);
                }
                // No label reaches past its count, whatever the server sends.
                EXPECT_LE(last, labelled);
                edge = forward ? last : first;
            } else {
                EXPECT_EQ(first, 0);
            }
            short_before = short_page;
            // The rows streamed in are the page's, which run newest first (orders created at one
            // instant either way).
            auto sorted = [](std::vector<std::string> v) {
                std::sort(v.begin(), v.end());
                return v;
            };
            EXPECT_EQ(sorted(streamed), sorted(rows));
            const auto out_of_order =
                std::adjacent_find(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
                    const int newer = std::stoi(a.substr(4)), older = std::stoi(b.substr(4));
                    return newer < older && !(older == newer + 1 && c.same_time.count(newer) > 0);
                });
            EXPECT_TRUE(out_of_order == rows.end()) << ::testing::PrintToString(rows);
            // No order twice in one walk.
            for (const auto& r : rows) {
                EXPECT_EQ(std::count(shown.begin(), shown.end(), r), 0) << r << " shown twice";
            }
            shown.insert(shown.end(), rows.begin(), rows.end());
            return places;
        };
        // What a walk showed: each order the server counts once, or, from a server that does not
        // keep its list, what a page said it lost.
        auto walk_agrees = [&](std::vector<std::string> shown, const char* walk) {
            std::sort(shown.begin(), shown.end());
            if (c.keeps_list) {
                EXPECT_EQ(shown, readable) << walk;
            } else if (shown != readable) {
                EXPECT_TRUE(told) << walk << ": orders lost and not told";
            }
        };
        std::vector<std::string> forward;
        int edge = 0;
        int places = page_agrees(forward, edge, true);
        for (int moves = 0; o.get_current_page() < o.get_total_pages() && moves < 8; ++moves) {
            const int page = o.get_current_page();
            if (c.html_on_page_2 && page == 1) {
                Fault html = dosario::test::body_fault(
                    "<!DOCTYPE html>\n<html><body>Inicie sesi\xC3\xB3n</body></html>\n");
                html.content_type = "text/html";
                html.answers = 1;
                backend.set_fault(Route::Orders, html);
            }
            const std::size_t asked = backend.requests(Route::Orders).size();
            o.invoke_next_page();
            ASSERT_TRUE(wait_loaded());
            EXPECT_GT(backend.requests(Route::Orders).size(), asked);
            // A page that showed nothing is asked for again under its own number.
            EXPECT_EQ(o.get_current_page(), places > 0 ? page + 1 : page);
            places = page_agrees(forward, edge, true);
            if (c.html_on_page_2 && page == 1) {
                EXPECT_EQ(o.get_orders_status_text(), translate("orders-page-unreadable-all"));
                EXPECT_EQ(places, 0);
            }
        }
        walk_agrees(forward, "forward");
        // Orders past the total are told.
        if (c.total < 60) {
            EXPECT_NE(o.get_orders_status_text().find(translate("orders-page-past-total")),
                      std::string::npos)
                << o.get_orders_status_text();
        }

        std::vector<std::string> back;
        // The last page read going forward starts the walk back.
        back = numbers();
        edge = QRegularExpression(R"(^(\d+) -)")
                   .match(QString::fromStdString(text_of("paging-summary")))
                   .captured(1)
                   .toInt();
        // Back with "<" to the first page: from where the walk stands, and from the far end.
        auto walk_back = [&](std::vector<std::string>& shown) {
            for (int moves = 0; o.get_current_page() > 1 && moves < 8; ++moves) {
                const int page = o.get_current_page();
                const std::size_t asked = backend.requests(Route::Orders).size();
                o.invoke_previous_page();
                ASSERT_TRUE(wait_loaded());
                EXPECT_GT(backend.requests(Route::Orders).size(), asked);
                EXPECT_EQ(o.get_current_page(), page - 1);
                page_agrees(shown, edge, false);
            }
            if (c.keeps_list) {
                EXPECT_EQ(edge, 1);
            }
            walk_agrees(shown, "back");
        };
        short_before = false;
        {
            SCOPED_TRACE("back");
            walk_back(back);
        }
        // A server that counts other than it sends has no far end to read from.
        if (c.total == 60) {
            SCOPED_TRACE("from the far end");
            o.invoke_go_to_page(o.get_total_pages());
            ASSERT_TRUE(wait_loaded());
            EXPECT_EQ(o.get_current_page(), o.get_total_pages());
            std::vector<std::string> far;
            edge = c.total + 1;
            short_before = false;
            told = false;
            page_agrees(far, edge, false);
            walk_back(far);
        }

        // No request asks for more than a page: a server may refuse or cap a larger limit.
        const std::string limit = "limit=" + std::to_string(c.rows_per_page) + "&";
        for (const auto& r : backend.requests(Route::Orders)) {
            EXPECT_EQ(r.query().rfind(limit, 0), 0U) << r.query();
        }
    }
}

// The list counts with a 32-bit total: a count in the header past it is taken as the largest
// such total, a negative one as none (the rows' places count then), and the label, the page box and
// the rows shown all follow that one figure, also on the last page, read from the far end.
TEST_F(OrdersListTest, HugeTotalsGiveOnePagingThatAgrees) {
    window->set_logged_in(true);
    window->pane_state().invoke_open_page("left", "Orders");
    std::size_t requests = 1;  // the page's own first load, of no orders
    ASSERT_TRUE(wait_settled(requests));
    Fault page;  // every page of the answer: 25 orders
    page.chunks = std::vector<std::string>();
    for (int n = 25; n >= 1; --n) {
        page.chunks->push_back(dosario::test::order_json(numbered_order(n)) + "\n");
    }
    struct Case {
        const char* header;
        std::int32_t total;
        std::int32_t pages;
        std::size_t last_rows;  // on the last page
        const char* first_label;
        const char* last_label;
    };
    const Case cases[] = {
        {"2147483646", 2147483646, 85899346, 21, "1 - 25 de 2147483646 pedidos",
         "2147483626 - 2147483646 de 2147483646 pedidos"},
        {"2147483647", INT32_MAX, 85899346, 22, "1 - 25 de 2147483647 pedidos",
         "2147483626 - 2147483647 de 2147483647 pedidos"},
        {"2147483648", INT32_MAX, 85899346, 22, "1 - 25 de 2147483647 pedidos",
         "2147483626 - 2147483647 de 2147483647 pedidos"},
        {"9223372036854775807", INT32_MAX, 85899346, 22, "1 - 25 de 2147483647 pedidos",
         "2147483626 - 2147483647 de 2147483647 pedidos"},
        // No count: the label counts the places of the rows shown.
        {"-1", 25, 1, 25, "1 - 25 de 25 pedidos", "1 - 25 de 25 pedidos"},
        {"-2147483649", 25, 1, 25, "1 - 25 de 25 pedidos", "1 - 25 de 25 pedidos"},
    };
    auto o = ordering();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        page.total_count = std::optional<std::string>(c.header);
        backend.set_fault(Route::Orders, page);
        o.invoke_go_to_page(1);
        ASSERT_TRUE(wait_loaded());
        EXPECT_EQ(o.get_total_orders(), c.total);
        EXPECT_EQ(o.get_total_pages(), c.pages);
        EXPECT_EQ(numbers().size(), 25U);
        EXPECT_EQ(text_of("page-number-text"), "1");
        EXPECT_EQ(text_of("paging-summary"), c.first_label);

        // Read from the far end, the answer runs oldest first.
        Fault oldest_first = page;
        std::reverse(oldest_first.chunks->begin(), oldest_first.chunks->end());
        backend.set_fault(Route::Orders, oldest_first);
        o.invoke_go_to_page(o.get_total_pages());
        ASSERT_TRUE(wait_loaded());
        EXPECT_EQ(o.get_current_page(), c.pages);
        EXPECT_EQ(text_of("page-number-text"), std::to_string(c.pages));
        EXPECT_EQ(numbers().size(), c.last_rows);
        EXPECT_EQ(text_of("paging-summary"), c.last_label);
    }
}

// Rows reach the list in batches: every order that has arrived by the time the UI thread takes
// them goes in with one insertion, in stream order.
TEST_F(OrdersListTest, RowsReachTheListInBatches) {
    add_orders(100);
    auto o = ordering();
    auto* model =
        qobject_cast<QAbstractItemModel*>(o.object()->property("orders").value<QObject*>());
    ASSERT_NE(model, nullptr);
    int insertions = 0;
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    o.invoke_set_rows_per_page(100);
    // The UI thread is busy while the whole page arrives. The page ends the list with a whole
    // answer, so one more request asks whether the server sends orders past its total.
    std::this_thread::sleep_for(1500ms);
    wait_for_rows(2, 100, 1);
    EXPECT_EQ(insertions, 1);
    EXPECT_EQ(o.get_received_orders().size(), 50U);
}

// The orders screen on show, for clicks on its paging bar.
class OrdersPagingClicks : public OrdersListTest {
  protected:
    void SetUp() override {
        OrdersListTest::SetUp();
        add_orders(80);
        window->set_logged_in(true);
        window->pane_state().invoke_open_page("left", "Orders");
        quick()->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(quick()));
        ASSERT_TRUE(wait_settled(1));
        page_box = part("page-number-text");
        paging_bar = part("paging-bar");
        summary = part("paging-summary");
        ASSERT_TRUE(page_box && paging_bar && summary);
        // The first click beside the expanded side menu folds it away.
        click(part("orders-title"));
    }

    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        const QPoint at = item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
        QTest::mouseMove(quick(), at);
        QTest::mouseClick(quick(), Qt::LeftButton, {}, at);
    }

    QQuickWindow* quick() { return window->host().window(); }

    static QQuickItem* find_item(QQuickItem* root, const QString& name) {
        if (root == nullptr || root->objectName() == name) return root;
        for (auto* child : root->childItems()) {
            if (auto* found = find_item(child, name)) return found;
        }
        return nullptr;
    }
    QQuickItem* part(const char* name) {
        return find_item(quick()->contentItem(), QString::fromLatin1(name));
    }

    // The order numbers of a result in the order the user sees them.
    static std::vector<std::string> sequence(bool ascending, bool delivered_only) {
        std::vector<std::string> out;
        for (int i = 1; i <= 80; ++i) {
            const int n = ascending ? i : 81 - i;
            if (!delivered_only || n % 2 == 0) out.push_back("PED-" + std::to_string(n));
        }
        return out;
    }

    // Whether the page box, the label and the rows on screen tell of one page of one of the
    // `results`: the label's rows are those the list holds, on the page the box names. The rows
    // of a page read from the far end come in the server's order, fill the page from its last
    // place and are turned round at its end, so while a load is under way only which rows they
    // are is compared.
    ::testing::AssertionResult screen_agrees(const std::vector<std::vector<std::string>>& results) {
        const int page = page_box->property("text").toString().toInt();
        const int size = paging_bar->property("rows").toInt();
        const QString label = summary->property("text").toString();
        const auto m = QRegularExpression(R"(^(\d+) - (\d+) de (\d+) pedidos$)").match(label);
        const auto rows = numbers();
        auto failure = [&] {
            return ::testing::AssertionFailure()
                   << "page " << page << ", " << size << " a page, \"" << label.toStdString()
                   << "\" over " << ::testing::PrintToString(rows);
        };
        if (!m.hasMatch() || rows.empty()) return failure();
        const int first = m.captured(1).toInt();
        const int last = m.captured(2).toInt();
        const auto total = static_cast<std::size_t>(m.captured(3).toInt());
        const bool loading = ordering().get_orders_loading();
        // A page read from the far end fills from its last place back while it arrives.
        const int page_first = (page - 1) * size + 1;
        const int page_last = std::min(page * size, static_cast<int>(total));
        const bool from_its_end = loading && last == page_last && first > page_first;
        if ((first != page_first && !from_its_end) ||
            last - first + 1 != static_cast<int>(rows.size())) {
            return failure();
        }
        for (const auto& result : results) {
            if (result.size() != total || static_cast<std::size_t>(last) > total) continue;
            std::vector<std::string> want(result.begin() + first - 1, result.begin() + last);
            if (want == rows) return ::testing::AssertionSuccess();
            if (loading && std::set(want.begin(), want.end()) == std::set(rows.begin(), rows.end()))
                return ::testing::AssertionSuccess();
        }
        return failure();
    }

    QQuickItem* page_box = nullptr;
    QQuickItem* paging_bar = nullptr;
    QQuickItem* summary = nullptr;
};

// Clicks at 0.3 s over a server that answers each page in 0.4 s. While a page is on its way the
// paging buttons are ignored: "<" and ">" go on from the page shown, and "<<" and ">>" wait for
// it too, so that a quick second press never asks for a page twice. A page size, a sort and a
// filter name their page outright and replace the load under way, whose rows never appear.
// Throughout, the page box, the label and the rows tell of the same page, and no two requests ask
// for the same page.
TEST_F(OrdersPagingClicks, QuickClicksWhileAPageLoads) {
    struct Case {
        const char* what;
        int start_page;                   // reached by ">" before the server slows down
        std::vector<const char*> clicks;  // paging bar elements, or "filter" / "sort"
        bool button_waits = false;        // a paging button falls while a page loads
        bool ascending = false;           // of the result that ends on screen
        bool delivered_only = false;
    };
    const Case cases[] = {
        {"> four times", 1, {"next-page", "next-page", "next-page", "next-page"}, true},
        {"> then <", 2, {"next-page", "previous-page"}, true},
        {"> then >>", 1, {"next-page", "last-page"}, true},
        {">> twice", 1, {"last-page", "last-page"}, true},
        {">> then <<", 2, {"last-page", "first-page"}, true},
        {"> then another page size", 1, {"next-page", "rows-50"}},
        {">> then another page size", 1, {"last-page", "rows-50"}},
        {"> then a sort", 1, {"next-page", "sort"}, false, true},
        {"> then a filter", 1, {"next-page", "filter"}, false, false, true},
    };
    const std::vector<std::vector<std::string>> results = {
        sequence(false, false), sequence(true, false), sequence(false, true)};
    auto o = ordering();
    std::size_t requests = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // From the first page of every order, newest first, 25 a page.
        backend.clear_faults();
        o.set_state_filter("");
        o.set_orders_sort_ascending(false);
        o.invoke_sort_orders("date_time", false);
        o.invoke_set_rows_per_page(25);
        requests += 2;
        ASSERT_TRUE(wait_settled(requests));
        for (int p = 1; p < c.start_page; ++p) {
            o.invoke_next_page();
            ASSERT_TRUE(wait_settled(++requests));
        }
        ASSERT_EQ(o.get_current_page(), c.start_page);

        Fault slow;
        slow.delay = 400ms;
        backend.set_fault(Route::Orders, slow);
        const std::size_t before = requests;
        int target = c.start_page;
        std::size_t moves = 0;
        bool button_ignored = false;
        for (const char* click : c.clicks) {
            const bool loading = o.get_orders_loading();
            const int shown = o.get_current_page();
            const std::string name = click;
            if (name == "filter") {  // as the state column's filter does
                o.set_state_filter("delivered");
                o.invoke_load_orders();
                target = 1;
                ++moves;
            } else if (name == "sort") {  // as the date column's sort toggle does
                o.set_orders_sort_ascending(true);
                o.invoke_sort_orders("date_time", true);
                target = 1;
                ++moves;
            } else {
                this->click(part(click));
                const bool button = name.ends_with("-page");
                button_ignored = button_ignored || (button && loading);
                if (!button || !loading) {
                    ++moves;
                    if (name == "next-page") target = shown + 1;
                    if (name == "previous-page") target = shown - 1;
                    if (name == "first-page" || name == "rows-50") target = 1;
                    if (name == "last-page") target = o.get_total_pages();
                }
            }
            // 0.3 s until the next click, the screen checked at every turn of the event loop.
            const auto until = std::chrono::steady_clock::now() + 300ms;
            while (std::chrono::steady_clock::now() < until) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                ASSERT_TRUE(screen_agrees(results)) << "after " << name;
            }
        }
        requests += moves;
        auto agrees = ::testing::AssertionSuccess();
        ASSERT_TRUE(pump_until([&] {
            agrees = screen_agrees(results);
            return !agrees ||
                   (backend.requests(Route::Orders).size() == requests && !o.get_orders_loading());
        })) << backend.requests(Route::Orders).size()
            << " requests, wanted " << requests;
        ASSERT_TRUE(agrees);
        settle();
        EXPECT_EQ(backend.requests(Route::Orders).size(), requests);
        EXPECT_EQ(o.get_current_page(), target);
        EXPECT_TRUE(screen_agrees({sequence(c.ascending, c.delivered_only)}));
        // Each request of the clicks asks for a page of its own.
        const auto made = backend.requests(Route::Orders);
        std::set<std::string> queries;
        for (std::size_t i = before; i < made.size(); ++i) queries.insert(made[i].query());
        EXPECT_EQ(queries.size(), made.size() - before);
        if (c.button_waits) {
            EXPECT_TRUE(button_ignored);
        }
    }
}

// A count that cannot be read is none: each page's label counts the places the walk has seen,
// ">" goes on while answers are full, ">>" has no last page to go to, and each page says that
// the server gave no count.
TEST_F(OrdersListTest, ATotalThatCannotBeReadIsNone) {
    add_orders(60);
    ASSERT_TRUE(open_orders_page());
    auto o = ordering();
    const std::optional<std::string> headers[] = {std::nullopt, "lots", "-1", "60, 60"};
    auto active = [&](const char* name) {
        auto* item = window->host().window()->findChild<QObject*>(name);
        return item && item->property("active").toBool();
    };
    const std::string no_total = translate("orders-total-unknown");
    for (const auto& header : headers) {
        SCOPED_TRACE(header.value_or("<missing>"));
        Fault f;
        f.total_count = header;
        backend.set_fault(Route::Orders, f);
        o.invoke_go_to_page(1);
        ASSERT_TRUE(wait_loaded());
        struct Page {
            const char* label;
            int first, last;
            bool more;
        } const pages[] = {{"1 - 25 de 25 pedidos", 60, 36, true},
                           {"26 - 50 de 50 pedidos", 35, 11, true},
                           {"51 - 60 de 60 pedidos", 10, 1, false}};
        for (const auto& page : pages) {
            SCOPED_TRACE(page.label);
            if (page.first != 60) {
                o.invoke_next_page();
                ASSERT_TRUE(wait_loaded());
            }
            EXPECT_EQ(first_number(), "PED-" + std::to_string(page.first));
            EXPECT_EQ(last_number(), "PED-" + std::to_string(page.last));
            EXPECT_EQ(text_of("paging-summary"), page.label);
            EXPECT_EQ(o.get_orders_status_text(), no_total);
            EXPECT_EQ(active("next-page"), page.more);
            EXPECT_FALSE(active("last-page"));
        }
    }
    // A count again: ">>" has its last page.
    backend.clear_faults();
    o.invoke_go_to_page(1);
    ASSERT_TRUE(wait_loaded());
    EXPECT_EQ(text_of("paging-summary"), "1 - 25 de 60 pedidos");
    EXPECT_EQ(o.get_orders_status_text(), "");
    EXPECT_TRUE(active("last-page"));
}

TEST_F(OrdersListTest, ANewSessionStartsFromTheFirstPage) {
    add_orders(60);
    auto o = ordering();
    state->session_user->set("ana");
    settle();
    o.invoke_load_orders();
    wait_for_rows(1, 60, 36);
    o.invoke_next_page();
    wait_for_rows(2, 35, 11);

    window->invoke_reset_session();
    state->session_user->set(std::nullopt);
    settle();
    state->session_user->set("tomas");
    settle();
    EXPECT_EQ(o.get_current_page(), 1);
    o.invoke_load_orders();
    wait_for_rows(3, 60, 36);
    EXPECT_EQ(last_query(), "limit=25&ascending=false");

    // The sort direction outlives the session, as its arrow in the header does.
    o.set_orders_sort_column("date_time");
    o.set_orders_sort_ascending(true);
    o.invoke_sort_orders("date_time", true);
    wait_for_rows(4, 1, 25);
    o.invoke_go_to_page(3);
    wait_for_rows(5, 51, 60);
    window->invoke_reset_session();
    state->session_user->set(std::nullopt);
    settle();
    state->session_user->set("ana");
    settle();
    EXPECT_TRUE(o.get_orders_sort_ascending());
    o.invoke_load_orders();
    wait_for_rows(6, 1, 25);
    EXPECT_EQ(last_query(), "limit=25&ascending=true");
}

// The server no longer knows the session (it restarted): the first request it refuses ends the
// session as a sign-out does, and the sign-in screen says why. Refusals of a token that is no
// longer the session's change nothing.
TEST_F(OrdersListTest, ARefusedSessionEndsLikeASignOut) {
    add_orders(60);
    handlers::register_session_handlers(*window, state);
    auto o = ordering();
    const std::string first_token = *state->session_token->get();
    state->session_user->set("ana");
    window->set_logged_in(true);
    settle();
    o.invoke_load_orders();
    wait_for_rows(1, 60, 36);

    // A refused token that the renewal replaced while its request was on its way.
    const std::string renewed = backend.issue_token("ana", "");
    backend.forget_sessions();
    Fault slow;
    slow.delay = 300ms;
    backend.set_fault(Route::Orders, slow);
    o.invoke_load_orders();
    ASSERT_TRUE(pump_until([&] { return backend.requests(Route::Orders).size() == 2U; }));
    state->session_token->set(renewed);
    settle(600ms);
    EXPECT_EQ(backend.requests(Route::Orders).back().header("Authorization"),
              "Bearer " + first_token);
    EXPECT_TRUE(window->get_logged_in());
    EXPECT_EQ(window->get_login_error(), "");
    backend.clear_faults();

    // The session's own token refused: by the providers and the orders at once.
    o.invoke_load_providers();
    o.invoke_next_page();
    ASSERT_TRUE(pump_until([&] { return !window->get_logged_in(); }));
    EXPECT_EQ(window->get_login_error(), "Su sesión ha caducado. Inicie sesión de nuevo.");
    EXPECT_FALSE(state->session_token->get());
    EXPECT_FALSE(state->session_user->get());
    settle(300ms);
    EXPECT_EQ(window->get_login_error(), "Su sesión ha caducado. Inicie sesión de nuevo.");
    EXPECT_EQ(o.get_orders_status_text(), "");
    EXPECT_EQ(o.get_current_page(), 1);
}

TEST_F(OrdersListTest, ProviderFailureKeepsTheOptions) {
    auto o = ordering();
    o.invoke_load_providers();
    ASSERT_TRUE(pump_until([&] { return o.get_provider_options().size() == 3U; }));
    CapturedLog log;
    backend.set_fault(Route::Providers, dosario::test::body_fault("nope", 500));
    o.invoke_load_providers();
    const auto errors = log.wait_for("dosario_gui::handlers::orders", spdlog::level::err, 1);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors[0].rfind("Failed to fetch providers: ", 0), 0U);
    settle();
    EXPECT_EQ(o.get_provider_options().size(), 3U);
}

// The whole road: opening the Orders page loads the providers, then the orders, and the screen's
// list shows the rows the backend streamed.
TEST_F(OrdersListTest, OpeningTheOrdersPageFillsTheScreen) {
    add_orders(3);
    window->set_logged_in(true);
    window->pane_state().invoke_open_page("left", "Orders");
    auto o = ordering();
    wait_for_rows(1, 3, 1);
    ASSERT_TRUE(pump_until([&] { return o.get_provider_options().size() == 3U; }));
    auto* rows = window->host().window()->findChild<QObject*>("orders-list");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->property("count").toInt(), 3);
    const auto providers = backend.requests(Route::Providers);
    const auto orders = backend.requests(Route::Orders);
    ASSERT_EQ(providers.size(), 1U);
    ASSERT_EQ(orders.size(), 1U);
    EXPECT_EQ(o.get_total_orders(), 3);
}

}  // namespace
}  // namespace dosario::gui
