/*
 * Turns the settings file's gallery member into a standing permission and a pictures folder, then
 * keeps images as ordinary files in album folders below it. Parsing comes first, and the resulting
 * settings drive the object from then on: the permission answers access queries and may change
 * once, on the first request, while the folder steers each save. When no folder is set, a save
 * looks up the user's own through the environment and the xdg-user-dir tool.
 */
#include "platform/desktop_gallery.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/json/json.h"

namespace Platform {

namespace {

// Parsing casts an index in this table straight to Permission, so the order must match the enum:
// "ask_allow" at index 2 becomes AskAllow. Reordering one without the other silently changes what
// a setting means.
constexpr const char* kPermissions[] = {"granted", "denied", "ask_allow", "ask_decline"};

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// The first line `xdg-user-dir PICTURES` prints, or empty when the tool is missing.
std::string AskXdgUserDir() {
  FILE* pipe = popen("xdg-user-dir PICTURES 2>/dev/null", "r");
  if (!pipe) return {};
  std::string out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  // Output is read to its end before closing, and the exit status is ignored: a missing tool
  // simply leaves the text empty.
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Accepts one path component only. "cats.png" passes, while "..", "a/b" and "a\b" fail, so a name
// joined to a folder can't lead out of it.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

std::optional<DesktopGallery::Settings> DesktopGallery::ParseSettings(const Engine::Json& settings,
                                                                     std::string* error) {
  Settings out;
  const Engine::Json* gallery = settings.Find("gallery");
  // A settings file without the member is valid and gives the defaults: permission granted, the
  // user's own folder.
  if (!gallery) return out;
  auto fail = [error](std::string why) -> std::optional<Settings> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!gallery->IsObject()) return fail(Quoted("gallery") + " must be an object, got " + gallery->Dump());
  for (const auto& [key, value] : gallery->Items()) {
    const std::string path = "gallery." + key;
    if (key == "permission") {
      bool known = false;
      for (size_t i = 0; i < std::size(kPermissions); ++i)
        if (value.IsString() && value.AsString() == kPermissions[i]) {
          out.permission = static_cast<Permission>(i);
          known = true;
        }
      if (!known)
        return fail(Quoted(path) + " must be \"granted\", \"denied\", \"ask_allow\" or \"ask_decline\", got " +
                    value.Dump());
    } else if (key == "folder") {
      if (!value.IsString() || value.AsString().empty())
        return fail(Quoted(path) + " must be a folder path, got " + value.Dump());
      out.folder = value.AsString();
    } else {
      // Unknown members are errors, so a misspelt "folders" is reported instead of being silently
      // ignored.
      return fail(Quoted(path) + " is not a gallery setting (permission, folder)");
    }
  }
  return out;
}

std::filesystem::path DesktopGallery::UserPicturesFolder() {
  // A variable that is set but empty counts as unset, here and for HOME below, which then falls
  // back to the current folder.
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return xdg;
  const char* home = std::getenv("HOME");
  const std::filesystem::path homeFolder = home && *home ? home : ".";
  // The tool answers the home folder itself when no pictures folder is configured.
  if (std::string answer = AskXdgUserDir(); !answer.empty() && std::filesystem::path(answer) != homeFolder)
    return answer;
  return homeFolder / "Pictures";
}

GalleryAccess DesktopGallery::ImageWriteAccess() const {
  switch (settings_.permission) {
    case Permission::Granted: return GalleryAccess::Granted;
    case Permission::Denied: return GalleryAccess::Denied;
    case Permission::AskAllow:
    case Permission::AskDecline: return GalleryAccess::NotDetermined;
  }
  return GalleryAccess::Denied;
}

// The first request settles an Ask* value to Granted or Denied, so later requests and
// ImageWriteAccess agree with it. The change lives in this object only, and the answer runs before
// this call returns.
void DesktopGallery::RequestImageWriteAccess(std::function<void(bool granted)> answer) {
  if (settings_.permission == Permission::AskAllow) settings_.permission = Permission::Granted;
  if (settings_.permission == Permission::AskDecline) settings_.permission = Permission::Denied;
  if (answer) answer(settings_.permission == Permission::Granted);
}

void DesktopGallery::OpenSettings() {
  ++settingsOpened_;
  Engine::Log::Info("Gallery: the permission to save pictures is the \"gallery\" member of the settings file");
}

bool DesktopGallery::SaveImage(const std::vector<uint8_t>& bytes, const std::string& album,
                               const std::string& fileName, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (!IsPlainFileName(album) || !IsPlainFileName(fileName))
    return fail("the album and the file need plain names, got '" + album + "' and '" + fileName + "'");
  const std::filesystem::path folder = (settings_.folder.empty() ? UserPicturesFolder() : settings_.folder) / album;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return fail("cannot make the album " + folder.string() + ": " + ec.message());
  // Written beside its place and renamed, so the album never holds half a picture.
  const std::filesystem::path target = folder / fileName;
  const std::filesystem::path temp = folder / ("." + fileName + ".part");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream's buffer, so a full disk may only show up here; the check has to
    // come after it.
    out.close();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return fail("cannot write " + temp.string());
    }
  }
  // Both paths are in the same folder, so this is a rename within one file system. A picture
  // already there under that name is replaced.
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return fail("cannot move the picture to " + target.string());
  }
  return true;
}

}  // namespace Platform
