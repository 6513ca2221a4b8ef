/*
 * Gives an object a RectTransform with its whole layout set: AddRect works on an existing object
 * and returns the transform, while MakeRect first creates the object under a parent, then calls
 * AddRect and returns the object.
 */
#pragma once
// Small helpers to build UI trees in tests.

#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace gw::test {

inline RectTransform& AddRect(GameObject& go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                              Vec2 position, Vec2 size) {
    auto& rt = go.AddComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

inline GameObject& MakeRect(Runtime& runtime, const char* name, Transform& parent, Vec2 anchorMin,
                            Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject& go = runtime.CreateObject(name, &parent);
    AddRect(go, anchorMin, anchorMax, pivot, position, size);
    return go;
}

}  // namespace gw::test
