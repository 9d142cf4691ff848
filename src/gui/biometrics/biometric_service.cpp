/*
 * Loads the face analyser and passkey authenticator, then runs the camera loop that signs a user
 * in by face or captures a face for enrollment. The service and the loop share switches and slots
 * through shared pointers, so a flag changed on the service reaches the running thread. Each
 * usable frame goes to the display hook, and at most one every 500 ms goes on to analysis.
 * Analysis either stores the embedding or compares it with the target user's template, and a match
 * requests a sign-in. When the camera fails, the loop clears service_active itself and idles until
 * that flag is set again.
 */
#include "gui/biometrics/biometric_service.hpp"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>

#include <sys/stat.h>

#include "gui/biometrics/face_template.hpp"
#include "gui/configuration.hpp"
#include "gui/runtime.hpp"
#include "model/log.hpp"

namespace dosario::gui {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

BiometricService::Options BiometricService::Options::from_environment() {
    Options o;
    o.hub = ModelHub::options_from_environment();
    o.config_dir = gui::config_dir();
    o.camera_factory = open_v4l2_camera;
    return o;
}

Result<std::shared_ptr<BiometricService>> BiometricService::create(Options options) {
    auto log = log::get("dosario_gui::biometrics");
    DLOG_INFO(log, "Initializing FaceAnalyzer from HuggingFace (SCRFD + ArcFace)...");
    auto analyzer = FaceAnalyzer::from_hub(ModelHub(options.hub), options.analyzer);
    if (!analyzer) return analyzer.error();

    // Keys and face templates live in the configuration folder; a failure here shows later,
    // when they are read or written.
    std::error_code ec;
    if (!fs::exists(options.config_dir, ec)) {
        // True only when the folder was newly made, so an existing folder keeps the permissions it
        // has.
        if (fs::create_directories(options.config_dir, ec)) {
            ::chmod(options.config_dir.c_str(), 0700);
        } else if (ec) {
            DLOG_WARN(log, "Failed to create configuration folder {}: {}",
                      options.config_dir.string(), ec.message());
        }
    }

    auto service = std::make_shared<BiometricService>();
    service->analyzer = std::move(analyzer).value();
    service->config_dir = options.config_dir;
    // CameraLoop::run calls the factory without testing it, so an unset one must be replaced here.
    service->camera_factory = options.camera_factory ? options.camera_factory : open_v4l2_camera;
    PasskeyKeyStore store(options.config_dir, service->pending_passkey);
    service->authenticator =
        std::make_shared<LockedAuthenticator>(build_passkey_authenticator({}), std::move(store));
    return service;
}

// The camera thread may run between these steps, as they are not one atomic change. An embedding
// stored before an enabling call is gone afterwards, while disabling leaves the last capture
// readable.
void BiometricService::set_enrollment_target(std::optional<std::string> user, bool enabled) {
    enrollment_user->set(std::move(user));
    enrollment_active->store(enabled);
    if (enabled) captured_embedding->clear();
}

void BiometricService::clear_face_results() {
    pending_passkey->clear();
    pending_face_template->clear();
}

Result<void> BiometricService::spawn_camera_loop(Runtime& runtime,
                                                 std::shared_ptr<std::atomic<bool>> sign_in_pending,
                                                 CameraLoopHooks hooks) {
    // The loop gets its own shared pointers and copies, not the service, so it doesn't depend on
    // the service staying alive. Replacing analyzer, config_dir or camera_factory on the service
    // later does not affect a loop already started.
    CameraLoop loop{.service_active = service_active,
                    .analyzer = analyzer,
                    .enrollment_active = enrollment_active,
                    .enrollment_user = enrollment_user,
                    .captured_embedding = captured_embedding,
                    .sign_in_pending = std::move(sign_in_pending),
                    .template_dir = config_dir,
                    .camera_factory = camera_factory,
                    .hooks = std::move(hooks)};
    return runtime.spawn_thread("camera", [loop = std::move(loop)](std::stop_token stop) mutable {
        // If stop was requested before this point, the callback runs at once and the loop ends
        // without a pass. Otherwise the flag takes effect when run next tests it, after any sleep
        // or frame read in progress.
        std::stop_callback on_stop(stop, [flag = loop.stop] { flag->store(true); });
        loop.run();
    });
}

// Stops at the end of the shorter vector, so callers must compare sizes first, as face_matches
// does.
float face_similarity(const std::vector<float>& a, const std::vector<float>& b) {
    float s = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) s += a[i] * b[i];
    return s;
}

// For example {0.6, 0.8} has squares 0.36 + 0.64 = 1 and passes, while {1.2, 1.6} has length 2 and
// fails. An empty vector has length 0 and fails too.
bool is_unit_face_template(const std::vector<float>& face_template) {
    double squares = 0;
    for (const float v : face_template) {
        if (!std::isfinite(v)) return false;
        squares += double(v) * double(v);
    }
    return std::abs(std::sqrt(squares) - 1.0) <= kFaceTemplateLengthTolerance;
}

