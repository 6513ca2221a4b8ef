/*
 * Chooses how finely a mesh is cut from how large it appears, and fills the table of cuts from a
 * content node. ReadMeshDetail leaves at least one level in the table, and both pickers rely on
 * its finest-first order: they start from level 0 and keep the last level that qualifies. Reading
 * goes on past a bad field, so LoadMeshDetail asks the file for errors once, at the end.
 */
#include "platform/render/MeshDetail.h"

#include <algorithm>

#include "platform/content/Content.h"

namespace gw {

int MeshDetail::Pick(float share) const {
    // Out of line: GCC's -O3 bounds analysis misreads the loop once inlined into a caller
    // holding a one-level detail.
    int level = 0;
    for (size_t i = 1; i < levels.size(); ++i) {
        // With `below` at 1, 0.3 and 0.1, a share of 0.05 passes both tests and ends on level 2,
        // while exactly 0.1 stays on level 1.
        if (share < levels[i].below) {
            level = static_cast<int>(i);
        }
    }
    return level;
}

int MeshDetail::PickPlane(float size) const {
    // Levels run finest to coarsest, so the last that is fine enough is the cheapest.
    int level = 0;
    for (int i = 1; i < static_cast<int>(levels.size()); ++i) {
        const int cells = std::max(1, levels[static_cast<size_t>(i)].cut.segments / 4);
        // For size 60 and planeCell 25, 16 segments give 4 cells of 15, which is fine enough; 8
        // segments give 2 cells of 30, which is not.
        if (size / static_cast<float>(cells) <= planeCell) {
            level = i;
        }
    }
    return level;
}

void ReadMeshDetail(const ContentNode& node, MeshDetail& out) {
    out = MeshDetail{};
    // A default MeshDetail already holds one level, which would otherwise stay in front of the
    // ones read.
    out.levels.clear();
    const std::vector<ContentNode> entries = node.Array("meshDetail");
    if (entries.empty() || entries.size() > static_cast<size_t>(kMaxMeshDetailLevels)) {
        node.Fail("meshDetail", "1 to " + std::to_string(kMaxMeshDetailLevels) +
                                    " levels, finest first, found " +
                                    std::to_string(entries.size()));
    }
    for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(kMaxMeshDetailLevels); ++i) {
        const ContentNode& e = entries[i];
        MeshDetailLevel level;
        level.cut.segments = e.Int("segments", 4, 64);
        if (level.cut.segments % 4 != 0) {
            e.Fail("segments", "a multiple of 4, found " + std::to_string(level.cut.segments));
        }
        level.cut.rings = e.Int("rings", 2, 32);
        if (i == 0) {
            if (e.Has("below")) {
                e.Fail("below", "nothing on the finest level (it is used for every size)");
            }
        } else {
            level.below = e.Float("below", 0.0f, 1.0f);
            // `i` is at least 1 here, so the level before is already in the list.
            if (level.below >= out.levels.back().below) {
                e.Fail("below",
                       "less than the level before's " + std::to_string(out.levels.back().below));
            }
        }
        out.levels.push_back(level);
    }
    // Pick and PickPlane return 0 at the least, so level 0 has to exist even after a failed read.
    if (out.levels.empty()) {
        out.levels.push_back(MeshDetailLevel{});
    }
    out.planeCell = node.Float("planeCell", 0.5f, 1000.0f);
    out.screenHeight = node.Float("screenHeight", 64.0f, 16384.0f);
}

bool LoadMeshDetail(const std::string& path, MeshDetail& out, std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    ReadMeshDetail(file.Root(), out);
    // `out` has been overwritten by now, also when this returns false.
    if (!file.Ok()) {
        error = file.Error();
        return false;
    }
    return true;
}

}  // namespace gw
