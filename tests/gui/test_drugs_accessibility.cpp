// What assistive technology sees of the medicines catalogue: the screen's own nine elements and
// the four texts of a detailed card, walked through QAccessible.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAccessible>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>

#include "gui/ui/qml_window_host.hpp"

namespace dosario::gui {
namespace {

struct Node {
    QString role;
    QString name;
    QString value;
    friend bool operator==(const Node&, const Node&) = default;
};

void PrintTo(const Node& n, std::ostream* os) {
    *os << "{" << n.role.toStdString() << ", \"" << n.name.toStdString() << "\", \""
        << n.value.toStdString() << "\"}";
}

QString role_name(QAccessible::Role role) {
    switch (role) {
        case QAccessible::StaticText:
            return "text";
        case QAccessible::Graphic:
            return "image";
        case QAccessible::EditableText:
            return "text-input";
        case QAccessible::Notification:
            return "notification";
        default:
            return QString::number(role);
    }
}

void collect(QAccessibleInterface* node, std::vector<Node>& out) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr) continue;
        const bool input = child->role() == QAccessible::EditableText;
        out.push_back({role_name(child->role()), child->text(QAccessible::Name),
                       input ? child->text(QAccessible::Value) : QString()});
        collect(child, out);
    }
}

/// One component of a Dosario module in a window, with its accessible tree.
class Shown {
  public:
    explicit Shown(const QString& file, const QVariantMap& properties = {}) {
        apply_ui_defaults();
        engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent c(&engine_, QUrl("qrc:/qt/qml/Dosario/" + file));
        item_.reset(qobject_cast<QQuickItem*>(c.createWithInitialProperties(properties)));
        if (!item_) ADD_FAILURE() << c.errorString().toStdString();
        if (!item_) return;
        item_->setParentItem(window_.contentItem());
        window_.resize(1400, 800);
        item_->setSize({1400, 800});
        window_.show();
        QCoreApplication::processEvents();
    }

    /// Sets a property of a UI global as the component sees it.
    void set_global(const char* global, const char* property, const QVariant& value) {
        QQmlExpression lookup(qmlContext(item_.get()), item_.get(), QString::fromLatin1(global));
        auto* g = lookup.evaluate().value<QObject*>();
        ASSERT_NE(g, nullptr) << global;
        g->setProperty(property, value);
        QCoreApplication::processEvents();
    }

    [[nodiscard]] std::vector<Node> nodes() {
        std::vector<Node> out;
        if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window_)) {
            collect(root, out);
        }
        return out;
    }

    [[nodiscard]] QQuickItem* item() const { return item_.get(); }

  private:
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> item_;
};

TEST(DrugsAccessibility, TheScreenExposesItsNineElements) {
    Shown view(QStringLiteral("Drugs/DrugsView.qml"));
    ASSERT_NE(view.item(), nullptr);
    // Without the placeholder and without a result layout only the screen's own elements remain.
    view.set_global("DrugsState", "searchText", "ibu");
    view.set_global("DrugsState", "viewMode", "none");
    EXPECT_EQ(view.nodes(), (std::vector<Node>{
                                {"text-input", "Buscar medicamentos", "ibu"},
                                {"image", "", ""},
                                {"text", "Criterios de Búsqueda", ""},
                                {"text", "Filtros y opciones aparecerán aquí.", ""},
                                {"text", "0 resultados", ""},
                                {"image", "", ""},
                                {"text", "Exportar", ""},
                                {"text", "Ordenar por...", ""},
                                {"text", "▼", ""},
                            }));

    // The placeholder is a text of its own while the search text is empty.
    view.set_global("DrugsState", "searchText", "");
    const auto nodes = view.nodes();
    ASSERT_EQ(nodes.size(), 10U);
    EXPECT_EQ(nodes[1], (Node{"text", "Buscar por CN, Nombre, Principio activo...", ""}));
}

TEST(DrugsAccessibility, ADetailedCardExposesFourTexts) {
    struct Case {
        const char* kind;
        const char* code;
        const char* label;
        const char* shown_code;
    };
    const Case cases[] = {{"Enfermedad humana", "", "Código CIE:", "-"},
                          {"VÍA ORAL", "712345", "Cód. Nacional:", "712345"}};
    for (const auto& c : cases) {
        const QVariantMap drug{{"tradeName", "NOMBRE"}, {"kind", c.kind}, {"nationalCode", c.code},
                               {"price", ""},           {"status", ""},   {"laboratory", ""},
                               {"category", "medicine"}};
        Shown card(QStringLiteral("Drugs/DetailedResultRow.qml"), {{"drug", drug}});
        ASSERT_NE(card.item(), nullptr);
        EXPECT_EQ(card.nodes(), (std::vector<Node>{{"text", "NOMBRE", ""},
                                                   {"text", c.kind, ""},
                                                   {"text", c.label, ""},
                                                   {"text", c.shown_code, ""}}))
            << c.kind;
    }
}

}  // namespace
}  // namespace dosario::gui
