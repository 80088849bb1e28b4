#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Texture;
}

namespace App {

// Every finished picture of a mode on one page, in a grid with each level's number and
// title under its picture, so the content can be judged at a glance.
class ContactSheet {
 public:
  struct Cell {
    int64_t level = 0;
    std::string title;
    std::shared_ptr<Engine::Texture> picture;  // null: an empty frame
  };

  static constexpr int kColumns = 6;
  static constexpr int kMargin = 12;
  static constexpr int kPictureWidth = 150;
  static constexpr int kPictureHeight = 190;
  static constexpr int kLabelHeight = 40;
  static constexpr int kHeaderHeight = 44;

  void Add(const std::string& mode, int64_t level, const std::string& title, std::shared_ptr<Engine::Texture> picture);
  // "contact-<mode>.png" in `folder` (made when missing) for every mode with a picture; false,
  // with the reason, when one cannot be written.
  bool Write(const std::filesystem::path& folder, std::string* error) const;

  // The page of one mode: a header naming it, then the cells row by row, kColumns to a row,
  // each picture scaled to fit its frame.
  static std::shared_ptr<Engine::Texture> Compose(const std::string& mode, const std::vector<Cell>& cells);
  // The top-left pixel of cell `index`'s picture frame.
  static int CellLeft(int index);
  static int CellTop(int index);

 private:
  std::map<std::string, std::vector<Cell>> modes_;
  std::vector<std::string> order_;
};

}  // namespace App
