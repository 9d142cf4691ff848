// Health-card track text: the fixed and "&" forms, the frame finders and the byte texts.

#include <gtest/gtest.h>

#include "gui/devices/byte_text.hpp"
#include "gui/devices/magnetic_stripe.hpp"
#include "gui/devices/ses_card.hpp"
#include "support/ses_track.hpp"

using namespace dosario::gui::devices;
using dosario::test::ses_frame;

namespace {

std::string pad(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}

struct ParseCase {
    const char* label;
    std::string text;
    SesCardData expected;
    const char* error;  // nullptr: expect success
};

}  // namespace

TEST(SesCard, ParseBoeTrackTable) {
    const std::string enye = "\xC3\x91";
    std::string wrong18 = ses_frame("CAUT", "CSNS", "07", "A/B");
    wrong18[17] = 'X';
    std::string wrong_all = wrong18;
    wrong_all[0] = '#';
    wrong_all[77] = '!';
    std::string wrong35 = ses_frame("CAUT", "CSNS", "07", "A/B");
    wrong35[34] = '-';
    std::string wrong38 = ses_frame("CAUT", "CSNS", "07", "A/B");
    wrong38[37] = ' ';
    std::string wrong78 = ses_frame("CAUT", "CSNS", "07", "A/B");
    wrong78[77] = '*';
    // 79 bytes but only 78 characters: the "?" moves to position 77.
    const std::string multibyte = ses_frame("CAUT", "CSNS", "07", "P" + enye + "A");
    std::string amp79 = "%X&BB&ROJO AZUL&07";
    amp79 = pad(amp79, 79);

    const ParseCase cases[] = {
        {"empty", "", {}, "Expected 79-character BOE string, got 0 characters"},
        {"78 bytes",
         std::string(78, 'A'),
         {},
         "Expected 79-character BOE string, got 78 characters"},
        {"80 bytes",
         ses_frame("A", "B", "07", "X") + "Z",
         {},
         "Expected 79-character BOE string, got 80 characters"},
        {"three name parts",
         ses_frame("1234567890123456", "ABCDEFGHIJKLMNOP", "07", "ROJO/VERDE/AZUL"),
         {"1234567890123456", "ABCDEFGHIJKLMNOP", "07", "ROJO", "VERDE", "AZUL"},
         nullptr},
        {"enye and two parts",
         ses_frame("CAUT", "CSNS", "07", "NI$O/SOL"),
         {pad("CAUT", 16), pad("CSNS", 16), "07", "NI" + enye + "O", "", "SOL"},
         nullptr},
        {"empty middle part",
         ses_frame("C", "S", "07", "A//B"),
         {pad("C", 16), pad("S", 16), "07", "A", "", "B"},
         nullptr},
        {"four parts",
         ses_frame("C", "S", "07", "A/B/C/D"),
         {pad("C", 16), pad("S", 16), "07", "", "", ""},
         nullptr},
        {"one part with a space",
         ses_frame("C", "S", "07", "ROJO VERDE"),
         {pad("C", 16), pad("S", 16), "07", "ROJO VERDE", "", ""},
         nullptr},
        {"space kept inside the surname",
         ses_frame("C", "S", "07", "ROJO VERDE/AZUL"),
         {pad("C", 16), pad("S", 16), "07", "ROJO VERDE", "", "AZUL"},
         nullptr},
        {"leading spaces kept, cite untrimmed, enye in codes",
         ses_frame("  $AUT", "SNS$", " 7", " A/ B"),
         {"  " + enye + "AUT" + std::string(10, ' '), "SNS" + enye + std::string(12, ' '), " 7",
          " A", "", " B"},
         nullptr},
        {"empty name field",
         ses_frame("C", "S", "07", ""),
         {pad("C", 16), pad("S", 16), "07", "", "", ""},
         nullptr},
        {"position 79 is free",
         ses_frame("C", "S", "07", "A/B", '?'),
         {pad("C", 16), pad("S", 16), "07", "A", "", "B"},
         nullptr},
        {"wrong separator 18", wrong18, {}, "Expected separator '^' at position 18, got 'X'"},
        {"first wrong position wins",
         wrong_all,
         {},
         "Expected start sentinel '%' at position 1, got '#'"},
        {"wrong separator 35", wrong35, {}, "Expected separator '^' at position 35, got '-'"},
        {"wrong separator 38", wrong38, {}, "Expected separator '^' at position 38, got ' '"},
        {"wrong end sentinel", wrong78, {}, "Expected end sentinel '?' at position 78, got '*'"},
        {"multi-byte name shifts the sentinel",
         multibyte,
         {},
         "Expected end sentinel '?' at position 78, got '\n'"},
        {"79 bytes with & use the other form",
         amp79,
         {"BB", "BB", "07", "ROJO", "", "AZUL"},
         nullptr},
        {"alternative, 16-byte first field",
         "%%AAAAAAAAAAAAAAAA&BB& 07 &ROJO-VERDE AZUL GRIS__",
         {"AAAAAAAAAAAAAAAA", "BB", "07", "ROJO", "VERDE", "AZUL GRIS"},
         nullptr},
        {"alternative, short first field",
         "X&BB&ROJO AZUL& 07 ",
         {"BB", "BB", "07", "ROJO", "", "AZUL"},
         nullptr},
        {"alternative, no fourth field", "X&BB&ROJO", {"BB", "BB", "", "ROJO", "", ""}, nullptr},
        {"alternative, one-byte cite", "X&BB&ROJO&7", {"BB", "BB", "7", "ROJO", "", ""}, nullptr},
        {"alternative, long cite cut",
         "X&BB&A B&\t0712\t",
         {"BB", "BB", "07", "A", "", "B"},
         nullptr},
        {"alternative, cite cut keeps whole characters",
         "X&BB&A&a" + enye + "b",
         {"BB", "BB", "a" + enye, "A", "", ""},
         nullptr},
        {"alternative, no $ replacement and Unicode spaces",
         "X&B$&A\xC2\xA0"
         "B\u3000C  D",
         {"B$", "B$", "", "A", "B", "C D"},
         nullptr},
        {"alternative, fields after the fourth ignored",
         "AAAAAAAAAAAAAAAA&BB&07&N&EXTRA",
         {"AAAAAAAAAAAAAAAA", "BB", "07", "N", "", ""},
         nullptr},
        {"alternative, two fields",
         "A&B",
         {},
         "Expected at least 3 fields in alternative track, got 2"},
        {"alternative, only sentinels",
         "%%&__",
         {},
         "Expected at least 3 fields in alternative track, got 2"},
        {"alternative, empty fields", "&&", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto r = parse_boe_track(c.text);
        if (c.error != nullptr) {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error().message, c.error);
        } else {
            ASSERT_TRUE(r.ok()) << r.error().message;
            EXPECT_EQ(*r, c.expected);
        }
    }
}

