#include "gui/wire/auth_records.hpp"

#include "gui/json/record.hpp"
#include "gui/json/values.hpp"

namespace dosario::gui::wire {
namespace {
using json::read_struct;
using json::StructSpec;

constexpr std::string_view kUserInfoKeys[] = {"username", "user_role"};
constexpr StructSpec kUserInfo{"UserInfo", kUserInfoKeys, 2, 0b11};
constexpr std::string_view kAuthBodyKeys[] = {"access_token", "token_type", "region"};
constexpr StructSpec kAuthBody{"AuthBody", kAuthBodyKeys, 3, 0b111};
constexpr std::string_view kAuthBeginKeys[] = {"challenge_id", "challenge_b64", "credential_ids"};
constexpr StructSpec kAuthBegin{"PasskeyAuthBeginResponse", kAuthBeginKeys, 3, 0b111};
constexpr std::string_view kAuthFinishKeys[] = {"matched", "token", "region", "username"};
constexpr StructSpec kAuthFinish{"PasskeyAuthFinishResponse", kAuthFinishKeys, 4, 0b0001};
constexpr std::string_view kRegisterBeginKeys[] = {"challenge_id", "challenge_b64", "rp_id"};
constexpr StructSpec kRegisterBegin{"PasskeyRegisterBeginResponse", kRegisterBeginKeys, 3, 0b111};

std::vector<std::string> read_texts(json::JsonReader& r) {
    std::vector<std::string> out;
    json::read_seq(r, [&](json::JsonReader& rr) { out.push_back(json::read_text(rr)); });
    return out;
}
}  // namespace

void read_value(json::JsonReader& r, UserInfo& out) {
    read_struct(r, kUserInfo, [&](json::JsonReader& rr, std::size_t i) {
        (i == 0 ? out.username : out.user_role) = json::read_text(rr);
    });
}

void read_value(json::JsonReader& r, AuthBody& out) {
    read_struct(r, kAuthBody, [&](json::JsonReader& rr, std::size_t i) {
        std::string* fields[] = {&out.access_token, &out.token_type, &out.region};
        *fields[i] = json::read_text(rr);
    });
}

void read_value(json::JsonReader& r, PasskeyAuthBeginResponse& out) {
    read_struct(r, kAuthBegin, [&](json::JsonReader& rr, std::size_t i) {
        switch (i) {
            case 0:
                out.challenge_id = json::read_uuid(rr);
                break;
            case 1:
                out.challenge_b64 = json::read_text(rr);
                break;
            default:
                out.credential_ids = read_texts(rr);
        }
    });
}

void read_value(json::JsonReader& r, PasskeyAuthFinishResponse& out) {
    read_struct(r, kAuthFinish, [&](json::JsonReader& rr, std::size_t i) {
        switch (i) {
            case 0:
                out.matched = json::read_bool(rr);
                break;
            case 1:
                out.token = json::read_optional_text(rr);
                break;
            case 2:
                out.region = json::read_optional_text(rr);
                break;
            default:
                out.username = json::read_optional_text(rr);
        }
    });
}

void read_value(json::JsonReader& r, PasskeyRegisterBeginResponse& out) {
    read_struct(r, kRegisterBegin, [&](json::JsonReader& rr, std::size_t i) {
        switch (i) {
            case 0:
                out.challenge_id = json::read_uuid(rr);
                break;
            case 1:
                out.challenge_b64 = json::read_text(rr);
                break;
            default:
                out.rp_id = json::read_text(rr);
        }
    });
}

}  // namespace dosario::gui::wire
