/*
 * Turns a book's sidecar and its SVG drawings into textures, item templates, a stage file and a
 * level descriptor, all kept in memory. CompileBook parses the drawings, has BookPlan::Make settle
 * who goes where, renders the pictures and sticker art, runs the content checks, and then hands it
 * all to BookAssembler, which writes no pixels of its own beyond compositing. Two numberings hold
 * it together: a drawing index, 0 for the main picture, and a sticker number n, found at n - 1.
 * The plan must come before the rendering, and the number placement before the checks and the
 * assembly.
 */
#include "book_compiler.h"

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "board/stage/stage_file.h"
#include "book_error.h"
#include "book_plan.h"
#include "content_checks.h"
#include "engine/json/json.h"
#include "page_coverage.h"
#include "picture_looks.h"
#include "png_codec.h"
#include "readable_json.h"
#include "sticker_art.h"
#include "svg_drawing.h"
#include "svg_structure.h"
#include "template_json.h"

namespace Bookc {
namespace {

using Engine::Json;
namespace TJ = TemplateJson;

// Sizes and positions in drawing pixels are divided by this to get world units, so a picture 800
// pixels wide is 8 units wide. Sprites carry the same figure; if the two differed, art and slot
// positions would drift apart.
constexpr double kPixelsPerUnit = 100;
constexpr float kWashOut = 0.65f;
constexpr int kThumbnailSide = 256;
// Where the game's camera sits in depth; the level's own camera only moves in x and y.
constexpr double kCameraDepth = -10;

// Opened as binary so that the bytes reach the parser untranslated. Gives nullopt when the file
// can't be opened; an empty file gives an empty string instead, because inserting nothing merely
// sets a fail flag on the string stream, which doesn't affect str().
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Number(int n) { return std::to_string(n); }

// How a warning names a special group: as the drawing writes it, with its line.
std::string Element(const SvgStructure& structure, const std::string& name) {
  for (const SvgStructure::Group& group : structure.groups())
    if (group.id == name) return group.element;
  // Without a matching group, the warning falls back to the plain name in quotes.
  return "'" + name + "'";
}

// The drawing stays open after its background is rendered, because the sticker art is rendered
// from it later. The page size may be fractional while the background has whole pixels, so the two
// sizes are kept apart and must not be swapped.
struct Picture {
  std::unique_ptr<SvgDrawing> svg;
  double width = 0, height = 0;  // viewBox size in pixels
  Image background;
  std::optional<Image> customComplete;  // a nested book's finale picture, the picture's size
};

constexpr const char* kCustomCompleteGroup = "custom-complete";
constexpr const char* kCustomCompleteNode = "CustomComplete";

// Works entirely from finished inputs. pictures_ runs parallel to plan_.drawings and art_ to
// plan_.stickers, so a drawing index or a sticker number less one finds the matching entry without
// a search.
class BookAssembler {
 public:
  BookAssembler(const BookSource& source, const BookPlan& plan, const std::vector<Picture>& pictures,
                const std::vector<StickerArt>& art, std::vector<std::string> warnings)
      : source_(source), plan_(plan), pictures_(pictures), art_(art), warnings_(std::move(warnings)) {}

  CompiledBook Assemble() {
    CompiledBook out;
    out.warnings = source_.warnings;
    // The sidecar's own warnings come first, followed by those found while reading and rendering
    // the drawings.
    out.warnings.insert(out.warnings.end(), warnings_.begin(), warnings_.end());
    std::vector<Larrow::StageRecord> records;
    for (size_t d = 0; d < plan_.drawings.size(); ++d) {
      AddPictureFiles(static_cast<int>(d), out);
      Larrow::StageRecord record;
      record.templateName = plan_.drawings[d].templateName;
      record.id = plan_.drawings[d].itemId;
      record.entries.push_back({"Sticker.Items.Book", BookData(static_cast<int>(d)).Dump()});
      // Level options belong to the main item alone; ItemTemplate adds the matching component
      // under the same condition, so change both together.
      if (d == 0) record.entries.push_back({"Sticker.Items.LevelOptions", LevelOptions().Dump()});
      records.push_back(std::move(record));
    }
    // One stage file holds the records of the main and nested items in drawing order, so it can be
    // written only after the loop has gathered them.
    out.files[StagePath(source_)] = Larrow::WriteStageFile(records);
    out.files[DescriptorPath(source_)] = ReadableJson(Descriptor());
    return out;
  }

