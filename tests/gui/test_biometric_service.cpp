// Biometric service: construction from the model cache, the camera loop's modes and failures,
// and face templates.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <thread>

#include "gui/biometrics/biometric_service.hpp"
#include "gui/biometrics/face_template.hpp"
#include "support/captured_log.hpp"
#include "support/jpeg_frames.hpp"
#include "support/log_capture.hpp"
#include "support/synthetic_face.hpp"
#include "support/temp_dir.hpp"
#include "support/wait.hpp"

using namespace dosario;
using namespace dosario::gui;
using namespace std::chrono_literals;

// The camera loop runs on its own thread at its own pace: on a busy machine it needs longer,
// and under the sanitizers each analysed frame costs several times as much.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr auto kLoopLimit = std::chrono::seconds(120);
#else
// An upper limit on waiting, not a duration: the fake camera takes at least 20 ms per frame, so 60
// frames need 1.2 s at best, and the rest is room for slow analysis.
constexpr auto kLoopLimit = std::chrono::seconds(30);
#endif
using dosario::test::eventually;
using dosario::test::stand_in_service_options;
using dosario::test::synthetic_face;
using dosario::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Builds the analyzer on the first call and keeps it for the whole process, so the models are
// loaded once for all rigs. The initialisation of a function's static is thread-safe, and the
// camera loop and the test body share the same analyzer.
std::shared_ptr<FaceAnalyzer> shared_analyzer() {
    static std::shared_ptr<FaceAnalyzer> fa = [] {
        return *FaceAnalyzer::from_hub(ModelHub(dosario::test::stand_in_hub_options()), {});
    }();
    return fa;
}

/// A camera that sends its first frames as given, then shows one picture over and over, or fails
/// as told.
class FakeCamera final : public Camera {
  public:
    // `frames_until_lost` counts the reads that succeed before the device is lost: 3 gives three
    // frames and then an error, 0 fails at the first read, and a negative number never loses the
    // camera. The frames in `first` count too.
    FakeCamera(RgbFrame picture, int frames_until_lost, std::vector<FrameBuffer> first = {})
        : picture_(std::move(picture)), until_lost_(frames_until_lost), first_(std::move(first)) {}
    // Reports the size and format of the repeated picture, even while the first frames are of
    // another format or claim another size. That mismatch is what the bad-frame test relies on.
    CameraFormat format() const override {
        return {picture_.width, picture_.height, 30, PixelFormat::RawRgb};
    }
    Result<void> open_stream() override { return success(); }
    Result<FrameBuffer> read_frame() override {
        // Stands in for the pace of a real device, at most 50 frames a second. The tests use the
        // frame count as a clock: 40 frames mean at least 0.8 s have passed.
        std::this_thread::sleep_for(20ms);
        // Tested before the count goes down, so with 3 the reads see 3, 2, 1 and succeed, and the
        // fourth sees 0 and fails. A negative count passes both tests unchanged.
        if (until_lost_ == 0) {
            lost_ = true;
            return Error{"device has gone away"};
        }
        if (until_lost_ > 0) --until_lost_;
        // The given frames go out once each and in order; after the last one every read returns a
        // new copy of the picture.
        if (next_first_ < first_.size()) return first_[next_first_++];
        return FrameBuffer{picture_.width, picture_.height, PixelFormat::RawRgb, picture_.pixels};
    }
    bool lost() const override { return lost_; }
    void stop_stream() override {}

  private:
    RgbFrame picture_;
    int until_lost_;
    std::vector<FrameBuffer> first_;
    std::size_t next_first_ = 0;
    bool lost_ = false;
};

