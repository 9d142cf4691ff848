// Face pipeline on the stand-in models: detection geometry, alignment, embeddings, matching.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "gui/biometrics/face_analyzer.hpp"
#include "gui/biometrics/model_hub.hpp"
#include "support/synthetic_face.hpp"
#include "support/temp_dir.hpp"

using namespace dosario::gui;
using dosario::test::synthetic_face;

namespace {

std::shared_ptr<FaceAnalyzer> stand_in_analyzer() {
    auto fa = FaceAnalyzer::from_hub(ModelHub(dosario::test::stand_in_hub_options()), {});
    EXPECT_TRUE(fa.ok()) << (fa.ok() ? "" : fa.error().message);
    return fa.ok() ? *fa : nullptr;
}

float dot(const std::vector<float>& a, const std::vector<float>& b) {
    float s = 0;
    for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

}  // namespace

TEST(FaceGeometry, NmsKeepsBestOfOverlappingBoxes) {
    auto box = [](float x, float y, float s) {
        FaceDetection d;
        d.x1 = x;
        d.y1 = y;
        d.x2 = x + 100;
        d.y2 = y + 100;
        d.score = s;
        return d;
    };
    // Two near-identical boxes and one apart: the weaker twin goes, order is by score.
    const auto kept =
        face_geometry::nms({box(0, 0, 0.6f), box(5, 5, 0.9f), box(300, 0, 0.7f)}, 0.4f);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_FLOAT_EQ(kept[0].score, 0.9f);
    EXPECT_FLOAT_EQ(kept[1].score, 0.7f);
    // Overlap of exactly the threshold stays (only strictly above is dropped).
    EXPECT_EQ(face_geometry::nms({box(0, 0, 0.9f), box(0, 60, 0.8f)}, 0.9f).size(), 2u);
}

TEST(FaceGeometry, SimilarityTransformRecoversRotationScaleShift) {
    const auto& dst = face_geometry::arcface_template();
    std::array<Point2, 5> src{};
    const double angle = 0.3, scale = 2.5, tx = 40, ty = -7;
    // src = inverse mapping of dst, so the transform must map src back onto dst exactly.
    for (int i = 0; i < 5; ++i) {
        const double x = (dst[i].x - tx) / scale, y = (dst[i].y - ty) / scale;
        src[i] = {static_cast<float>(std::cos(-angle) * x - std::sin(-angle) * y),
                  static_cast<float>(std::sin(-angle) * x + std::cos(-angle) * y)};
    }
    const auto m = face_geometry::similarity_transform(src, dst);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(m[0] * src[i].x + m[1] * src[i].y + m[2], dst[i].x, 1e-3);
        EXPECT_NEAR(m[3] * src[i].x + m[4] * src[i].y + m[5], dst[i].y, 1e-3);
    }
}

TEST(FaceGeometry, DecodeAppliesStrideAnchorAndScale) {
    // A 64-pixel input with stride 32: 2 × 2 cells, two anchors each; only anchor 6 passes.
    std::vector<float> scores(8, 0.1f), boxes(32, 1.0f), kps(80, 0.5f);
    scores[6] = 0.8f;  // cell 3 = (x 1, y 1) → anchor centre (32, 32)
    std::vector<FaceDetection> out;
    face_geometry::decode_stride(scores.data(), boxes.data(), kps.data(), 32, 64, 0.5f, 2.0f, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].x1, 0.0f);               // (32 - 1·32) / 2
    EXPECT_FLOAT_EQ(out[0].x2, 32.0f);              // (32 + 1·32) / 2
    EXPECT_FLOAT_EQ(out[0].landmarks[4].y, 24.0f);  // (32 + 0.5·32) / 2
    // A score equal to the threshold is kept, one just below is dropped.
    scores[6] = 0.5f;
    scores[0] = 0.49999f;
    out.clear();
    face_geometry::decode_stride(scores.data(), boxes.data(), kps.data(), 32, 64, 0.5f, 1.0f, out);
    EXPECT_EQ(out.size(), 1u);
}

TEST(FaceAnalyzer, FindsTheSyntheticFaceWithLandmarksAndUnitEmbedding) {
    auto fa = stand_in_analyzer();
    ASSERT_TRUE(fa);
    const auto frame = synthetic_face(640, 480, 320, 224, 7);
    auto faces = fa->analyze(frame);
    ASSERT_TRUE(faces.ok()) << faces.error().message;
    ASSERT_EQ(faces->size(), 1u);
    const auto& f = (*faces)[0];
    EXPECT_NEAR(f.detection.x1, 256, 1);
    EXPECT_NEAR(f.detection.y1, 160, 1);
    EXPECT_NEAR(f.detection.x2, 384, 1);
    EXPECT_NEAR(f.detection.y2, 288, 1);
    EXPECT_GE(f.detection.score, 0.5f);
    ASSERT_EQ(f.embedding.size(), 512u);
    EXPECT_NEAR(dot(f.embedding, f.embedding), 1.0f, 1e-4);
    EXPECT_TRUE(f.gender == 0 || f.gender == 1);
    EXPECT_GE(f.age, 0);

    // Nothing in a black picture; a malformed buffer is an error, not a crash.
    auto none = fa->analyze(RgbFrame{640, 480, std::vector<std::uint8_t>(640 * 480 * 3, 0)});
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(fa->analyze(RgbFrame{640, 480, std::vector<std::uint8_t>(10, 0)}).ok());
}

TEST(FaceAnalyzer, SameFaceMatchesAndAnotherDoesNot) {
    auto fa = stand_in_analyzer();
    ASSERT_TRUE(fa);
    auto enrolled = fa->analyze(synthetic_face(640, 480, 320, 224, 11));
    auto again = fa->analyze(synthetic_face(640, 480, 320, 224, 11, 12, 99));  // camera noise
    auto other = fa->analyze(synthetic_face(640, 480, 320, 224, 12));
    ASSERT_TRUE(enrolled.ok() && again.ok() && other.ok());
    ASSERT_EQ(enrolled->size(), 1u);
    ASSERT_EQ(again->size(), 1u);
    ASSERT_EQ(other->size(), 1u);
    EXPECT_GT(dot((*enrolled)[0].embedding, (*again)[0].embedding), 0.9f);
    EXPECT_LT(dot((*enrolled)[0].embedding, (*other)[0].embedding), 0.5f);
}

TEST(FaceAnalyzer, MissingModelFailsWithoutNetwork) {
    dosario::test::TempDir dir;
    ModelHub::Options o;
    o.cache_dir = dir.path() / "hub";
    o.offline = true;
    auto fa = FaceAnalyzer::from_hub(ModelHub(o), {});
    ASSERT_FALSE(fa.ok());
    EXPECT_NE(fa.error().message.find("34g_gnkps.onnx"), std::string::npos) << fa.error().message;
}
