/*
 * Works out a capture's file name, grab rectangle and upright image from the arguments alone,
 * keeping no state between calls.
 */
#include "playscreen/capture/capture_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/texture.h"

namespace Sticker {

namespace {

// Tests plain ASCII ranges, so the locale plays no part and every byte of an accented UTF-8 letter
// is dropped: "Café 1" becomes "Caf 1".
bool IsKept(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-';
}

}  // namespace

std::string CapturePicture::SafeTitle(std::string_view title) {
  std::string kept;
  for (char c : title)
    if (IsKept(c) && kept.size() < MaxTitleLength) kept += c;
  // Spaces at either end would make names that look alike and are not.
  const size_t first = kept.find_first_not_of(' ');
  // Covers both an empty title and one of spaces only.
  if (first == std::string::npos) return FallbackTitle;
  kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
  return kept;
}

std::string CapturePicture::FileName(std::string_view title, const Platform::DateTime& local) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", local.year, local.month, local.day, local.hour,
                local.minute, local.second);
  return SafeTitle(title) + "_" + stamp + ".png";
}

Engine::RectInt CapturePicture::GrabRect(Engine::Vector2 min, Engine::Vector2 max, int frameWidth, int frameHeight) {
  // The corners may come in either order. The origin is rounded down and the size cut to whole
  // pixels: (10.6, 5.2) and (20.4, 9.9) give x 10, y 5, width 9, height 4.
  const Engine::RectInt wanted{static_cast<int>(std::floor(std::min(min.x, max.x))),
                               static_cast<int>(std::floor(std::min(min.y, max.y))),
                               static_cast<int>(std::fabs(max.x - min.x)), static_cast<int>(std::fabs(max.y - min.y))};
  const Engine::RectInt clamped = Engine::RectInt::Intersect(wanted, {0, 0, frameWidth, frameHeight});
  return clamped.empty() ? Engine::RectInt{} : clamped;
}

std::shared_ptr<Engine::Texture> CapturePicture::TurnUpright(const Engine::Texture& image) {
  const int w = image.width();
  const int h = image.height();
  auto turned = std::make_shared<Engine::Texture>(h, w);
  const std::vector<uint32_t>& from = image.pixels();
  std::vector<uint32_t>& to = turned->mutablePixels();
  // Pixel (x, y) goes to column y of row w - 1 - x. In a 3 x 2 image, (2, 0) lands at column 0 of
  // row 0 and (0, 1) at column 1 of row 2.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) to[static_cast<size_t>(w - 1 - x) * h + y] = from[static_cast<size_t>(y) * w + x];
  return turned;
}

}  // namespace Sticker
