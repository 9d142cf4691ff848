// The envelope decoders and the authentication records: shapes accepted and exact errors.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gui/wire/api_response.hpp"

using namespace dosario;
using namespace dosario::gui;

namespace {

// Builds bare nested arrays: nested(3) is "[[[]]]". The count is the depth at the deepest point,
// and the innermost array is empty. nested(0) gives an empty string, which is no JSON value, and a
// negative count would become a huge length in the cast.
std::string nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

// One row of the envelope table. The error text is compared whole, position included, so editing a
// body ahead of its fault also moves the expected column.
struct EnvelopeCase {
    const char* name;
    std::string body;
    const char* error;  ///< nullptr: decodes
};

}  // namespace

// Each body goes through a decoder whose envelope carries no payload, so the rows test the
// envelope alone. The object form needs status and message but may leave data out; the array form
// has no names to go by and must have its three elements, a null data included.
TEST(ApiResponse, EnvelopeShapes) {
    // Columns count from 1 and restart on each new line. A refused scalar member is reported just
    // after its value: in {"status":65536, the digits fill columns 11 to 15 and the error says 16.
    // A repeated key is reported where its second value starts: the second "status" ends at column
    // 22, its colon is 23 and the error says 24. A null counts as a first value, so data given
    // twice as null is still a duplicate.
    const EnvelopeCase cases[] = {
        {"no data key", R"({"status":200,"message":"ok"})", nullptr},
        {"data null", R"({"status":200,"message":"ok","data":null})", nullptr},
        {"any order, extra key", R"({"data":null,"ts":[1,{"a":[]}],"message":"ok","status":200})",
         nullptr},
        {"extra key nested 200 deep", R"({"status":200,"message":"ok","x":)" + nested(200) + "}",
         nullptr},
        {"array form", R"([200,"ok",null])", nullptr},
        {"trailing white space", "{\"status\":200,\"message\":\"ok\"}\r\n \t", nullptr},
        {"message only", R"({"message":"ok"})", "missing field `status` at line 1 column 16"},
        {"empty object", "{}", "missing field `status` at line 1 column 2"},
        {"status only", R"({"status":200})", "missing field `message` at line 1 column 14"},
        {"status twice", R"({"status":200,"status":200,"message":"m"})",
         "duplicate field `status` at line 1 column 24"},
        {"data twice after null", R"({"status":200,"message":"m","data":null,"data":null})",
         "duplicate field `data` at line 1 column 48"},
        {"status as string", R"({"status":"200","message":"m"})",
         "invalid type: string \"200\", expected u16 at line 1 column 16"},
        {"status as float", R"({"status":200.0,"message":"m"})",
         "invalid type: floating point `200.0`, expected u16 at line 1 column 16"},
        {"status as exponent", R"({"status":2e2,"message":"m"})",
         "invalid type: floating point `200.0`, expected u16 at line 1 column 14"},
        {"status too big", R"({"status":65536,"message":"m"})",
         "invalid value: integer `65536`, expected u16 at line 1 column 16"},
        {"status negative", R"({"status":-1,"message":"m"})",
         "invalid value: integer `-1`, expected u16 at line 1 column 13"},
        {"message null", R"({"status":200,"message":null})",
         "invalid type: null, expected a string at line 1 column 29"},
        {"short array", R"([200,"ok"])",
         "invalid length 2, expected struct ApiResponse with 3 elements at line 1 column 10"},
        {"empty array", "[]",
         "invalid length 0, expected struct ApiResponse with 3 elements at line 1 column 2"},
        {"long array", R"([200,"ok",null,1])", "trailing characters at line 1 column 16"},
        {"trailing comma in array", R"([200,"ok",null,])", "trailing comma at line 1 column 16"},
        {"trailing text", R"({"status":200,"message":"ok"} x)",
         "trailing characters at line 1 column 31"},
        {"second envelope", R"({"status":200,"message":"ok"}{"status":200,"message":"ok"})",
         "trailing characters at line 1 column 30"},
        {"empty body", "", "EOF while parsing a value at line 1 column 0"},
        {"html page", "<html><body>502 Bad Gateway</body></html>",
         "expected value at line 1 column 1"},
        {"not an envelope", "42",
         "invalid type: integer `42`, expected struct ApiResponse at line "
         "1 column 2"},
        {"truncated", R"({"status":200,"mess)", "EOF while parsing a string at line 1 column 19"},
        {"key not a string", R"({status:200})", "key must be a string at line 1 column 2"},
        {"missing colon", R"({"status" 200})", "expected `:` at line 1 column 11"},
        {"missing comma", R"({"status":200 "message":"m"})",
         "expected `,` or `}` at line 1 column 15"},
        {"trailing comma in object", R"({"status":200,})", "trailing comma at line 1 column 15"},
        {"misspelt literal", R"({"status":200,"message":"m","data":nul})",
         "expected ident at line 1 column 39"},
        {"bad escape", R"({"status":200,"message":"\q"})", "invalid escape at line 1 column 27"},
        {"lone surrogate", R"({"status":200,"message":"\ud800x"})",
         "lone leading surrogate in hex escape at line 1 column 32"},
        {"cut escape", R"({"status":200,"message":"\u00)",
         "unexpected end of hex escape at line 1 column 29"},
        {"control character", "{\"status\":200,\"message\":\"a\x01\"}",
         "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 27"},
        {"bad number", R"({"status":01,"message":"m"})", "invalid number at line 1 column 12"},
        {"huge number", R"({"status":1e400,"message":"m"})",
         "number out of range at line 1 column 16"},
        {"line count", "{\n\"status\":200,\n\"message\":5}",
         "invalid type: integer `5`, expected a string at line 3 column 12"},
    };
    for (const auto& c : cases) {
        auto r = parse_register_items_response(c.body);
        if (c.error == nullptr) {
            // The ASSERT forms leave the whole test at the first failing row, because the lines
            // after them read a value or an error that must then exist.
            ASSERT_TRUE(r.ok()) << c.name << ": " << r.error().message;
            // Accepted rows share one expected result, so a new accepted row must carry status
            // 200, message "ok" and no data, or the table needs more fields.
            EXPECT_EQ(r->status, 200) << c.name;
            EXPECT_EQ(r->message, "ok") << c.name;
            EXPECT_FALSE(r->data.has_value()) << c.name;
        } else {
            ASSERT_FALSE(r.ok()) << c.name;
            EXPECT_EQ(r.error().message, c.error) << c.name;
        }
    }
}