 private:
  // The path has no extension. AddPng appends ".png" for the file, while sprites and the
  // descriptor use the bare path, so both sides must build their names here to match.
  std::string Texture(int drawing, const std::string& name) const {
    return "Items/" + plan_.drawings[drawing].templateName + "/" + name;
  }
  void AddPng(CompiledBook& out, const std::string& texture, const Image& image) const {
    out.files[texture + ".png"] = EncodePng(image);
  }
  // The sprite's pivot is the sticker's anchor, so every look of a sticker lines up.
  Json StickerSprite(int number, const PlacedImage& placed, const std::string& look) const {
    const StickerArt& art = art_[number - 1];
    // Image rows count downwards and the pivot counts upwards, hence the 1.0 minus in y. An image
    // 200 by 100 placed at (100, 80) with its anchor at (150, 120) gets the pivot (0.25, 0.6). The
    // pivot is a fraction of this look's own size, so it has to be worked out afresh for every
    // look.
    const Point pivot{(art.anchor.x - placed.x) / placed.image.width,
                      1.0 - (art.anchor.y - placed.y) / placed.image.height};
    return TJ::SpriteRef(Texture(plan_.stickers[number - 1].drawing, "sticker_" + Number(number) + "_" + look), pivot,
                         kPixelsPerUnit);
  }
  // Pivots on the centre of the page, not of the image, so that the page centre falls on the
  // item's origin, from which SlotPosition measures. A page 99.5 pixels wide in a 100 pixel image
  // gets 49.75 / 100 = 0.4975. The finale picture can share this because it is rendered at the
  // background's size.
  Json PictureSprite(int drawing, const std::string& name) const {
    const Picture& picture = pictures_[drawing];
    const Point pivot{picture.width / 2 / picture.background.width, 1.0 - picture.height / 2 / picture.background.height};
    return TJ::SpriteRef(Texture(drawing, name), pivot, kPixelsPerUnit);
  }
  // A slot as seen from the item of `fromDrawing`.
  std::string SlotRef(int number, int fromDrawing) const {
    // Sticker 7 of the main picture is "Slot_7" seen from the main item and "@main/Slot_7" seen
    // from a nested one. The name must match the node that ItemTemplate creates.
    const int drawing = plan_.stickers[number - 1].drawing;
    const std::string path = "Slot_" + Number(number);
    return drawing == fromDrawing ? path : "@" + plan_.drawings[drawing].itemId + "/" + path;
  }
  // Moves the origin from the page's top left corner to its centre and turns y upwards. On an 800
  // by 600 page, an anchor at (500, 200) becomes (1, 1).
  Point SlotPosition(int number) const {
    const Picture& picture = pictures_[plan_.stickers[number - 1].drawing];
    const Point anchor = art_[number - 1].anchor;
    return {(anchor.x - picture.width / 2) / kPixelsPerUnit, (picture.height / 2 - anchor.y) / kPixelsPerUnit};
  }

  // Composites onto a copy of the unwashed background in drawing order, so later stickers cover
  // earlier ones just as their sorting orders do in the game.
  Image FullColour(int drawing) const {
    Image picture = pictures_[drawing].background;
    for (int number : plan_.drawings[drawing].stickers) {
      const PlacedImage& color = art_[number - 1].color;
      picture.Over(color.image, color.x, color.y);
    }
    return picture;
  }

  // The level as it opens: white numbered slots, build stickers already placed, slots that
  // wait to be revealed not shown.
  Image BeforePlay(const Image& none) const {
    Image picture = none;
    for (int number : plan_.drawings[0].stickers) {
      const StickerPlan& sticker = plan_.stickers[number - 1];
      // Tested before the build flag, so a build sticker that waits for a reveal is left out as
      // well.
      if (sticker.hidden) continue;
      const PlacedImage& look = sticker.build ? art_[number - 1].color : art_[number - 1].slot;
      picture.Over(look.image, look.x, look.y);
    }
    return picture;
  }

