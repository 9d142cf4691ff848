#pragma once
// Typed facades of the UI globals: one per global, reached through a window.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "gui/ui/models/rows.hpp"
#include "gui/ui/notices/notice_serial.hpp"
#include "gui/ui/ui_object.hpp"

class QImage;

namespace dosario::gui {

class StringListModel;

/// @brief `BiometricState`: Biometric sign-in state of the login screen.
class BiometricStateFacade final : public UiObject {
  public:
    explicit BiometricStateFacade(QmlWindowHost& host);
    /// Shows a camera frame: packed 8-bit RGB, width × height × 3 bytes (an empty frame clears).
    void set_camera_frame(int width, int height, std::span<const std::uint8_t> rgb);
    /// Source URL of the frame shown ("" for none).
    [[nodiscard]] std::string get_camera_frame() const { return get_string("cameraFrame"); }
    void set_active(bool v) { set_bool("active", v); }
    [[nodiscard]] bool get_active() const { return get_bool("active"); }
    void set_enabled(bool v) { set_bool("enabled", v); }
    [[nodiscard]] bool get_enabled() const { return get_bool("enabled"); }
    void set_verified(bool v) { set_bool("verified", v); }
    [[nodiscard]] bool get_verified() const { return get_bool("verified"); }
    /// A new event's notice: a serial of its own, then the text (told even when it says what the
    /// last one said).
    void set_status_text(const std::string& v) {
        set_int("statusSerial", next_notice_serial());
        set_string("statusText", v);
    }
    [[nodiscard]] std::string get_status_text() const { return get_string("statusText"); }
    /// Handler of `activeStateChanged`(active, user); replaces the previous one.
    void on_active_state_changed(std::function<void(bool, const std::string&)> handler) {
        on_signal("activeStateChanged", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.boolean(0), a.str(1));
        });
    }
    /// Raises `activeStateChanged` from code; its handler runs at once.
    void invoke_active_state_changed(bool active, const std::string& user) {
        emit_signal("activeStateChanged", {UiValue{active}, UiValue{std::string(user)}});
    }
};

/// @brief `MenuState`: Open groups and selection of the sidebar.
class MenuStateFacade final : public UiObject {
  public:
    explicit MenuStateFacade(QmlWindowHost& host);
    void set_sales_expanded(bool v) { set_bool("salesExpanded", v); }
    [[nodiscard]] bool get_sales_expanded() const { return get_bool("salesExpanded"); }
    void set_purchases_expanded(bool v) { set_bool("purchasesExpanded", v); }
    [[nodiscard]] bool get_purchases_expanded() const { return get_bool("purchasesExpanded"); }
    void set_customers_expanded(bool v) { set_bool("customersExpanded", v); }
    [[nodiscard]] bool get_customers_expanded() const { return get_bool("customersExpanded"); }
    void set_billing_expanded(bool v) { set_bool("billingExpanded", v); }
    [[nodiscard]] bool get_billing_expanded() const { return get_bool("billingExpanded"); }
    void set_analytics_expanded(bool v) { set_bool("analyticsExpanded", v); }
    [[nodiscard]] bool get_analytics_expanded() const { return get_bool("analyticsExpanded"); }
    void set_building_group_expanded(bool v) { set_bool("buildingGroupExpanded", v); }
    [[nodiscard]] bool get_building_group_expanded() const {
        return get_bool("buildingGroupExpanded");
    }
    void set_clipboard_group_expanded(bool v) { set_bool("clipboardGroupExpanded", v); }
    [[nodiscard]] bool get_clipboard_group_expanded() const {
        return get_bool("clipboardGroupExpanded");
    }
    void set_collapsed(bool v) { set_bool("collapsed", v); }
    [[nodiscard]] bool get_collapsed() const { return get_bool("collapsed"); }
    void set_selected_entry(const std::string& v) { set_string("selectedEntry", v); }
    [[nodiscard]] std::string get_selected_entry() const { return get_string("selectedEntry"); }
};

