// The signed-in main window drawn by Qt Quick's software renderer, where no shader runs (machines
// without a working GPU driver, remote sessions): the orders page, and the product detail with
// its line drawings (icons, chart lines) whole where they belong and nowhere else. ctest runs the
// product detail's cases at 1, 1.25, 1.5 and 2 device pixels per pixel (QT_SCALE_FACTOR), and
// each case in a process of its own, so the renderer is chosen before the first window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QImage>
#include <QMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>
#include <QTest>
#include <QtMath>

#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/quick_items.hpp"
#include "support/wait.hpp"

namespace dosario::gui {
namespace {

using dosario::test::named_item;
using dosario::test::named_items;

// The largest difference of one colour channel between `a` and `b`.
int distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The pixels of `box` that stand out from its most common colour (its background), as a mask of
// the box's size: a drawn text or line has some, an empty box none.
std::vector<bool> ink_mask(const QImage& image, QRect box) {
    box &= image.rect();
    QMap<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) ++counts[image.pixel(x, y)];
    }
    std::vector<bool> mask;
    if (counts.isEmpty()) return mask;
    QRgb background = counts.firstKey();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts[background]) background = it.key();
    }
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            mask.push_back(distance(image.pixel(x, y), background) > 64);
        }
    }
    return mask;
}

int ink_in(const QImage& image, QRect box) {
    const auto mask = ink_mask(image, box);
    return int(std::count(mask.begin(), mask.end(), true));
}

// The pixels of `item` in the window's image, in device pixels.
QRect pixels_of(const QQuickItem* item) {
    const qreal scale = item->window()->effectiveDevicePixelRatio();
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRectF(box.topLeft() * scale, box.size() * scale).toAlignedRect();
}

TEST(AppWindowSoftwareRenderer, TheOrdersPageIsDrawn) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    auto created = AppWindow::create();
    ASSERT_TRUE(created.ok()) << created.error().message;
    auto& window = *created.value();
    QQuickWindow* quick = window.host().window();
    std::vector<OrderRow> rows;
    for (const char* number : {"PED-20417", "PED-20418", "PED-20419"}) {
        OrderRow row;
        row.order_number = number;
        row.date_time = "02/06/2026 09:15";
        row.provider = "Cofares";
        row.total_price = "125,40 €";
        rows.push_back(row);
    }
    window.ordering_state().set_orders(rows);
    window.ordering_state().set_total_orders(3);
    window.pane_state().set_left_page("Orders");
    window.set_current_user("ana");
    window.invoke_complete_login();
    quick->resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(quick));
    ASSERT_EQ(quick->rendererInterface()->graphicsApi(), QSGRendererInterface::Software)
        << "the renderer was chosen before this case: run it on its own";

    const QStringList texts = {"Pedidos realizados", "Propuesta de pedido diaria",
                               "PED-20417",          "PED-20418",
                               "PED-20419",          "Cofares"};
    // The visible texts that read `text`, through the item tree (a list's rows are in the tree
    // of items, not of objects).
    auto shown = [&](const QString& text) {
        std::vector<QQuickItem*> found;
        std::vector<QQuickItem*> open{quick->contentItem()};
        while (!open.empty()) {
            QQuickItem* item = open.back();
            open.pop_back();
            if (!item->isVisible()) continue;
            if (item->inherits("QQuickText") && item->property("text").toString() == text) {
                found.push_back(item);
            }
            const auto children = item->childItems();
            open.insert(open.end(), children.begin(), children.end());
        }
        return found;
    };
    ASSERT_TRUE(dosario::test::pump_until([&] {
        return std::all_of(texts.begin(), texts.end(),
                           [&](const QString& t) { return !shown(t).empty(); });
    }));
    const QImage image = quick->grabWindow();
    ASSERT_FALSE(image.isNull());
    for (const QString& text : texts) {
        for (QQuickItem* item : shown(text)) {
            EXPECT_GT(ink_in(image, pixels_of(item)), 10)
                << text.toStdString() << " at " << item->mapToScene(QPointF()).x() << ","
                << item->mapToScene(QPointF()).y();
        }
    }
}