  // Writes the files that the sprite references point to. The suffixes here are repeated in
  // StickerSet, ItemTemplate and Descriptor, and nothing checks that they agree, so a rename has
  // to be made in all of them.
  void AddPictureFiles(int drawing, CompiledBook& out) const {
    const Image none = WashOut(pictures_[drawing].background, kWashOut);
    const Image full = FullColour(drawing);
    AddPng(out, Texture(drawing, "background_none"), none);
    AddPng(out, Texture(drawing, "background_color"), full);
    // The descriptor names thumbnails of the main picture alone, so nested drawings get none.
    if (drawing == 0) {
      AddPng(out, Texture(0, "thumb_white"), Thumbnail(BeforePlay(none), kThumbnailSide));
      AddPng(out, Texture(0, "thumb_color"), Thumbnail(full, kThumbnailSide));
    }
    for (int number : plan_.drawings[drawing].stickers) {
      const StickerArt& art = art_[number - 1];
      const std::string base = "sticker_" + Number(number) + "_";
      // The slot look is stored as "white" and the tray look as "outline"; StickerSet pairs them
      // the same way.
      AddPng(out, Texture(drawing, base + "white"), art.slot.image);
      AddPng(out, Texture(drawing, base + "outline"), art.tray.image);
      AddPng(out, Texture(drawing, base + "color"), art.color.image);
      // A sticker without a final look gets no file, and StickerSet then writes an empty value
      // instead of a sprite.
      if (art.final) AddPng(out, Texture(drawing, base + "final"), art.final->image);
    }
    if (const auto& finale = pictures_[drawing].customComplete) AddPng(out, Texture(drawing, "custom_complete"), *finale);
    out.files["Items/" + plan_.drawings[drawing].templateName + ".json"] = ReadableJson(ItemTemplate(drawing));
  }

  // Builds the item's node tree: the background, one slot per sticker of this drawing and, for
  // some nested books, the finale. The root takes the components and children by move in the last
  // line, so anything added must be pushed before it.
  Json ItemTemplate(int drawing) const {
    const Picture& picture = pictures_[drawing];
    // Half sizes, because the frame is centred on the origin: a page of 800 by 600 pixels gives
    // corners at plus or minus 4 and 3.
    const double halfW = picture.width / 2 / kPixelsPerUnit, halfH = picture.height / 2 / kPixelsPerUnit;
    Json components = Json::Array({TJ::Component("Sticker.Items.Book")});
    if (drawing == 0) components.Push(TJ::Component("Sticker.Items.LevelOptions"));
    // The picture's frame: the camera keeps to it.
    components.Push(TJ::PolygonCollider({{{-halfW, halfH}, {-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}}}, true));

    Json background = Json::Object({{"type", "Sticker.Background"},
                                    {"spriteNone", PictureSprite(drawing, "background_none")},
                                    {"spriteFullColored", PictureSprite(drawing, "background_color")}});
    // The renderer starts with the washed-out sprite at order 0, beneath the stickers, whose
    // orders start at 1.
    Json children = Json::Array(
        {TJ::Node("Background", {0, 0},
                  Json::Array({TJ::SpriteRenderer(PictureSprite(drawing, "background_none"), 0), std::move(background)}))});
    for (int number : plan_.drawings[drawing].stickers) {
      const StickerPlan& sticker = plan_.stickers[number - 1];
      Json slot = Json::Object({{"type", "Sticker.Items.StickerSlot"},
                                {"section", sticker.section},
                                {"arrowXOffset", TJ::Number(sticker.arrow.x)},
                                {"arrowYOffset", TJ::Number(sticker.arrow.y)}});
      // The node sits at the anchor and the sprite pivots on that same anchor, so the art lands
      // where it was drawn. Changing one without the other would shift every slot.
      children.Push(TJ::Node("Slot_" + Number(number), SlotPosition(number),
                             Json::Array({TJ::SpriteRenderer(StickerSprite(number, art_[number - 1].slot, "white"),
                                                             sticker.sortingOrder),
                                          std::move(slot), TJ::PolygonCollider(art_[number - 1].collider, true)})));
    }
    // Stickers use the orders 1 up to their count, so with five stickers the finale gets 6.
    if (picture.customComplete) {
      // Drawn above every sticker of its book; the game keeps it hidden until the finale.
      const int above = static_cast<int>(plan_.drawings[drawing].stickers.size()) + 1;
      children.Push(TJ::Node(kCustomCompleteNode, {0, 0},
                             Json::Array({TJ::SpriteRenderer(PictureSprite(drawing, "custom_complete"), above)})));
      // The controller finds its renderer by node name, which is why both use the one constant.
      components.Push(Json::Object({{"type", "Sticker.Items.CustomNestedCompleteController"},
                                    {"spriteRenderer", kCustomCompleteNode},
                                    {"initialScale", 2},
                                    {"targetScale", 1},
                                    {"scaleDuration", 1}}));
    }
    return TJ::Node(plan_.drawings[drawing].templateName, {0, 0}, std::move(components), std::move(children));
  }

