#pragma once
// FaceAnalyzer: SCRFD detection with five landmarks, ArcFace embeddings, gender and age.

#include <array>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gui/biometrics/frame.hpp"
#include "model/result.hpp"

namespace dosario::gui {

class ModelHub;

/// @brief A point in picture coordinates.
struct Point2 {
    float x = 0;
    float y = 0;
};

/// @brief One detection: box, score and the five landmarks (eyes, nose, mouth corners).
struct FaceDetection {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float score = 0;
    std::array<Point2, 5> landmarks{};
};

/// @brief One analysed face.
struct Face {
    FaceDetection detection;
    std::vector<float> embedding;  ///< unit length
    int gender = 0;                ///< 0 female, 1 male
    int age = 0;                   ///< years
};

/// @brief Where the three models come from and how the detector filters; unset = default.
struct FaceAnalyzerConfig {
    std::optional<std::string> detector_repo;
    std::optional<std::string> detector_file;
    std::optional<std::string> embedder_repo;
    std::optional<std::string> embedder_file;
    std::optional<std::string> genderage_repo;
    std::optional<std::string> genderage_file;
    std::optional<float> score_threshold;
    std::optional<float> nms_threshold;
};

/// Defaults of the analyser; the stored face templates are embeddings of exactly these models.
inline constexpr const char* kDefaultDetectorRepo = "public-data/scrfd";
inline constexpr const char* kDefaultDetectorFile = "34g_gnkps.onnx";
inline constexpr const char* kInsightfaceRepo = "public-data/insightface";
inline constexpr const char* kDefaultEmbedderFile = "models/buffalo_l/w600k_r50.onnx";
inline constexpr const char* kDefaultGenderAgeFile = "models/buffalo_l/genderage.onnx";
inline constexpr float kDefaultScoreThreshold = 0.5f;
inline constexpr float kDefaultNmsThreshold = 0.4f;
inline constexpr int kDetectorSize = 640;
inline constexpr int kAlignedSize = 112;
inline constexpr int kGenderAgeSize = 96;

/// @brief The face-analysis pipeline over three ONNX models; one analysis at a time.
class FaceAnalyzer final {
  public:
    /// Fetches the three models (detection, embedding, gender/age, in this order) and loads each
    /// before fetching the next; the first failure is the result.
    [[nodiscard]] static Result<std::shared_ptr<FaceAnalyzer>> from_hub(
        const ModelHub& hub, const FaceAnalyzerConfig& config);
    /// Loads the three models from files.
    [[nodiscard]] static Result<std::shared_ptr<FaceAnalyzer>> from_files(
        const std::filesystem::path& detector, const std::filesystem::path& embedder,
        const std::filesystem::path& genderage, const FaceAnalyzerConfig& config = {});

    ~FaceAnalyzer();
    FaceAnalyzer(const FaceAnalyzer&) = delete;
    FaceAnalyzer& operator=(const FaceAnalyzer&) = delete;

    /// Every face of the frame, best detection first, each with embedding, gender and age.
    [[nodiscard]] Result<std::vector<Face>> analyze(const RgbFrame& frame);
    /// Detections only, best first.
    [[nodiscard]] Result<std::vector<FaceDetection>> detect(const RgbFrame& frame);

  private:
    struct Nets;
    FaceAnalyzer();
    std::mutex mutex_;
    std::unique_ptr<Nets> nets_;
    float score_threshold_ = kDefaultScoreThreshold;
    float nms_threshold_ = kDefaultNmsThreshold;
};

/// Detector geometry, public for tests.
namespace face_geometry {

/// Boxes of one stride from SCRFD's raw outputs: `scores` (n), `boxes` (n × 4 distances),
/// `kps` (n × 10 offsets), all in stride units around the anchor centres; two anchors a cell.
void decode_stride(const float* scores, const float* boxes, const float* kps, int stride,
                   int input_size, float threshold, float scale, std::vector<FaceDetection>& out);

/// Non-maximum suppression: sorts by score and drops boxes overlapping a better one above
/// `threshold` (intersection over union, pixel-inclusive areas).
[[nodiscard]] std::vector<FaceDetection> nms(std::vector<FaceDetection> dets, float threshold);

/// The 2 × 3 similarity transform (rotation, uniform scale, shift) that maps `src` onto `dst`
/// in the least-squares sense (Umeyama), row-major.
[[nodiscard]] std::array<double, 6> similarity_transform(const std::array<Point2, 5>& src,
                                                         const std::array<Point2, 5>& dst);

/// The landmark template of a 112 × 112 aligned face.
[[nodiscard]] const std::array<Point2, 5>& arcface_template();

/// Scales `v` to unit Euclidean length (unchanged when it is all zero).
void normalize(std::vector<float>& v);

}  // namespace face_geometry

}  // namespace dosario::gui