// The window's pixels as they were last drawn: the backing store of the offscreen platform, read
// without drawing again, so that what a frame drew out of place, or left behind, is still there.
// The platform hands out a window's own picture only as many device pixels wide and high as the
// window is in its own pixels, so the picture is cut from the screen's, on which the platform
// draws each window whole at its position (counted there in the window's pixels too).
QImage on_screen(QQuickWindow* window) {
    const QPoint at = window->position();
    const QImage screen =
        window->screen()
            ->grabWindow(0, 0, 0, at.x() + window->width(), at.y() + window->height())
            .toImage();
    const QSize size = (QSizeF(window->size()) * window->effectiveDevicePixelRatio()).toSize();
    return screen.copy(QRect(at, size)).convertToFormat(QImage::Format_RGB32);
}

// Processes events until the window has drawn one more frame.
bool next_frame(QQuickWindow* window) {
    int frames = 0;
    const auto counting =
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { ++frames; });
    window->update();
    const bool drawn = dosario::test::pump_until([&] { return frames > 0; });
    QObject::disconnect(counting);
    return drawn;
}

// The signed-in window of `size` on the products page, with the detail of a sample product open,
// drawn by the software renderer; not shown yet.
std::shared_ptr<AppWindow> product_detail(QSize size) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    auto created = AppWindow::create();
    if (!created.ok()) {
        ADD_FAILURE() << created.error().message;
        return nullptr;
    }
    auto window = created.value();
    window->pane_state().set_left_page("Productos");
    window->set_current_user("ana");
    window->invoke_complete_login();
    ProductRow product;
    product.cn = "712345";
    product.name = "Ibuprofeno Cinfa 600 mg";
    product.description = "40 comprimidos";
    product.stock = 45;
    product.optimal_stock = 40;
    product.rotation = 2.5F;
    product.cost_value = "144,00 €";
    window->products_state().set_selected_product(product);
    window->products_state().set_detail_open(true);
    window->host().window()->resize(size);
    return window;
}

// Scrolls `panel` (a Flickable) so that `item` in it stands `margin` below the panel's top, as
// far as the panel scrolls.
void scroll_to(QQuickItem* panel, const QQuickItem* item, qreal margin = 40) {
    const auto* content = panel->property("contentItem").value<QQuickItem*>();
    const qreal room = panel->property("contentHeight").toReal() - panel->height();
    const qreal y = content->mapFromItem(item, QPointF(0, 0)).y() - margin;
    panel->setProperty("contentY", std::clamp(y, 0.0, std::max(0.0, room)));
}

