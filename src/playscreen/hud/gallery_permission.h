#pragma once
#include <functional>

namespace Sticker {

// The gallery's answer to a request to save a picture there.
enum class GalleryPermission { Granted, Declined, NoPermission };

// Asks for the permission and calls back with the answer, possibly frames later.
using GalleryPermissionRequest = std::function<void(std::function<void(GalleryPermission)>)>;

}  // namespace Sticker
