// The contact sheet's grid: every picture in its own frame, scaled to fit it, row by row.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../platform/temp_folder.h"
#include "app/contact_sheet.h"
#include "engine/render/texture.h"

namespace {

using App::ContactSheet;
using Engine::Color;
using Engine::Texture;

// With a single colour throughout, one pixel is enough to tell which picture a frame holds,
// whatever the scaling did to it.
std::shared_ptr<Texture> Solid(int width, int height, Color c) {
  auto t = std::make_shared<Texture>(width, height);
  t->Fill(c);
  return t;
}

// The tolerance of 0.02 is about 5 steps out of 255, enough for rounding to 8 bits and for
// scaling. Alpha is not compared.
void ExpectColor(const Texture& page, int x, int y, Color want) {
  const Color got = page.GetPixel(x, y);
  EXPECT_NEAR(got.r, want.r, 0.02f) << x << "," << y;
  EXPECT_NEAR(got.g, want.g, 0.02f) << x << "," << y;
  EXPECT_NEAR(got.b, want.b, 0.02f) << x << "," << y;
}

TEST(ContactSheetTest, EachPictureFillsItsOwnFrameInRowsOfSix) {
  // Seven levels: a second row of one. Pictures far larger and far smaller than a frame.
  const Color colours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}, {0.5f, 0.25f, 0}};
  std::vector<ContactSheet::Cell> cells;
  // Odd indices give 1500 x 1900 and even ones 15 x 19. The shape is the same at a hundred times
  // the size, so shrinking and enlarging must fill the frame alike.
  for (int i = 0; i < 7; ++i)
    cells.push_back({i + 1, "Level " + std::to_string(i + 1), Solid(i % 2 ? 1500 : 15, i % 2 ? 1900 : 19, colours[i])});
  const auto page = ContactSheet::Compose("main", cells);
  ASSERT_TRUE(page);
  // Seven cells make a full row of six, and each column adds a picture and a margin to the first
  // margin. The height is counted from the top of cell 6, which opens the second row.
  EXPECT_EQ(page->width(), ContactSheet::kMargin + 6 * (ContactSheet::kPictureWidth + ContactSheet::kMargin));
  EXPECT_EQ(page->height(), ContactSheet::CellTop(6) + ContactSheet::kPictureHeight + ContactSheet::kLabelHeight +
                                ContactSheet::kMargin);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const int left = ContactSheet::CellLeft(i), top = ContactSheet::CellTop(i);
    // Points just inside two opposite corners and at the centre show that the picture covers its
    // frame and has not slipped into a neighbour's.
    ExpectColor(*page, left + 1, top + 1, colours[i]);
    ExpectColor(*page, left + ContactSheet::kPictureWidth / 2, top + ContactSheet::kPictureHeight / 2, colours[i]);
    ExpectColor(*page, left + ContactSheet::kPictureWidth - 2, top + ContactSheet::kPictureHeight - 2, colours[i]);
  }
  EXPECT_EQ(ContactSheet::CellLeft(6), ContactSheet::CellLeft(0));
  EXPECT_GT(ContactSheet::CellTop(6), ContactSheet::CellTop(5));
}

TEST(ContactSheetTest, APictureOfAnotherShapeKeepsItsShapeAndAMissingOneLeavesAnEmptyFrame) {
  const auto page = ContactSheet::Compose(
      "vip", {{1, "Wide", Solid(600, 150, Color{0, 0, 1})}, {2, "Missing", nullptr}});
  ASSERT_TRUE(page);
  // A page with fewer than six pictures is only as wide as it needs to be, here two columns.
  EXPECT_EQ(page->width(), ContactSheet::kMargin + 2 * (ContactSheet::kPictureWidth + ContactSheet::kMargin));
  const int left = ContactSheet::CellLeft(0), top = ContactSheet::CellTop(0);
  const int middle = top + ContactSheet::kPictureHeight / 2;
  // Scaled to the frame's width, a quarter as tall: blue about the middle, not at the top.
  ExpectColor(*page, left + 2, middle, Color{0, 0, 1});
  const Color above = page->GetPixel(left + 2, top + 2);
  // The picture is pure blue with no red, so a strong red value here can only come from the
  // frame's light paper.
  EXPECT_GT(above.r, 0.5f);
  EXPECT_GT(above.b, 0.5f);
  const Color empty = page->GetPixel(ContactSheet::CellLeft(1) + 20, ContactSheet::CellTop(1) + 20);
  // The frame without a picture must show exactly the paper seen above the wide picture, so the
  // packed values are compared with no tolerance.
  EXPECT_EQ(Texture::Pack(empty), Texture::Pack(page->GetPixel(left + 2, top + 2)));
}

TEST(ContactSheetTest, WritesOnePagePerModeInTheOrderTheyCame) {
  TempFolder folder;
  ContactSheet sheet;
  // The modes are interleaved on purpose: the second hard level arrives after a main one and must
  // still go to the hard page.
  sheet.Add("hard", 1, "One", Solid(40, 50, Color{1, 0, 0}));
  sheet.Add("main", 1, "Two", Solid(40, 50, Color{0, 1, 0}));
  sheet.Add("hard", 2, "Three", Solid(40, 50, Color{0, 0, 1}));
  std::string why;
  // The folder "sheets" does not exist yet, so writing has to create it.
  ASSERT_TRUE(sheet.Write(folder.path() / "sheets", &why)) << why;
  const auto hard = Texture::LoadPNG(folder.path() / "sheets/contact-hard.png", &why);
  ASSERT_TRUE(hard) << why;
  // Cell 1 of the hard page holds the blue picture, the third one added, because cells are counted
  // within each mode.
  ExpectColor(*hard, ContactSheet::CellLeft(1) + 5, ContactSheet::CellTop(1) + 5, Color{0, 0, 1});
  const auto main = Texture::LoadPNG(folder.path() / "sheets/contact-main.png", &why);
  ASSERT_TRUE(main) << why;
  EXPECT_EQ(main->width(), ContactSheet::kMargin + ContactSheet::kPictureWidth + ContactSheet::kMargin);
  // A mode that was given no picture gets no page.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "sheets/contact-daily.png"));
}

}  // namespace
