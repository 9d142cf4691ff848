// Messages the code shows: lookup, placeables, missing keys and arguments.

#include <gtest/gtest.h>

#include <thread>

#include "gui/i18n.hpp"

using namespace dosario::gui;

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

// A placeable gives its argument and nothing around it: the catalogue is Spanish, left to right,
// so no bidirectional isolation marks (U+2066 to U+2069) go into what is drawn or read.
TEST(I18n, ArgumentsGoInAsTheyAre) {
    using Texts = std::vector<std::pair<std::string, std::string>>;
    using Numbers = std::vector<std::pair<std::string, std::int64_t>>;
    struct Case {
        const char* key;
        Texts texts;      // text arguments, or
        Numbers numbers;  // number arguments
        const char* want;
    };
    const Case cases[] = {
        {"welcome", {{"name", "Ana"}}, {}, "¡Bienvenido, Ana!"},
        // The later of two values with one name wins; a missing argument shows its error form.
        {"welcome", {{"name", "A"}, {"name", "B"}}, {}, "¡Bienvenido, B!"},
        {"welcome", {}, {}, "¡Bienvenido, {$name}!"},
        {"registered-items", {}, {{"count", 3}}, "Registrados 3 items correctamente"},
        {"registered-items", {}, {{"count", 0}}, "Registrados 0 items correctamente"},
        {"orders-page-unreadable",
         {},
         {{"count", 2}},
         "Página incompleta: 2 pedidos no se pudieron leer."},
        {"orders-page-stray-lines",
         {},
         {{"count", 34}},
         "La respuesta del servidor contenía 34 líneas que no eran pedidos."},
        {"orders-error-server",
         {},
         {{"status", 503}},
         "No se pudo actualizar la lista: error del servidor (503)."},
        {"orders-page-incomplete-server",
         {},
         {{"status", 500}},
         "Página incompleta: error del servidor (500). Pulse > para cargarla de nuevo."},
    };
    for (const auto& c : cases) {
        const std::string got =
            c.numbers.empty() ? translate(c.key, c.texts) : translate(c.key, c.numbers);
        EXPECT_EQ(got, c.want) << c.key;
        for (const char* mark : {"\u2066", "\u2067", "\u2068", "\u2069"})
            EXPECT_EQ(got.find(mark), std::string::npos) << c.key;
    }

    // Any message of a resource: a placeable first, two side by side, one alone.
    const auto bundle = FluentBundle::parse("a = { $x }{ $y } días\r\nb = { $x }\r\n");
    ASSERT_TRUE(bundle.ok());
    EXPECT_EQ(bundle.value().format("a", {{"x", "1"}, {"y", "2"}}), "12 días");
    EXPECT_EQ(bundle.value().format("b", {{"x", "1"}}), "1");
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
