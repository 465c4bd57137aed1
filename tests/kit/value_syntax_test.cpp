// The value syntax of layouts: image strings, colours, rectangles, lists.
#include <gtest/gtest.h>

#include "kit/attribute_values.h"
#include "kit/image_string.h"

namespace {

using DuiLib::ImageSpec;

// Compares all four edges exactly.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Rectangles are compared only when their flag says they were given. Corner and fade are always
// compared, and an absent value must read as an empty corner and a fade of 255. The cases cover
// bare names, both quote styles, spaces around '=' and inside lists, a path with a folder, and a
// negative dest edge (-8).
TEST(ImageString, ReadsBareNamesAndKeyValuePairs) {
  struct Case {
    const wchar_t* text;
    const wchar_t* file;
    bool has_source;
    RECT source;
    bool has_dest;
    RECT dest;
    RECT corner;
    int fade;
  } cases[] = {
      {L"install_img_01.png", L"install_img_01.png", false, {}, false, {}, {}, 255},
      {L"file = 'install_img_03.png'", L"install_img_03.png", false, {}, false, {}, {}, 255},
      {L"file='messagebox_icon_22x22.png' source='0,44,22,66'", L"messagebox_icon_22x22.png", true, {0, 44, 22, 66},
       false, {}, {}, 255},
      {L"file='wnd_compress_p3.png' source='0,0,120,40' dest='0, 0,120,-8'", L"wnd_compress_p3.png", true,
       {0, 0, 120, 40}, true, {0, 0, 120, -8}, {}, 255},
      {L"file=\"shadow.png\" corner='12,12,12,12' fade='128'", L"shadow.png", false, {}, false, {}, {12, 12, 12, 12},
       128},
      {L"file='loading/07.png'", L"loading/07.png", false, {}, false, {}, {}, 255},
  };
  for (const Case& c : cases) {
    ImageSpec spec;
    ASSERT_TRUE(DuiLib::ParseImageString(c.text, &spec)) << c.text;
    EXPECT_EQ(spec.file, c.file) << c.text;
    EXPECT_EQ(spec.has_source, c.has_source) << c.text;
    EXPECT_TRUE(!c.has_source || SameRect(spec.source, c.source)) << c.text;
    EXPECT_EQ(spec.has_dest, c.has_dest) << c.text;
    EXPECT_TRUE(!c.has_dest || SameRect(spec.dest, c.dest)) << c.text;
    EXPECT_TRUE(SameRect(spec.corner, c.corner)) << c.text;
    EXPECT_EQ(spec.fade, c.fade) << c.text;
  }
  ImageSpec spec;
  // Empty text fails, and so does text with a source but no file.
  EXPECT_FALSE(DuiLib::ParseImageString(L"", &spec));
  EXPECT_FALSE(DuiLib::ParseImageString(L"source='0,0,1,1'", &spec));
}

// '#' accepts six or eight hex digits, and six digits get alpha FF; '0x' is shown with eight. A
// name or five digits gives 0. ParseRect keeps the values as written, even a right edge left of
// the left edge, and fills missing fields with 0 ("3,4" gives 3,4,0,0). ParseInt skips leading
// spaces and stops at the unit.
TEST(AttributeValues, ReadColoursRectanglesAndAttributeLists) {
  struct ColorCase {
    const wchar_t* text;
    DWORD argb;
  } colors[] = {{L"#FF2D73FF", 0xFF2D73FFu}, {L"#802D73FF", 0x802D73FFu}, {L"#2D73FF", 0xFF2D73FFu},
                {L"0xFF000000", 0xFF000000u}, {L"red", 0u}, {L"#12345", 0u}};
  for (const ColorCase& c : colors) EXPECT_EQ(DuiLib::ParseColor(c.text), c.argb) << c.text;

  EXPECT_TRUE(SameRect(DuiLib::ParseRect(L"52, 20,40,0"), RECT{52, 20, 40, 0}));
  EXPECT_TRUE(SameRect(DuiLib::ParseRect(L"3,4"), RECT{3, 4, 0, 0}));
  SIZE size = DuiLib::ParseSize(L"380,168");
  EXPECT_EQ(size.cx, 380);
  EXPECT_EQ(size.cy, 168);
  EXPECT_EQ(DuiLib::ParseInt(L"  -12px"), -12);

  // The list keeps pairs in written order, accepts both quote styles and skips extra spaces
  // between pairs.
  auto pairs = DuiLib::ParseAttributeList(L"font=\"0\" textcolor='#FFFFFFFF'  align=\"left-top\"");
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0].first, L"font");
  EXPECT_EQ(pairs[1].second, L"#FFFFFFFF");
  EXPECT_EQ(pairs[2].second, L"left-top");
}

}  // namespace