/// @brief `DrugsState`: Medicines catalogue: search, results, selection.
class DrugsStateFacade final : public UiObject {
  public:
    explicit DrugsStateFacade(QmlWindowHost& host);
    void set_selected_drug(const DrugRow& row);
    [[nodiscard]] DrugRow get_selected_drug() const;
    /// Source of the selected row's photograph (for example an embedded qrc: image), "" for none.
    void set_selected_drug_image(const std::string& source) {
        set_string("selectedDrugImage", source);
    }
    [[nodiscard]] std::string get_selected_drug_image() const {
        return get_string("selectedDrugImage");
    }
    /// Keeps `image` among the window's images under `key`; returns its source ("" for the
    /// empty image).
    [[nodiscard]] std::string store_picture(const std::string& key, const QImage& image);
    /// Handler of `drugSelected`(row); replaces the previous one.
    void on_drug_selected(std::function<void(const DrugRow&)> handler);
    void invoke_drug_selected(const DrugRow& row);
    void set_search_text(const std::string& v) { set_string("searchText", v); }
    [[nodiscard]] std::string get_search_text() const { return get_string("searchText"); }
    /// Replaces the rows of `results` (rows of equal index update in place).
    void set_results(const std::vector<DrugRow>& rows);
    [[nodiscard]] std::vector<DrugRow> get_results() const;
    void set_has_results(bool v) { set_bool("hasResults", v); }
    [[nodiscard]] bool get_has_results() const { return get_bool("hasResults"); }
    void set_detail_open(bool v) { set_bool("detailOpen", v); }
    [[nodiscard]] bool get_detail_open() const { return get_bool("detailOpen"); }
    void set_sort_key(const std::string& v) { set_string("sortKey", v); }
    [[nodiscard]] std::string get_sort_key() const { return get_string("sortKey"); }
    void set_view_mode(const std::string& v) { set_string("viewMode", v); }
    [[nodiscard]] std::string get_view_mode() const { return get_string("viewMode"); }
    void set_result_limit(std::int32_t v) { set_int("resultLimit", v); }
    [[nodiscard]] std::int32_t get_result_limit() const { return get_int("resultLimit"); }
    void set_criteria_open(bool v) { set_bool("criteriaOpen", v); }
    [[nodiscard]] bool get_criteria_open() const { return get_bool("criteriaOpen"); }
    void set_sort_menu_open(bool v) { set_bool("sortMenuOpen", v); }
    [[nodiscard]] bool get_sort_menu_open() const { return get_bool("sortMenuOpen"); }
    /// Handler of `exportExcelRequested`(); replaces the previous one.
    void on_export_excel_requested(std::function<void()> handler) {
        on_signal("exportExcelRequested", [h = std::move(handler)](const SignalArgs& a) {
            (void)a;
            if (h) h();
        });
    }
    /// Raises `exportExcelRequested` from code; its handler runs at once.
    void invoke_export_excel_requested() { emit_signal("exportExcelRequested", {}); }
    /// Handler of `exportPdfRequested`(); replaces the previous one.
    void on_export_pdf_requested(std::function<void()> handler) {
        on_signal("exportPdfRequested", [h = std::move(handler)](const SignalArgs& a) {
            (void)a;
            if (h) h();
        });
    }
    /// Raises `exportPdfRequested` from code; its handler runs at once.
    void invoke_export_pdf_requested() { emit_signal("exportPdfRequested", {}); }
    /// Handler of `searchRequested`(query); replaces the previous one.
    void on_search_requested(std::function<void(const std::string&)> handler) {
        on_signal("searchRequested", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.str(0));
        });
    }
    /// Raises `searchRequested` from code; its handler runs at once.
    void invoke_search_requested(const std::string& query) {
        emit_signal("searchRequested", {UiValue{std::string(query)}});
    }
    /// Handler of `sortRequested`(key); replaces the previous one.
    void on_sort_requested(std::function<void(const std::string&)> handler) {
        on_signal("sortRequested", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.str(0));
        });
    }
    /// Raises `sortRequested` from code; its handler runs at once.
    void invoke_sort_requested(const std::string& key) {
        emit_signal("sortRequested", {UiValue{std::string(key)}});
    }
};

/// @brief `EnrollmentState`: Passkey enrollment dialog.
class EnrollmentStateFacade final : public UiObject {
  public:
    explicit EnrollmentStateFacade(QmlWindowHost& host);
    void set_active(bool v) { set_bool("active", v); }
    [[nodiscard]] bool get_active() const { return get_bool("active"); }
    void set_enrolling(bool v) { set_bool("enrolling", v); }
    [[nodiscard]] bool get_enrolling() const { return get_bool("enrolling"); }
    /// A new event's notice: a serial of its own, then the text (told even when it says what the
    /// last one said).
    void set_status_text(const std::string& v) {
        set_int("statusSerial", next_notice_serial());
        set_string("statusText", v);
    }
    [[nodiscard]] std::string get_status_text() const { return get_string("statusText"); }
    /// Handler of `activeStateChanged`(active); replaces the previous one.
    void on_active_state_changed(std::function<void(bool)> handler) {
        on_signal("activeStateChanged", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.boolean(0));
        });
    }
    /// Raises `activeStateChanged` from code; its handler runs at once.
    void invoke_active_state_changed(bool active) {
        emit_signal("activeStateChanged", {UiValue{active}});
    }
    /// Handler of `enrollRequested`(); replaces the previous one.
    void on_enroll_requested(std::function<void()> handler) {
        on_signal("enrollRequested", [h = std::move(handler)](const SignalArgs& a) {
            (void)a;
            if (h) h();
        });
    }
    /// Raises `enrollRequested` from code; its handler runs at once.
    void invoke_enroll_requested() { emit_signal("enrollRequested", {}); }
};

