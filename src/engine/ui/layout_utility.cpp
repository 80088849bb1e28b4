/*
 * Boils the opinions of several components on one object down to one number per size and axis. The
 * public getters differ only in the reader they pass to Property, which picks the winner. Nothing
 * is calculated or cached here, so elements must have worked out their inputs beforehand.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

float Property(const RectTransform* rect, float (*read)(const ILayoutElement&), float fallback) {
  if (!rect || !rect->gameObject()) return fallback;
  float best = fallback;
  // Far below ordinary priorities, so the first opinion replaces the fallback.
  int bestPriority = -1000000;
  for (ILayoutElement* e : LayoutUtility::LiveOn<ILayoutElement>(rect->gameObject())) {
    float v = read(*e);
    // Zero counts as an opinion. With 120 at priority 1 and 64 at priority 0 the result is 120; if
    // the first says -1, it is 64.
    if (v < 0) continue;
    int p = e->layoutPriority();
    if (p > bestPriority) {
      best = v;
      bestPriority = p;
    } else if (p == bestPriority) {
      // Equal priorities settle on the larger value, whatever the component order.
      best = std::max(best, v);
    }
  }
  return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  // The plus turns each lambda into a plain function pointer, giving both branches one type.
  return Property(rect, axis == 0 ? +[](const ILayoutElement& e) { return e.minWidth(); }
                                  : +[](const ILayoutElement& e) { return e.minHeight(); },
                  0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  float preferred = Property(rect, axis == 0 ? +[](const ILayoutElement& e) { return e.preferredWidth(); }
                                             : +[](const ILayoutElement& e) { return e.preferredHeight(); },
                             0);
  // The two values may come from different elements: a minimum of 100 beats a preferred 64.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return Property(rect, axis == 0 ? +[](const ILayoutElement& e) { return e.flexibleWidth(); }
                                  : +[](const ILayoutElement& e) { return e.flexibleHeight(); },
                  0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
  if (!rect || !rect->gameObject()) return true;
  // One ignorer is enough, but a disabled one has no say because LiveOn skips it.
  for (ILayoutIgnorer* i : LiveOn<ILayoutIgnorer>(rect->gameObject()))
    if (i->ignoreLayout()) return true;
  return false;
}

}  // namespace Engine

