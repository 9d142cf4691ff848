/*
 * Stands in for the window: calls from the sign-in tasks become named entries in a list, and a
 * test blocks in wait_for until the entry it expects is there. One mutex guards the list and the
 * stored users and outcome, so tasks may post from their own threads while the test reads.
 */
#pragma once
// RecordingUi: an AuthUi that records the jobs the sign-in tasks post, for tests without a window.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gui/auth/auth_ui.hpp"

namespace dosario::test {

/// @brief Records every posted job by name (with its text argument where it has one).
class RecordingUi final : public gui::AuthUi {
  public:
    // The users are stored under the same lock as the job, before it is added, so a test woken by
    // "show_users" finds them in place.
    void show_users(std::vector<gui::UserInfo> users) override {
        std::lock_guard lock(m_);
        users_ = std::move(users);
        add("show_users", "");
    }
    void show_users_error() override { record("show_users_error", ""); }
    void show_login_result(gui::LoginOutcome outcome) override {
        std::lock_guard lock(m_);
        // A later result replaces the earlier one, though each leaves its own job.
        outcome_.emplace(std::move(outcome));
        add("show_login_result", "");
    }
    void show_session_user(std::string user) override { record("show_session_user", user); }
    void show_biometric_welcome(std::string user) override {
        record("show_biometric_welcome", user);
    }
    void show_no_credentials() override { record("show_no_credentials", ""); }
    // Frames are dropped and leave no job, so waiting for this name would time out.
    void show_camera_frame(gui::RgbFrame) override {}
    void show_camera_unavailable() override { record("show_camera_unavailable", ""); }
    void show_enrollment_success() override { record("show_enrollment_success", ""); }
    void show_enrollment_error(std::string m) override { record("show_enrollment_error", m); }
    void show_enrollment_request_error(std::string e) override {
        record("show_enrollment_request_error", e);
    }

    /// Waits (bounded) until `n` jobs named `name` were posted.
    bool wait_for(const std::string& name, std::size_t n = 1,
                  std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        // Counts from the start of the recording, so jobs posted before the call count too. False
        // means the limit passed.
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, limit, [&] { return count_locked(name) >= n; });
    }
    [[nodiscard]] std::size_t count(const std::string& name) {
        std::lock_guard lock(m_);
        return count_locked(name);
    }
    // Returns a copy, which stays valid while tasks go on posting.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> jobs() {
        std::lock_guard lock(m_);
        return jobs_;
    }
    [[nodiscard]] std::vector<gui::UserInfo> users() {
        std::lock_guard lock(m_);
        return users_;
    }
    [[nodiscard]] std::optional<gui::LoginOutcome> outcome() {
        std::lock_guard lock(m_);
        return outcome_;
    }

  private:
    void record(const char* name, std::string arg) {
        std::lock_guard lock(m_);
        add(name, std::move(arg));
    }
    // Call with m_ held. Methods that also store a value lock for themselves and use this instead
    // of record(), which would lock the non-recursive mutex twice.
    void add(const char* name, std::string arg) {
        jobs_.emplace_back(name, std::move(arg));
        cv_.notify_all();
    }
    // Also needs m_ held; wait_for calls it from its predicate, where the lock is already taken.
    std::size_t count_locked(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& j : jobs_) n += j.first == name;
        return n;
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<std::pair<std::string, std::string>> jobs_;
    std::vector<gui::UserInfo> users_;
    std::optional<gui::LoginOutcome> outcome_;
};

}  // namespace dosario::test
