#pragma once
// What there is to draw: every enabled MeshRenderer, BlobShadow, Camera and
// DirectionalLight registers itself here while it is active, so the backend walks flat
// lists each frame instead of the object tree, and allocates nothing once warm.
// Components of several runtimes (tests) can coexist; the backend filters by runtime.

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

  private:
    friend class MeshRenderer;
    friend class BlobShadow;
    friend class Camera;
    friend class DirectionalLight;
    template <class T>
    static void Add(std::vector<T*>& list, T* item);
    template <class T>
    static void Remove(std::vector<T*>& list, T* item);
    static std::vector<MeshRenderer*>& meshes();
    static std::vector<BlobShadow*>& shadows();
    static std::vector<Camera*>& cameras();
    static std::vector<DirectionalLight*>& lights();
};

}  // namespace gw
