#pragma once
// One line of the end panel's reward list: an icon and a count. The reward code fills it;
// it has no behaviour of its own.

#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace gw {

class RewardBlock : public Component {
  public:
    Handle<Image> icon;
    Handle<Label> count;
};

}  // namespace gw
