/*
 * Adds a curve's offset to the start value captured earlier, for vectors and rotations.
 */
#include "engine/tween/offset_tween.h"

namespace Engine {

namespace {
Vector3 Offset(const Vector3& start, Vector3 offset) { return start + offset; }
Quaternion Offset(const Quaternion& start, Vector3 offset) { return start * Quaternion::Euler(offset); }
}  // namespace

template <class T>
void OffsetTween<T>::Render(int pass, double passTime, bool entering) {
  (void)entering;
  float t = EasedProgress(LocalTime(pass, passTime));
  // An ease that overshoots past 0 or 1 shows the plain start value there.
  setter_(t <= 0 || t >= 1 ? start_ : Offset(start_, curve_(t)));
}

template class OffsetTween<Vector3>;
template class OffsetTween<Quaternion>;

}  // namespace Engine