TEST(ApiResponse, NestingLimitIs127Levels) {
    // Every array read as a value takes one level; the 128th fails.
    std::function<void(json::JsonReader&)> nested_lists = [&](json::JsonReader& r) {
        // Each element is handed back to this same function, which has a name to call itself by
        // because it is stored in a std::function. The innermost array has no elements and ends
        // the recursion, so nested(127) makes 127 nested calls.
        json::read_seq(r, nested_lists);
    };
    // Turns both outcomes into text, so that success and failure can be compared in the same way.
    // An exception of another type is not caught here and fails the test.
    auto read = [&](int levels) -> std::string {
        try {
            const std::string text = nested(levels);
            json::JsonReader r(text, true);
            nested_lists(r);
            // With this check "ok" means that the text was read to its end, not just that the
            // arrays opened without an error.
            r.expect_end();
            return "ok";
        } catch (const json::JsonError& e) {
            return e.what();
        }
    };
    EXPECT_EQ(read(127), "ok");
    // A search with rfind from position 0 can match only at the start, so a result of 0 means
    // "begins with". The column is left out of the comparison.
    EXPECT_EQ(read(128).rfind("recursion limit exceeded at line 1 column", 0), 0u) << read(128);
    // Skipped values are not counted, and a deep one cannot exhaust the stack.
    const std::string deep = R"({"status":200,"message":"ok","x":)" + nested(100000) + "}";
    EXPECT_TRUE(parse_register_items_response(deep).ok());
}

// For these decoders data may be absent or null and nothing else; even an empty object or list is
// refused. The column is that of the opening bracket, not the one after the value as with scalars:
// "data": ends at column 35 and the bracket is at 36.
TEST(ApiResponse, PayloadlessEnvelopeRefusesData) {
    auto r = parse_register_finish_response(R"({"status":200,"message":"m","data":{}})");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message, "invalid type: map, expected unit at line 1 column 36");
    auto a = parse_register_items_response(R"({"status":200,"message":"m","data":[]})");
    ASSERT_FALSE(a.ok());
    EXPECT_EQ(a.error().message, "invalid type: sequence, expected unit at line 1 column 36");
}

