// The demo accounts' portraits and how the user picker's rows get them.

#include <gtest/gtest.h>

#include <array>

#include "gui/handlers/auth_window_ui.hpp"
#include "gui/handlers/login.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/image_store.hpp"
#include "gui/ui/qml_window_host.hpp"

namespace dosario::gui::handlers {
namespace {

TEST(Avatars, DemoAccountsHavePortraitsOthersNone) {
    for (const char* name : {"lucia", "tomas", "ines", "joaquin", "test"}) {
        const QImage image = avatar_for_user(name);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.format(), QImage::Format_RGBA8888) << name;
        EXPECT_EQ(image.size(), QSize(160, 160)) << name;
    }
    for (const char* name : {"Test", "LUCIA", "lucia ", "mgarcia", ""}) {
        EXPECT_TRUE(avatar_for_user(name).isNull()) << '"' << name << '"';
    }
}

TEST(Avatars, CorruptPictureIsAnError) {
    const std::array<unsigned char, 6> junk{0xFF, 0xD8, 0xFF, 0x00, 0x01, 0x02};
    const auto image = decode_embedded_image(junk);
    ASSERT_FALSE(image);
    EXPECT_EQ(image.error().message.rfind("Failed to decode image: ", 0), 0U);
    EXPECT_FALSE(decode_embedded_image({}));
}

TEST(Avatars, UserRowsKeepServerOrderAndShowThePortraits) {
    auto created = AppWindow::create();
    ASSERT_TRUE(created.ok()) << created.error().message;
    auto window = created.value();
    apply_users(*window, {{"tomas", "pharmacist"}, {"mgarcia", "Gerente"}, {"Test", "admin"}});
    const auto rows = window->get_users();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].username, "tomas");
    EXPECT_EQ(rows[0].role, "pharmacist");
    ASSERT_FALSE(rows[0].avatar.empty());
    // The row's source shows the portrait through the window's image provider.
    const QString key =
        QString::fromStdString(rows[0].avatar).section('/', 3, -1).section('?', 0, 0);
    EXPECT_EQ(window->host().images().get(key).size(), QSize(160, 160)) << rows[0].avatar;
    EXPECT_EQ(rows[1].role, "Gerente");
    EXPECT_TRUE(rows[1].avatar.empty());
    EXPECT_TRUE(rows[2].avatar.empty());  // names are compared case-sensitively
    // A list that comes again gives the same addresses: the tiles keep the pictures they show.
    apply_users(*window, {{"tomas", "pharmacist"}});
    EXPECT_EQ(window->get_users().at(0).avatar, rows[0].avatar);
}

// A picture put lazily is made once, when it is first asked for, and its address stays the same.
TEST(Avatars, LazyPictureIsMadeOnceOnFirstRequest) {
    ImageStore store;
    int made = 0;
    const auto make = [&made] {
        ++made;
        return avatar_for_user("lucia");
    };
    const QString url = store.put_lazy(QStringLiteral("avatar/lucia"), make);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(store.put_lazy(QStringLiteral("avatar/lucia"), make), url);
    QSize size;
    const QImage shown = store.requestImage(QStringLiteral("avatar/lucia"), &size, {});
    EXPECT_EQ(made, 1);
    EXPECT_EQ(size, QSize(160, 160));
    EXPECT_EQ(store.get(QStringLiteral("avatar/lucia")), shown);
    EXPECT_EQ(store.put_lazy(QStringLiteral("avatar/lucia"), make), url);
    EXPECT_EQ(made, 1);
    // A key nobody put shows nothing.
    EXPECT_TRUE(store.get(QStringLiteral("avatar/mgarcia")).isNull());
}

}  // namespace
}  // namespace dosario::gui::handlers
