#pragma once
// Request records that the client sends as JSON bodies, and their writers.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gui/uuid.hpp"
#include "gui/wire/date_time.hpp"
#include "model/drug.hpp"

namespace dosario::gui {

/// @brief Body of `auth/v1/login`.
struct LoginRequest {
    std::string user_name;
    Uuid user_pharmacy_id;
    std::string user_secret;
};

/// @brief Body of `auth/v1/passkey/authenticate/begin`.
struct PasskeyAuthBeginRequest {
    Uuid pharmacy_id;
    std::string username;
};

/// @brief Body of `auth/v1/passkey/authenticate/finish`.
struct PasskeyAuthFinishRequest {
    Uuid challenge_id;
    std::string credential_json;  ///< the signed assertion, JSON text carried as one string
};

/// @brief Body of `auth/v1/passkey/register/finish`.
struct PasskeyRegisterFinishRequest {
    Uuid challenge_id;
    std::string credential_json;
    std::optional<std::string> device_name;  ///< written as null when absent
};

/// @brief One element of the stock registration body: variant `Drug` or `Other`.
struct RegisterItem {
    std::variant<model::DrugItemDto, model::ProductItemDto> value;
    [[nodiscard]] static RegisterItem drug(model::DrugItemDto d) {
        return RegisterItem{std::move(d)};
    }
    [[nodiscard]] static RegisterItem other(model::ProductItemDto p) {
        return RegisterItem{std::move(p)};
    }
};

/// Writers: compact JSON, every declared key in declared order, appended to `out`.
void write_json(std::string& out, const LoginRequest& v);
void write_json(std::string& out, const PasskeyAuthBeginRequest& v);
void write_json(std::string& out, const PasskeyAuthFinishRequest& v);
void write_json(std::string& out, const PasskeyRegisterFinishRequest& v);
void write_json(std::string& out, const RegisterItem& v);
void write_json(std::string& out, const std::vector<RegisterItem>& items);

/// @brief The JSON text of a request record.
template <class T>
[[nodiscard]] std::string to_json(const T& value) {
    std::string out;
    write_json(out, value);
    return out;
}

}  // namespace dosario::gui
