/*
 * Leaves the mesh empty so that the graphic draws nothing.
 */
#include "playscreen/camera/raycast_surface.h"

namespace Sticker {

void RaycastSurface::PopulateMesh(Engine::UIMesh& mesh, float alpha) {
  (void)alpha;
  mesh.Clear();
}

}  // namespace Sticker
