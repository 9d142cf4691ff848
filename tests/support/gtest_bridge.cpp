/*
 * Turns UI bridge failures into a failed test run: a listener compares the failure count at each
 * test's start and end, and a rise the test did not announce sets a flag that stays set, which the
 * test entry reads after all tests have run.
 */
#include "support/gtest_bridge.hpp"

#include <atomic>
#include <iostream>

#include <gtest/gtest.h>

#include "gui/ui/access/bridge_check.hpp"

namespace dosario::test {

namespace {

std::atomic<bool> expected{false};
std::atomic<bool> unexpected{false};

class BridgeListener final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        expected = false;
        start_ = gui::bridge_failure_count();
    }
    void OnTestEnd(const testing::TestInfo& info) override {
        const auto caused = gui::bridge_failure_count() - start_;
        if (caused == 0 || expected) return;
        unexpected = true;
        std::cerr << "[  BRIDGE  ] " << info.test_suite_name() << "." << info.name() << " used "
                  << caused << " UI name(s) the QML does not have (see the log)\n";
    }

    std::uint64_t start_ = 0;
};

}  // namespace

AllowBridgeFailures::AllowBridgeFailures() {
    expected = true;
}

// The allowance outlasts the object: OnTestEnd runs after the test body and still needs it, and
// the next OnTestStart withdraws it.
AllowBridgeFailures::~AllowBridgeFailures() = default;

void install_bridge_failure_listener() {
    testing::UnitTest::GetInstance()->listeners().Append(new BridgeListener());
}

bool had_unexpected_bridge_failures() {
    return unexpected.load();
}

}  // namespace dosario::test
