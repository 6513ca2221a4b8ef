/*
 * Checks how a level of mesh detail is chosen, how its settings are read from JSON, and which
 * spheres a view frustum rejects. The choice is tested on a table built in memory, by share of the
 * screen for solid parts and by cell size for planes. Broken settings go through the same reader
 * as real ones, with the first error collected in the parsed file, and the shipped settings are
 * loaded once to show that they pass.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/content/Content.h"
#include "platform/render/MeshDetail.h"
#include "platform/render/ViewFrustum.h"

namespace gw {
namespace {

MeshDetail ThreeLevels() {
    MeshDetail d;
    // Levels run from finest to coarsest, and the last number is the share below which a level
    // takes over. On the finest level it limits nothing: a share of 2.0 still picks level 0.
    d.levels = {{{16, 8}, 1.0f}, {{8, 4}, 0.05f}, {{4, 2}, 0.01f}};
    d.planeCell = 10.0f;
    return d;
}

TEST(MeshDetailTest, SmallerOnScreenTakesCoarserLevels) {
    const MeshDetail d = ThreeLevels();
    const struct {
        float share;
        // The limits are exclusive: exactly 0.05 stays on level 0, and 0.049 moves to level 1.
        int level;
    } cases[] = {{2.0f, 0}, {0.05f, 0}, {0.049f, 1}, {0.01f, 1}, {0.009f, 2}, {0.0f, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(d.Pick(c.share), c.level) << c.share;
    }
    // Twice the pixels: a part takes the level twice its share would.
    EXPECT_EQ(d.Pick(0.03f, 960.0f), 1);
    // At 1920 pixels a share of 0.03 counts as 0.06, above the 0.05 limit. At 480 a share of 0.015
    // counts as 0.0075, below 0.01, and drops to the coarsest level.
    EXPECT_EQ(d.Pick(0.03f, 1920.0f), 0);
    EXPECT_EQ(d.Pick(0.015f, 480.0f), 2);
    // One level: everything takes it.
    EXPECT_EQ(MeshDetail{}.Pick(0.0f), 0);
}

TEST(MeshDetailTest, PlanesTakeTheCoarsestGridWhoseCellsFitTheFog) {
    const MeshDetail d = ThreeLevels();  // grids of 4, 2 and 1 cells a side, cells <= 10
    const struct {
        float size;
        // A size of 19 is too much for one cell but makes two of 9.5, so level 1 serves. At 39 two
        // cells would be 19.5, so four are needed. At 500 even four are too large, and the finest
        // level is the end of the list.
        int level;
    } cases[] = {{6.0f, 2}, {10.0f, 2}, {19.0f, 1}, {20.0f, 1}, {39.0f, 0}, {500.0f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(d.PickPlane(c.size), c.level) << c.size;
    }
}

TEST(MeshDetailTest, BrokenFilesNameTheField) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"meshDetail": [], "planeCell": 5})", "render.json: meshDetail: 1 to 6"},
        {R"({"meshDetail": [{"segments": 10, "rings": 4}], "planeCell": 5})",
         "render.json: meshDetail[0].segments: a multiple of 4"},
        {R"({"meshDetail": [{"segments": 8, "rings": 1}], "planeCell": 5})",
         "render.json: meshDetail[0].rings: expected a whole number from 2 to 32"},
        {R"({"meshDetail": [{"segments": 8, "rings": 4, "below": 0.5}], "planeCell": 5})",
         "render.json: meshDetail[0].below: nothing on the finest level"},
        {R"({"meshDetail": [{"segments": 8, "rings": 4}, {"segments": 4, "rings": 2}],
             "planeCell": 5})",
         "render.json: meshDetail[1].below: missing"},
        {R"({"meshDetail": [{"segments": 8, "rings": 4}, {"segments": 8, "rings": 2, "below": 0.1},
             {"segments": 4, "rings": 2, "below": 0.2}], "planeCell": 5})",
         "render.json: meshDetail[2].below: less than"},
        {R"({"meshDetail": [{"segments": 8, "rings": 4}]})", "render.json: planeCell: missing"},
        {R"({"meshDetail": [{"segments": 8, "rings": 4}], "planeCell": 5, "screenHeight": 0})",
         "render.json: screenHeight:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const ContentFile file = ContentFile::Parse(c.json, "render.json");
        // Built anew for each case, so levels left by one broken file cannot satisfy the check on
        // the next.
        MeshDetail d;
        ReadMeshDetail(file.Root(), d);
        ASSERT_FALSE(file.Ok());
        // Searching backwards from position 0 can match only at the start, so this tests a prefix
        // and leaves the rest of the message free.
        EXPECT_EQ(file.Error().rfind(c.error, 0), 0u) << file.Error();
        EXPECT_FALSE(d.levels.empty()) << "a broken file still leaves a level to draw with";
    }
}

TEST(MeshDetailTest, TheShippedLevelsLoad) {
    MeshDetail d;
    std::string error;
    ASSERT_TRUE(LoadMeshDetail(ContentFolder() + "/render.json", d, error)) << error;
    EXPECT_GE(d.levels.size(), 2u);
}

TEST(ViewFrustumTest, SkipsOnlySpheresWhollyOutside) {
    // Looking down -z from the origin, 90 degrees high, square, from 0.5 to 50.
    const Mat4 vp = glm::perspective(glm::radians(90.0f), 1.0f, 0.5f, 50.0f) *
                    glm::lookAt(Vec3(0.0f), Vec3(0, 0, -1), Vec3(0, 1, 0));
    // The planes come from projection times view, so the spheres below are given in world space.
    const ViewFrustum view(vp);
    const struct {
        Vec3 centre;
        float radius;
        // At z = -10 the left edge is at x = -10. A centre at -13 lies 3 / root 2, about 2.1,
        // outside the slanted plane, more than its radius of 1; at -10.5 it is only 0.35 outside
        // and still reaches in.
        bool visible;
    } cases[] = {
        {{0, 0, -10}, 1.0f, true},       // in the middle
        {{0, 0, 10}, 1.0f, false},       // behind the eye
        {{0, 0, -60}, 1.0f, false},      // past the far plane
        {{0, 0, -60}, 12.0f, true},      // reaching back over it
        {{-13, 0, -10}, 1.0f, false},    // left of the 45 degree edge
        {{-10.5f, 0, -10}, 1.0f, true},  // straddling it
        {{0, 12, -10}, 1.0f, false},     // above
        {{0, 0, 0.2f}, 1.0f, true},      // around the eye
    };
    for (const auto& c : cases) {
        EXPECT_EQ(view.SphereVisible(c.centre, c.radius), c.visible)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
    }
}

}  // namespace
}  // namespace gw