/// Runs a camera loop over a fake camera for one test and records what it reports.
struct LoopRig {
    // Declared first and so destroyed last, when the loop that reads templates from this folder
    // has long been joined.
    TempDir dir;
    // These flags and slots are shared with the loop: the test writes them from its own thread
    // while the loop runs, and the loop answers through the same objects, for instance by clearing
    // `active` when the camera fails.
    std::shared_ptr<std::atomic<bool>> active = std::make_shared<std::atomic<bool>>(false);
    // Chooses the mode: when set, the loop captures the embedding of the face for `user`; when
    // clear, it compares the face with the stored template of `user`.
    std::shared_ptr<std::atomic<bool>> enrolling = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<LockedSlot<std::string>> user = LockedSlot<std::string>::create();
    std::shared_ptr<LockedSlot<std::vector<float>>> captured =
        LockedSlot<std::vector<float>>::create();
    // Set by the loop when it starts a sign-in and left set until the test clears it; while it is
    // set, further matches start nothing.
    std::shared_ptr<std::atomic<bool>> pending = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
    // Counted in the hooks on the loop's thread and read by the test at the same time, hence
    // atomic.
    std::atomic<int> frames{0}, sign_ins{0}, unavailable{0}, cameras{0};
    std::mutex m;
    std::string signed_in_user;
    // The last argument tells faces apart: 21 is the face the camera shows, and the sign-in test
    // uses 22 at the same place in the picture for somebody else.
    RgbFrame picture = synthetic_face(640, 480, 320, 224, 21);
    // This and the two fields below are plain values that the camera factory reads on the loop's
    // thread, so a test sets them before start().
    bool camera_fails = false;
    int frames_until_lost = -1;
    std::vector<FrameBuffer> first_frames;
    std::thread thread;

    // Starts the loop's thread with the service still off unless `active` was set before. The
    // hooks and the factory keep a pointer to this rig, so it must neither move nor die while the
    // thread runs.
    void start() {
        CameraLoop loop{.service_active = active,
                        .analyzer = shared_analyzer(),
                        .enrollment_active = enrolling,
                        .enrollment_user = user,
                        .captured_embedding = captured,
                        .sign_in_pending = pending,
                        .template_dir = dir.path(),
                        .camera_factory = [this](std::uint32_t) -> Result<std::unique_ptr<Camera>> {
                            // Counted before the failure check, so `cameras` is the number of
                            // attempts to open one, failed attempts included.
                            ++cameras;
                            if (camera_fails) return Error{"no camera at index 0"};
                            return std::unique_ptr<Camera>(
                                new FakeCamera(picture, frames_until_lost, first_frames));
                        },
                        .hooks = {.show_frame =
                                      [this](RgbFrame f) {
                                          // Only frames shown at the camera's full width count, so
                                          // `frames` does not rise for a picture of another size.
                                          if (f.width == 640) ++frames;
                                      },
                                  .start_sign_in =
                                      [this](std::string u) {
                                          std::lock_guard lock(m);
                                          // The name is stored before the count rises, so a test
                                          // that has seen `sign_ins` go up finds the name
                                          // belonging to it.
                                          signed_in_user = u;
                                          ++sign_ins;
                                      },
                                  .show_camera_unavailable = [this] { ++unavailable; }},
                        .stop = stop};
        // The thread runs its own copy of `loop`, because the local one is gone when start()
        // returns; `mutable` lets run() change that copy.
        thread = std::thread([loop]() mutable { loop.run(); });
    }
    // Runs before any member is destroyed, and also when a failed ASSERT leaves the test early.
    // Without the join, the hooks would touch a dead rig and the std::thread destructor would end
    // the process. A rig that was never started has nothing to join.
    ~LoopRig() {
        stop->store(true);
        if (thread.joinable()) thread.join();
    }
    // Takes the first face found, so `f` must show one. It uses the loop's own analyzer, which
    // makes the results comparable with what the loop computes.
    std::vector<float> embedding_of(const RgbFrame& f) {
        return (*shared_analyzer()->analyze(f))[0].embedding;
    }
};

}  // namespace