/// @brief `OrderingState`: Orders list and order-proposal workspace.
class OrderingStateFacade final : public UiObject {
  public:
    explicit OrderingStateFacade(QmlWindowHost& host);
    /// Replaces the rows of `orders` (rows of equal index update in place).
    void set_orders(const std::vector<OrderRow>& rows);
    [[nodiscard]] std::vector<OrderRow> get_orders() const;
    /// Adds `rows` at the end of `orders`, with one insertion.
    void append_orders(const std::vector<OrderRow>& rows);
    /// Replaces the rows of `receivedOrders` (rows of equal index update in place).
    void set_received_orders(const std::vector<OrderRow>& rows);
    [[nodiscard]] std::vector<OrderRow> get_received_orders() const;
    /// Adds `rows` at the end of `receivedOrders`, with one insertion.
    void append_received_orders(const std::vector<OrderRow>& rows);
    /// Replaces the rows of `orderPages` (rows of equal index update in place).
    void set_order_pages(const std::vector<PageButton>& rows);
    [[nodiscard]] std::vector<PageButton> get_order_pages() const;
    void set_current_page(std::int32_t v) { set_int("currentPage", v); }
    [[nodiscard]] std::int32_t get_current_page() const { return get_int("currentPage"); }
    void set_rows_per_page(std::int32_t v) { set_int("rowsPerPage", v); }
    [[nodiscard]] std::int32_t get_rows_per_page() const { return get_int("rowsPerPage"); }
    void set_total_orders(std::int32_t v) { set_int("totalOrders", v); }
    [[nodiscard]] std::int32_t get_total_orders() const { return get_int("totalOrders"); }
    void set_total_pages(std::int32_t v) { set_int("totalPages", v); }
    [[nodiscard]] std::int32_t get_total_pages() const { return get_int("totalPages"); }
    /// Orders of the page shown that could not be read (they take places on the page).
    void set_unreadable_orders(std::int32_t v) { set_int("unreadableOrders", v); }
    [[nodiscard]] std::int32_t get_unreadable_orders() const { return get_int("unreadableOrders"); }
    /// Places of the list before the first of the page shown (where its label starts).
    void set_places_before(std::int32_t v) { set_int("placesBefore", v); }
    [[nodiscard]] std::int32_t get_places_before() const { return get_int("placesBefore"); }
    /// Places between those of the page shown that no request could reach (the label spans them).
    void set_places_missing(std::int32_t v) { set_int("placesMissing", v); }
    [[nodiscard]] std::int32_t get_places_missing() const { return get_int("placesMissing"); }
    /// The page shown broke off and is read again by ">".
    void set_page_to_reload(bool v) { set_bool("pageToReload", v); }
    [[nodiscard]] bool get_page_to_reload() const { return get_bool("pageToReload"); }
    /// The server gave a count of its orders: the last page can be named (">>").
    void set_total_known(bool v) { set_bool("totalKnown", v); }
    [[nodiscard]] bool get_total_known() const { return get_bool("totalKnown"); }
    void set_date_filter(const std::string& v) { set_string("dateFilter", v); }
    [[nodiscard]] std::string get_date_filter() const { return get_string("dateFilter"); }
    void set_date_from(const std::string& v) { set_string("dateFrom", v); }
    [[nodiscard]] std::string get_date_from() const { return get_string("dateFrom"); }
    void set_date_to(const std::string& v) { set_string("dateTo", v); }
    [[nodiscard]] std::string get_date_to() const { return get_string("dateTo"); }
    void set_provider_filter(const std::string& v) { set_string("providerFilter", v); }
    [[nodiscard]] std::string get_provider_filter() const { return get_string("providerFilter"); }
    void set_order_number_filter(const std::string& v) { set_string("orderNumberFilter", v); }
    [[nodiscard]] std::string get_order_number_filter() const {
        return get_string("orderNumberFilter");
    }
    void set_state_filter(const std::string& v) { set_string("stateFilter", v); }
    [[nodiscard]] std::string get_state_filter() const { return get_string("stateFilter"); }
    void set_type_filter(const std::string& v) { set_string("typeFilter", v); }
    [[nodiscard]] std::string get_type_filter() const { return get_string("typeFilter"); }
    void set_incidence_filter(const std::string& v) { set_string("incidenceFilter", v); }
    [[nodiscard]] std::string get_incidence_filter() const { return get_string("incidenceFilter"); }
    void set_orders_status_text(const std::string& v) { set_string("ordersStatusText", v); }
    [[nodiscard]] std::string get_orders_status_text() const {
        return get_string("ordersStatusText");
    }
    /// Whether a page of orders is on its way (the arrows to the next and previous page wait).
    void set_orders_loading(bool v) { set_bool("ordersLoading", v); }
    [[nodiscard]] bool get_orders_loading() const { return get_bool("ordersLoading"); }
    void set_orders_sort_column(const std::string& v) { set_string("ordersSortColumn", v); }
    [[nodiscard]] std::string get_orders_sort_column() const {
        return get_string("ordersSortColumn");
    }
    void set_orders_sort_ascending(bool v) { set_bool("ordersSortAscending", v); }
    [[nodiscard]] bool get_orders_sort_ascending() const { return get_bool("ordersSortAscending"); }
    void set_proposal_sort_column(const std::string& v) { set_string("proposalSortColumn", v); }
    [[nodiscard]] std::string get_proposal_sort_column() const {
        return get_string("proposalSortColumn");
    }
    void set_proposal_sort_ascending(bool v) { set_bool("proposalSortAscending", v); }
    [[nodiscard]] bool get_proposal_sort_ascending() const {
        return get_bool("proposalSortAscending");
    }
    void set_provider_options(const std::vector<std::string>& rows);
    [[nodiscard]] std::vector<std::string> get_provider_options() const;
    /// Replaces the rows of `proposalRows` (rows of equal index update in place).
    void set_proposal_rows(const std::vector<ProposalRow>& rows);
    [[nodiscard]] std::vector<ProposalRow> get_proposal_rows() const;
    void set_proposal_search(const std::string& v) { set_string("proposalSearch", v); }
    [[nodiscard]] std::string get_proposal_search() const { return get_string("proposalSearch"); }
    void set_proposal_search_active(bool v) { set_bool("proposalSearchActive", v); }
    [[nodiscard]] bool get_proposal_search_active() const {
        return get_bool("proposalSearchActive");
    }
    void set_proposal_page(std::int32_t v) { set_int("proposalPage", v); }
    [[nodiscard]] std::int32_t get_proposal_page() const { return get_int("proposalPage"); }
    void set_proposal_page_size(std::int32_t v) { set_int("proposalPageSize", v); }
    [[nodiscard]] std::int32_t get_proposal_page_size() const {
        return get_int("proposalPageSize");
    }
    /// Replaces the rows of `proposalPages` (rows of equal index update in place).
    void set_proposal_pages(const std::vector<PageButton>& rows);
    [[nodiscard]] std::vector<PageButton> get_proposal_pages() const;
    void set_proposal_total_lines(std::int32_t v) { set_int("proposalTotalLines", v); }
    [[nodiscard]] std::int32_t get_proposal_total_lines() const {
        return get_int("proposalTotalLines");
    }
    void set_proposal_total_pages(std::int32_t v) { set_int("proposalTotalPages", v); }
    [[nodiscard]] std::int32_t get_proposal_total_pages() const {
        return get_int("proposalTotalPages");
    }
    void set_selected_item_code(const std::string& v) { set_string("selectedItemCode", v); }
    [[nodiscard]] std::string get_selected_item_code() const {
        return get_string("selectedItemCode");
    }
    void set_selected_cn(const std::string& v) { set_string("selectedCn", v); }
    [[nodiscard]] std::string get_selected_cn() const { return get_string("selectedCn"); }
    void set_notice_is_error(bool v) { set_bool("noticeIsError", v); }
    [[nodiscard]] bool get_notice_is_error() const { return get_bool("noticeIsError"); }
    /// A new event's notice: a serial of its own, then the text (told even when it says what the
    /// last one said).
    void set_notice_text(const std::string& v) {
        set_int("noticeSerial", next_notice_serial());
        set_string("noticeText", v);
    }
    [[nodiscard]] std::string get_notice_text() const { return get_string("noticeText"); }
    /// Handler of `removeProposalProduct`(code); replaces the previous one.
    void on_remove_proposal_product(std::function<void(const std::string&)> handler) {
        on_signal("removeProposalProduct", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.str(0));
        });
    }
    /// Raises `removeProposalProduct` from code; its handler runs at once.
    void invoke_remove_proposal_product(const std::string& code) {
        emit_signal("removeProposalProduct", {UiValue{std::string(code)}});
    }
    /// Handler of `exportProposalCsv`(); replaces the previous one.
    void on_export_proposal_csv(std::function<void()> handler) {
        on_signal("exportProposalCsv", [h = std::move(handler)](const SignalArgs& a) {
            (void)a;
            if (h) h();
        });
    }
    /// Raises `exportProposalCsv` from code; its handler runs at once.
    void invoke_export_proposal_csv() { emit_signal("exportProposalCsv", {}); }
    /// Handler of `exportProposalPdf`(); replaces the previous one.
    void on_export_proposal_pdf(std::function<void()> handler) {
        on_signal("exportProposalPdf", [h = std::move(handler)](const SignalArgs& a) {
            (void)a;
            if (h) h();
        });
    }
    /// Raises `exportProposalPdf` from code; its handler runs at once.
    void invoke_export_proposal_pdf() { emit_signal("exportProposalPdf", {}); }
    /// Handler of `loadOrders`(); replaces the previous one.
    void on_load_orders(std::function<void()> handler) {
        on_signal("loadOrders", [h = std::move(handler)](const SignalArgs& a) {
            (void)a;
            if (h) h();
        });
    }
    /// Raises `loadOrders` from code; its handler runs at once.
    void invoke_load_orders() { emit_signal("loadOrders", {}); }
    /// Handler of `loadProviders`(); replaces the previous one.
    void on_load_providers(std::function<void()> handler) {
        on_signal("loadProviders", [h = std::move(handler)](const SignalArgs& a) {
            (void)a;
            if (h) h();
        });
    }
    /// Raises `loadProviders` from code; its handler runs at once.
    void invoke_load_providers() { emit_signal("loadProviders", {}); }
    /// Handler of `selectAdjacentItem`(code, row, forward); replaces the previous one.
    void on_select_adjacent_item(
        std::function<void(const std::string&, std::int32_t, bool)> handler) {
        on_signal("selectAdjacentItem", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.str(0), a.integer(1), a.boolean(2));
        });
    }
    /// Raises `selectAdjacentItem` from code; its handler runs at once.
    void invoke_select_adjacent_item(const std::string& code, std::int32_t row, bool forward) {
        emit_signal("selectAdjacentItem",
                    {UiValue{std::string(code)}, UiValue{row}, UiValue{forward}});
    }
    /// Handler of `nextPage`(); replaces the previous one.
    void on_next_page(std::function<void()> handler) {
        on_signal("nextPage", [h = std::move(handler)](const SignalArgs& a) {
            (void)a;
            if (h) h();
        });
    }
    /// Raises `nextPage` from code; its handler runs at once.
    void invoke_next_page() { emit_signal("nextPage", {}); }
    /// Handler of `previousPage`(); replaces the previous one.
    void on_previous_page(std::function<void()> handler) {
        on_signal("previousPage", [h = std::move(handler)](const SignalArgs& a) {
            (void)a;
            if (h) h();
        });
    }
    /// Raises `previousPage` from code; its handler runs at once.
    void invoke_previous_page() { emit_signal("previousPage", {}); }
    /// Handler of `searchProposal`(text); replaces the previous one.
    void on_search_proposal(std::function<void(const std::string&)> handler) {
        on_signal("searchProposal", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.str(0));
        });
    }
    /// Raises `searchProposal` from code; its handler runs at once.
    void invoke_search_proposal(const std::string& text) {
        emit_signal("searchProposal", {UiValue{std::string(text)}});
    }
    /// Handler of `sendToOtherProposals`(code); replaces the previous one.
    void on_send_to_other_proposals(std::function<void(const std::string&)> handler) {
        on_signal("sendToOtherProposals", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.str(0));
        });
    }
    /// Raises `sendToOtherProposals` from code; its handler runs at once.
    void invoke_send_to_other_proposals(const std::string& code) {
        emit_signal("sendToOtherProposals", {UiValue{std::string(code)}});
    }
    /// Handler of `setRowsPerPage`(rows); replaces the previous one.
    void on_set_rows_per_page(std::function<void(std::int32_t)> handler) {
        on_signal("setRowsPerPage", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.integer(0));
        });
    }
    /// Raises `setRowsPerPage` from code; its handler runs at once.
    void invoke_set_rows_per_page(std::int32_t rows) {
        emit_signal("setRowsPerPage", {UiValue{rows}});
    }
    /// Handler of `goToPage`(page); replaces the previous one.
    void on_go_to_page(std::function<void(std::int32_t)> handler) {
        on_signal("goToPage", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.integer(0));
        });
    }
    /// Raises `goToPage` from code; its handler runs at once.
    void invoke_go_to_page(std::int32_t page) { emit_signal("goToPage", {UiValue{page}}); }
    /// Handler of `setProposalPageSize`(rows); replaces the previous one.
    void on_set_proposal_page_size(std::function<void(std::int32_t)> handler) {
        on_signal("setProposalPageSize", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.integer(0));
        });
    }
    /// Raises `setProposalPageSize` from code; its handler runs at once.
    void invoke_set_proposal_page_size(std::int32_t rows) {
        emit_signal("setProposalPageSize", {UiValue{rows}});
    }
    /// Handler of `goToProposalPage`(page); replaces the previous one.
    void on_go_to_proposal_page(std::function<void(std::int32_t)> handler) {
        on_signal("goToProposalPage", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.integer(0));
        });
    }
    /// Raises `goToProposalPage` from code; its handler runs at once.
    void invoke_go_to_proposal_page(std::int32_t page) {
        emit_signal("goToProposalPage", {UiValue{page}});
    }
    /// Handler of `sortOrders`(column, ascending); replaces the previous one.
    void on_sort_orders(std::function<void(const std::string&, bool)> handler) {
        on_signal("sortOrders", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.str(0), a.boolean(1));
        });
    }
    /// Raises `sortOrders` from code; its handler runs at once.
    void invoke_sort_orders(const std::string& column, bool ascending) {
        emit_signal("sortOrders", {UiValue{std::string(column)}, UiValue{ascending}});
    }
    /// Handler of `sortProposalLines`(column, ascending); replaces the previous one.
    void on_sort_proposal_lines(std::function<void(const std::string&, bool)> handler) {
        on_signal("sortProposalLines", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.str(0), a.boolean(1));
        });
    }
    /// Raises `sortProposalLines` from code; its handler runs at once.
    void invoke_sort_proposal_lines(const std::string& column, bool ascending) {
        emit_signal("sortProposalLines", {UiValue{std::string(column)}, UiValue{ascending}});
    }
    /// Handler of `sortProposalGroups`(column, ascending); replaces the previous one.
    void on_sort_proposal_groups(std::function<void(const std::string&, bool)> handler) {
        on_signal("sortProposalGroups", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.str(0), a.boolean(1));
        });
    }
    /// Raises `sortProposalGroups` from code; its handler runs at once.
    void invoke_sort_proposal_groups(const std::string& column, bool ascending) {
        emit_signal("sortProposalGroups", {UiValue{std::string(column)}, UiValue{ascending}});
    }
    /// Handler of `toggleProposalGroup`(index); replaces the previous one.
    void on_toggle_proposal_group(std::function<void(std::int32_t)> handler) {
        on_signal("toggleProposalGroup", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.integer(0));
        });
    }
    /// Raises `toggleProposalGroup` from code; its handler runs at once.
    void invoke_toggle_proposal_group(std::int32_t index) {
        emit_signal("toggleProposalGroup", {UiValue{index}});
    }
    /// Handler of `setProposalSearchActive`(active); replaces the previous one.
    void on_set_proposal_search_active(std::function<void(bool)> handler) {
        on_signal("setProposalSearchActive", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.boolean(0));
        });
    }
    /// Raises `setProposalSearchActive` from code; its handler runs at once.
    void invoke_set_proposal_search_active(bool active) {
        emit_signal("setProposalSearchActive", {UiValue{active}});
    }
    /// Handler of `setUnitsToOrder`(code, row, value); replaces the previous one.
    void on_set_units_to_order(
        std::function<void(const std::string&, std::int32_t, const std::string&)> handler) {
        on_signal("setUnitsToOrder", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.str(0), a.integer(1), a.str(2));
        });
    }
    /// Raises `setUnitsToOrder` from code; its handler runs at once.
    void invoke_set_units_to_order(const std::string& code, std::int32_t row,
                                   const std::string& value) {
        emit_signal("setUnitsToOrder",
                    {UiValue{std::string(code)}, UiValue{row}, UiValue{std::string(value)}});
    }
};

