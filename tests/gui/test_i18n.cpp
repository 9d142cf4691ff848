// Messages the code shows: lookup, placeables with isolation marks, missing keys and arguments.

#include <gtest/gtest.h>

#include <thread>

#include "gui/i18n.hpp"

using namespace dosario::gui;

namespace {
const std::string FSI = "\u2068";
const std::string PDI = "\u2069";
}  // namespace

TEST(I18n, PlainMessages) {
    const std::pair<const char*, const char*> cases[] = {
        {"ongoing", "Pendiente"},
        {"customer_requested", "Encargo"},
        {"incidence-yes", "S"},
        {"incidence-no", "N"},
        {"error-connection", "Error al intentar establecer la conexión."},
        {"status-passkey-registering", "Iniciando registro de Passkey..."},
        {"", ""},
        {"no-such-key", "no-such-key"},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(translate(key), text) << key;
}

TEST(I18n, ArgumentsAreIsolated) {
    EXPECT_EQ(
        translate("welcome", std::vector<std::pair<std::string, std::string>>{{"name", "Ana"}}),
        "¡Bienvenido, " + FSI + "Ana" + PDI + "!");
    EXPECT_EQ(translate("registered-items",
                        std::vector<std::pair<std::string, std::int64_t>>{{"count", 3}}),
              "Registrados " + FSI + "3" + PDI + " items correctamente");
    EXPECT_EQ(translate("registered-items",
                        std::vector<std::pair<std::string, std::int64_t>>{{"count", 0}}),
              "Registrados " + FSI + "0" + PDI + " items correctamente");
    // The later of two values with one name wins; a missing argument shows its error form.
    EXPECT_EQ(translate("welcome", std::vector<std::pair<std::string, std::string>>{{"name", "A"},
                                                                                    {"name", "B"}}),
              "¡Bienvenido, " + FSI + "B" + PDI + "!");
    EXPECT_EQ(translate("welcome"), "¡Bienvenido, " + FSI + "{$name}" + PDI + "!");
}

TEST(I18n, FirstLookupFromManyThreadsBuildsOnce) {
    std::vector<std::thread> threads;
    std::vector<std::string> out(8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        threads.emplace_back([&out, i] { out[i] = translate("delivered"); });
    }
    for (auto& t : threads) t.join();
    for (const auto& s : out) EXPECT_EQ(s, "Recibido");
}

TEST(I18n, ParserRefusesBrokenResources) {
    EXPECT_FALSE(FluentBundle::parse("a = x\r\na = y\r\n").ok());
    EXPECT_FALSE(FluentBundle::parse("a = { $x\r\n").ok());
    EXPECT_FALSE(FluentBundle::parse("= x\r\n").ok());
    EXPECT_TRUE(FluentBundle::parse("# c\r\n\r\nk = v\r\n").ok());
}
