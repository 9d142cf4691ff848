// The program's end with the camera loop running on a fake camera: the window closes in the real
// program's order (close_application), then the application object is destroyed. From then on
// the camera is never read again and nothing is posted or logged. This test program makes and
// destroys its own application object, so it has its own entry point.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <atomic>
#include <memory>
#include <thread>

#include "gui/app_setup.hpp"
#include "gui/app_state.hpp"
#include "gui/biometrics/biometric_service.hpp"
#include "gui/handlers/biometrics.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_modules.hpp"
#include "support/captured_log.hpp"
#include "support/gtest_bridge.hpp"
#include "support/synthetic_face.hpp"
#include "support/temp_dir.hpp"
#include "support/wait.hpp"

using namespace dosario;
using namespace dosario::gui;
using namespace std::chrono_literals;

namespace {

/// Counts its reads, and those made once the test has destroyed the application object.
struct CameraProbe {
    std::atomic<int> reads{0};
    std::atomic<bool> app_gone{false};
    std::atomic<int> reads_after_app{0};
};

/// Streams one picture, about 100 frames a second.
class FakeCamera final : public Camera {
  public:
    FakeCamera(RgbFrame f, std::shared_ptr<CameraProbe> probe)
        : f_(std::move(f)), probe_(std::move(probe)) {}
    CameraFormat format() const override { return {f_.width, f_.height, 100, PixelFormat::RawRgb}; }
    Result<void> open_stream() override { return success(); }
    Result<FrameBuffer> read_frame() override {
        std::this_thread::sleep_for(10ms);
        ++probe_->reads;
        if (probe_->app_gone) ++probe_->reads_after_app;
        return FrameBuffer{f_.width, f_.height, PixelFormat::RawRgb, f_.pixels};
    }
    void stop_stream() override {}

  private:
    RgbFrame f_;
    std::shared_ptr<CameraProbe> probe_;
};

}  // namespace

TEST(ShutDown, TheCameraLoopEndsBeforeTheApplication) {
    test::TempDir dir;
    test::CapturedLog log;
    auto probe = std::make_shared<CameraProbe>();
    int argc = 1;
    char name[] = "test_shutdown";
    char* argv[] = {name, nullptr};
    auto app = std::make_unique<QGuiApplication>(argc, argv);

    auto runtime = Runtime::build({2, 2});
    ASSERT_TRUE(runtime.ok());
    auto state = std::make_shared<AppState>();
    state->runtime = *runtime;
    auto options = test::stand_in_service_options(dir / "config");
    const RgbFrame picture = test::synthetic_face(320, 240, 160, 128, 5);
    options.camera_factory = [&](std::uint32_t) -> Result<std::unique_ptr<Camera>> {
        return std::unique_ptr<Camera>(new FakeCamera(picture, probe));
    };
    auto service = BiometricService::create(options);
    ASSERT_TRUE(service.ok()) << service.error().message;
    state->biometric_service = *service;
    auto window = AppWindow::create();
    ASSERT_TRUE(window.ok()) << window.error().message;
    handlers::start_camera_loop(**window, state);
    EXPECT_EQ(state->runtime->thread_count(), 1u);

    // The face check is on: frames stream and every one is posted to the window. Frames are many
    // times slower under a sanitizer on a busy machine: the wait allows for it.
    state->biometric_service->service_active->store(true);
    ASSERT_TRUE(test::pump_until([&] { return probe->reads >= 20; }, 90s));

    close_application(std::move(*window), *state->runtime);
    EXPECT_EQ(state->runtime->thread_count(), 0u);
    const auto reads_at_close = probe->reads.load();
    state.reset();
    const auto records_before = log.records().size();
    app.reset();
    probe->app_gone = true;

    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(probe->reads.load(), reads_at_close) << "the camera was read after the shut-down";
    EXPECT_EQ(probe->reads_after_app.load(), 0);
    EXPECT_EQ(log.records().size(), records_before) << "logged after the shut-down";
    EXPECT_EQ(Runtime::current(), nullptr);
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    dosario::test::install_bridge_failure_listener();
    const int result = RUN_ALL_TESTS();
    return dosario::test::had_unexpected_bridge_failures() ? 1 : result;
}