// A top-level list is taken for the array form of the envelope. Its first element must then be the
// status, which is why the error speaks of a map where a u16 was expected and not of a missing
// envelope.
TEST(ApiResponse, BareListIsNotAnEnvelope) {
    auto r = parse_users_response(R"([{"username":"a","user_role":"b"}])");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message.rfind("invalid type: map, expected u16", 0), 0u)
        << r.error().message;
}

// Decoding judges only the shape of the body. A refusal from the server comes back as a good
// result with its status and message, so callers have to look at the status themselves.
TEST(ApiResponse, StatusOtherThan200IsNotAnError) {
    auto r = parse_auth_response(R"({"status":401,"message":"Credenciales","data":null})");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->status, 401);
    EXPECT_EQ(r->message, "Credenciales");
}

TEST(ApiResponse, BytesMustBeUtf8InsideStrings) {
    // The byte C3 opens a two-byte UTF-8 sequence, but a quote follows it in place of the second
    // byte. The backslash of that quote also ends the hex escape in the C++ literal.
    const std::string body = "{\"status\":200,\"message\":\"caf\xC3\"}";
    auto bytes = parse_auth_response(body);
    ASSERT_FALSE(bytes.ok());
    EXPECT_EQ(bytes.error().message.rfind("invalid unicode code point", 0), 0u);
    // Text bodies were already decoded by the caller; no second check.
    EXPECT_TRUE(parse_register_items_response(body).ok());
}

// One row of a record table. The data is the record alone, which the test wraps in an envelope,
// and the error is only the start of the message, because the wrapping shifts the columns.
struct RecordCase {
    const char* name;
    std::string data;
    const char* error;
};

// Members may come in either order, unknown ones are skipped whatever they hold, and key names are
// case-sensitive. When several members are missing, the first in declared order is named: an empty
// object reports username, and username alone reports user_role.
TEST(AuthRecords, UserInfo) {
    const RecordCase cases[] = {
        {"declared order", R"({"username":"ana","user_role":"admin"})", nullptr},
        {"other order", R"({"user_role":"admin","username":"ana"})", nullptr},
        {"extra member", R"({"username":"ana","x":{"a":[1,[2,{"b":null}]]},"user_role":"admin"})",
         nullptr},
        {"array form", R"(["ana","admin"])", nullptr},
        {"username twice", R"({"username":"ana","username":"ana","user_role":"admin"})",
         "duplicate field `username`"},
        {"username alone", R"({"username":"ana"})", "missing field `user_role`"},
        {"empty", "{}", "missing field `username`"},
        {"short array", R"(["ana"])", "invalid length 1, expected struct UserInfo with 2 elements"},
        {"long array", R"(["ana","admin","x"])", "trailing characters"},
        {"null name", R"({"username":null,"user_role":"admin"})",
         "invalid type: null, expected a string"},
        {"capital key", R"({"Username":"ana","user_role":"admin"})", "missing field `username`"},
        {"number", "5", "invalid type: integer `5`, expected struct UserInfo"},
        {"string", R"("ana")", "invalid type: string \"ana\", expected struct UserInfo"},
    };
    for (const auto& c : cases) {
        // The record becomes the single element of the data list, so a good row must give a list
        // of size 1.
        auto r = parse_users_response(R"({"status":200,"message":"m","data":[)" + c.data + "]}");
        if (!c.error) {
            ASSERT_TRUE(r.ok()) << c.name << ": " << r.error().message;
            ASSERT_EQ(r->data->size(), 1u);
            EXPECT_EQ(r->data->front(), (UserInfo{"ana", "admin"})) << c.name;
        } else {
            ASSERT_FALSE(r.ok()) << c.name;
            EXPECT_EQ(r.error().message.rfind(c.error, 0), 0u)
                << c.name << ": " << r.error().message;
            // Checks that a position follows the message without fixing its column. The line is 1
            // because neither the envelope nor the rows contain a newline.
            EXPECT_NE(r.error().message.find(" at line 1 column "), std::string::npos);
        }
    }
}

