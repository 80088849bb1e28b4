/*
 * Matches the sidecar against the groups found in the drawings and resolves every sticker into one
 * plan, refusing the book at the first disagreement. FindGroups first maps sticker and final
 * numbers to drawings; BookPlan::Make then proves the numbering has no gaps, fills in the stickers
 * and applies the sidecar's keys one after another. The order matters: stickers must exist before
 * a key can refer to them, and build flags must be set before stickers are counted or gifts
 * checked.
 */
#include "book_plan.h"

#include <algorithm>
#include <map>
#include <set>

#include "book_error.h"

namespace Bookc {
namespace {

// Numbers 4 and 7 give "4, 7"; an empty list gives an empty string.
std::string Join(const std::vector<int>& numbers) {
  std::string out;
  for (int n : numbers) out += (out.empty() ? "" : ", ") + std::to_string(n);
  return out;
}

// What a missing group may have been written as: "; <g id=\"sticker_4\"> (line 9) is not read
// as 'sticker-4'", or "" when no drawing has a near miss of it.
std::string NearMissHint(const std::vector<SvgStructure>& structures, const std::vector<std::string>& files,
                         const std::string& meant) {
  // Every hit starts with "; ", so callers can append the result to a message whether or not
  // anything was found. The two lists must run in the same order; callers interested in one
  // drawing pass just that structure and its file.
  std::string hint;
  for (size_t d = 0; d < structures.size(); ++d)
    for (const SvgStructure::NearMiss& miss : structures[d].nearMisses())
      if (miss.meant == meant) hint += "; " + files[d] + ": " + miss.element + " is not read as '" + meant + "'";
  return hint;
}

// Where each sticker-N and final-N group is, checked for doubles and for groups inside groups.
struct Found {
  // Sticker number to drawing index. Make relies on the map being sorted, as it reads the highest
  // number from its end.
  std::map<int, int> stickerDrawing;
  std::map<int, int> finalDrawing;
  std::vector<bool> hasBackground;
};

// The position in structures becomes the drawing index, so the lists must be in plan order.
// Doubles within a drawing and a sticker shared by two drawings are separate checks, because every
// drawing may have its own 'background'.
Found FindGroups(const std::vector<SvgStructure>& structures, const std::vector<std::string>& files) {
  Found found;
  for (size_t d = 0; d < structures.size(); ++d) {
    const std::string& file = files[d];
    std::set<std::string> seen;
    bool background = false;
    for (const SvgStructure::Group& group : structures[d].groups()) {
      if (!seen.insert(group.id).second)
        throw BookError(file + ": '" + group.id + "' is used twice, the second time by " + group.element);
      // The enclosing value is an index into the same drawing's groups, negative when there is
      // none.
      if (group.enclosing >= 0)
        throw BookError(file + ": group '" + group.id + "' lies inside group '" +
                        structures[d].groups()[group.enclosing].id + "'; special groups must not nest (" +
                        group.element + ")");
      const int number = group.kind.number;
      switch (group.kind.kind) {
        case GroupId::Kind::Background: background = true; break;
        case GroupId::Kind::Sticker: {
          // When the number is already there, emplace leaves the old entry alone, so the iterator
          // still gives the first drawing for the message.
          const auto [it, fresh] = found.stickerDrawing.emplace(number, static_cast<int>(d));
          if (!fresh)
            throw BookError("sticker " + std::to_string(number) + " is drawn in both " + files[it->second] + " and " + file);
          break;
        }
        case GroupId::Kind::Final: found.finalDrawing.emplace(number, static_cast<int>(d)); break;
        // Other groups add nothing to the plan, yet they have passed the checks for doubles and
        // nesting above.
        case GroupId::Kind::Other: break;
      }
    }
    found.hasBackground.push_back(background);
  }
  return found;
}

}  // namespace

BookPlan BookPlan::Make(const BookSource& source, const std::vector<SvgStructure>& structures) {
  BookPlan plan;
  // The main drawing takes index 0, which puts nested book i at i + 1; the trigger step below
  // depends on that.
  plan.drawings.push_back({source.drawing, "main", source.templateName(), {}});
  for (const NestedSource& nested : source.nested)
    plan.drawings.push_back({nested.drawing, nested.id, source.NestedTemplateName(nested), {}});
  std::vector<std::string> files;
  for (const DrawingPlan& d : plan.drawings) files.push_back(d.file);

  const Found found = FindGroups(structures, files);
  // Inkscape keeps its own ids and names layers by label, so both were searched.
  const std::string lookedFor = " (looked for a group with id=\"background\" or inkscape:label=\"background\")";
  if (!found.hasBackground[0])
    throw BookError("no main book with a background: " + files[0] + " has no group 'background'" + lookedFor +
                    NearMissHint({structures[0]}, {files[0]}, "background"));
  for (size_t d = 1; d < plan.drawings.size(); ++d)
    if (!found.hasBackground[d])
      throw BookError("nested book '" + plan.drawings[d].itemId + "': " + files[d] + " has no group 'background'" +
                      lookedFor + NearMissHint({structures[d]}, {files[d]}, "background"));

  // The highest number, not the number of groups. With stickers 1, 2 and 4 the total is 4, and the
  // loop below then reports 3 as missing. The empty test comes first because an empty map has no
  // last entry.
  const int total = found.stickerDrawing.empty() ? 0 : found.stickerDrawing.rbegin()->first;
  if (total == 0)
    throw BookError(files[0] + " has no sticker groups (sticker-1, sticker-2, ...)" +
                    NearMissHint(structures, files, "sticker-1"));
  for (int n = 1; n <= total; ++n)
    if (!found.stickerDrawing.contains(n))
      throw BookError("sticker " + std::to_string(n) + " has no group (numbers run from 1 without gaps up to " +
                      std::to_string(total) + ")" + NearMissHint(structures, files, "sticker-" + std::to_string(n)));
  // A final look replaces nothing by itself: it needs a sticker of the same number in the same
  // drawing, as the art for both is made from one drawing.
  for (const auto& [number, drawing] : found.finalDrawing) {
    const auto sticker = found.stickerDrawing.find(number);
    if (sticker == found.stickerDrawing.end())
      throw BookError("sticker " + std::to_string(number) + ": final-" + std::to_string(number) + " in " + files[drawing] +
                      " has no sticker group");
    if (sticker->second != drawing)
      throw BookError("sticker " + std::to_string(number) + ": final-" + std::to_string(number) + " must be in " +
                      files[sticker->second] + " with its sticker, not in " + files[drawing]);
  }

  // Sized once and not resized again, so references into it stay valid through the steps below.
  // The gap check has shown that every entry will be filled.
  plan.stickers.resize(static_cast<size_t>(total));
  for (size_t d = 0; d < structures.size(); ++d) {
    for (const SvgStructure::Group& group : structures[d].groups()) {
      if (group.kind.kind != GroupId::Kind::Sticker) continue;
      DrawingPlan& drawing = plan.drawings[d];
      drawing.stickers.push_back(group.kind.number);
      StickerPlan& sticker = plan.stickers[group.kind.number - 1];
      sticker.number = group.kind.number;
      sticker.drawing = static_cast<int>(d);
      // Taken after the push, so the first sticker gets 1. Background and final groups were
      // skipped and leave no holes in the order.
      sticker.sortingOrder = static_cast<int>(drawing.stickers.size());
      sticker.hasFinal = found.finalDrawing.contains(group.kind.number);
    }
  }
  // Starts at 1 because a main picture without stickers is caught later: the nested book's trigger
  // would have to be one of them.
  for (size_t d = 1; d < plan.drawings.size(); ++d)
    if (plan.drawings[d].stickers.empty())
      throw BookError("nested book '" + plan.drawings[d].itemId + "': " + files[d] + " has no sticker groups");

  // Bounds-checked lookup for numbers from the sidecar, returning the plan's own entry so that
  // callers can change it. The second argument tells the author which key held the bad number.
  auto sticker = [&](int number, const std::string& where) -> StickerPlan& {
    if (number < 1 || number > total)
      throw BookError("sticker " + std::to_string(number) + " (in " + where + ") has no group in any drawing");
    return plan.stickers[number - 1];
  };

  for (int number : source.buildStickers) sticker(number, "buildStickers").build = true;
  // Needs the build flags set just above. Listing a build sticker twice does no harm, since the
  // flags are counted, not the list.
  plan.stickerCount = static_cast<int>(std::count_if(plan.stickers.begin(), plan.stickers.end(),
                                                     [](const StickerPlan& s) { return !s.build; }));
  // The game counts only the stickers the player places: with none, the level is never won.
  if (plan.stickerCount == 0)
    throw BookError("every sticker (1.." + std::to_string(total) + ") is a build sticker: none is left to place");
  // The sidecar's count is optional and serves as a cross-check. With ten stickers of which 4 and
  // 7 are build stickers, 8 is expected, and the message lists those two to explain the
  // difference.
  if (source.stickerCount && *source.stickerCount != plan.stickerCount) {
    std::vector<int> build;
    for (const StickerPlan& s : plan.stickers)
      if (s.build) build.push_back(s.number);
    throw BookError("stickerCount " + std::to_string(*source.stickerCount) + " differs from the " +
                    std::to_string(plan.stickerCount) + " stickers to place (stickers 1.." + std::to_string(total) +
                    (build.empty() ? "" : ", build stickers " + Join(build)) + ")");
  }

  // Gifts are checked here but not stored in the plan; the descriptor takes them straight from the
  // source.
  std::set<int> gifts;
  for (int number : source.secretGifts) {
    if (number < 1 || number > total)
      throw BookError("sticker " + std::to_string(number) + ": secret gift outside 1.." + std::to_string(total));
    if (plan.stickers[number - 1].build)
      throw BookError("sticker " + std::to_string(number) + ": secret gift on a build sticker, which the player never places");
    if (!gifts.insert(number).second) throw BookError("sticker " + std::to_string(number) + ": secret gift listed twice");
  }

  for (size_t i = 0; i < source.nested.size(); ++i) {
    const NestedSource& nested = source.nested[i];
    const std::string where = "trigger of nested book '" + nested.id + "'";
    if (nested.trigger < 1 || nested.trigger > total)
      throw BookError("sticker " + std::to_string(nested.trigger) + " (" + where + ") is not a sticker of any drawing");
    StickerPlan& trigger = plan.stickers[nested.trigger - 1];
    // Since triggers must be in the main picture, a nested book can't open another one.
    if (trigger.drawing != 0)
      throw BookError("sticker " + std::to_string(nested.trigger) + " (" + where + ") is not a sticker of " + files[0]);
    if (trigger.opens >= 0)
      throw BookError("sticker " + std::to_string(nested.trigger) + " opens two nested books");
    // Stores a drawing index, so the first nested book is 1 and the initial -1 still means that
    // nothing is opened.
    trigger.opens = static_cast<int>(i) + 1;
  }

  for (const auto& [number, targets] : source.reveal) {
    StickerPlan& revealer = sticker(number, "reveal");
    for (int target : targets) {
      if (target == number) throw BookError("sticker " + std::to_string(number) + " reveals itself");
      // Several stickers may reveal the same target, and it may lie in another drawing; the flag
      // simply stays set.
      sticker(target, "reveal of sticker " + std::to_string(number)).hidden = true;
      revealer.reveals.push_back(target);
    }
  }

  // Collected before the sections are read, because a section is valid only if a strip carries its
  // name.
  std::set<std::string> strips;
  for (const ComicStripSource& strip : source.comicStrips)
    if (!strips.insert(strip.section).second) throw BookError("comic strip '" + strip.section + "' is listed twice");
  for (const auto& [name, members] : source.sections) {
    if (!strips.contains(name))
      throw BookError("section '" + name + "' (stickers " + Join(members) + ") is not in any comic strip");
    for (int number : members) {
      StickerPlan& s = sticker(number, "section '" + name + "'");
      // Being listed twice in the same section is accepted; a second, different section is
      // refused, as a sticker has room for one name.
      if (!s.section.empty() && s.section != name)
        throw BookError("sticker " + std::to_string(number) + " is in both section '" + s.section + "' and '" + name + "'");
      s.section = name;
    }
  }
  // Stickers not listed keep the default ArrowOffset.
  for (const auto& [number, offset] : source.arrowOffsets) sticker(number, "arrowOffsets").arrow = offset;
  return plan;
}

}  // namespace Bookc
