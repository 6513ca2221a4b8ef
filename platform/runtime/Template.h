#pragma once
// A template is a factory that builds an object tree: it receives a fresh root object and
// adds components, children and content values to it. Runtime::Instantiate makes a copy;
// the copy's creation callbacks run only after the whole tree is built, so references set
// by the builder are in place when they run.

#include <functional>
#include <string>

namespace gw {

class GameObject;

class Template {
  public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& Name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(builder_); }
    void Build(GameObject& root) const {
        if (builder_) {
            builder_(root);
        }
    }

  private:
    std::string name_;
    Builder builder_;
};

}  // namespace gw