// The size test comes before the similarity, which would otherwise use only a part of the longer
// vector. The embedding's own length is not tested here. With template {0.6, 0.8}, the embedding
// {1, 0} scores 0.6 and matches; a score of exactly 0.5 does not.
bool face_matches(const std::vector<float>& embedding, const std::vector<float>& face_template) {
    return !face_template.empty() && face_template.size() == embedding.size() &&
           is_unit_face_template(face_template) &&
           face_similarity(embedding, face_template) > kFaceMatchThreshold;
}

void CameraLoop::analyze(const RgbFrame& frame) {
    auto log = log::get("dosario_gui::biometrics");
    auto faces = analyzer->analyze(frame);
    if (!faces) {
        DLOG_WARN(log, "Face analysis failed: {}", faces.error().message);
        return;
    }
    if (faces->empty()) return;
    const auto& embedding = faces->front().embedding;
    // Read once, so a switch of mode during this call cannot mix capture and comparison.
    const bool enrolling = enrollment_active->load();
    const auto user = enrollment_user->get();
    if (!user) return;
    if (enrolling) {
        captured_embedding->set(embedding);
        return;
    }
    auto tpl = load_face_template(template_dir, *user);
    // A read error, a missing template and an empty one all end here without a log entry.
    if (!tpl || !tpl->has_value() || (*tpl)->empty()) return;
    if ((*tpl)->size() != embedding.size()) {
        // The key includes the size, so a template replaced by one of another wrong size is
        // reported again. Only the last key is kept, so alternating between two such users warns
        // each time.
        const std::string key = *user + "/" + std::to_string((*tpl)->size());
        if (warned_template != key) {
            warned_template = key;
            DLOG_WARN(log, "Face template of user {} holds {} values, expected {}; not compared",
                      *user, (*tpl)->size(), embedding.size());
        }
        return;
    }
    if (!is_unit_face_template(**tpl)) {
        const std::string key = *user + "/length";
        if (warned_template != key) {
            warned_template = key;
            DLOG_WARN(log, "Face template of user {} is not of length 1; not compared", *user);
        }
        return;
    }
    if (face_matches(embedding, **tpl)) {
        DLOG_INFO(log, "Face verified for user: {}", *user);
        // exchange returns the earlier value, so only the match that finds the flag clear starts a
        // sign-in; later matches are just logged until it is cleared.
        if (!sign_in_pending->exchange(true)) {
            if (hooks.start_sign_in) hooks.start_sign_in(*user);
        }
    }
}

void CameraLoop::run() {
    auto log = log::get("dosario_gui::biometrics");
    log::set_thread_name("camera");
    while (!stop->load()) {
        if (!service_active->load()) {
            std::this_thread::sleep_for(100ms);
            continue;
        }
        DLOG_INFO(log, "Biometric service activated, initializing camera...");
        auto camera = camera_factory(camera_index());
        if (!camera) {
            DLOG_ERROR(log, "Failed to create camera: {}", camera.error().message);
            // Cleared before the hook runs, so the hook may switch the service on again without
            // being overwritten, and the loop idles instead of retrying at once.
            service_active->store(false);
            if (hooks.show_camera_unavailable) hooks.show_camera_unavailable();
            continue;
        }
        if (auto opened = (*camera)->open_stream(); !opened) {
            DLOG_ERROR(log, "Failed to open camera stream: {}", opened.error().message);
            service_active->store(false);
            camera->reset();
            if (hooks.show_camera_unavailable) hooks.show_camera_unavailable();
            continue;
        }
        // Counting from the opening of the stream delays the first analysis by 500 ms, while
        // frames are shown immediately.
        auto last_analysis = std::chrono::steady_clock::now();
        std::uint64_t dropped = 0;  // bad frames in a row
        while (service_active->load() && !stop->load()) {
            auto buffer = (*camera)->read_frame();
            if (!buffer) {
                DLOG_ERROR(log, "Failed to get camera frame: {}", buffer.error().message);
                if ((*camera)->lost()) {
                    // The device is gone: reading again cannot succeed.
                    service_active->store(false);
                    if (hooks.show_camera_unavailable) hooks.show_camera_unavailable();
                    break;
                }
                std::this_thread::sleep_for(100ms);
                continue;
            }
            auto frame = decode_to_rgb(*buffer);
            if (!frame) {
                // A run of bad frames (a camera that keeps sending them) warns once.
                if (dropped++ == 0) {
                    DLOG_WARN(log, "Dropped a camera frame: {}", frame.error().message);
                } else {
                    DLOG_DEBUG(log, "Dropped a camera frame: {}", frame.error().message);
                }
                continue;
            }
            // A single dropped frame was already logged, so only longer runs get this closing
            // message.
            if (dropped > 1) DLOG_INFO(log, "Camera frames usable again after {} dropped", dropped);
            dropped = 0;
            if (hooks.show_frame) hooks.show_frame(*frame);
            const auto now = std::chrono::steady_clock::now();
            if (now - last_analysis < 500ms) continue;
            // Set before the analysis, so the interval runs from start to start and a slow
            // analysis adds no further wait.
            last_analysis = now;
            analyze(*frame);
        }
        (*camera)->stop_stream();
        // Releases the camera before the loop idles or opens one again.
        camera->reset();
    }
}

}  // namespace dosario::gui
