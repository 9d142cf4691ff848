#pragma once
// BiometricService: the face analyser, the camera loop's switches, the enrollment target and
// captures, the local passkey authenticator and the two pending enrollment slots.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/biometrics/camera.hpp"
#include "gui/biometrics/face_analyzer.hpp"
#include "gui/biometrics/model_hub.hpp"
#include "gui/locked_slot.hpp"
#include "gui/passkey/passkey_client.hpp"
#include "model/result.hpp"

namespace dosario::gui {

class Runtime;

/// @brief The passkey client behind the lock that admits one ceremony at a time.
struct LockedAuthenticator {
    LockedAuthenticator(AuthenticatorSettings settings, PasskeyKeyStore store)
        : client(std::move(settings), std::move(store)) {}
    std::mutex mutex;
    PasskeyClient client;
};

using FaceTemplatePending = std::pair<std::string, std::vector<float>>;

/// @brief What the camera loop reports to the rest of the program (the UI and the sign-in).
struct CameraLoopHooks {
    /// Every decoded frame; the receiver owns the pixels.
    std::function<void(RgbFrame)> show_frame;
    /// A face of `user` was verified and no camera sign-in runs: start one. `sign_in_pending` is
    /// already set; the sign-in clears it when it fails.
    std::function<void(std::string user)> start_sign_in;
    /// The camera cannot be created or opened, or went away while streaming.
    std::function<void()> show_camera_unavailable;
};

/// @brief Shared state of the biometric sign-in and enrollment (see the members' comments).
class BiometricService final : public std::enable_shared_from_this<BiometricService> {
  public:
    struct Options {
        ModelHub::Options hub;
        FaceAnalyzerConfig analyzer;       ///< all unset: the default models and thresholds
        std::filesystem::path config_dir;  ///< key files and face templates
        CameraFactory camera_factory;      ///< default: Video4Linux
        /// From the environment: hub cache and `config_dir()`.
        [[nodiscard]] static Options from_environment();
    };

    /// Loads the three face models (logging "Initializing FaceAnalyzer from HuggingFace (SCRFD +
    /// ArcFace)..."), makes sure the configuration folder exists (0700) and builds the local
    /// passkey authenticator; an error when a model cannot be fetched or loaded.
    [[nodiscard]] static Result<std::shared_ptr<BiometricService>> create(Options options);

    /// Replaces the target user, sets the enrollment flag and, when enabling, forgets the
    /// captured embedding.
    void set_enrollment_target(std::optional<std::string> user, bool enabled);
    /// Empties `pending_passkey`, then `pending_face_template`.
    void clear_face_results();

    /// Starts the camera loop on a thread of `runtime` named "camera"; the runtime's shut-down
    /// stops the loop and joins the thread.
    [[nodiscard]] Result<void> spawn_camera_loop(Runtime& runtime,
                                                 std::shared_ptr<std::atomic<bool>> sign_in_pending,
                                                 CameraLoopHooks hooks);

    /// Face analyser (SCRFD, ArcFace, gender/age); shared with the camera thread.
    std::shared_ptr<FaceAnalyzer> analyzer;
    /// On/off switch of the camera loop.
    std::shared_ptr<std::atomic<bool>> service_active = std::make_shared<std::atomic<bool>>(false);
    /// Whose face is checked (sign-in) or captured (enrollment).
    std::shared_ptr<LockedSlot<std::string>> enrollment_user = LockedSlot<std::string>::create();
    /// Enrollment mode of the camera loop.
    std::shared_ptr<std::atomic<bool>> enrollment_active =
        std::make_shared<std::atomic<bool>>(false);
    /// Newest embedding captured in enrollment mode.
    std::shared_ptr<LockedSlot<std::vector<float>>> captured_embedding =
        LockedSlot<std::vector<float>>::create();
    /// The local passkey authenticator with its WebAuthn client.
    std::shared_ptr<LockedAuthenticator> authenticator;
    /// A new key waiting for the server's acceptance; the key store holds the same slot.
    std::shared_ptr<PendingPasskeySlot> pending_passkey = PendingPasskeySlot::create();
    /// The enrolled user's embedding waiting for the server's acceptance.
    std::shared_ptr<LockedSlot<FaceTemplatePending>> pending_face_template =
        LockedSlot<FaceTemplatePending>::create();

    /// Folder of the key files and face templates, fixed at construction.
    std::filesystem::path config_dir;
    CameraFactory camera_factory;
};

/// @brief The camera thread's body; returns when `stop` is set (the runtime's shut-down sets it).
struct CameraLoop {
    std::shared_ptr<std::atomic<bool>> service_active;
    std::shared_ptr<FaceAnalyzer> analyzer;
    std::shared_ptr<std::atomic<bool>> enrollment_active;
    std::shared_ptr<LockedSlot<std::string>> enrollment_user;
    std::shared_ptr<LockedSlot<std::vector<float>>> captured_embedding;
    std::shared_ptr<std::atomic<bool>> sign_in_pending;
    std::filesystem::path template_dir;
    CameraFactory camera_factory;
    CameraLoopHooks hooks;
    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);

    void run();
    /// One analysis of a decoded frame: capture in enrollment mode, compare in sign-in mode.
    void analyze(const RgbFrame& frame);

    std::string warned_template = {};  ///< last template whose size did not fit, reported once
};

/// @brief Similarity of two unit embeddings: their dot product in 32-bit floats, in index order.
[[nodiscard]] float face_similarity(const std::vector<float>& a, const std::vector<float>& b);
/// @brief A match needs a similarity strictly above this.
inline constexpr float kFaceMatchThreshold = 0.5f;
/// @brief How far from 1 the length of a stored template may be.
inline constexpr double kFaceTemplateLengthTolerance = 1e-3;
/// @brief Whether a stored template can be compared: finite values of Euclidean length 1 (within
/// kFaceTemplateLengthTolerance), as every embedding of the face analyser. The similarity is a
/// cosine only between unit vectors: a longer template (a damaged or foreign file) would pass
/// the threshold for faces far from it.
[[nodiscard]] bool is_unit_face_template(const std::vector<float>& face_template);
/// @brief Whether a stored template accepts a live embedding: both of one size, not empty, the
/// template a unit vector, and their similarity above kFaceMatchThreshold.
[[nodiscard]] bool face_matches(const std::vector<float>& embedding,
                                const std::vector<float>& face_template);

}  // namespace dosario::gui