/// @brief `ProductsState`: Products screen inventory list.
class ProductsStateFacade final : public UiObject {
  public:
    explicit ProductsStateFacade(QmlWindowHost& host);
    void set_selected_product(const ProductRow& row);
    [[nodiscard]] ProductRow get_selected_product() const;
    /// Replaces the rows of `products` (rows of equal index update in place).
    void set_products(const std::vector<ProductRow>& rows);
    [[nodiscard]] std::vector<ProductRow> get_products() const;
    /// Replaces the rows of `productPages` (rows of equal index update in place).
    void set_product_pages(const std::vector<PageButton>& rows);
    [[nodiscard]] std::vector<PageButton> get_product_pages() const;
    void set_search_text(const std::string& v) { set_string("searchText", v); }
    [[nodiscard]] std::string get_search_text() const { return get_string("searchText"); }
    void set_current_page(std::int32_t v) { set_int("currentPage", v); }
    [[nodiscard]] std::int32_t get_current_page() const { return get_int("currentPage"); }
    void set_rows_per_page(std::int32_t v) { set_int("rowsPerPage", v); }
    [[nodiscard]] std::int32_t get_rows_per_page() const { return get_int("rowsPerPage"); }
    void set_total_count(std::int32_t v) { set_int("totalCount", v); }
    [[nodiscard]] std::int32_t get_total_count() const { return get_int("totalCount"); }
    void set_total_pages(std::int32_t v) { set_int("totalPages", v); }
    [[nodiscard]] std::int32_t get_total_pages() const { return get_int("totalPages"); }
    void set_total_stock(std::int32_t v) { set_int("totalStock", v); }
    [[nodiscard]] std::int32_t get_total_stock() const { return get_int("totalStock"); }
    void set_total_cost_value(const std::string& v) { set_string("totalCostValue", v); }
    [[nodiscard]] std::string get_total_cost_value() const { return get_string("totalCostValue"); }
    void set_total_sale_value(const std::string& v) { set_string("totalSaleValue", v); }
    [[nodiscard]] std::string get_total_sale_value() const { return get_string("totalSaleValue"); }
    void set_total_subtotal(const std::string& v) { set_string("totalSubtotal", v); }
    [[nodiscard]] std::string get_total_subtotal() const { return get_string("totalSubtotal"); }
    void set_total_retention(const std::string& v) { set_string("totalRetention", v); }
    [[nodiscard]] std::string get_total_retention() const { return get_string("totalRetention"); }
    void set_total_value(const std::string& v) { set_string("totalValue", v); }
    [[nodiscard]] std::string get_total_value() const { return get_string("totalValue"); }
    void set_preview_image(const std::string& v) { set_string("previewImage", v); }
    [[nodiscard]] std::string get_preview_image() const { return get_string("previewImage"); }
    void set_preview_y(double v) { set_real("previewY", v); }
    [[nodiscard]] double get_preview_y() const { return get_real("previewY"); }
    void set_search_open(bool v) { set_bool("searchOpen", v); }
    [[nodiscard]] bool get_search_open() const { return get_bool("searchOpen"); }
    void set_export_menu_open(bool v) { set_bool("exportMenuOpen", v); }
    [[nodiscard]] bool get_export_menu_open() const { return get_bool("exportMenuOpen"); }
    void set_popup_open(bool v) { set_bool("popupOpen", v); }
    [[nodiscard]] bool get_popup_open() const { return get_bool("popupOpen"); }
    void set_detail_open(bool v) { set_bool("detailOpen", v); }
    [[nodiscard]] bool get_detail_open() const { return get_bool("detailOpen"); }
    void set_notice_is_error(bool v) { set_bool("noticeIsError", v); }
    [[nodiscard]] bool get_notice_is_error() const { return get_bool("noticeIsError"); }
    /// A new event's notice: a serial of its own, then the text (told even when it says what the
    /// last one said).
    void set_notice_text(const std::string& v) {
        set_int("noticeSerial", next_notice_serial());
        set_string("noticeText", v);
    }
    [[nodiscard]] std::string get_notice_text() const { return get_string("noticeText"); }
    /// Handler of `exportInventoryCsv`(); replaces the previous one.
    void on_export_inventory_csv(std::function<void()> handler) {
        on_signal("exportInventoryCsv", [h = std::move(handler)](const SignalArgs& a) {
            (void)a;
            if (h) h();
        });
    }
    /// Raises `exportInventoryCsv` from code; its handler runs at once.
    void invoke_export_inventory_csv() { emit_signal("exportInventoryCsv", {}); }
    /// Handler of `exportInventoryPdf`(); replaces the previous one.
    void on_export_inventory_pdf(std::function<void()> handler) {
        on_signal("exportInventoryPdf", [h = std::move(handler)](const SignalArgs& a) {
            (void)a;
            if (h) h();
        });
    }
    /// Raises `exportInventoryPdf` from code; its handler runs at once.
    void invoke_export_inventory_pdf() { emit_signal("exportInventoryPdf", {}); }
    /// Handler of `searchProducts`(text); replaces the previous one.
    void on_search_products(std::function<void(const std::string&)> handler) {
        on_signal("searchProducts", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.str(0));
        });
    }
    /// Raises `searchProducts` from code; its handler runs at once.
    void invoke_search_products(const std::string& text) {
        emit_signal("searchProducts", {UiValue{std::string(text)}});
    }
    /// Handler of `setRowsPerPage`(rows); replaces the previous one.
    void on_set_rows_per_page(std::function<void(std::int32_t)> handler) {
        on_signal("setRowsPerPage", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.integer(0));
        });
    }
    /// Raises `setRowsPerPage` from code; its handler runs at once.
    void invoke_set_rows_per_page(std::int32_t rows) {
        emit_signal("setRowsPerPage", {UiValue{rows}});
    }
    /// Handler of `goToPage`(page); replaces the previous one.
    void on_go_to_page(std::function<void(std::int32_t)> handler) {
        on_signal("goToPage", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.integer(0));
        });
    }
    /// Raises `goToPage` from code; its handler runs at once.
    void invoke_go_to_page(std::int32_t page) { emit_signal("goToPage", {UiValue{page}}); }
};

