#pragma once
// Records of the authentication answers: users, tokens and the passkey ceremonies.

#include <optional>
#include <string>
#include <vector>

#include "gui/json/json_reader.hpp"
#include "gui/uuid.hpp"

namespace dosario::gui {

/// @brief One account of the pharmacy's user list.
struct UserInfo {
    std::string username;
    std::string user_role;
    friend bool operator==(const UserInfo&, const UserInfo&) = default;
};

/// @brief Result of a password login or a token renewal.
struct AuthBody {
    std::string access_token;
    std::string token_type;
    std::string region;
    friend bool operator==(const AuthBody&, const AuthBody&) = default;
};

/// @brief Challenge of a passkey sign-in.
struct PasskeyAuthBeginResponse {
    Uuid challenge_id;
    std::string challenge_b64;                ///< base64 text, handed on undecoded
    std::vector<std::string> credential_ids;  ///< accepted credentials, undecoded
    friend bool operator==(const PasskeyAuthBeginResponse&,
                           const PasskeyAuthBeginResponse&) = default;
};

/// @brief Verdict of a passkey sign-in.
struct PasskeyAuthFinishResponse {
    bool matched = false;
    std::optional<std::string> token;
    std::optional<std::string> region;
    std::optional<std::string> username;
    friend bool operator==(const PasskeyAuthFinishResponse&,
                           const PasskeyAuthFinishResponse&) = default;
};

/// @brief Challenge of a passkey enrollment.
struct PasskeyRegisterBeginResponse {
    Uuid challenge_id;
    std::string challenge_b64;
    std::string rp_id;  ///< relying-party identifier
    friend bool operator==(const PasskeyRegisterBeginResponse&,
                           const PasskeyRegisterBeginResponse&) = default;
};

namespace wire {
/// Reading operations: the reader stands at the record's value.
void read_value(json::JsonReader& r, UserInfo& out);
void read_value(json::JsonReader& r, AuthBody& out);
void read_value(json::JsonReader& r, PasskeyAuthBeginResponse& out);
void read_value(json::JsonReader& r, PasskeyAuthFinishResponse& out);
void read_value(json::JsonReader& r, PasskeyRegisterBeginResponse& out);
}  // namespace wire

}  // namespace dosario::gui
