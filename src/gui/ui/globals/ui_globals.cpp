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
    if (v.metaType() == QMetaType::fromType<QJSValue>()) {
        return v.value<QJSValue>().toVariant().toMap();
    }
    return v.toMap();
}

}  // namespace

BiometricStateFacade::BiometricStateFacade(QmlWindowHost& host)
    : UiObject(host, host.global("BiometricState")) {}

MenuStateFacade::MenuStateFacade(QmlWindowHost& host) : UiObject(host, host.global("MenuState")) {}

void DrugsStateFacade::set_results(const std::vector<DrugRow>& rows) {
    model<DrugRowModel>("results")->set_rows(rows);
}
std::vector<DrugRow> DrugsStateFacade::get_results() const {
    return model<DrugRowModel>("results")->rows();
}
DrugsStateFacade::DrugsStateFacade(QmlWindowHost& host)
    : UiObject(host, host.global("DrugsState")) {}
std::string DrugsStateFacade::store_picture(const std::string& key, const QImage& image) {
    return host().images().put(QString::fromStdString(key), image).toStdString();
}

EnrollmentStateFacade::EnrollmentStateFacade(QmlWindowHost& host)
    : UiObject(host, host.global("EnrollmentState")) {}

void OrderingStateFacade::set_orders(const std::vector<OrderRow>& rows) {
    model<OrderRowModel>("orders")->set_rows(rows);
}
std::vector<OrderRow> OrderingStateFacade::get_orders() const {
    return model<OrderRowModel>("orders")->rows();
}
void OrderingStateFacade::set_received_orders(const std::vector<OrderRow>& rows) {
    model<OrderRowModel>("receivedOrders")->set_rows(rows);
}
std::vector<OrderRow> OrderingStateFacade::get_received_orders() const {
    return model<OrderRowModel>("receivedOrders")->rows();
}
void OrderingStateFacade::set_order_pages(const std::vector<PageButton>& rows) {
    model<PageButtonModel>("orderPages")->set_rows(rows);
}
std::vector<PageButton> OrderingStateFacade::get_order_pages() const {
    return model<PageButtonModel>("orderPages")->rows();
}
void OrderingStateFacade::set_provider_options(const std::vector<std::string>& rows) {
    model<StringListModel>("providerOptions")->set_rows(rows);
}
std::vector<std::string> OrderingStateFacade::get_provider_options() const {
    return model<StringListModel>("providerOptions")->rows();
}
void OrderingStateFacade::set_proposal_rows(const std::vector<ProposalRow>& rows) {
    model<ProposalRowModel>("proposalRows")->set_rows(rows);
}
std::vector<ProposalRow> OrderingStateFacade::get_proposal_rows() const {
    return model<ProposalRowModel>("proposalRows")->rows();
}
void OrderingStateFacade::set_proposal_pages(const std::vector<PageButton>& rows) {
    model<PageButtonModel>("proposalPages")->set_rows(rows);
}
std::vector<PageButton> OrderingStateFacade::get_proposal_pages() const {
    return model<PageButtonModel>("proposalPages")->rows();
}
OrderingStateFacade::OrderingStateFacade(QmlWindowHost& host)
    : UiObject(host, host.global("OrderingState")) {}

void ProductsStateFacade::set_products(const std::vector<ProductRow>& rows) {
    model<ProductRowModel>("products")->set_rows(rows);
}
std::vector<ProductRow> ProductsStateFacade::get_products() const {
    return model<ProductRowModel>("products")->rows();
}
void ProductsStateFacade::set_product_pages(const std::vector<PageButton>& rows) {
    model<PageButtonModel>("productPages")->set_rows(rows);
}
std::vector<PageButton> ProductsStateFacade::get_product_pages() const {
    return model<PageButtonModel>("productPages")->rows();
}
ProductsStateFacade::ProductsStateFacade(QmlWindowHost& host)
    : UiObject(host, host.global("ProductsState")) {}

void RegistrationStateFacade::set_items(const std::vector<RegistrationItem>& rows) {
    model<RegistrationItemModel>("items")->set_rows(rows);
}
std::vector<RegistrationItem> RegistrationStateFacade::get_items() const {
    return model<RegistrationItemModel>("items")->rows();
}
RegistrationStateFacade::RegistrationStateFacade(QmlWindowHost& host)
    : UiObject(host, host.global("RegistrationState")) {}

void PaneStateFacade::set_left_pages(const std::vector<std::string>& rows) {
    model<StringListModel>("leftPages")->set_rows(rows);
}
std::vector<std::string> PaneStateFacade::get_left_pages() const {
    return model<StringListModel>("leftPages")->rows();
}
void PaneStateFacade::set_right_pages(const std::vector<std::string>& rows) {
    model<StringListModel>("rightPages")->set_rows(rows);
}
std::vector<std::string> PaneStateFacade::get_right_pages() const {
    return model<StringListModel>("rightPages")->rows();
}
PaneStateFacade::PaneStateFacade(QmlWindowHost& host) : UiObject(host, host.global("PaneState")) {}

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
    const auto needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3U;
    QImage image;
    if (width > 0 && height > 0 && rgb.size() >= needed) {
        image = QImage(rgb.data(), width, height, width * 3, QImage::Format_RGB888).copy();
    }
    set_string("cameraFrame",
               host().images().put(QStringLiteral("camera-frame"), image).toStdString());
}

void DrugsStateFacade::set_selected_drug(const DrugRow& row) {
    object()->setProperty("selectedDrug", DrugRowModel::to_object(row));
}

DrugRow DrugsStateFacade::get_selected_drug() const {
    return DrugRowModel::from_object(as_map(object()->property("selectedDrug")));
}

void DrugsStateFacade::on_drug_selected(std::function<void(const DrugRow&)> handler) {
    host().on(object(), "drugSelected", [h = std::move(handler)](const QVariantList& args) {
        if (h) h(DrugRowModel::from_object(as_map(args.value(0))));
    });
}

void DrugsStateFacade::invoke_drug_selected(const DrugRow& row) {
    QMetaObject::invokeMethod(object(), "drugSelected", Qt::DirectConnection,
                              Q_ARG(QVariant, QVariant(DrugRowModel::to_object(row))));
}

void ProductsStateFacade::set_selected_product(const ProductRow& row) {
    ProductRowModel shape;
    shape.set_rows({row});
    object()->setProperty("selectedProduct", shape.get(0));
}

ProductRow ProductsStateFacade::get_selected_product() const {
    ProductRowModel shape;
    shape.append(as_map(object()->property("selectedProduct")));
    return shape.rows().front();
}

}  // namespace dosario::gui