/// @brief `RegistrationState`: Stock registration screen.
class RegistrationStateFacade final : public UiObject {
  public:
    explicit RegistrationStateFacade(QmlWindowHost& host);
    void set_processing(bool v) { set_bool("processing", v); }
    [[nodiscard]] bool get_processing() const { return get_bool("processing"); }
    /// Replaces the rows of `items` (rows of equal index update in place).
    void set_items(const std::vector<RegistrationItem>& rows);
    [[nodiscard]] std::vector<RegistrationItem> get_items() const;
    /// A new event's notice: a serial of its own, then the text (told even when it says what the
    /// last one said).
    void set_status_text(const std::string& v) {
        set_int("statusSerial", next_notice_serial());
        set_string("statusText", v);
    }
    [[nodiscard]] std::string get_status_text() const { return get_string("statusText"); }
    /// Whether `statusText` reports a failure.
    void set_status_is_error(bool v) { set_bool("statusIsError", v); }
    [[nodiscard]] bool get_status_is_error() const { return get_bool("statusIsError"); }
    void set_item_count(std::int32_t v) { set_int("itemCount", v); }
    [[nodiscard]] std::int32_t get_item_count() const { return get_int("itemCount"); }
    /// Handler of `clearRequested`(); replaces the previous one.
    void on_clear_requested(std::function<void()> handler) {
        on_signal("clearRequested", [h = std::move(handler)](const SignalArgs& a) {
            (void)a;
            if (h) h();
        });
    }
    /// Raises `clearRequested` from code; its handler runs at once.
    void invoke_clear_requested() { emit_signal("clearRequested", {}); }
    /// Handler of `registerAllRequested`(); replaces the previous one.
    void on_register_all_requested(std::function<void()> handler) {
        on_signal("registerAllRequested", [h = std::move(handler)](const SignalArgs& a) {
            (void)a;
            if (h) h();
        });
    }
    /// Raises `registerAllRequested` from code; its handler runs at once.
    void invoke_register_all_requested() { emit_signal("registerAllRequested", {}); }
    /// Handler of `barcodeScanned`(code); replaces the previous one.
    void on_barcode_scanned(std::function<void(const std::string&)> handler) {
        on_signal("barcodeScanned", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.str(0));
        });
    }
    /// Raises `barcodeScanned` from code; its handler runs at once.
    void invoke_barcode_scanned(const std::string& code) {
        emit_signal("barcodeScanned", {UiValue{std::string(code)}});
    }
    /// Handler of `removeItem`(row); replaces the previous one.
    void on_remove_item(std::function<void(std::int32_t)> handler) {
        on_signal("removeItem", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.integer(0));
        });
    }
    /// Raises `removeItem` from code; its handler runs at once.
    void invoke_remove_item(std::int32_t row) { emit_signal("removeItem", {UiValue{row}}); }
    /// Handler of `setItemExpiry`(row, date); replaces the previous one.
    void on_set_item_expiry(std::function<void(std::int32_t, const std::string&)> handler) {
        on_signal("setItemExpiry", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.integer(0), a.str(1));
        });
    }
    /// Raises `setItemExpiry` from code; its handler runs at once.
    void invoke_set_item_expiry(std::int32_t row, const std::string& date) {
        emit_signal("setItemExpiry", {UiValue{row}, UiValue{std::string(date)}});
    }
    /// Handler of `setItemQuantity`(row, quantity); replaces the previous one.
    void on_set_item_quantity(std::function<void(std::int32_t, std::int32_t)> handler) {
        on_signal("setItemQuantity", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.integer(0), a.integer(1));
        });
    }
    /// Raises `setItemQuantity` from code; its handler runs at once.
    void invoke_set_item_quantity(std::int32_t row, std::int32_t quantity) {
        emit_signal("setItemQuantity", {UiValue{row}, UiValue{quantity}});
    }
};