  // The same sticker can be described from two items, and fromDrawing decides how its slot and its
  // reveal targets are addressed. Textures don't depend on it, since their paths start from the
  // sticker's own drawing.
  Json StickerSet(int number, int fromDrawing) const {
    const StickerPlan& sticker = plan_.stickers[number - 1];
    const StickerArt& art = art_[number - 1];
    Json reveals = Json::Array();
    for (int target : sticker.reveals) reveals.Push(SlotRef(target, fromDrawing));
    const std::string slot = SlotRef(number, fromDrawing);
    // The slot and collider entries hold the same reference because ItemTemplate puts both
    // components on one node. The value in opens is a drawing index, with -1 for none, and is
    // turned into that item's id.
    return Json::Object({{"stickerSlot", slot},
                         {"collider", slot},
                         {"white", StickerSprite(number, art.slot, "white")},
                         {"outline", StickerSprite(number, art.tray, "outline")},
                         {"color", StickerSprite(number, art.color, "color")},
                         {"final", art.final ? StickerSprite(number, *art.final, "final") : Json()},
                         {"stickersToReveal", std::move(reveals)},
                         {"nestedBook", sticker.opens >= 0 ? Json(plan_.drawings[sticker.opens].itemId) : Json()},
                         {"isBuildSticker", sticker.build}});
  }

  // The panel's rectangle goes to the game in world units around the picture's centre.
  Json ComicStrip(const ComicStripSource& strip) const {
    Json out = Json::Object({{"section", strip.section}});
    // An unlockAt of 0 counts as not set, and the key is left out, as is a missing panel.
    if (strip.unlockAt != 0) out.Set("unlockAt", strip.unlockAt);
    if (strip.panel) {
      const Picture& picture = pictures_[0];
      const auto [x, y, w, h] = *strip.panel;
      // The source gives the top left corner and the size, the game gets the centre and the size.
      // On an 800 by 600 page, a panel at (100, 50) of 200 by 100 becomes (-2, 2, 2, 1).
      out.Set("panel", Json::Array({TJ::Number((x + w / 2 - picture.width / 2) / kPixelsPerUnit),
                                    TJ::Number((picture.height / 2 - (y + h / 2)) / kPixelsPerUnit),
                                    TJ::Number(w / kPixelsPerUnit), TJ::Number(h / kPixelsPerUnit)}));
    }
    return out;
  }

