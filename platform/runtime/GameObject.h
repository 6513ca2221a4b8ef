/*
 * Holds what a scene object is made of and answers type queries over it and its descendants.
 * AddComponent builds a component and Attach reports it to the runtime, while the object stays its
 * owner. Activity is kept as two flags: the object's own switch, and the effective state, which
 * also depends on the ancestors and is maintained by the runtime. The queries walk components in
 * the order they were attached and pass over those being destroyed.
 */
#pragma once
// A scene object: a name, a layer, an active flag, a transform and its components.
// Objects are made and destroyed through the Runtime; refer to them across frames with
// Handle<GameObject>.

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/Transform.h"

namespace gw {

class Runtime;

class GameObject final : public Entity {
  public:
    GameObject(Runtime& runtime, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return activeSelf_; }
    // Also false when an ancestor is switched off: under an inactive parent, ActiveSelf can be
    // true while this is false.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Runtime& runtime() const { return *runtime_; }

    // The reference stays valid when the list grows, since each component has its own heap block.
    // OnCreate may have run by the time this returns, so what it needs must come through the
    // constructor arguments.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) {
                return t;
            }
        }
        return nullptr;
    }

    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // The check repeats at each level, so an inactive child hides its whole branch but not its
        // siblings.
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : transform_.Children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    // Appends in the same depth-first order and keeps what `out` already holds, so a caller
    // reusing a vector clears it first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) {
                out.push_back(t);
            }
        }
        for (Transform* child : transform_.Children()) {
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class Runtime;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();

    Runtime* runtime_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool keptAcrossLoads_ = false;
    size_t listIndex_ = 0;  // place in the runtime's object list
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace gw
