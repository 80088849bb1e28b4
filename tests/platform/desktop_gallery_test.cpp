// The desktop gallery: where the pictures folder is, the permission setting, and a save that
// never leaves half a file or a file outside the album.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "platform/desktop_gallery.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Platform::DesktopGallery;
using Platform::GalleryAccess;

// Sets an environment variable for the life of this object.
class ScopedEnv {
 public:
  // The old value is copied at once, because a later setenv or unsetenv may invalidate the pointer
  // getenv returned. A null value means the variable is to be absent.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  // Empty when the variable was not set at all, which is restored differently from a variable set
  // to an empty string.
  std::optional<std::string> old_;
};

// A file that cannot be opened reads as an empty string, so a missing picture shows up as a failed
// comparison.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DesktopGallery, XdgPicturesDirNamesThePicturesFolder) {
  ScopedEnv xdg("XDG_PICTURES_DIR", "/somewhere/Bilder");
  EXPECT_EQ(DesktopGallery::UserPicturesFolder(), fs::path("/somewhere/Bilder"));
}

TEST(DesktopGallery, APictureIsWrittenWholeIntoTheAlbumInThePicturesFolder) {
  TempFolder pictures;
  // Declared after the temporary folder and so destroyed first: the variable is restored before
  // the folder it names is removed.
  ScopedEnv xdg("XDG_PICTURES_DIR", pictures.path().c_str());
  DesktopGallery gallery({});
  // The zero in the middle would cut the picture to four bytes if it were ever handled as a C
  // string.
  const std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 0, 1, 2};
  std::string why;
  ASSERT_TRUE(gallery.SaveImage(bytes, "Sticker Book", "Garden_2024-03-05_14-07-09.png", &why)) << why;
  const fs::path album = pictures.path() / "Sticker Book";
  EXPECT_EQ(Read(album / "Garden_2024-03-05_14-07-09.png"), std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(std::distance(fs::directory_iterator(album), fs::directory_iterator()), 1) << "no temporary file left";
  // One byte replaces seven, so any tail left from the first save would show in the comparison.
  ASSERT_TRUE(gallery.SaveImage({1}, "Sticker Book", "Garden_2024-03-05_14-07-09.png", &why)) << why;
  EXPECT_EQ(Read(album / "Garden_2024-03-05_14-07-09.png"), std::string(1, '\1')) << "a second save replaces it";
}

TEST(DesktopGallery, ASaveThatCannotHappenFailsWithItsReason) {
  TempFolder pictures;
  // The temporary stream closes at the end of this statement, so the plain file is there before
  // the first case uses it as a folder.
  std::ofstream(pictures.path() / "a file") << "not a folder";
  const struct {
    const char* what;
    fs::path folder;
    std::string album, fileName;
  } cases[] = {
      {"a folder inside a file", pictures.path() / "a file", "Sticker Book", "Garden.png"},
      {"a file name with a folder", pictures.path(), "Sticker Book", "../Garden.png"},
      {"an album with a folder", pictures.path(), "../Sticker Book", "Garden.png"},
      {"an empty file name", pictures.path(), "Sticker Book", ""},
  };
  for (const auto& c : cases) {
    // Permission is granted outright, so each refusal has to come from the folder or the names and
    // not from access.
    DesktopGallery gallery({DesktopGallery::Permission::Granted, c.folder});
    std::string why;
    EXPECT_FALSE(gallery.SaveImage({1, 2, 3}, c.album, c.fileName, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  // From inside the album, "../Garden.png" would resolve to this path, so this is where an escaped
  // save would have landed.
  EXPECT_FALSE(fs::exists(pictures.path() / "Garden.png"));
}

TEST(DesktopGallery, ThePermissionIsASettingGrantedUnlessToldOtherwise) {
  // Each row gives the access before asking, the answer to the request and the access afterwards.
  // With "ask_allow", access starts as NotDetermined, the request answers true, and access then
  // reads Granted.
  const struct {
    const char* settings;
    GalleryAccess before;
    bool answer;
    GalleryAccess after;
  } cases[] = {
      {R"({})", GalleryAccess::Granted, true, GalleryAccess::Granted},
      {R"({"gallery": {"permission": "denied"}})", GalleryAccess::Denied, false, GalleryAccess::Denied},
      {R"({"gallery": {"permission": "ask_allow"}})", GalleryAccess::NotDetermined, true, GalleryAccess::Granted},
      {R"({"gallery": {"permission": "ask_decline"}})", GalleryAccess::NotDetermined, false, GalleryAccess::Denied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    std::string why;
    auto settings = DesktopGallery::ParseSettings(*Engine::Json::Parse(c.settings), &why);
    ASSERT_TRUE(settings) << why;
    DesktopGallery gallery(*settings);
    EXPECT_EQ(gallery.ImageWriteAccess(), c.before);
    // Collecting the answers in a vector checks their number as well as their value: the callback
    // must have run exactly once by the time the request returns.
    std::vector<bool> answers;
    gallery.RequestImageWriteAccess([&answers](bool granted) { answers.push_back(granted); });
    EXPECT_EQ(answers, std::vector<bool>{c.answer});
    EXPECT_EQ(gallery.ImageWriteAccess(), c.after);
  }
}

TEST(DesktopGallery, BadSettingsAreRefusedWithThePathNamed) {
  // The expected text includes the quotes and the full dotted path, so a message that named only
  // the last key would fail. The misspelt "fodler" shows that unknown keys are refused and not
  // ignored.
  const struct {
    const char* settings;
    const char* named;
  } cases[] = {
      {R"({"gallery": true})", "\"gallery\""},
      {R"({"gallery": {"permission": "maybe"}})", "\"gallery.permission\""},
      {R"({"gallery": {"folder": ""}})", "\"gallery.folder\""},
      {R"({"gallery": {"fodler": "x"}})", "\"gallery.fodler\""},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(DesktopGallery::ParseSettings(*Engine::Json::Parse(c.settings), &why)) << c.settings;
    EXPECT_NE(why.find(c.named), std::string::npos) << why;
  }
  std::string why;
  auto folder = DesktopGallery::ParseSettings(*Engine::Json::Parse(R"({"gallery": {"folder": "pics"}})"), &why);
  ASSERT_TRUE(folder) << why;
  // A relative folder is kept as written and not resolved against the working directory at parse
  // time.
  EXPECT_EQ(folder->folder, fs::path("pics"));
}

}  // namespace
