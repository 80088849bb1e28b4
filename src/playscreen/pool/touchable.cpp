/*
 * Empties the mesh it is given, so the graphic adds no geometry.
 */
#include "playscreen/pool/touchable.h"

namespace Tamber {

void Touchable::PopulateMesh(Engine::UIMesh& mesh, float) { mesh.Clear(); }

}  // namespace Tamber
