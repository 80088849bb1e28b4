/*
 * Reads an SVG's bytes with libxml2 and works out the picture's size, the special groups and a
 * rewritten text for librsvg. SvgStructure::Parse runs one Reader, whose Read inflates, parses,
 * sizes, rearranges and walks the tree, filling a Parsed that is then moved into the result. The
 * tree is edited on the way: switches are opened, missing ids are added and the root's size is
 * replaced, so the text is written out last. GroupId decides which names are special and which
 * merely come close. Unusable input ends in a BookError, while doubtful names and live text become
 * warnings.
 */
#include "svg_structure.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "book_error.h"
#include "engine/render/texture.h"
#include "gzip_text.h"

namespace Bookc {
namespace {

constexpr const char* kInkscapeNamespace = "http://www.inkscape.org/namespaces/inkscape";
// A group of this name gets a render id so that it can be drawn, but it is not listed among the
// special groups.
constexpr const char* kCustomComplete = "custom-complete";
// CSS pixels per inch: what an absolute unit is scaled by.
constexpr double kPixelsPerInch = 96;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  return text;
}

// The whole text must be one number: "12px", "12 " and "" give nullopt. from_chars ignores the
// locale, so the decimal point is a dot on any machine. It also accepts "inf" and "nan", which
// CheckSize has to catch.
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// A width or height as written: its number and its unit ("" for none).
struct Length {
  double value = 0;
  std::string unit;
};

// The trailing letters are the unit: "210 mm" splits into 210 and "mm", and "210" has the unit "".
// "50%" ends in no letter, so "50%" is tried as a number and gives nullopt, as if the length were
// not written.
std::optional<Length> ParseLength(std::string_view text) {
  text = Trim(text);
  size_t split = text.size();
  while (split > 0 && std::isalpha(static_cast<unsigned char>(text[split - 1]))) --split;
  const auto value = ParseNumber(Trim(text.substr(0, split)));
  if (!value) return std::nullopt;
  return Length{*value, std::string(text.substr(split))};
}

// Pixels per unit of the absolute units editors measure pages in; nullopt for the others.
std::optional<double> AbsoluteUnit(const std::string& unit) {
  // One inch is 25.4 mm, so a millimetre is about 3.78 pixels. The match is exact and in lower
  // case; "px" and no unit at all are left to ReadSize.
  if (unit == "mm") return kPixelsPerInch / 25.4;
  if (unit == "cm") return kPixelsPerInch / 2.54;
  if (unit == "in") return kPixelsPerInch;
  if (unit == "pt") return kPixelsPerInch / 72;
  if (unit == "pc") return kPixelsPerInch / 6;
  return std::nullopt;
}

// Numbers may be parted by spaces, commas or both, as in "0 0,800 600". One bad entry spoils the
// list, but an empty text gives an empty list, so callers check the count.
std::optional<std::vector<double>> ParseNumberList(std::string_view text) {
  std::vector<double> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (IsSpace(text[i]) || text[i] == ',')) ++i;
    size_t j = i;
    while (j < text.size() && !IsSpace(text[j]) && text[j] != ',') ++j;
    // Nothing but separators was left at the end of the text.
    if (j == i) break;
    const auto value = ParseNumber(text.substr(i, j - i));
    if (!value) return std::nullopt;
    out.push_back(*value);
    i = j;
  }
  return out;
}

std::string FormatNumber(double value) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same double.
  // That is at most 24 characters, so the buffer is large enough and the result needs no check.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Whole pixels; a size beyond any page (refused later) is written as it is.
std::string Rounded(double value) {
  // Written as a negated comparison so that NaN takes this branch too; lround has no meaningful
  // result for it or for values beyond a long.
  if (!(std::fabs(value) < 1e15)) return FormatNumber(value);
  return std::to_string(static_cast<long>(std::lround(value)));
}

