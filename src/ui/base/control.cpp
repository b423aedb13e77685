/*
 * Holds the state that controls share and works out from the frames around a control whether it
 * shows and can be used. Containers are kept as names and looked up through the host on each
 * query, so hiding or disabling a frame acts on what is inside it without touching those controls.
 * Event handlers run through the host too.
 */
#include "ui/base/control.h"

namespace zandrel {

Control::Control(ControlHost& host, const ControlLayout& layout)
    : host_(host),
      name_(layout.name),
      index_(layout.index),
      cls_(layout.cls),
      container_(layout.container),
      visible_(layout.visible),
      enabled_(layout.enabled),
      fore_(layout.fore.value_or(host.foreColor())),
      back_(layout.back.value_or(host.backColor())),
      caption_(layout.caption),
      parsed_(parseAccessCaption(caption_)),
      tag_(layout.tag),
      top_(layout.top),
      left_(layout.left),
      height_(layout.height),
      width_(layout.width) {}

void Control::setCaption(std::string caption) {
    caption_ = std::move(caption);
    // The shown text and the access key come from parsed_, so it must be renewed with the caption.
    parsed_ = parseAccessCaption(caption_);
}

void Control::move(int top, int left, int height, int width) {
    top_ = top;
    left_ = left;
    height_ = height;
    width_ = width;
}

bool Control::shown() const {
    if (!visible_) return false;
    if (container_.empty()) return true;
    const Control* parent = host_.findAny(container_);
    // A frame containing itself, directly or not, would recurse forever; the
    // layouts never do that, so the depth check is only a guard.
    for (int depth = 0; parent && depth < 16; ++depth) {
        if (!parent->visible_) return false;
        if (parent->container_.empty()) return true;
        parent = host_.findAny(parent->container_);
    }
    // A container name the host does not find counts as shown; a chain still going after 16 frames
    // counts as hidden.
    return parent == nullptr;
}

bool Control::usable() const {
    if (!shown() || !enabled_) return false;
    // shown() has already refused longer chains, so 16 steps reach every frame here.
    const Control* parent = container_.empty() ? nullptr : host_.findAny(container_);
    for (int depth = 0; parent && depth < 16; ++depth) {
        if (!parent->enabled_) return false;
        parent = parent->container_.empty() ? nullptr : host_.findAny(parent->container_);
    }
    return true;
}

void Control::handleMouseDown(int, int, bool) {}

void Control::fireClick() {
    if (onClick) host_.runHandler(onClick);
}

void Control::fireDblClick() {
    if (onDblClick) host_.runHandler(onDblClick);
}

void Control::fireChange() {
    if (onChange) host_.runHandler(onChange);
}

}  // namespace zandrel