// Without shaders, the product detail draws nothing outside its card, wherever its panels are
// scrolled, at each window size: the chart lines and the stat cards' outline icons (line
// drawings) stay in the scroll areas that clip them, and nothing is left behind where they were.
// The reference is the same window drawn with the panels hidden; every pixel outside the card
// (the dimmed page, the module row, the menu bar, the navigation panel) must stay as it is
// there. Inside the card each chart line is drawn, in its colour, across its plot, and the white
// cross of the "Compara" box is drawn white on its indigo.
TEST(AppWindowSoftwareRenderer, TheProductDetailStaysInsideItsCard) {
    for (const QSize size : {QSize(1000, 700), QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const auto detail = product_detail(size);
        ASSERT_NE(detail, nullptr);
        QQuickWindow* quick = detail->host().window();
        QQuickItem* root = quick->contentItem();
        QQuickItem* card = named_item(root, "form-card");
        QQuickItem* main_panel = named_item(root, "main-panel");
        QQuickItem* side_panel = named_item(root, "side-panel");
        ASSERT_NE(card, nullptr);
        ASSERT_NE(main_panel, nullptr);
        ASSERT_NE(side_panel, nullptr);
        main_panel->setVisible(false);
        side_panel->setVisible(false);
        detail->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(quick));
        ASSERT_EQ(quick->rendererInterface()->graphicsApi(), QSGRendererInterface::Software)
            << "the renderer was chosen before this case: run it on its own";
        ASSERT_TRUE(next_frame(quick));
        const QImage reference = on_screen(quick);
        const qreal scale = quick->effectiveDevicePixelRatio();
        ASSERT_EQ(reference.size(), (QSizeF(size) * scale).toSize())
            << "a window of device pixels as large as its own at " << scale;
        const QRect inside = pixels_of(card);

        main_panel->setVisible(true);
        side_panel->setVisible(true);
        for (const double share : {0.0, 0.25, 0.5, 0.75, 1.0, 0.0}) {
            for (QQuickItem* panel : {main_panel, side_panel}) {
                const qreal room = panel->property("contentHeight").toReal() - panel->height();
                panel->setProperty("contentY", std::max(0.0, room * share));
            }
            ASSERT_TRUE(next_frame(quick));
            const QImage image = on_screen(quick);
            int stray = 0;
            QPoint first;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (inside.contains(x, y) || image.pixel(x, y) == reference.pixel(x, y)) {
                        continue;
                    }
                    if (stray++ == 0) first = QPoint(x, y);
                }
            }
            EXPECT_EQ(stray, 0) << "pixels drawn outside the card with the panels " << share * 100
                                << "% down, the first at " << first.x() << "," << first.y();
        }

        // Each chart line scrolled into view: in the part of its box the panel shows, as many
        // pixels of the line's colour (on the white plot) as half the plot's smaller side at
        // least, which a line across the plot has and an undrawn one has not.
        for (const char* name : {"first-series", "second-series", "stock-line"}) {
            QQuickItem* line = named_item(main_panel, name);
            ASSERT_NE(line, nullptr) << name;
            scroll_to(main_panel, line);
            ASSERT_TRUE(next_frame(quick));
            const QImage image = on_screen(quick);
            const QColor stroke = line->property("strokeColor").value<QColor>();
            const qreal alpha = stroke.alphaF();
            const QRgb drawn = qRgb(int(stroke.red() * alpha + 255 * (1 - alpha)),
                                    int(stroke.green() * alpha + 255 * (1 - alpha)),
                                    int(stroke.blue() * alpha + 255 * (1 - alpha)));
            const QRect box = pixels_of(line) & pixels_of(main_panel);
            int coloured = 0;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    coloured += distance(image.pixel(x, y), drawn) <= 48 ? 1 : 0;
                }
            }
            EXPECT_GE(coloured, std::min(line->width(), line->height()) * scale / 2)
                << name << " in " << box.x() << "," << box.y() << " " << box.width() << "x"
                << box.height();
        }

        // The cross, scrolled into view: its lightest pixel is white-ish, far lighter than the
        // indigo box (79, 70, 229) and the cross's own slate (100, 116, 139).
        QQuickItem* mark = named_item(root, "comparison-check-mark");
        ASSERT_NE(mark, nullptr);
        scroll_to(main_panel, mark);
        ASSERT_TRUE(next_frame(quick));
        const QImage image = on_screen(quick);
        const QRect cross = pixels_of(mark);
        int lightest = 0;
        for (int y = cross.top(); y <= cross.bottom(); ++y) {
            for (int x = cross.left(); x <= cross.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                lightest = std::max(lightest, std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}));
            }
        }
        EXPECT_GT(lightest, 150) << "the cross at " << cross.x() << "," << cross.y();
    }
}