std::optional<int> ParseGroupNumber(std::string_view digits) {
  // Six digits at most keep the value within an int: the largest is 999999. Refusing a leading 0
  // also rules out the number 0 and gives each number a single spelling.
  if (digits.empty() || digits.size() > 6 || digits[0] == '0') return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

const char* Text(const xmlChar* text) { return reinterpret_cast<const char*>(text); }
const xmlChar* XmlText(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// An attribute's value, or nullopt when the element has none.
std::optional<std::string> Attribute(xmlNode* node, const char* name, const char* ns = nullptr) {
  // libxml2 returns an allocated copy, which is freed once it is in a string. An attribute that is
  // present but empty gives "", not nullopt.
  xmlChar* value = ns ? xmlGetNsProp(node, XmlText(name), XmlText(ns)) : xmlGetNoNsProp(node, XmlText(name));
  if (!value) return std::nullopt;
  std::string out = Text(value);
  xmlFree(value);
  return out;
}

// Inkscape names layers and objects by inkscape:label; a file whose namespace declaration got
// lost still carries the attribute under its prefixed name.
std::optional<std::string> Label(xmlNode* node) {
  if (auto label = Attribute(node, "label", kInkscapeNamespace)) return label;
  return Attribute(node, "inkscape:label");
}

std::string LocalName(const xmlNode* node) { return Text(node->name); }

// Lets the document be freed on every way out of Read, including when Fail throws halfway.
struct XmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocFree>;

std::once_flag xmlInitialised;

// Everything SvgStructure holds, as the reader finds it.
struct Parsed {
  double width = 0, height = 0;
  std::vector<SvgStructure::Group> groups;
  std::map<std::string, std::string> renderIds;
  std::vector<SvgStructure::NearMiss> nearMisses;
  std::vector<std::string> warnings, notes;
  std::string normalized;
};

// Made for a single Read, which moves the results out at its end. It keeps a reference to the file
// name, which must outlive it.
class Reader {
 public:
  explicit Reader(const std::string& fileName) : file_(fileName) {}

  Parsed Read(std::string_view bytes) {
    std::string inflated;
    if (GzipText::IsCompressed(bytes)) {
      auto text = GzipText::Inflate(bytes);
      if (!text) Fail("the gzip stream is damaged or cut short");
      inflated = std::move(*text);
      // The view now points into `inflated`, which is declared outside this block so that it lives
      // until parsing is done.
      bytes = inflated;
    }
    XmlDoc doc = Parse(bytes);
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root) Fail("there is no <svg> element");
    if (LocalName(root) != "svg") Fail("the root element is <" + LocalName(root) + ">, not <svg>");
    ReadSize(root);
    CheckSize();
    // The order matters. Opening switches first drops the children that will not be shown, so
    // their ids and names are not seen; collecting all ids before the walk lets GiveId avoid one
    // that appears later in the document.
    OpenSwitches(root);
    CollectIds(root);
    Walk(root, -1);
    // Its entities are expanded by now; librsvg is given no declarations to read again (its
    // reader of them leaks).
    if (xmlDtd* dtd = xmlGetIntSubset(doc.get())) {
      xmlUnlinkNode(reinterpret_cast<xmlNode*>(dtd));
      xmlFreeDtd(dtd);
    }
    xmlSetProp(root, XmlText("width"), XmlText(FormatNumber(out_.width).c_str()));
    xmlSetProp(root, XmlText("height"), XmlText(FormatNumber(out_.height).c_str()));
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc.get(), &text, &size, "UTF-8");
    if (!text) Fail("it cannot be written back");
    out_.normalized.assign(Text(text), static_cast<size_t>(size));
    xmlFree(text);
    return std::move(out_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw BookError(file_ + " is not a readable SVG: " + what); }

  XmlDoc Parse(std::string_view bytes) {
    std::call_once(xmlInitialised, [] { xmlInitParser(); });
    xmlParserCtxt* context = xmlNewParserCtxt();
    if (!context) Fail("out of memory");
    // Entities declared in the file itself are expanded (Illustrator names its namespaces by
    // them); nothing is fetched from the network and no external DTD is read.
    const int options = XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    XmlDoc doc(xmlCtxtReadMemory(context, bytes.data(), static_cast<int>(bytes.size()), file_.c_str(), nullptr, options));
    // The message is copied before the context that owns it is freed, and Fail waits until after
    // that because it throws. A document that libxml2 returned but found not well-formed is
    // refused as well.
    std::string why;
    if (!doc || !context->wellFormed) {
      const xmlError* error = xmlCtxtGetLastError(context);
      why = error && error->message ? std::string(Trim(error->message)) : "not well-formed XML";
      if (error && error->line > 0) why += " (line " + std::to_string(error->line) + ")";
    }
    xmlFreeParserCtxt(context);
    if (!why.empty()) Fail(why);
    return doc;
  }

  // The game refuses any image larger than its texture limit on a side, so a page that
  // would render larger is refused here rather than shipped unloadable.
  void CheckSize() const {
    // The same slack as in SvgDrawing's pixel size, so both agree on which sizes round up.
    // Infinite and NaN sizes are tested on their own because NaN would pass the comparisons with
    // the limit.
    const double limit = Engine::Texture::kMaxSide;
    if (!std::isfinite(out_.width) || !std::isfinite(out_.height) || std::ceil(out_.width - 1e-6) > limit ||
        std::ceil(out_.height - 1e-6) > limit)
      throw BookError(file_ + ": the picture would render at " + Rounded(std::ceil(out_.width - 1e-6)) + " x " +
                      Rounded(std::ceil(out_.height - 1e-6)) +
                      " pixels, larger than the game loads (" + FormatNumber(limit) + " on a side)");
  }

  // Three sources are tried in order: a width or height in an absolute unit, then the viewBox,
  // then a width and height in plain pixels. Sizes that are zero or negative are refused in each
  // case.
  void ReadSize(xmlNode* root) {
    double& width = out_.width;
    double& height = out_.height;
    double viewBox[4] = {0, 0, 0, 0};
    bool hasViewBox = false;
    if (const auto text = Attribute(root, "viewBox")) {
      const auto numbers = ParseNumberList(*text);
      if (!numbers || numbers->size() != 4) Fail("a malformed viewBox");
      for (int i = 0; i < 4; ++i) viewBox[i] = (*numbers)[i];
      if (viewBox[2] <= 0 || viewBox[3] <= 0) Fail("an empty viewBox");
      hasViewBox = true;
    }
    const auto w = Attribute(root, "width"), h = Attribute(root, "height");
    const std::optional<Length> lw = w ? ParseLength(*w) : std::nullopt, lh = h ? ParseLength(*h) : std::nullopt;
    const std::optional<double> uw = lw ? AbsoluteUnit(lw->unit) : std::nullopt;
    const std::optional<double> uh = lh ? AbsoluteUnit(lh->unit) : std::nullopt;
    if ((uw && lw->value > 0) || (uh && lh->value > 0)) {
      // A page measured in mm, cm or in is drawn at its size on a 96 pixels-per-inch screen;
      // a missing side follows the viewBox's shape.
      const double aspect = hasViewBox ? viewBox[3] / viewBox[2] : 0;
      // A side without a positive absolute length counts as missing. With width "210mm" and
      // viewBox "0 0 210 297", the width is 210 * 96 / 25.4 = 793.7 and the height 793.7 * 297 /
      // 210 = 1122.5. Without a viewBox the aspect stays 0 and the missing side cannot be filled
      // in.
      width = uw && lw->value > 0 ? lw->value * *uw : 0;
      height = uh && lh->value > 0 ? lh->value * *uh : 0;
      if (width <= 0 && aspect > 0) width = height / aspect;
      if (height <= 0 && aspect > 0) height = width * aspect;
      if (width <= 0 || height <= 0) Fail("no viewBox and no width and height in pixels or in mm, cm or in");
      out_.notes.push_back(file_ + " is measured in " + (uw ? lw->unit : lh->unit) + " (" + (w ? *w : "?") + " x " +
                      (h ? *h : "?") + "): drawn at 96 pixels per inch as " + Rounded(width) + " x " + Rounded(height) +
                      " pixels" + (hasViewBox ? " from its viewBox of " + FormatNumber(viewBox[2]) + " x " +
                                                    FormatNumber(viewBox[3]) : ""));
      return;
    }
    if (hasViewBox) {
      // The viewBox wins over a width and height in pixels or percent: width "400" with viewBox "0
      // 0 800 600" is drawn 800 wide.
      width = viewBox[2];
      height = viewBox[3];
      return;
    }
    // With no viewBox there is no shape to derive a missing side from, so both must be given.
    const bool pixels = lw && lh && (lw->unit.empty() || lw->unit == "px") && (lh->unit.empty() || lh->unit == "px");
    if (!pixels || lw->value <= 0 || lh->value <= 0) Fail("no viewBox and no width and height in pixels");
    width = lw->value;
    height = lh->value;
  }

  // librsvg draws nothing when asked for one group inside a <switch>. Illustrator wraps its
  // layers in one, beside a <foreignObject> of its private data: each switch becomes a plain
  // group holding only the child it would show.
  void OpenSwitches(xmlNode* node) {
    // Children come first, so a switch nested in another has already become a group when the outer
    // one picks its child.
    for (xmlNode* child = node->children; child; child = child->next)
      if (child->type == XML_ELEMENT_NODE) OpenSwitches(child);
    if (node->type != XML_ELEMENT_NODE || LocalName(node) != "switch") return;
    // Picks the first element that is not a foreignObject and asks for no extensions. If there is
    // none, all element children go and an empty group remains.
    xmlNode* shown = nullptr;
    for (xmlNode* child = node->children; child && !shown; child = child->next)
      if (child->type == XML_ELEMENT_NODE && LocalName(child) != "foreignObject" &&
          !xmlHasProp(child, XmlText("requiredExtensions")))
        shown = child;
    for (xmlNode* child = node->children; child;) {
      // Read before the child is freed, since its link goes with it.
      xmlNode* next = child->next;
      if (child != shown && child->type == XML_ELEMENT_NODE) {
        xmlUnlinkNode(child);
        xmlFreeNode(child);
      }
      child = next;
    }
    // Only the name changes: the element keeps its id and label, so a switch that carries a
    // special name is still found by the walk.
    xmlNodeSetName(node, XmlText("g"));
  }

  void CollectIds(xmlNode* node) {
    for (; node; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      if (auto id = Attribute(node, "id")) ids_.insert(*id);
      CollectIds(node->children);
    }
  }

  std::string Describe(xmlNode* node, const std::optional<std::string>& id, const std::optional<std::string>& label) const {
    std::string out = "<" + LocalName(node);
    if (id) out += " id=\"" + *id + "\"";
    if (label) out += " inkscape:label=\"" + *label + "\"";
    return out + "> (line " + std::to_string(xmlGetLineNo(node)) + ")";
  }

  // An id for a group found by its label alone, so that librsvg can draw it.
  std::string GiveId(xmlNode* node, const std::string& name) {
    // For sticker-3 this tries "bookc-sticker-3", then "bookc-sticker-3-2", "bookc-sticker-3-3"
    // and so on until one is free. The new id joins the set, so two groups with the same label get
    // different ids.
    std::string id = "bookc-" + name;
    for (int n = 2; ids_.contains(id); ++n) id = "bookc-" + name + "-" + std::to_string(n);
    ids_.insert(id);
    xmlSetProp(node, XmlText("id"), XmlText(id.c_str()));
    return id;
  }

  // Visits a node, its following siblings and all their descendants in document order. `special`
  // is the index in groups of the nearest special group around them, or -1 for none. It is an
  // index and not a pointer because push_back may move the vector's elements.
  void Walk(xmlNode* node, int special) {
    auto& groups = out_.groups;
    for (; node; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      const std::optional<std::string> id = Attribute(node, "id"), label = Label(node);
      const GroupId byId = id ? GroupId::Parse(*id) : GroupId{};
      const GroupId byLabel = label ? GroupId::Parse(*label) : GroupId{};
      const bool idSpecial = byId.kind != GroupId::Kind::Other, labelSpecial = byLabel.kind != GroupId::Kind::Other;
      // Two different special names leave no way to tell which is meant. The same name in both
      // places is fine, and when just one of them is special, that one counts.
      if (idSpecial && labelSpecial && *id != *label)
        throw BookError(file_ + ": " + Describe(node, id, label) + " is named both '" + *id + "' and '" + *label + "'");
      int inner = special;
      if (idSpecial || labelSpecial) {
        const std::string name = idSpecial ? *id : *label;
        const std::string renderId = id ? *id : GiveId(node, name);
        groups.push_back({name, renderId, idSpecial ? byId : byLabel, special, Describe(node, id, label)});
        // emplace keeps the first entry: when a name occurs twice, both groups are listed but the
        // name draws the first one.
        out_.renderIds.emplace(name, renderId);
        // The descendants now lie in this group, while the next sibling still gets the unchanged
        // `special`.
        inner = static_cast<int>(groups.size()) - 1;
      } else if ((id && *id == kCustomComplete) || (label && *label == kCustomComplete)) {
        out_.renderIds.emplace(kCustomComplete, id ? *id : GiveId(node, kCustomComplete));
      } else {
        // The id is tried before the label, and the first near miss ends the loop, so an element
        // is reported at most once.
        for (const auto& name : {id, label}) {
          if (!name) continue;
          const std::string meant = GroupId::NearMiss(*name);
          if (meant.empty()) continue;
          out_.nearMisses.push_back({Describe(node, id, label), meant});
          out_.warnings.push_back(file_ + ": " + Describe(node, id, label) + " is not read as '" + meant +
                             "': special groups are named exactly background, sticker-N or final-N (N from 1, "
                             "no leading zeros, lower case)");
          break;
        }
      }
      const std::string element = LocalName(node);
      if (element == "text" || element == "flowRoot") {
        out_.warnings.push_back(file_ + ": live text " + Describe(node, id, label) +
                           (special >= 0 ? " in group '" + groups[special].id + "'" : "") +
                           " draws with whatever fonts the building machine has: convert it to paths");
      }
      Walk(node->children, inner);
    }
  }

  const std::string& file_;
  std::set<std::string> ids_;
  Parsed out_;
};

}  // namespace

