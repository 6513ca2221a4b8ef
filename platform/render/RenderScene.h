#pragma once
// What there is to draw: every enabled MeshRenderer, BlobShadow, Camera and
// DirectionalLight registers itself here while it is active, so the backend walks flat
// lists each frame instead of the object tree, and allocates nothing once warm.
// Components of several runtimes (tests) can coexist; the backend filters by runtime.

#include <cstddef>
#include <vector>

namespace gw {

class BlobShadow;
class Camera;
class DirectionalLight;
class MeshRenderer;
class Runtime;

class RenderScene {
  public:
    static const std::vector<MeshRenderer*>& MeshRenderers();
    static const std::vector<BlobShadow*>& BlobShadows();
    static const std::vector<Camera*>& Cameras();
    static const std::vector<DirectionalLight*>& Lights();

    // The first enabled camera / light whose object belongs to `runtime`, or null.
    static Camera* MainCamera(const Runtime& runtime);
    static DirectionalLight* MainLight(const Runtime& runtime);

    // Where a renderer or shadow sits in its list; kUnlisted while it is not listed.
    static constexpr size_t kUnlisted = ~size_t{0};

  private:
    friend class MeshRenderer;
    friend class BlobShadow;
    friend class Camera;
    friend class DirectionalLight;
    // The long lists (a crowd's parts come and go all battle long): each member keeps its
    // place in `renderSlot_`, so leaving marks a hole instead of searching and shifting.
    // Holes are closed up, keeping the order, before the list is read and whenever they
    // are half of it; the order is the one an erase from a plain list would leave.
    template <class T>
    struct Slots {
        std::vector<T*> items;
        size_t holes = 0;
    };
    template <class T>
    static void Add(Slots<T>& list, T* item);
    template <class T>
    static void Remove(Slots<T>& list, T* item);
    template <class T>
    static const std::vector<T*>& Compacted(Slots<T>& list);
    template <class T>
    static void Add(std::vector<T*>& list, T* item);
    template <class T>
    static void Remove(std::vector<T*>& list, T* item);
    static Slots<MeshRenderer>& meshes();
    static Slots<BlobShadow>& shadows();
    static std::vector<Camera*>& cameras();
    static std::vector<DirectionalLight*>& lights();
};

}  // namespace gw