TEST(BiometricService, BuildsFromTheCacheWithEmptyState) {
    TempDir dir;
    // Neither `nested` nor `config` exists yet, so create() has to make both levels.
    const fs::path config = dir / "nested" / "config";
    auto service = BiometricService::create(stand_in_service_options(config));
    ASSERT_TRUE(service.ok()) << service.error().message;
    auto& s = **service;
    EXPECT_FALSE(s.service_active->load());
    EXPECT_FALSE(s.enrollment_active->load());
    EXPECT_FALSE(s.enrollment_user->get());
    EXPECT_FALSE(s.captured_embedding->get());
    EXPECT_FALSE(s.pending_passkey->get());
    EXPECT_FALSE(s.pending_face_template->get());
    ASSERT_TRUE(s.authenticator);
    const auto& settings = s.authenticator->client.settings();
    EXPECT_EQ(settings.aaguid, (std::array<std::uint8_t, 16>{}));
    EXPECT_EQ(settings.algorithms, std::vector<int>{-7});
    EXPECT_EQ(s.authenticator->client.store().key_dir(), config);
    struct stat st {};
    ASSERT_EQ(::stat(config.c_str(), &st), 0);
    // The mask drops the file type bits. The key folder must be open to its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Enrollment target: enabling forgets the last capture; disabling keeps it.
    s.captured_embedding->set(std::vector<float>{1.0f});
    s.set_enrollment_target("ana", false);
    EXPECT_TRUE(s.captured_embedding->get());
    s.set_enrollment_target("ana", true);
    EXPECT_FALSE(s.captured_embedding->get());
    EXPECT_EQ(s.enrollment_user->get(), "ana");
    EXPECT_TRUE(s.enrollment_active->load());
    // Both slots are filled first, so that finding them empty below is the work of
    // clear_face_results() and not their initial state.
    s.pending_passkey->set(PendingPasskey{"AQID", "pem"});
    s.pending_face_template->set(FaceTemplatePending{"ana", {1.0f}});
    (*service)->clear_face_results();
    EXPECT_FALSE(s.pending_passkey->get());
    EXPECT_FALSE(s.pending_face_template->get());

    // An existing but unusable configuration folder does not stop construction.
    dosario::test::write_file(dir / "a_file", "x");
    // `a_file` is a regular file, so no folder can be made beneath it, yet create() still
    // succeeds.
    EXPECT_TRUE(BiometricService::create(stand_in_service_options(dir / "a_file" / "sub")).ok());
}

TEST(BiometricService, MissingEmbeddingModelFailsAfterTheDetector) {
    TempDir dir;
    const fs::path hub = fs::path(dosario::test::stand_in_hf_home()) / "hub";
    fs::create_directories(dir / "hub");
    // Only the detector is copied at first, so the lookup gets past it and stops at the next
    // model.
    fs::copy(hub / "models--public-data--scrfd", dir / "hub" / "models--public-data--scrfd",
             fs::copy_options::recursive);
    auto o = stand_in_service_options(dir / "config");
    o.hub.cache_dir = dir / "hub";
    auto service = BiometricService::create(o);
    ASSERT_FALSE(service.ok());
    // The message names the embedding model and not the detector, which shows how far construction
    // came.
    EXPECT_NE(service.error().message.find("w600k_r50.onnx"), std::string::npos)
        << service.error().message;
    // A corrupt model file fails at loading.
    fs::copy(hub / "models--public-data--insightface",
             dir / "hub" / "models--public-data--insightface", fs::copy_options::recursive);
    for (auto& e :
         fs::recursive_directory_iterator(dir / "hub" / "models--public-data--insightface")) {
        if (e.path().filename() == "genderage.onnx")
            dosario::test::write_file(e.path(), "not a model");
    }
    service = BiometricService::create(o);
    ASSERT_FALSE(service.ok());
    EXPECT_NE(service.error().message.find("genderage.onnx"), std::string::npos);
}