GroupId GroupId::Parse(std::string_view id) {
  if (id == "background") return {Kind::Background, 0};
  for (const auto& [prefix, kind] : {std::pair{std::string_view("sticker-"), Kind::Sticker},
                                     std::pair{std::string_view("final-"), Kind::Final}}) {
    if (!id.starts_with(prefix)) continue;
    // A malformed number such as "sticker-04" or "final-x" falls through to Other.
    if (const auto number = ParseGroupNumber(id.substr(prefix.size()))) return {kind, *number};
  }
  return {};
}

std::string GroupId::NearMiss(std::string_view name) {
  if (Parse(name).kind != Kind::Other) return "";
  // Case and the separators between word and number do not count, nor leading zeros.
  std::string folded;
  for (char c : Trim(name))
    if (c != '-' && c != '_' && c != ' ' && c != '.') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (folded == "background") return "background";
  for (const std::string_view word : {"sticker", "final"}) {
    if (!std::string_view(folded).starts_with(word)) continue;
    // One digit is always left: "Final 007" folds to "final007" and gives "final-7", while
    // "sticker-0" keeps its "0", which ParseGroupNumber refuses.
    std::string_view digits = std::string_view(folded).substr(word.size());
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
    if (const auto number = ParseGroupNumber(digits)) return std::string(word) + "-" + std::to_string(*number);
  }
  return "";
}

SvgStructure SvgStructure::Parse(std::string_view bytes, const std::string& fileName) {
  Parsed parsed = Reader(fileName).Read(bytes);
  SvgStructure s;
  s.width_ = parsed.width;
  s.height_ = parsed.height;
  s.groups_ = std::move(parsed.groups);
  s.renderIds_ = std::move(parsed.renderIds);
  s.nearMisses_ = std::move(parsed.nearMisses);
  s.warnings_ = std::move(parsed.warnings);
  s.notes_ = std::move(parsed.notes);
  s.normalized_ = std::move(parsed.normalized);
  return s;
}

std::vector<std::string> SvgStructure::FinalRenderIds() const {
  // Taken from the groups and not from renderIds, which holds one id per name, so final groups
  // that share a name are all included.
  std::vector<std::string> ids;
  for (const Group& group : groups_)
    if (group.kind.kind == GroupId::Kind::Final) ids.push_back(group.renderId);
  return ids;
}

}  // namespace Bookc
