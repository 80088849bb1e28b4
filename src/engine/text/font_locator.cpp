#include "engine/text/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace Engine {

namespace {

// Empty when nothing matches or, for bold, when the best match is not actually bold.
std::string Match(FcConfig* config, const char* name, bool bold) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  if (!pattern) return {};
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return {};
  std::string path;
  FcChar8* file = nullptr;
  int weight = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) path = reinterpret_cast<const char*>(file);
  if (bold && (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) != FcResultMatch || weight < FC_WEIGHT_BOLD))
    path.clear();
  FcPatternDestroy(match);
  return path;
}

}  // namespace

std::optional<FontFaces> FontLocator::FindSansSerif(std::string* error) {
  // A private configuration, dropped after the lookup: fontconfig's shared one is never freed
  // and would read as a leak under LeakSanitizer in every run that draws text.
  std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
  if (!config) {
    if (error) *error = "fontconfig could not load its configuration, so no system font can be found";
    return std::nullopt;
  }
  FontFaces faces{Match(config.get(), "sans-serif", false), Match(config.get(), "sans-serif:bold", true)};
  if (faces.regular.empty()) {
    if (error) *error = "fontconfig found no scalable sans-serif font; install one or set a font file";
    return std::nullopt;
  }
  if (faces.bold == faces.regular) faces.bold.clear();
  return faces;
}

}  // namespace Engine