TEST(FaceTemplate, NamesAndFormat) {
    struct Case {
        const char* user;
        const char* clean;  // before the hash suffix
        bool suffixed;
    };
    // A suffix is expected exactly where cleaning replaced something: letters and digits of any
    // script stay, as in the sixth case, while a space, a dot, a slash or a byte that is not valid
    // UTF-8 becomes an underscore.
    const Case cases[] = {{"ana", "ana", false},    {"caja 2", "caja_2", true},
                          {"año.1", "año_1", true}, {"a/b\\c", "a_b_c", true},
                          {"", "", false},          {"Ⅻ²٣", "Ⅻ²٣", false},
                          {"x\xff", "x_", true}};
    for (const auto& c : cases) {
        const auto name = face_template_file_name(c.user);
        const std::string prefix = std::string("face_template_") + c.clean;
        EXPECT_TRUE(name.starts_with(prefix)) << c.user << " -> " << name;
        EXPECT_TRUE(name.ends_with(".bin"));
        // Sizes are in bytes: 17 for the suffix where there is one and 4 for `.bin`. So `ana`
        // gives 17 + 4 = 21, and `caja 2` gives 20 + 17 + 4 = 41.
        EXPECT_EQ(name.size(), prefix.size() + (c.suffixed ? 17 : 0) + 4)
            << c.user << " -> " << name;
        EXPECT_EQ(name.find('/'), std::string::npos);
    }
    // Names that clean to the same text still get files of their own.
    EXPECT_NE(face_template_file_name("x.y"), face_template_file_name("x-y"));
    // `x_y` is already clean and keeps its plain name, while `x.y` cleans to the same text and is
    // told apart by its suffix.
    EXPECT_NE(face_template_file_name("x_y"), face_template_file_name("x.y"));
    // The suffix depends on the name alone; otherwise a stored template would not be found again.
    EXPECT_EQ(face_template_file_name("x.y"), face_template_file_name("x.y"));

    TempDir dir;
    // No file for the user is a success without a value, distinct from the error for a path that
    // cannot be read.
    EXPECT_FALSE(load_face_template(dir.path(), "ana")->has_value());
    ASSERT_TRUE(write_face_template(dir.path(), "ana", {1.0f, -2.5f}).ok());
    // The file is the bare floats, four bytes each with the lowest first: 1.0 is 0x3F800000 and
    // -2.5 is 0xC0200000. The length 8 is given because the text contains null bytes, where a
    // plain literal would end.
    EXPECT_EQ(dosario::test::read_file(face_template_path(dir.path(), "ana")),
              std::string("\x00\x00\x80\x3f\x00\x00\x20\xc0", 8));
    EXPECT_EQ(**load_face_template(dir.path(), "ana"), (std::vector<float>{1.0f, -2.5f}));
    struct stat st {};
    ASSERT_EQ(::stat(face_template_path(dir.path(), "ana").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // 2049 bytes read as 512 floats, 3 bytes as none; a folder of that name is an error.
    dosario::test::write_file(face_template_path(dir.path(), "big"), std::string(2049, '\0'));
    EXPECT_EQ((**load_face_template(dir.path(), "big")).size(), 512u);
    dosario::test::write_file(face_template_path(dir.path(), "tiny"), "abc");
    EXPECT_TRUE((**load_face_template(dir.path(), "tiny")).empty());
    fs::create_directory(face_template_path(dir.path(), "dir"));
    EXPECT_FALSE(load_face_template(dir.path(), "dir").ok());
}

TEST(CameraLoop, SignInModeMatchesOnceAndRefusesOtherFaces) {
    LoopRig rig;
    ASSERT_TRUE(write_face_template(rig.dir.path(), "ana", rig.embedding_of(rig.picture)).ok());
    ASSERT_TRUE(write_face_template(rig.dir.path(), "luis",
                                    rig.embedding_of(synthetic_face(640, 480, 320, 224, 22)))
                    .ok());
    // The face in view is ana's and her template lies in the same folder, so no sign-in here shows
    // that only the chosen user's template is compared.
    rig.user->set(std::string("luis"));
    rig.start();
    rig.active->store(true);
    ASSERT_TRUE(
        eventually([&] { return rig.frames > 40; }, kLoopLimit));  // about a second: two analyses
    EXPECT_EQ(rig.sign_ins, 0);

    // Changed while the loop is running: it has to read the user again for later analyses, not
    // once at the start.
    rig.user->set(std::string("ana"));
    ASSERT_TRUE(eventually([&] { return rig.sign_ins > 0; }, kLoopLimit));
    std::this_thread::sleep_for(1200ms);  // further matches start no second sign-in
    EXPECT_EQ(rig.sign_ins, 1);
    EXPECT_TRUE(rig.pending->load());
    {
        std::lock_guard lock(rig.m);
        EXPECT_EQ(rig.signed_in_user, "ana");
    }
    // A failed sign-in clears the flag; the next match starts a new one.
    rig.pending->store(false);
    ASSERT_TRUE(eventually([&] { return rig.sign_ins == 2; }, kLoopLimit));
    rig.active->store(false);
}

TEST(CameraLoop, EnrollmentModeCapturesOnlyWithATarget) {
    LoopRig rig;
    rig.enrolling->store(true);
    rig.start();
    rig.active->store(true);
    ASSERT_TRUE(eventually([&] { return rig.frames > 40; }, kLoopLimit));
    // The face was in view all this time, so an empty slot comes from the missing user and not
    // from a missing face.
    EXPECT_FALSE(rig.captured->get());  // no target user: analysis only

    rig.user->set(std::string("ana"));
    ASSERT_TRUE(eventually([&] { return rig.captured->get().has_value(); }, kLoopLimit));
    const auto captured = *rig.captured->get();
    EXPECT_EQ(captured.size(), 512u);
    // Same picture and same analyzer, so the similarity is close to 1; the small margin allows for
    // rounding.
    EXPECT_GT(face_similarity(captured, rig.embedding_of(rig.picture)), 0.99f);
    EXPECT_EQ(rig.sign_ins, 0);
}

TEST(CameraLoop, TemplateOfTheWrongSizeNeverMatches) {
    LoopRig rig;
    auto e = rig.embedding_of(rig.picture);
    // Leaves 511 of 512 values, taken from the very face in view. Compared over the values both
    // have, it could still match, so the size has to be checked first.
    e.pop_back();
    ASSERT_TRUE(write_face_template(rig.dir.path(), "ana", e).ok());
    rig.user->set(std::string("ana"));
    rig.start();
    rig.active->store(true);
    ASSERT_TRUE(eventually([&] { return rig.frames > 60; }, kLoopLimit));
    EXPECT_EQ(rig.sign_ins, 0);
}

// The dot product is a cosine only for unit templates: a longer one would accept faces far from
// it, a non-finite one any face.
TEST(FaceMatch, OnlyUnitTemplatesOfTheSameSizeAreCompared) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Only the first value is not zero, so the dot product with a stored template is simply that
    // template's first value.
    const std::vector<float> face{1.0f, 0.0f, 0.0f, 0.0f};
    struct Case {
        std::vector<float> stored;
        bool unit;
        bool matches;
    };
    // A match needs more than 0.5. The fourth case lowers its last value to keep the length at 1:
    // the squares add up to 1.00000002. In the case of 1e30 the squares exceed the range of a
    // float, and a zero or empty template has length 0.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f, 0.0f}, true, true},
        {{0.6f, 0.8f, 0.0f, 0.0f}, true, true},
        {{0.5f, 0.5f, 0.5f, 0.5f}, true, false},       // similarity exactly 0.5: no match
        {{0.5001f, 0.5f, 0.5f, 0.4999f}, true, true},  // just above
        {{0.6f, 5.0f, 0.0f, 0.0f}, false, false},      // dot 0.6, cosine 0.12
        {{1e30f, 1e30f, 1e30f, 1e30f}, false, false},
        {{inf, 0.0f, 0.0f, 0.0f}, false, false},
        {{nan, 1.0f, 0.0f, 0.0f}, false, false},
        {{0.0f, 0.0f, 0.0f, 0.0f}, false, false},
        {{1.0f, 0.0f, 0.0f}, true, false},  // another size
        {{}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_unit_face_template(c.stored), c.unit) << ::testing::PrintToString(c.stored);
        EXPECT_EQ(face_matches(face, c.stored), c.matches) << ::testing::PrintToString(c.stored);
    }
}

