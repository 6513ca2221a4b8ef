/*
 * Turns model descriptions in JSON into object trees, and checks both the tree and the errors.
 * Reading and building are separate steps: reading checks names, meshes, paints and numbers
 * against a list of known paints, and building then needs a material for each of those names. One
 * test follows a good model through both steps, while the other stops after reading, since a
 * broken model should never reach the builder.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/content/Content.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "scenes/ModelKit.h"

namespace gw {
namespace {

// The paint names a part may use. The palette passed to BuildModel below has a material for each
// of them.
const std::vector<std::string> kPaints{"body", "accent"};

// Parses the text under a made-up path, which is the name the errors carry. ReadModel returns no
// result of its own: it reports through the file, so the error is taken after it ran. An empty
// error means success, and the data is returned either way.
model::ModelData Read(const std::string& json, std::string& error) {
    const ContentFile file = ContentFile::Parse(json, "models/test.json");
    model::ModelData data;
    model::ReadModel(file.Root(), kPaints, data);
    error = file.Ok() ? "" : file.Error();
    return data;
}

TEST(ModelKitTest, BuildsBonesAndPartsFromDataWithSharedPaints) {
    std::string error;
    const model::ModelData data = Read(R"({"parts": [
        {"name": "pivot", "position": [0, 0, 0]},
        {"mesh": "capsule", "parent": "pivot", "position": [0, 1, 0], "scale": [0.5, 0.5, 0.5],
         "paint": "body", "main": true},
        {"name": "head", "parent": "pivot", "position": [0, 1.6, 0], "rotation": [0, 90, 0]},
        {"mesh": "sphere", "parent": "head", "position": [0, 0, 0], "scale": [0.4, 0.4, 0.4],
         "paint": "body"},
        {"mesh": "cone", "name": "horn", "parent": "head", "position": [0, 0.3, 0],
         "scale": [0.1, 0.2, 0.1], "paint": "#FF0000", "emission": 0.5}
    ]})",
                                       error);
    ASSERT_EQ(error, "");

    Runtime runtime;
    GameObject& root = runtime.CreateObject("model");
    // Kept in a variable so that the checks below can compare material pointers and not just
    // colours.
    const auto body = model::Paint(Color::FromBytes(10, 200, 30));
    MeshRenderer* main =
        model::BuildModel(root, data, {{"body", body}, {"accent", model::Paint(Color::Black())}});
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Kind(), MeshKind::Capsule);
    EXPECT_EQ(main->material(), body) << "the main part draws with the palette's material";

    Transform* pivot = root.transform().Find("pivot");
    ASSERT_NE(pivot, nullptr);
    Transform* head = pivot->Find("head");
    ASSERT_NE(head, nullptr) << "bones sit below their parent, named as clips find them";
    EXPECT_NEAR(head->LocalPosition().y, 1.6f, 1e-6f);
    // The skull has no name in the data, so it is found by position. It is listed before the horn
    // and is therefore the head's first child; swapping the two parts would break this line.
    const MeshRenderer* skull = head->Children()[0]->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(skull, nullptr);
    EXPECT_EQ(skull->material(), body) << "parts of one paint share it, so a flash tints all";
    const Transform* horn = head->Find("horn");
    ASSERT_NE(horn, nullptr);
    const MeshRenderer* hornMesh = horn->gameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(hornMesh->Kind(), MeshKind::Cone);
    // The horn's paint is a colour written out, not a palette name. It gets a material of its own
    // with full red and the part's emission of 0.5.
    EXPECT_NEAR(hornMesh->material()->GetColor().r, 1.0f, 1e-6f);
    EXPECT_NEAR(hornMesh->material()->Emission(), 0.5f, 1e-6f);
    EXPECT_NEAR(horn->LocalScale().y, 0.2f, 1e-6f);
}

TEST(ModelKitTest, BrokenModelsNameTheFieldAndWhatWasExpected) {
    // Each row breaks one rule: an unknown parent, mesh or paint, a malformed colour, no main
    // part, a repeated name, a position with two numbers, an emission of 3. For the repeated
    // \"leg\" the second part is blamed, hence parts[1]. A missing main part belongs to no single
    // entry, so that error names the whole list.
    const struct {
        const char* parts;
        const char* field;
    } cases[] = {
        {R"({"mesh": "box", "parent": "arm", "position": [0,0,0], "scale": [1,1,1],
             "paint": "body", "main": true})",
         "parts[0].parent"},
        {R"({"mesh": "pyramid", "position": [0,0,0], "scale": [1,1,1], "paint": "body",
             "main": true})",
         "parts[0].mesh"},
        {R"({"mesh": "box", "position": [0,0,0], "scale": [1,1,1], "paint": "skin",
             "main": true})",
         "parts[0].paint"},
        {R"({"mesh": "box", "position": [0,0,0], "scale": [1,1,1], "paint": "#12", "main": true})",
         "parts[0].paint"},
        {R"({"mesh": "box", "position": [0,0,0], "scale": [1,1,1], "paint": "body"})", "parts"},
        {R"({"name": "leg", "position": [0,0,0]}, {"name": "leg", "position": [1,0,0]},
            {"mesh": "box", "position": [0,0,0], "scale": [1,1,1], "paint": "body", "main": true})",
         "parts[1].name"},
        {R"({"mesh": "box", "position": [0,0], "scale": [1,1,1], "paint": "body", "main": true})",
         "parts[0].position"},
        {R"({"mesh": "box", "position": [0,0,0], "scale": [1,1,1], "paint": "body",
             "emission": 3, "main": true})",
         "parts[0].emission"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The rows hold only the inside of the list, so a row can carry several parts. The
        // brackets are added here.
        Read(std::string(R"({"parts": [)") + c.parts + "]}", error);
        EXPECT_NE(error.find("models/test.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos)
            << "expected the error to name " << c.field << ", got: " << error;
    }
}

}  // namespace
}  // namespace gw
