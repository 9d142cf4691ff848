/*
 * Connects C++ code to the QML globals of one window: each facade's constructor looks its global
 * up by name through the host and hands it to UiObject, whose helpers then do the reading and
 * writing. The facades have no fields of their own, so getters read back what the QML side holds
 * at that moment. Lists travel through typed row models found by property name, while a single
 * selected row travels as an object that as_map turns back into a map. Pictures go into the
 * window's image store, and what comes back is a source string.
 */
#include "gui/ui/globals/ui_globals.hpp"

#include <QImage>
#include <QJSValue>
#include <QObject>
#include <QVariant>

#include "gui/ui/image_store.hpp"

#include "gui/ui/models/row_models.hpp"
#include "gui/ui/qml_window_host.hpp"

namespace dosario::gui {

namespace {

// A row object as QML holds it (a JS object or a map) as a map.
QVariantMap as_map(const QVariant& v) {
    // A row built in QML script can arrive wrapped in a QJSValue, so it is unwrapped to a plain
    // variant before the map is taken. A variant that holds no map, such as an invalid one, yields
    // an empty map.
    if (v.metaType() == QMetaType::fromType<QJSValue>()) {
        return v.value<QJSValue>().toVariant().toMap();
    }
    return v.toMap();
}

}  // namespace

BiometricStateFacade::BiometricStateFacade(QmlWindowHost& host)
    : UiObject(host, host.global("BiometricState")) {}

MenuStateFacade::MenuStateFacade(QmlWindowHost& host) : UiObject(host, host.global("MenuState")) {}

// The string names the QML property and the template argument names the model class behind it;
// setter and getter must use the same pair, here and in the other list accessors.
void DrugsStateFacade::set_results(const std::vector<DrugRow>& rows) {
    set_model_rows<DrugRowModel>("results", rows);
}
std::vector<DrugRow> DrugsStateFacade::get_results() const {
    return model_rows<DrugRowModel>("results");
}
DrugsStateFacade::DrugsStateFacade(QmlWindowHost& host)
    : UiObject(host, host.global("DrugsState")) {}
// Only stores the picture and returns its source; selectedDrugImage stays unchanged until the
// caller passes that source to set_selected_drug_image.
std::string DrugsStateFacade::store_picture(const std::string& key, const QImage& image) {
    return host().images().put(QString::fromStdString(key), image).toStdString();
}

EnrollmentStateFacade::EnrollmentStateFacade(QmlWindowHost& host)
    : UiObject(host, host.global("EnrollmentState")) {}

void OrderingStateFacade::set_orders(const std::vector<OrderRow>& rows) {
    set_model_rows<OrderRowModel>("orders", rows);
}
std::vector<OrderRow> OrderingStateFacade::get_orders() const {
    return model_rows<OrderRowModel>("orders");
}
void OrderingStateFacade::append_orders(const std::vector<OrderRow>& rows) {
    // With no model of this type under the name, the rows are dropped silently.
    if (auto* m = model<OrderRowModel>("orders")) m->append_records(rows);
}
void OrderingStateFacade::set_received_orders(const std::vector<OrderRow>& rows) {
    set_model_rows<OrderRowModel>("receivedOrders", rows);
}
std::vector<OrderRow> OrderingStateFacade::get_received_orders() const {
    return model_rows<OrderRowModel>("receivedOrders");
}
void OrderingStateFacade::append_received_orders(const std::vector<OrderRow>& rows) {
    if (auto* m = model<OrderRowModel>("receivedOrders")) m->append_records(rows);
}
void OrderingStateFacade::set_order_pages(const std::vector<PageButton>& rows) {
    set_model_rows<PageButtonModel>("orderPages", rows);
}
std::vector<PageButton> OrderingStateFacade::get_order_pages() const {
    return model_rows<PageButtonModel>("orderPages");
}
void OrderingStateFacade::set_provider_options(const std::vector<std::string>& rows) {
    set_model_rows<StringListModel>("providerOptions", rows);
}
std::vector<std::string> OrderingStateFacade::get_provider_options() const {
    return model_rows<StringListModel>("providerOptions");
}
void OrderingStateFacade::set_proposal_rows(const std::vector<ProposalRow>& rows) {
    set_model_rows<ProposalRowModel>("proposalRows", rows);
}
std::vector<ProposalRow> OrderingStateFacade::get_proposal_rows() const {
    return model_rows<ProposalRowModel>("proposalRows");
}
void OrderingStateFacade::set_proposal_pages(const std::vector<PageButton>& rows) {
    set_model_rows<PageButtonModel>("proposalPages", rows);
}
std::vector<PageButton> OrderingStateFacade::get_proposal_pages() const {
    return model_rows<PageButtonModel>("proposalPages");
}
OrderingStateFacade::OrderingStateFacade(QmlWindowHost& host)
    : UiObject(host, host.global("OrderingState")) {}

void ProductsStateFacade::set_products(const std::vector<ProductRow>& rows) {
    set_model_rows<ProductRowModel>("products", rows);
}
std::vector<ProductRow> ProductsStateFacade::get_products() const {
    return model_rows<ProductRowModel>("products");
}
void ProductsStateFacade::set_product_pages(const std::vector<PageButton>& rows) {
    set_model_rows<PageButtonModel>("productPages", rows);
}
std::vector<PageButton> ProductsStateFacade::get_product_pages() const {
    return model_rows<PageButtonModel>("productPages");
}
ProductsStateFacade::ProductsStateFacade(QmlWindowHost& host)
    : UiObject(host, host.global("ProductsState")) {}

void RegistrationStateFacade::set_items(const std::vector<RegistrationItem>& rows) {
    set_model_rows<RegistrationItemModel>("items", rows);
}
std::vector<RegistrationItem> RegistrationStateFacade::get_items() const {
    return model_rows<RegistrationItemModel>("items");
}
RegistrationStateFacade::RegistrationStateFacade(QmlWindowHost& host)
    : UiObject(host, host.global("RegistrationState")) {}

void PaneStateFacade::set_left_pages(const std::vector<std::string>& rows) {
    set_model_rows<StringListModel>("leftPages", rows);
}
std::vector<std::string> PaneStateFacade::get_left_pages() const {
    return model_rows<StringListModel>("leftPages");
}
void PaneStateFacade::set_right_pages(const std::vector<std::string>& rows) {
    set_model_rows<StringListModel>("rightPages", rows);
}
std::vector<std::string> PaneStateFacade::get_right_pages() const {
    return model_rows<StringListModel>("rightPages");
}
PaneStateFacade::PaneStateFacade(QmlWindowHost& host) : UiObject(host, host.global("PaneState")) {}

// Hands out the live model rather than a copy of its strings, unlike get_left_pages. The lookup
// can give null, as the append methods' checks show, so test the pointer before use.
StringListModel* PaneStateFacade::left_pages_model() const {
    return model<StringListModel>("leftPages");
}

StringListModel* PaneStateFacade::right_pages_model() const {
    return model<StringListModel>("rightPages");
}

ThemeFacade::ThemeFacade(QmlWindowHost& host) : UiObject(host, host.global("Theme")) {}

InvoicesStateFacade::InvoicesStateFacade(QmlWindowHost& host)
    : UiObject(host, host.global("InvoicesState")) {}

ProductsPeriodStateFacade::ProductsPeriodStateFacade(QmlWindowHost& host)
    : UiObject(host, host.global("ProductsPeriodState")) {}

PerformancePeriodStateFacade::PerformancePeriodStateFacade(QmlWindowHost& host)
    : UiObject(host, host.global("PerformancePeriodState")) {}

void BiometricStateFacade::set_camera_frame(int width, int height,
                                            std::span<const std::uint8_t> rgb) {
    // Widening before multiplying keeps the product out of int arithmetic: 640 × 480 × 3 gives
    // 921600 bytes. A negative size would wrap to a huge number here, but the sign checks below
    // reject it.
    const auto needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3U;
    QImage image;
    // A frame with a zero or negative side, or with too few bytes, leaves the image null and so
    // clears the picture shown. Surplus bytes are ignored.
    if (width > 0 && height > 0 && rgb.size() >= needed) {
        // The stride is given because QImage otherwise expects rows aligned to 4 bytes: a width of
        // 5 takes 15 bytes here, not 16, and the rows would skew. This constructor only borrows
        // the caller's buffer, so copy() detaches the pixels before the span can go away.
        image = QImage(rgb.data(), width, height, width * 3, QImage::Format_RGB888).copy();
    }
    // Each frame is stored under the same key, and the property takes whatever source put returns
    // for it.
    set_string("cameraFrame",
               host().images().put(QStringLiteral("camera-frame"), image).toStdString());
}

void DrugsStateFacade::set_selected_drug(const DrugRow& row) {
    set_value("selectedDrug", DrugRowModel::to_object(row));
}

DrugRow DrugsStateFacade::get_selected_drug() const {
    return DrugRowModel::from_object(as_map(get_value("selectedDrug")));
}

void DrugsStateFacade::on_drug_selected(std::function<void(const DrugRow&)> handler) {
    on_signal_values("drugSelected", [h = std::move(handler)](const QVariantList& args) {
        // value(0) gives an invalid variant when the signal carries no argument, so the handler
        // then gets a row made from an empty map instead of an out-of-range read.
        if (h) h(DrugRowModel::from_object(as_map(args.value(0))));
    });
}

void DrugsStateFacade::invoke_drug_selected(const DrugRow& row) {
    // Sends the same object form that on_drug_selected decodes with from_object, so a row raised
    // from code takes the path of one raised in QML.
    emit_signal_values("drugSelected", {QVariant(DrugRowModel::to_object(row))});
}

void ProductsStateFacade::set_selected_product(const ProductRow& row) {
    // A temporary one-row model serves as the converter: the row goes in typed and get(0) gives it
    // back in the form the property takes.
    ProductRowModel shape;
    shape.set_rows({row});
    set_value("selectedProduct", shape.get(0));
}

ProductRow ProductsStateFacade::get_selected_product() const {
    ProductRowModel shape;
    // The reverse trip: the map goes in as a row and comes out typed. front() needs at least one
    // row, so this relies on append adding one even for an empty map. The result is returned by
    // value, so it outlives the local model.
    shape.append(as_map(get_value("selectedProduct")));
    return shape.rows().front();
}

}  // namespace dosario::gui
