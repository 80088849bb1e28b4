/*
 * Applies the index once, in Start; a later change does not move the element.
 */
#include "playscreen/pool/ui_order.h"

#include "engine/core/transform.h"

namespace Tamber {

void UIOrder::Start() { transform()->SetSiblingIndex(index); }

}  // namespace Tamber
