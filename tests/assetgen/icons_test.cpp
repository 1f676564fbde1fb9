// The desktop icons the art generator drew for the install: every hicolor size of both
// programs, square, opaque in the middle and transparent in the corners of the rounded tile.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

namespace assetgen {
namespace {

TEST(DesktopIcons, EverySizeOfBothProgramsIsARoundedTile) {
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    for (const char* program : {"orbplay", "orbcraft"}) {
      const std::string path = std::string(ORB_ICON_DIR) + "/" + std::to_string(size) + "x" +
                               std::to_string(size) + "/apps/org.marbloom2." + program + ".png";
      SCOPED_TRACE(path);
      const QImage icon(QString::fromStdString(path));
      ASSERT_FALSE(icon.isNull());
      EXPECT_EQ(icon.size(), QSize(size, size));
      EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
      EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0);
      EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
  }
}

}  // namespace
}  // namespace assetgen
