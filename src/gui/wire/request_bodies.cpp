#include "gui/wire/request_bodies.hpp"

#include "gui/json/json_writer.hpp"

namespace dosario::gui {
namespace {

std::string date_text(const std::chrono::year_month_day& d) {
    return CalendarDate{static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                        static_cast<unsigned>(d.day())}
        .to_string();
}

void date_or_null(json::JsonWriter& w, const std::optional<std::chrono::year_month_day>& d) {
    if (d) {
        w.string(date_text(*d));
    } else {
        w.null();
    }
}

void write_item(json::JsonWriter& w, const model::DrugItemDto& d) {
    w.begin_object();
    w.key("Drug");
    w.begin_object();
    w.key("drug");
    w.begin_object();
    w.key("product_code");
    w.string(d.drug.product_code.text());
    w.key("national_number");
    w.string(d.drug.national_number);
    w.end_object();
    w.key("serial_number");
    w.string(d.serial_number);
    w.key("batch_number");
    w.string(d.batch_number);
    w.key("expire_at");
    w.string(date_text(d.expire_at));
    w.end_object();
    w.end_object();
}

void write_item(json::JsonWriter& w, const model::ProductItemDto& p) {
    w.begin_object();
    w.key("Other");
    w.begin_object();
    w.key("product_code");
    w.string(p.product_code.text());
    w.key("national_number");
    w.string(p.national_number);
    w.key("expire_at");
    date_or_null(w, p.expire_at);
    w.end_object();
    w.end_object();
}

}  // namespace

void write_json(std::string& out, const LoginRequest& v) {
    json::JsonWriter w(out);
    w.begin_object();
    w.key("user_name");
    w.string(v.user_name);
    w.key("user_pharmacy_id");
    w.string(v.user_pharmacy_id.to_string());
    w.key("user_secret");
    w.string(v.user_secret);
    w.end_object();
}

void write_json(std::string& out, const PasskeyAuthBeginRequest& v) {
    json::JsonWriter w(out);
    w.begin_object();
    w.key("pharmacy_id");
    w.string(v.pharmacy_id.to_string());
    w.key("username");
    w.string(v.username);
    w.end_object();
}

void write_json(std::string& out, const PasskeyAuthFinishRequest& v) {
    json::JsonWriter w(out);
    w.begin_object();
    w.key("challenge_id");
    w.string(v.challenge_id.to_string());
    w.key("credential_json");
    w.string(v.credential_json);
    w.end_object();
}

void write_json(std::string& out, const PasskeyRegisterFinishRequest& v) {
    json::JsonWriter w(out);
    w.begin_object();
    w.key("challenge_id");
    w.string(v.challenge_id.to_string());
    w.key("credential_json");
    w.string(v.credential_json);
    w.key("device_name");
    w.optional_string(v.device_name);
    w.end_object();
}

void write_json(std::string& out, const RegisterItem& v) {
    json::JsonWriter w(out);
    std::visit([&](const auto& item) { write_item(w, item); }, v.value);
}

void write_json(std::string& out, const std::vector<RegisterItem>& items) {
    json::JsonWriter w(out);
    w.begin_array();
    for (const auto& item : items) {
        std::visit([&](const auto& i) { write_item(w, i); }, item.value);
    }
    w.end_array();
}

}  // namespace dosario::gui
