#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/model/level_metadata.h"
#include "engine/core/math.h"

namespace BoardControllerTest {

// One sticker of a fixture book. Sizes and positions are world units.
struct FixtureSticker {
  static FixtureSticker At(Engine::Vector2 position, Engine::Vector2 size = {1, 1}) {
    FixtureSticker s;
    s.position = position;
    s.size = size;
    return s;
  }

  Engine::Vector2 position;
  Engine::Vector2 size{1, 1};
  // The tray and drag look; the coloured size when zero.
  Engine::Vector2 outlineSize{};
  std::optional<int> sortingOrder;  // its number (index + 1) when not given
  bool build = false;
  std::vector<int> reveals;  // sticker indices hidden until this one is placed
  std::string opens;         // id of the nested book it opens
  std::string onBook;        // id of the nested book it lies on; empty for the main book
  // Broken content, as a level loader must refuse it.
  bool noOutline = false;          // its set names no outline sprite
  std::optional<int> slotOf;       // its set names the slot of this sticker index instead of its own
  std::optional<int> slotNumber;   // its slot object is named for this number instead of its own
  bool flatCollider = false;       // its slot's collider encloses no area
};

struct FixtureNestedBook {
  std::string id;
  Engine::Vector2 pictureSize{4, 4};
};

// A level written the way the book compiler writes it: textures, item templates, descriptor
// and stage file.
struct FixtureLevel {
  std::string mode = "main";
  int level = 1;
  Engine::Vector2 pictureSize{8, 10};
  std::vector<FixtureSticker> stickers;
  std::vector<FixtureNestedBook> nested;
  bool writeDescriptor = true;
  Sticker::CameraData camera;
  std::vector<int> secretGifts;
};

class FixtureContent {
 public:
  // A fresh folder under the system's temporary folder, removed again at destruction.
  FixtureContent();
  ~FixtureContent();
  FixtureContent(const FixtureContent&) = delete;
  FixtureContent& operator=(const FixtureContent&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // Returns the template name of the main book.
  std::string Write(const FixtureLevel& level);
  void WriteStageBytes(const std::string& mode, int level, const std::string& bytes);
  std::string ReadStageBytes(const std::string& mode, int level) const;
  // A book template with nothing but a root Book component: no background, no slots.
  std::string WriteBareBookTemplate();

  // Pixels per world unit of the fixture's textures: small, so tests stay quick.
  static constexpr float kPpu = 20;

 private:
  std::string WriteTexture(const std::string& name, Engine::Vector2 size, Engine::Color color);
  std::filesystem::path root_;
  int counter_ = 0;
};

}  // namespace BoardControllerTest