  // The main book lists the stickers of all drawings, a nested book just its own. A nested sticker
  // therefore appears twice, as "@id/Slot_n" in the main item's data and as "Slot_n" in its own.
  Json BookData(int drawing) const {
    const bool main = drawing == 0;
    Json sets = Json::Array();
    for (const StickerPlan& sticker : plan_.stickers)
      if (main || sticker.drawing == drawing) sets.Push(StickerSet(sticker.number, drawing));
    Json strips = Json::Array();
    if (main)
      for (const ComicStripSource& strip : source_.comicStrips) strips.Push(ComicStrip(strip));
    // The sidecar's frame is the main picture's; nested books keep the default.
    const double border = main && source_.borderWidthPx > 0 ? source_.borderWidthPx / kPixelsPerUnit : 0.0;
    // The number of stickers serves as the highest sorting order because orders run from 1 without
    // gaps within a drawing.
    return Json::Object(
        {{"bookData", Json::Object({{"borderWidth", TJ::Number(border)}, {"isMainBook", main}})},
         {"content", Json::Object({{"comicStrips", std::move(strips)},
                                   {"highSortingOrder", static_cast<int>(plan_.drawings[drawing].stickers.size())}})},
         {"stickerSets", std::move(sets)},
         {"backgrounds", Json::Array({"Background"})},
         {"nestedForeignStickers", Json::Array()}});
  }

  Json LevelOptions() const {
    return Json::Object({{"snapMode", source_.snapMode}, {"reverse", source_.reverse}});
  }

  // The sticker count covers nested drawings too but leaves out build stickers. Camera values go
  // out as the sidecar gives them, with no division by kPixelsPerUnit, unlike the border and the
  // panels.
  Json Descriptor() const {
    Json gifts = Json::Array();
    for (int gift : source_.secretGifts) gifts.Push(gift);
    return Json::Object(
        {{"levelNumber", source_.level},
         {"title", source_.title},
         {"thumbnailWhite", Texture(0, "thumb_white")},
         {"thumbnailColored", Texture(0, "thumb_color")},
         {"stickerCount", plan_.stickerCount},
         {"keyUnlockPrice", source_.keyPrice},
         {"remoteTemplateName", source_.remoteTemplateName},
         {"secretGifts", std::move(gifts)},
         {"cameraData", Json::Object({{"startingCamera", TJ::Vector({source_.cameraX, source_.cameraY, kCameraDepth})},
                                      {"startingOrthoSize", TJ::Number(source_.orthoSize)},
                                      {"isCustomZoom", source_.customZoom},
                                      {"zoomOutMax", TJ::Number(source_.zoomOutMax)}})},
         {"collectibles", Json::Array()}});
  }