// Without shaders, each outline icon of the product detail (the header's three stock buttons, the
// stat cards' badges) is drawn whole where its item is, and as sharp, at any density: as the same
// shape painted straight onto the window with its layer taken off, which the software renderer
// draws right wherever the icon is in view. Within the icon's box (and one of its pixels around)
// the layered icon has as much ink as the bare one, over the same bounds, at the same pixels.
TEST(AppWindowSoftwareRenderer, TheProductDetailIconsAreDrawnWhole) {
    const auto detail = product_detail(QSize(1280, 800));
    ASSERT_NE(detail, nullptr);
    QQuickWindow* quick = detail->host().window();
    detail->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(quick));
    ASSERT_EQ(quick->rendererInterface()->graphicsApi(), QSGRendererInterface::Software)
        << "the renderer was chosen before this case: run it on its own";
    QQuickItem* root = quick->contentItem();
    std::vector<QQuickItem*> icons = named_items(root, "action-icon");
    ASSERT_EQ(icons.size(), 3U) << "the header's three stock buttons";
    const auto badges = named_items(named_item(root, "main-panel"), "icon-image");
    ASSERT_GE(badges.size(), 6U) << "the stat cards";
    icons.insert(icons.end(), badges.begin(), badges.end());

    // Each icon's shape (the LayeredShape inside it) and its layer's switch.
    std::vector<QObject*> layers;
    for (QQuickItem* icon : icons) {
        const auto children = icon->childItems();
        const auto shape = std::find_if(children.begin(), children.end(), [](QQuickItem* c) {
            return c->property("multisampled").isValid();
        });
        ASSERT_NE(shape, children.end()) << icon->objectName().toStdString();
        layers.push_back((*shape)->property("layer").value<QObject*>());
        ASSERT_NE(layers.back(), nullptr);
        ASSERT_TRUE(layers.back()->property("enabled").toBool()) << "layered without shaders";
    }
    ASSERT_TRUE(next_frame(quick));
    const QImage layered = on_screen(quick);
    for (QObject* layer : layers) layer->setProperty("enabled", false);
    ASSERT_TRUE(next_frame(quick));
    const QImage bare = on_screen(quick);
    for (QObject* layer : layers) layer->setProperty("enabled", true);

    const int scale = qCeil(quick->effectiveDevicePixelRatio());
    for (QQuickItem* icon : icons) {
        const QRect box = pixels_of(icon).adjusted(-scale, -scale, scale, scale) & layered.rect();
        const QPointF at = icon->mapToScene(QPointF());
        SCOPED_TRACE(testing::Message()
                     << icon->objectName().toStdString() << " at " << at.x() << "," << at.y()
                     << " (" << box.x() << "," << box.y() << " in device pixels)");
        const auto want = ink_mask(bare, box);
        const auto got = ink_mask(layered, box);
        ASSERT_EQ(want.size(), got.size());
        // The bounds of a mask's ink, in the box's pixels.
        auto bounds = [&](const std::vector<bool>& mask) {
            QRect r;
            for (std::size_t i = 0; i < mask.size(); ++i) {
                if (mask[i]) r |= QRect(int(i) % box.width(), int(i) / box.width(), 1, 1);
            }
            return r;
        };
        const int want_ink = int(std::count(want.begin(), want.end(), true));
        const int got_ink = int(std::count(got.begin(), got.end(), true));
        int apart = 0;
        for (std::size_t i = 0; i < want.size(); ++i) apart += want[i] != got[i] ? 1 : 0;
        ASSERT_GT(want_ink, box.width()) << "the bare icon is drawn";
        EXPECT_NEAR(got_ink, want_ink, want_ink * 2 / 5);
        const QRect want_bounds = bounds(want);
        const QRect got_bounds = bounds(got);
        EXPECT_LE((got_bounds.topLeft() - want_bounds.topLeft()).manhattanLength(), scale + 1)
            << got_bounds.x() << "," << got_bounds.y() << " for " << want_bounds.x() << ","
            << want_bounds.y();
        EXPECT_LE((got_bounds.bottomRight() - want_bounds.bottomRight()).manhattanLength(),
                  scale + 1)
            << got_bounds.width() << "x" << got_bounds.height() << " for " << want_bounds.width()
            << "x" << want_bounds.height();
        EXPECT_LE(apart, want_ink / 2) << "pixels inked in one drawing and not in the other";
    }
}

}  // namespace
}  // namespace dosario::gui
