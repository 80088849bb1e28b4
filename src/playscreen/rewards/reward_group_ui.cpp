/*
 * Builds a row of reward lines on a rounded band and can switch their amounts to the doubled ones.
 * Create makes the row, SetupReward fills lines_, and SetDoubleAmount works on those lines, so it
 * has an effect only after SetupReward. The staggered PopIn reads lines_ between its waits, which
 * is why sequence_ is stopped before the lines are destroyed or changed.
 */
#include "playscreen/rewards/reward_group_ui.h"

#include "progression/ui/popup_widgets.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "playscreen/rewards/reward_icons.h"
#include "playscreen/rewards/reward_so.h"
#include "progression/ui/palette.h"
#include "progression/ui/tray_sprites.h"
#include "progression/ui/ui_animation_extensions.h"

namespace Sticker {

using Engine::RectTransform;
using Engine::Vector2;
using namespace UI::PopupWidgets;

namespace {

constexpr float kLineHeight = 110;
constexpr float kLineWidth = 230;
constexpr float kIconSize = 96;
constexpr int kIconPixels = 128;
constexpr float kPillPadding = 40;

std::string AmountText(int32_t amount) { return "x" + std::to_string(amount); }

}  // namespace

RewardGroupUI* RewardGroupUI::Create(Engine::Transform* parent, float width, float y) {
  RectTransform* rect = Rect("Rewards", parent, {width, kLineHeight}, {0, y});
  auto* group = rect->gameObject()->AddComponent<RewardGroupUI>();
  group->container_ = rect;
  group->pill_ = Rect("Pill", rect, {kLineWidth, kLineHeight}, {0, 0});
  // A radius of half the height, 55 of 110, makes the band's ends fully round.
  Picture(group->pill_, UI::TraySprites::RoundedRect(static_cast<int>(kLineHeight / 2)), UI::Palette::kCream);
  return group;
}

void RewardGroupUI::SetupReward(std::shared_ptr<const RewardSO> reward) {
  sequence_.Stop();
  ClearLines();
  reward_ = std::move(reward);
  // Without a reward the row stays without lines, and the band keeps its last size.
  if (!reward_) return;
  std::vector<const RewardSO*> items;
  // Only a bundle's direct children get lines; a bundle inside it would count as one item.
  if (const auto* bundle = dynamic_cast<const RewardBundleSO*>(reward_.get()))
    for (const auto& child : bundle->Rewards()) items.push_back(child.get());
  else
    items.push_back(reward_.get());
  // Lines are centred on the row: three items give left = -230, so they sit at -230, 0 and 230 on
  // a band 730 wide.
  const float left = -kLineWidth * static_cast<float>(items.size() - 1) / 2;
  pill_->SetSizeDelta({kLineWidth * static_cast<float>(items.size()) + kPillPadding, kLineHeight});
  for (size_t i = 0; i < items.size(); ++i) {
    RectTransform* line = Rect("RewardLine", container_, {kLineWidth, kLineHeight},
                               {left + kLineWidth * static_cast<float>(i), 0});
    line->gameObject()->AddComponent<Engine::CanvasGroup>();
    // The icon's left edge is 10 inside the line: its centre is at -115 + 48 + 10 = -57. The
    // amount's box starts 5 to the right of the icon.
    Picture(Rect("Icon", line, {kIconSize, kIconSize}, {-kLineWidth / 2 + kIconSize / 2 + 10, 0}),
            RewardIcons::ForName(items[i]->IconRewardPopUp(), kIconPixels), Engine::Color::white(), false);
    Engine::Text* amount = Label(Rect("Amount", line, {kLineWidth - kIconSize - 20, kLineHeight}, {kIconSize / 2 + 5, 0}),
                                 AmountText(items[i]->Amount()), 56, UI::Palette::kPlayInk);
    Engine::TextStyle style = amount->style();
    style.alignH = Engine::TextAlignH::Left;
    amount->SetStyle(style);
    // The base amount is kept so that doubling starts from it and not from the shown text: "x2"
    // becomes "x4" and stays "x4" on a second call.
    lines_.push_back({line, amount, items[i]->Amount()});
  }
}

void RewardGroupUI::SetDoubleAmount(bool withAnim) {
  sequence_.Stop();
  for (Line& line : lines_) {
    line.amount->SetText(AmountText(2 * line.baseAmount));
    // Hidden here so that the new amount is not seen before PopIn reaches the line.
    if (withAnim) line.rect->gameObject()->GetComponent<Engine::CanvasGroup>()->alpha = 0;
  }
  if (withAnim) sequence_ = Engine::StartSequence(this, PopIn());
}

Engine::Routine RewardGroupUI::PopIn() {
  for (size_t i = 0; i < lines_.size(); ++i) {
    // The first line starts at once and each next one 0.2 s later, without waiting for the 0.325 s
    // scaling: the third starts after about 0.4 s.
    if (i > 0) co_await Engine::WaitRealSeconds(LineStagger);
    RectTransform* rect = lines_[i].rect;
    rect->gameObject()->GetComponent<Engine::CanvasGroup>()->alpha = 1;
    UI::UiAnimationExtensions::ScaleIn(rect, LineScaleDuration);
  }
}

std::vector<std::string> RewardGroupUI::AmountTexts() const {
  std::vector<std::string> texts;
  for (const Line& line : lines_) texts.push_back(line.amount->text());
  return texts;
}

void RewardGroupUI::ClearLines() {
  // The band is not in lines_, so it survives and is resized for the next reward.
  for (const Line& line : lines_) Engine::Destroy(line.rect->gameObject());
  lines_.clear();
}

void RewardGroupUI::OnDestroy() { sequence_.Stop(); }

}  // namespace Sticker