TEST(AuthRecords, PasskeyRecords) {
    const std::string id = "0e6f5a3c-1b2d-4e8f-9a0b-1c2d3e4f5a6b";
    // The explicit std::string matters: a braced list in a range-based for needs one element type,
    // and a bare literal among strings would not compile.
    for (const std::string& form :
         {id, std::string("0E6F5A3C1B2D4E8F9A0B1C2D3E4F5A6B"), "{" + id + "}", "urn:uuid:" + id}) {
        // The first literal ends with the quote that opens the JSON string and the next one begins
        // with the quote that closes it, so the braces of the third form stay inside the string.
        auto r =
            parse_auth_begin_response(R"({"status":200,"message":"m","data":{"challenge_id":")" +
                                      form + R"(","challenge_b64":"abc","credential_ids":[]}})");
        ASSERT_TRUE(r.ok()) << form << ": " << r.error().message;
        // Hyphenated, plain 32-digit upper-case, braced and urn:uuid: spellings all come back as
        // the same lower-case hyphenated text.
        EXPECT_EQ(r->data->challenge_id.to_string(), id);
        EXPECT_TRUE(r->data->credential_ids.empty());
    }
    // A number is refused for its type, before any UUID parsing. The credential list may be empty,
    // as above, but not null, and one element of the wrong type fails the whole response.
    const RecordCase begin_errors[] = {
        {"short uuid", R"({"challenge_id":"0e6f","challenge_b64":"a","credential_ids":[]})",
         "UUID parsing failed: "},
        {"uuid not hex",
         R"({"challenge_id":"0e6f5a3c-1b2d-4e8f-9a0b-1c2d3e4f5a6z","challenge_b64":"a","credential_ids":[]})",
         "UUID parsing failed: "},
        {"uuid number", R"({"challenge_id":5,"challenge_b64":"a","credential_ids":[]})",
         "invalid type: integer `5`, expected a formatted UUID string"},
        {"ids null",
         R"({"challenge_id":"0e6f5a3c-1b2d-4e8f-9a0b-1c2d3e4f5a6b","challenge_b64":"a","credential_ids":null})",
         "invalid type: null, expected a sequence"},
        {"ids number",
         R"({"challenge_id":"0e6f5a3c-1b2d-4e8f-9a0b-1c2d3e4f5a6b","challenge_b64":"a","credential_ids":[7]})",
         "invalid type: integer `7`, expected a string"},
    };
    for (const auto& c : begin_errors) {
        auto r = parse_auth_begin_response(R"({"status":200,"message":"m","data":)" + c.data + "}");
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.error().message.rfind(c.error, 0), 0u) << c.name << ": " << r.error().message;
    }

    auto matched_only =
        parse_auth_finish_response(R"({"status":200,"message":"m","data":{"matched":false}})");
    ASSERT_TRUE(matched_only.ok());
    // With matched false and nothing else, the record equals a default-constructed one, so the
    // members left out keep their defaults and are not reported as missing.
    EXPECT_EQ(*matched_only->data, PasskeyAuthFinishResponse{});
    // Unlike the others, matched is required. The token row shows that a null first value still
    // makes the second one a duplicate.
    const RecordCase finish_errors[] = {
        {"token twice", R"({"matched":true,"token":null,"token":"t"})", "duplicate field `token`"},
        {"matched number", R"({"matched":1})", "invalid type: integer `1`, expected a boolean"},
        {"matched misspelt", R"({"matched":tru})", "expected ident"},
        {"matched missing", R"({"token":"t"})", "missing field `matched`"},
    };
    for (const auto& c : finish_errors) {
        auto r =
            parse_auth_finish_response(R"({"status":200,"message":"m","data":)" + c.data + "}");
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.error().message.rfind(c.error, 0), 0u) << c.name << ": " << r.error().message;
    }

    // This record is also accepted as an array, whose elements are taken by position: the third
    // one, "localhost", must land in rp_id.
    auto reg = parse_register_begin_response(R"({"status":200,"message":"m","data":[")" + id +
                                             R"(","Y2g","localhost"]})");
    ASSERT_TRUE(reg.ok()) << reg.error().message;
    EXPECT_EQ(reg->data->rp_id, "localhost");

    auto auth = parse_auth_response(
        R"({"status":200,"message":"m","data":{"access_token":"a.b.c","token_type":"Bearer","region":"centro"}})");
    ASSERT_TRUE(auth.ok());
    EXPECT_EQ(*auth->data, (AuthBody{"a.b.c", "Bearer", "centro"}));
}
