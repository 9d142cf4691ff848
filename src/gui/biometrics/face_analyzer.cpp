/*
 * Finds faces in an RGB picture and describes each by embedding, gender and age, running three
 * ONNX networks through OpenCV on the CPU. The detection path scales the picture onto a square
 * canvas, decodes the detector's raw outputs stride by stride into frame coordinates and removes
 * overlapping boxes. The analysis path starts from those detections, warps each face upright for
 * the embedder and cuts a wider crop for the gender and age network. The networks keep their input
 * between setInput() and forward(), so one mutex guards both paths. The factories hand out an
 * analyser only once all three networks have loaded.
 */
#include "gui/biometrics/face_analyzer.hpp"

#include <algorithm>
#include <cmath>

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>

#include "gui/biometrics/model_hub.hpp"
#include "model/log.hpp"

namespace dosario::gui {
namespace fs = std::filesystem;

namespace face_geometry {

// Rows run cell by cell, row-major, with two anchors sharing each cell's centre. With stride 32
// and input 640 there are 20 × 20 cells and 800 rows; row 85 is cell 42, so column 2, row 2 and
// centre (64, 64). Dividing by `scale` turns canvas pixels back into frame pixels. Results are
// appended, so calls for several strides can fill one vector.
void decode_stride(const float* scores, const float* boxes, const float* kps, int stride,
                   int input_size, float threshold, float scale, std::vector<FaceDetection>& out) {
    const int cells = input_size / stride;
    const int n = cells * cells * 2;
    for (int i = 0; i < n; ++i) {
        if (scores[i] < threshold) continue;
        const int cell = i / 2;
        const float cx = static_cast<float>((cell % cells) * stride);
        const float cy = static_cast<float>((cell / cells) * stride);
        const float* b = boxes + static_cast<std::ptrdiff_t>(i) * 4;
        FaceDetection d;
        d.score = scores[i];
        // The four distances run left, up, right and down from the centre. With centre 64, stride
        // 32, distance 1 and scale 0.5 the left edge is (64 - 32) / 0.5 = 64. Edges are not
        // clipped, so a box may reach outside the picture.
        d.x1 = (cx - b[0] * stride) / scale;
        d.y1 = (cy - b[1] * stride) / scale;
        d.x2 = (cx + b[2] * stride) / scale;
        d.y2 = (cy + b[3] * stride) / scale;
        const float* k = kps + static_cast<std::ptrdiff_t>(i) * 10;
        for (int p = 0; p < 5; ++p) {
            // Landmark offsets are signed, unlike the box sides: both coordinates are added to the
            // centre.
            d.landmarks[p] = {(cx + k[2 * p] * stride) / scale,
                              (cy + k[2 * p + 1] * stride) / scale};
        }
        out.push_back(d);
    }
}

// Greedy: the best remaining box is kept and strikes out the worse ones that overlap it too much.
// A struck box no longer strikes others, so the descending order decides the outcome.
std::vector<FaceDetection> nms(std::vector<FaceDetection> dets, float threshold) {
    // The stable sort leaves equal scores in decoding order, which makes the result repeatable.
    std::stable_sort(dets.begin(), dets.end(), [](const FaceDetection& a, const FaceDetection& b) {
        return a.score > b.score;
    });
    std::vector<FaceDetection> keep;
    std::vector<bool> dropped(dets.size(), false);
    for (std::size_t i = 0; i < dets.size(); ++i) {
        if (dropped[i]) continue;
        const auto& a = dets[i];
        keep.push_back(a);
        const float area_a = (a.x2 - a.x1 + 1) * (a.y2 - a.y1 + 1);
        for (std::size_t j = i + 1; j < dets.size(); ++j) {
            if (dropped[j]) continue;
            const auto& b = dets[j];
            // The + 1 counts both edge pixels: spans 0..9 and 5..14 share 5 pixels. If both boxes
            // are 10 high at the same rows, the overlap is 50 of a union of 150, about 0.33, and
            // at a threshold of 0.4 both stay. The clamp to 0 keeps two negative sides from
            // multiplying into a positive area.
            const float w = std::max(0.0f, std::min(a.x2, b.x2) - std::max(a.x1, b.x1) + 1);
            const float h = std::max(0.0f, std::min(a.y2, b.y2) - std::max(a.y1, b.y1) + 1);
            const float inter = w * h;
            const float area_b = (b.x2 - b.x1 + 1) * (b.y2 - b.y1 + 1);
            if (inter / (area_a + area_b - inter) > threshold) dropped[j] = true;
        }
    }
    return keep;
}

// Closed-form fit: centre both point sets, derive rotation and scale together from sums over the
// pairs, then choose the shift that carries one mean onto the other. The points are matched by
// index, so both arrays need the same landmark order.
std::array<double, 6> similarity_transform(const std::array<Point2, 5>& src,
                                           const std::array<Point2, 5>& dst) {
    double mx = 0, my = 0, dx = 0, dy = 0;
    for (int i = 0; i < 5; ++i) {
        mx += src[i].x;
        my += src[i].y;
        dx += dst[i].x;
        dy += dst[i].y;
    }
    mx /= 5;
    my /= 5;
    dx /= 5;
    dy /= 5;
    double a = 0, b = 0, den = 0;
    for (int i = 0; i < 5; ++i) {
        const double sx = src[i].x - mx, sy = src[i].y - my;
        const double tx = dst[i].x - dx, ty = dst[i].y - dy;
        // The dot products gather in `a` and the cross products in `b`; divided by the spread of
        // `src` they give scale × cosine and scale × sine. If `dst` is `src` doubled in size, `a`
        // is 2 × `den` and `b` is 0, so c = 2 and s = 0.
        a += sx * tx + sy * ty;
        b += sx * ty - sy * tx;
        den += sx * sx + sy * sy;
    }
    // When all source points coincide there is no rotation or scale to derive and the division
    // would be by zero; only the shift between the means is returned.
    if (den <= 0) return {1, 0, dx - mx, 0, 1, dy - my};
    const double c = a / den, s = b / den;
    return {c, -s, dx - (c * mx - s * my), s, c, dy - (s * mx + c * my)};
}

// Pixel positions in the aligned square, in the order of FaceDetection::landmarks; reordering them
// would warp faces wrongly and change their embeddings.
const std::array<Point2, 5>& arcface_template() {
    static const std::array<Point2, 5> t = {{{38.2946f, 51.6963f},
                                             {73.5318f, 51.5014f},
                                             {56.0252f, 71.7366f},
                                             {41.5493f, 92.3655f},
                                             {70.7299f, 92.2041f}}};
    return t;
}

// Turns (3, 4) into (0.6, 0.8). With unit length on both sides, the dot product of two embeddings
// is their cosine similarity.
void normalize(std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += static_cast<double>(x) * x;
    if (sum <= 0) return;
    const double inv = 1.0 / std::sqrt(sum);
    for (float& x : v) x = static_cast<float>(x * inv);
}

}  // namespace face_geometry

// Defined here so that the header needs no OpenCV include.
struct FaceAnalyzer::Nets {
    cv::dnn::Net detector;
    cv::dnn::Net embedder;
    cv::dnn::Net genderage;
    std::vector<std::string> detector_outputs;
};

FaceAnalyzer::FaceAnalyzer() : nets_(std::make_unique<Nets>()) {}
// Must stay in this file, after Nets: destroying the unique_ptr needs the complete type.
FaceAnalyzer::~FaceAnalyzer() = default;

namespace {

// Turns OpenCV's exceptions into an Error, so the callers handle a failed load like any other
// failed Result.
Result<cv::dnn::Net> load_net(const fs::path& path) {
    try {
        auto net = cv::dnn::readNetFromONNX(path.string());
        if (net.empty()) return Error{"cannot load model " + path.string()};
        net.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
        net.setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
        return net;
    } catch (const cv::Exception& e) {
        return Error{"cannot load model " + path.string() + ": " + e.what()};
    }
}

/// The model `file` of `repo` from the hub, loaded. A file that does not load is fetched once more
/// (a damaged copy in the cache, one cut short on its way) before this gives up.
Result<cv::dnn::Net> fetch_net(const ModelHub& hub, const std::string& repo,
                               const std::string& file) {
    auto path = hub.fetch(repo, file);
    if (!path) return path.error();
    auto net = load_net(*path);
    if (net) return net;
    // Offline there is no fresh copy to get, so the damaged file is reported at once.
    if (hub.options().offline) {
        return Error{"the cached model file " + path->string() +
                     " is damaged (offline mode: not downloaded again): " + net.error().message};
    }
    DLOG_WARN(log::get("dosario_gui::biometrics"), "Failed to load the model file {}: {}",
              path->string(), net.error().message);
    auto again = hub.fetch_again(repo, file);
    if (!again) {
        return Error{"the model file " + path->string() +
                     " is damaged and could not be downloaded again: " + again.error().message};
    }
    // One retry only: a file that OpenCV cannot read even when fresh ends in an error instead of a
    // download loop.
    auto fresh = load_net(*again);
    if (!fresh) {
        return Error{"the model file " + again->string() +
                     " is damaged, also as downloaded again: " + fresh.error().message};
    }
    return fresh;
}

/// SCRFD outputs come in any order; tell them apart by width (1 score, 4 box, 10 landmarks)
/// and row count (two anchors per cell of the stride's grid).
struct StrideOutputs {
    // These point into the detector's output matrices and are valid only while those live; null
    // means that the output was not found.
    const float* scores = nullptr;
    const float* boxes = nullptr;
    const float* kps = nullptr;
};

}  // namespace

Result<std::shared_ptr<FaceAnalyzer>> FaceAnalyzer::from_files(const fs::path& detector,
                                                               const fs::path& embedder,
                                                               const fs::path& genderage,
                                                               const FaceAnalyzerConfig& config) {
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<FaceAnalyzer> fa(new FaceAnalyzer());
    fa->score_threshold_ = config.score_threshold.value_or(kDefaultScoreThreshold);
    fa->nms_threshold_ = config.nms_threshold.value_or(kDefaultNmsThreshold);
    auto det = load_net(detector);
    if (!det) return det.error();
    fa->nets_->detector = std::move(det).value();
    fa->nets_->detector_outputs = fa->nets_->detector.getUnconnectedOutLayersNames();
    // Three kinds of output for each of three strides make nine. Checking here rejects an
    // unsuitable model at load time rather than at the first picture.
    if (fa->nets_->detector_outputs.size() != 9) {
        return Error{"face detection model " + detector.string() + " has " +
                     std::to_string(fa->nets_->detector_outputs.size()) +
                     " outputs, expected 9 (scores, boxes and landmarks of three strides)"};
    }
    auto emb = load_net(embedder);
    if (!emb) return emb.error();
    fa->nets_->embedder = std::move(emb).value();
    auto ga = load_net(genderage);
    if (!ga) return ga.error();
    fa->nets_->genderage = std::move(ga).value();
    return fa;
}

Result<std::shared_ptr<FaceAnalyzer>> FaceAnalyzer::from_hub(const ModelHub& hub,
                                                             const FaceAnalyzerConfig& config) {
    std::shared_ptr<FaceAnalyzer> fa(new FaceAnalyzer());
    fa->score_threshold_ = config.score_threshold.value_or(kDefaultScoreThreshold);
    fa->nms_threshold_ = config.nms_threshold.value_or(kDefaultNmsThreshold);

    // One model after the other: fetch, load, then the next.
    const auto det_file = config.detector_file.value_or(kDefaultDetectorFile);
    auto det = fetch_net(hub, config.detector_repo.value_or(kDefaultDetectorRepo), det_file);
    if (!det) return det.error();
    fa->nets_->detector = std::move(det).value();
    fa->nets_->detector_outputs = fa->nets_->detector.getUnconnectedOutLayersNames();
    if (fa->nets_->detector_outputs.size() != 9) {
        return Error{"face detection model " + det_file + " has " +
                     std::to_string(fa->nets_->detector_outputs.size()) + " outputs, expected 9"};
    }

    auto emb = fetch_net(hub, config.embedder_repo.value_or(kInsightfaceRepo),
                         config.embedder_file.value_or(kDefaultEmbedderFile));
    if (!emb) return emb.error();
    fa->nets_->embedder = std::move(emb).value();

    auto ga = fetch_net(hub, config.genderage_repo.value_or(kInsightfaceRepo),
                        config.genderage_file.value_or(kDefaultGenderAgeFile));
    if (!ga) return ga.error();
    fa->nets_->genderage = std::move(ga).value();
    return fa;
}

Result<std::vector<FaceDetection>> FaceAnalyzer::detect(const RgbFrame& frame) {
    // The matrix below wraps the pixel buffer using only width and height, so a short buffer would
    // be read past its end. The cast widens the product before it can overflow 32 bits.
    if (frame.width == 0 || frame.height == 0 ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * frame.height * 3) {
        return Error{"frame of " + std::to_string(frame.width) + "x" +
                     std::to_string(frame.height) + " with " + std::to_string(frame.pixels.size()) +
                     " bytes is not packed RGB"};
    }
    std::lock_guard lock(mutex_);
    try {
        // No copy is made: the matrix borrows the frame's pixels, and the const_cast only
        // satisfies the constructor, as the picture is merely read. OpenCV takes rows before
        // columns.
        const cv::Mat img(static_cast<int>(frame.height), static_cast<int>(frame.width), CV_8UC3,
                          const_cast<std::uint8_t*>(frame.pixels.data()));
        // Keep the aspect ratio; the picture sits top-left on a black square.
        const float ratio = static_cast<float>(frame.height) / static_cast<float>(frame.width);
        // The longer side fills the canvas. A 1280 × 720 frame becomes 640 × 360 with scale 0.5; a
        // 1000 × 2000 one becomes 320 × 640 with scale 0.32.
        int new_w = kDetectorSize, new_h = kDetectorSize;
        if (ratio > 1.0f) {
            new_w = static_cast<int>(kDetectorSize / ratio);
        } else {
            new_h = static_cast<int>(kDetectorSize * ratio);
        }
        // A very long, thin picture would truncate to 0, which resize() rejects: 2000 × 1 gives
        // 640 × 0.32.
        new_w = std::max(new_w, 1);
        new_h = std::max(new_h, 1);
        const float scale = static_cast<float>(new_h) / static_cast<float>(frame.height);
        cv::Mat resized;
        cv::resize(img, resized, cv::Size(new_w, new_h));
        // With the picture at the origin and the padding only right and below, decoding needs no
        // offset, just the division by `scale`.
        cv::Mat canvas(kDetectorSize, kDetectorSize, CV_8UC3, cv::Scalar(0, 0, 0));
        resized.copyTo(canvas(cv::Rect(0, 0, new_w, new_h)));
        // Maps 0..255 to about -1..1 by (v - 127.5) / 128; the final false keeps the channels in
        // RGB order.
        const cv::Mat blob =
            cv::dnn::blobFromImage(canvas, 1.0 / 128.0, cv::Size(kDetectorSize, kDetectorSize),
                                   cv::Scalar(127.5, 127.5, 127.5), false);
        nets_->detector.setInput(blob);
        std::vector<cv::Mat> outs;
        nets_->detector.forward(outs, nets_->detector_outputs);

        std::vector<FaceDetection> dets;
        // The grids are 80, 40 and 20 cells wide, giving 12800, 3200 and 800 rows.
        for (int stride : {8, 16, 32}) {
            const int cells = kDetectorSize / stride;
            const std::size_t rows = static_cast<std::size_t>(cells) * cells * 2;
            StrideOutputs so;
            for (const auto& m : outs) {
                if (m.type() != CV_32F || m.dims < 2) continue;
                const auto width = static_cast<std::size_t>(m.size[m.dims - 1]);
                // The element count alone is ambiguous: 12800 scores of stride 8 and 3200 × 4 box
                // values of stride 16 are equally many. Together with the last dimension it
                // identifies both the stride and the kind.
                if (m.total() != rows * width) continue;
                const auto* data = m.ptr<float>();
                if (width == 1) so.scores = data;
                if (width == 4) so.boxes = data;
                if (width == 10) so.kps = data;
            }
            if (so.scores == nullptr || so.boxes == nullptr || so.kps == nullptr) {
                return Error{"face detection model gave no outputs for stride " +
                             std::to_string(stride)};
            }
            face_geometry::decode_stride(so.scores, so.boxes, so.kps, stride, kDetectorSize,
                                         score_threshold_, scale, dets);
        }
        // Runs once over all strides, so a face found on two grids is also reduced to its best
        // box.
        return face_geometry::nms(std::move(dets), nms_threshold_);
    } catch (const cv::Exception& e) {
        return Error{std::string("face detection failed: ") + e.what()};
    }
}

Result<std::vector<Face>> FaceAnalyzer::analyze(const RgbFrame& frame) {
    auto dets = detect(frame);
    if (!dets) return dets.error();
    // Locked only after detect() has returned, because it takes the same non-recursive mutex
    // itself; locking earlier would deadlock. It has also checked the frame's size, on which the
    // matrix below relies.
    std::lock_guard lock(mutex_);
    std::vector<Face> faces;
    try {
        const cv::Mat img(static_cast<int>(frame.height), static_cast<int>(frame.width), CV_8UC3,
                          const_cast<std::uint8_t*>(frame.pixels.data()));
        for (const auto& d : *dets) {
            Face face;
            face.detection = d;

            // Maps frame positions to the aligned square; warpAffine() inverts the matrix itself.
            const auto m =
                face_geometry::similarity_transform(d.landmarks, face_geometry::arcface_template());
            const cv::Mat affine = (cv::Mat_<double>(2, 3) << m[0], m[1], m[2], m[3], m[4], m[5]);
            cv::Mat aligned;
            cv::warpAffine(img, aligned, affine, cv::Size(kAlignedSize, kAlignedSize),
                           cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0));
            nets_->embedder.setInput(
                cv::dnn::blobFromImage(aligned, 1.0 / 127.5, cv::Size(kAlignedSize, kAlignedSize),
                                       cv::Scalar(127.5, 127.5, 127.5), false));
            const cv::Mat e = nets_->embedder.forward();
            // Copied out at once, so the embedding does not depend on the network's memory when
            // the next face runs.
            face.embedding.assign(e.ptr<float>(), e.ptr<float>() + e.total());
            face_geometry::normalize(face.embedding);

            // Gender and age look at the face box widened by half, centred, 96 × 96.
            const float w = d.x2 - d.x1, h = d.y2 - d.y1;
            const float cx = (d.x1 + d.x2) / 2, cy = (d.y1 + d.y2) / 2;
            // A box of 200 × 120 takes its longer side: 96 / (200 × 1.5) = 0.32, so a 300-pixel
            // square fills the crop. The shift puts the box centre at (48, 48).
            const double s = kGenderAgeSize / (std::max(w, h) * 1.5);
            const cv::Mat ga_m = (cv::Mat_<double>(2, 3) << s, 0, kGenderAgeSize / 2.0 - cx * s, 0,
                                  s, kGenderAgeSize / 2.0 - cy * s);
            cv::Mat ga_img;
            cv::warpAffine(img, ga_img, ga_m, cv::Size(kGenderAgeSize, kGenderAgeSize),
                           cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0));
            // This network gets the raw 0..255 values, without mean or scaling.
            nets_->genderage.setInput(cv::dnn::blobFromImage(
                ga_img, 1.0, cv::Size(kGenderAgeSize, kGenderAgeSize), cv::Scalar(0, 0, 0), false));
            const cv::Mat ga = nets_->genderage.forward();
            if (ga.total() >= 3) {
                const float* p = ga.ptr<float>();
                // The first two values are compared as class scores, a tie giving 0; the third is
                // the age in hundreds of years, so 0.31 becomes 31.
                face.gender = p[1] > p[0] ? 1 : 0;
                face.age = static_cast<int>(std::lround(p[2] * 100.0f));
            }
            faces.push_back(std::move(face));
        }
    } catch (const cv::Exception& e) {
        return Error{std::string("face analysis failed: ") + e.what()};
    }
    return faces;
}

}  // namespace dosario::gui
