// Invented sample data of the local backend: users, providers and a season of orders.

#include <chrono>

#include "support/backend.hpp"

namespace dosario::test {

void Backend::load_sample_data() {
    using gui::Decimal;
    using gui::OrderDto;
    const char* region = "centro";
    // The demo staff accounts; the client has portraits for these names.
    add_user({"lucia", "admin", "demo", region});
    add_user({"tomas", "pharmacist", "demo", region});
    add_user({"ines", "clerk", "demo", region});
    add_user({"joaquin", "clerk", "demo", region});
    add_user({"test", "admin", "demo", region});

    const std::pair<std::int64_t, const char*> providers[] = {
        {1, "Distribuciones Alcor"},
        {2, "Cooperativa Farmacéutica Levante"},
        {3, "Suministros Boreal"},
    };
    for (const auto& [id, name] : providers) add_provider(id, name);

    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const gui::OrderState states[] = {gui::OrderState::Ongoing, gui::OrderState::Delivered,
                                      gui::OrderState::Delivered, gui::OrderState::Problems,
                                      gui::OrderState::Cancelled};
    for (int i = 0; i < 80; ++i) {
        OrderDto o;
        const auto& provider = providers[i % 3];
        o.order_number = "PED-" + std::to_string(240100 + i);
        o.provider_name = provider.second;
        o.created_at.seconds = now - static_cast<std::int64_t>(i) * 26 * 3600 - (i * 611) % 3600;
        o.state = states[i % 5];
        o.order_type = i % 4 == 0 ? gui::OrderType::CustomerRequested : gui::OrderType::Normal;
        o.has_incidence = o.state == gui::OrderState::Problems;
        const int lines = 1 + i % 4;
        for (int k = 0; k < lines; ++k) {
            gui::OrderItemDto item;
            item.national_code = std::to_string(650000 + (i * 37 + k * 11) % 9000);
            item.quantity = 1 + (i + k) % 6;
            item.price = *Decimal::from_parts(
                static_cast<unsigned>(199 + (i * 131 + k * 57) % 4800), false, 2);
            o.items.push_back(item);
        }
        if (o.state == gui::OrderState::Delivered) {
            gui::DeliveryNoteDto note;
            note.delivery_note_id = "ALB-" + std::to_string(90000 + i);
            note.delivery_date = o.created_at.date();
            note.price = *Decimal::from_parts(static_cast<unsigned>(1500 + i * 97), false, 2);
            for (const auto& item : o.items) {
                note.items.push_back({item.national_code, item.quantity});
            }
            o.delivery_notes.push_back(note);
        }
        add_order(o, provider.first);
    }
}

}  // namespace dosario::test