TEST(CameraLoop, TemplateNotOfLengthOneNeverMatches) {
    // Declared before the rig, so the loop's thread has been joined before the log capture ends.
    dosario::test::CapturedLog log;
    LoopRig rig;
    auto e = rig.embedding_of(rig.picture);
    // The dot product with the face in view becomes about 3, far above the 0.5 needed, so only the
    // length check keeps this template from matching.
    for (auto& v : e) v *= 3.0f;  // the same direction, three times as long
    ASSERT_TRUE(write_face_template(rig.dir.path(), "ana", e).ok());
    rig.user->set(std::string("ana"));
    rig.start();
    rig.active->store(true);
    const auto warnings = log.wait_for("dosario_gui::biometrics", spdlog::level::warn, 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Face template of user ana is not of length 1; not compared");
    ASSERT_TRUE(eventually([&] { return rig.frames > 60; }, kLoopLimit));
    EXPECT_EQ(rig.sign_ins, 0);
    // Several analyses have met the template by now, and the warning still appears once, not once
    // per analysis.
    EXPECT_EQ(log.messages("dosario_gui::biometrics", spdlog::level::warn).size(), 1u);
}

TEST(CameraLoop, CameraFailuresSwitchTheServiceOff) {
    {
        LoopRig rig;
        rig.camera_fails = true;
        rig.start();
        rig.active->store(true);
        ASSERT_TRUE(eventually([&] { return !rig.active->load(); }));
        EXPECT_EQ(rig.cameras, 1);
        EXPECT_EQ(rig.unavailable, 1);
        // The loop's thread outlives the failure; only the service flag was cleared.
        rig.active->store(true);  // switching on again retries
        // Both conditions are needed: the count reaches 2 inside the factory, before the loop has
        // reacted to the failure and switched the service off.
        ASSERT_TRUE(eventually([&] { return rig.cameras == 2 && !rig.active->load(); }));
    }
    {
        LoopRig rig;
        rig.frames_until_lost = 3;
        rig.start();
        rig.active->store(true);
        ASSERT_TRUE(eventually([&] { return rig.unavailable == 1; }));
        EXPECT_FALSE(rig.active->load());
        // The three frames read before the loss were all shown; the fourth read failed.
        EXPECT_EQ(rig.frames, 3);
    }
}

// Frames that cannot be decoded at the camera's size (a JPEG header claiming 65000 × 65000, a
// truncated JPEG, a short YUYV buffer) are dropped with one warning for the run, and the frames
// after them are shown and analysed as usual.
TEST(CameraLoop, BadFramesAreDroppedAndTheLoopGoesOn) {
    dosario::test::LogCapture logs;
    LoopRig rig;
    const auto jpeg = dosario::test::grey_jpeg(640, 480);
    // The last buffer holds a single row: 1280 bytes, where 640 × 480 in YUYV at two bytes per
    // pixel takes 614400.
    rig.first_frames = {
        {640, 480, PixelFormat::Mjpeg, dosario::test::with_jpeg_size(jpeg, 65000, 65000)},
        {640, 480, PixelFormat::Mjpeg, {0xFF, 0xD8, 0xFF}},
        {640, 480, PixelFormat::Yuyv, std::vector<std::uint8_t>(640 * 2)},
    };
    rig.enrolling->store(true);
    rig.user->set(std::string("ana"));
    rig.start();
    rig.active->store(true);
    // The bad frames hold no usable face and come first, so a captured embedding means that all
    // three have been dropped and the log counts below are final.
    ASSERT_TRUE(eventually([&] { return rig.captured->get().has_value(); }, kLoopLimit));
    EXPECT_GT(rig.frames, 0);
    // Unlike a lost camera, frames that cannot be decoded leave the service on.
    EXPECT_TRUE(rig.active->load());
    EXPECT_EQ(logs.count("warning dosario_gui::biometrics Dropped a camera frame: JPEG frame of "
                         "65000x65000 from a camera set to 640x480"),
              1);
    // Matches the warning whatever its reason, so the second and third bad frames gave none; they
    // appear at debug level below, and 1 + 2 makes the 3 of the last message.
    EXPECT_EQ(logs.count("warning dosario_gui::biometrics Dropped a camera frame"), 1);
    EXPECT_EQ(logs.count("debug dosario_gui::biometrics Dropped a camera frame"), 2);
    EXPECT_EQ(logs.count("info dosario_gui::biometrics Camera frames usable again after 3 dropped"),
              1);
}