TEST(SesCard, DecodeEnye) {
    EXPECT_EQ(decode_enye(""), "");
    EXPECT_EQ(decode_enye("$A$$"),
              "\xC3\x91"
              "A\xC3\x91\xC3\x91");
    EXPECT_EQ(decode_enye("caf\xC3\xA9 %^?"), "caf\xC3\xA9 %^?");
}

TEST(SesCard, SplitStripeFields) {
    const std::string body76(76, 'x');
    const std::string frame = "%" + body76 + "?E";
    struct Case {
        const char* label;
        std::string text;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"no percent", "abc?def", std::nullopt},
        {"& without underscore", "xx%A&B&C", std::nullopt},
        {"& form up to the first underscore", "junk%A&B&C_D_", "%A&B&C_"},
        {"& before the percent does not count", "A&B" + frame, frame},
        {"fixed frame after junk", "abcd" + frame + "trailing", frame},
        {"fixed frame at the very end", frame, frame},
        {"? one byte early", "%" + std::string(75, 'x') + "?" + "x?E", std::nullopt},
        {"? as the last byte", "%" + body76 + "?", std::nullopt},
        {"no ?", "%" + body76 + "xx", std::nullopt},
        {"cut inside a multi-byte character", "%" + body76 + "?\xC3\x91", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto found = split_stripe_fields(c.text);
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            EXPECT_EQ(std::string(*found), *c.expected);
        }
    }
    // The card-file finder ignores "&" and only knows the fixed form.
    EXPECT_EQ(find_track_frame("A&B" + frame).value_or(""), frame);
    EXPECT_FALSE(find_track_frame("junk%A&B&C_D_").has_value());
    EXPECT_FALSE(find_track_frame("").has_value());
}

TEST(ByteText, Hex) {
    const std::vector<std::uint8_t> atr = {0x3B, 0x8F, 0x80, 0x01};
    EXPECT_EQ(hex_bytes(atr), (std::vector<std::string>{"3B", "8F", "80", "01"}));
    const std::vector<std::uint8_t> edges = {0, 5, 10, 171, 255};
    EXPECT_EQ(hex_bytes(edges), (std::vector<std::string>{"00", "05", "0A", "AB", "FF"}));
    EXPECT_TRUE(hex_bytes({}).empty());
    EXPECT_EQ(hex_text(atr, ""), "3B8F8001");
    EXPECT_EQ(hex_text(atr, " "), "3B 8F 80 01");
}