/// @brief `PaneState`: The content area's panes and their open pages.
class PaneStateFacade final : public UiObject {
  public:
    explicit PaneStateFacade(QmlWindowHost& host);
    void set_split(bool v) { set_bool("split", v); }
    [[nodiscard]] bool get_split() const { return get_bool("split"); }
    void set_left_page(const std::string& v) { set_string("leftPage", v); }
    [[nodiscard]] std::string get_left_page() const { return get_string("leftPage"); }
    void set_left_pages(const std::vector<std::string>& rows);
    [[nodiscard]] std::vector<std::string> get_left_pages() const;
    void set_right_page(const std::string& v) { set_string("rightPage", v); }
    [[nodiscard]] std::string get_right_page() const { return get_string("rightPage"); }
    void set_right_pages(const std::vector<std::string>& rows);
    [[nodiscard]] std::vector<std::string> get_right_pages() const;
    /// The models shown as the panes' open pages; the page handlers edit them in place.
    [[nodiscard]] StringListModel* left_pages_model() const;
    [[nodiscard]] StringListModel* right_pages_model() const;
    void set_active_side(const std::string& v) { set_string("activeSide", v); }
    [[nodiscard]] std::string get_active_side() const { return get_string("activeSide"); }
    void set_active_page(const std::string& v) { set_string("activePage", v); }
    [[nodiscard]] std::string get_active_page() const { return get_string("activePage"); }
    void set_close_confirm_open(bool v) { set_bool("closeConfirmOpen", v); }
    [[nodiscard]] bool get_close_confirm_open() const { return get_bool("closeConfirmOpen"); }
    /// Handler of `openPage`(side, page); replaces the previous one.
    void on_open_page(std::function<void(const std::string&, const std::string&)> handler) {
        on_signal("openPage", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.str(0), a.str(1));
        });
    }
    /// Raises `openPage` from code; its handler runs at once.
    void invoke_open_page(const std::string& side, const std::string& page) {
        emit_signal("openPage", {UiValue{std::string(side)}, UiValue{std::string(page)}});
    }
    /// Handler of `closePage`(side, page); replaces the previous one.
    void on_close_page(std::function<void(const std::string&, const std::string&)> handler) {
        on_signal("closePage", [h = std::move(handler)](const SignalArgs& a) {
            if (h) h(a.str(0), a.str(1));
        });
    }
    /// Raises `closePage` from code; its handler runs at once.
    void invoke_close_page(const std::string& side, const std::string& page) {
        emit_signal("closePage", {UiValue{std::string(side)}, UiValue{std::string(page)}});
    }
};

/// @brief `Theme`: The style palette's scheme as the screens read it (read-only).
class ThemeFacade final : public UiObject {
  public:
    explicit ThemeFacade(QmlWindowHost& host);
};

/// @brief `InvoicesState`: Demonstration invoices of the invoices screen (read-only).
class InvoicesStateFacade final : public UiObject {
  public:
    explicit InvoicesStateFacade(QmlWindowHost& host);
};

/// @brief `ProductsPeriodState`: Period label of the product analytics.
class ProductsPeriodStateFacade final : public UiObject {
  public:
    explicit ProductsPeriodStateFacade(QmlWindowHost& host);
    void set_period_label(const std::string& v) { set_string("periodLabel", v); }
    [[nodiscard]] std::string get_period_label() const { return get_string("periodLabel"); }
};

/// @brief `PerformancePeriodState`: Period label of the sales performance screen.
class PerformancePeriodStateFacade final : public UiObject {
  public:
    explicit PerformancePeriodStateFacade(QmlWindowHost& host);
    void set_period_label(const std::string& v) { set_string("periodLabel", v); }
    [[nodiscard]] std::string get_period_label() const { return get_string("periodLabel"); }
};

}  // namespace dosario::gui
