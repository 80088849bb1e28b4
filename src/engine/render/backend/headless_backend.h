#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class DrawTarget;
class SoftwareTarget;
class Texture;

// Off-screen frames for tests and scripted runs. It draws only when asked (Render), never
// on its own, so a run pays for pictures only where it takes them. Creating or resizing it
// sets the screen size cameras convert with.
class HeadlessBackend {
 public:
  HeadlessBackend(int width, int height);
  ~HeadlessBackend();

  int width() const { return width_; }
  int height() const { return height_; }
  DrawTarget& target();
  void Resize(int width, int height);
  // Draws every camera and overlay into the frame.
  void Render();
  // The current frame.
  std::shared_ptr<Texture> Capture();
  bool SavePNG(const std::filesystem::path& path, std::string* error);

 private:
  int width_;
  int height_;
  std::unique_ptr<SoftwareTarget> target_;
};

}  // namespace Engine