  // The inputs are held by reference and must outlive the assembler; CompileBook uses it as a
  // temporary while they are all still in scope.
  const BookSource& source_;
  const BookPlan& plan_;
  const std::vector<Picture>& pictures_;
  const std::vector<StickerArt>& art_;
  std::vector<std::string> warnings_;
};

}  // namespace

// The folder is joined without a separator, so metadataFolder has to end in its own slash.
std::string DescriptorPath(const BookSource& source) {
  return std::string(source.mode.metadataFolder) + "level_" + Number(source.level) + ".json";
}

std::string StagePath(const BookSource& source) {
  return "StreamingAssets/Levels/" + std::string(source.mode.id) + "/level_" + Number(source.level) + ".txt";
}

CompiledBook CompileBook(const BookSource& source) {
  // The main drawing first, then the nested ones in sidecar order. BookPlan::Make builds its
  // drawings in the same order, which lets one index serve files, structures, pictures and
  // plan.drawings.
  std::vector<std::string> files{source.drawing};
  for (const NestedSource& nested : source.nested) files.push_back(nested.drawing);
  std::vector<SvgStructure> structures;
  std::vector<std::string> warnings, notes;
  for (const std::string& file : files) {
    const auto bytes = ReadFile(source.folder / file);
    if (!bytes) throw BookError("missing drawing file " + file);
    structures.push_back(SvgStructure::Parse(*bytes, file));
    // These lists reach the caller through the returned book, so a later throw drops them.
    warnings.insert(warnings.end(), structures.back().warnings().begin(), structures.back().warnings().end());
    notes.insert(notes.end(), structures.back().notes().begin(), structures.back().notes().end());
  }
  // Made before anything is rendered, so a sidecar that disagrees with the drawings is refused
  // without that work.
  const BookPlan plan = BookPlan::Make(source, structures);

  std::vector<Picture> pictures;
  for (size_t d = 0; d < files.size(); ++d) {
    Picture picture;
    picture.svg = std::make_unique<SvgDrawing>(structures[d], files[d]);
    picture.width = structures[d].width();
    picture.height = structures[d].height();
    // The background and the finale share this rectangle and so come out the same size, which
    // PictureSprite relies on.
    const PixelRect whole{0, 0, picture.svg->pixelWidth(), picture.svg->pixelHeight()};
    picture.background = picture.svg->Render("background", whole);
    if (const auto uncovered = PageCoverage::Uncovered(picture.background, picture.width, picture.height))
      warnings.push_back(files[d] + ": the background " + Element(structures[d], "background") +
                         " does not cover the page: " + *uncovered);
    // Drawing d belongs to nested[d - 1]; testing d > 0 first keeps the main picture from indexing
    // before the start.
    if (d > 0 && source.nested[d - 1].customComplete) {
      // A group that draws nothing is refused here, since it would otherwise end up as a blank
      // finale.
      if (picture.svg->InkBounds(kCustomCompleteGroup).empty())
        throw BookError("nested book '" + source.nested[d - 1].id + "': customComplete needs a group '" +
                        kCustomCompleteGroup + "' that draws something in " + files[d]);
      picture.customComplete = picture.svg->Render(kCustomCompleteGroup, whole);
    }
    // Moved because a Picture owns its drawing through a unique_ptr and can't be copied.
    pictures.push_back(std::move(picture));
  }
  std::vector<StickerArt> art;
  for (const StickerPlan& sticker : plan.stickers) {
    const Picture& picture = pictures[sticker.drawing];
    // Pushed in plan order, which puts the art of sticker n at art[n - 1], as the code below and
    // the assembler expect.
    art.push_back(MakeStickerArt(*picture.svg, sticker.number, sticker.hasFinal, kPixelsPerUnit));
    const PlacedImage& color = art.back().color;
    const std::string name = "sticker-" + Number(sticker.number);
    if (const auto off = PageCoverage::OffPage(color.image, color.x, color.y, picture.width, picture.height))
      warnings.push_back(files[sticker.drawing] + ": sticker " + Number(sticker.number) + " " +
                         Element(structures[sticker.drawing], name) + " is " + *off);
  }
  // A slot drawn above another hides that part of it, so the lower slot's number keeps clear.
  for (const StickerPlan& sticker : plan.stickers) {
    // Holds pointers into art, so this has to be a second loop: art must have stopped growing, and
    // a covering sticker may have a higher number than the covered one. For a sticker at order 2
    // of its drawing, it gathers those at 3 and up.
    std::vector<const PlacedImage*> above;
    for (const StickerPlan& other : plan.stickers)
      if (other.drawing == sticker.drawing && other.sortingOrder > sticker.sortingOrder)
        above.push_back(&art[other.number - 1].color);
    KeepNumberInView(art[sticker.number - 1], sticker.number, above);
  }
  std::vector<ContentChecks::Page> pages;
  for (const Picture& picture : pictures) pages.push_back({picture.width, picture.height});
  const ContentChecks checks(source, plan, pages, art);
  // Joins all refusals into one message, "first; second", so the author can mend them in one go,
  // whereas the plan stops at its first fault.
  if (const std::vector<std::string> faults = checks.Refusals(); !faults.empty()) {
    std::string message;
    for (const std::string& fault : faults) message += (message.empty() ? "" : "; ") + fault;
    throw BookError(message);
  }
  // The fitAsNote flag moves these from the warnings to the notes; the text is the same either
  // way.
  for (const std::string& warning : checks.Warnings())
    (source.fitAsNote ? notes : warnings).push_back(files[0] + ": " + warning);
  // The warnings are moved into the assembler, so don't use them after this line. The notes bypass
  // it and are attached to the finished book.
  CompiledBook book = BookAssembler(source, plan, pictures, art, std::move(warnings)).Assemble();
  book.notes = std::move(notes);
  return book;
}

}  // namespace Bookc
