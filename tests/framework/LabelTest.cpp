// What the label and the push button show for their properties.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <memory>

#include "framework/Label.h"
#include "framework/PushButton.h"
#include "framework/RectControl_p.h"
#include "framework/RuntimeException.h"

namespace {

// Reaches the QLabel behind a framework label, so the tests can read what the toolkit actually
// shows.
QLabel* WidgetOf(fw::Label& label) { return static_cast<QLabel*>(fw::detail::WidgetOf(label)); }

TEST(LabelText, ShowsEveryKindOfLineBreakAsALineAndKeepsTheTextAsGiven) {
  auto label = std::make_shared<fw::Label>();
  label->SetText("one\r\n\r\ntwo\rthree\nfour");
  EXPECT_EQ(label->Text(), "one\r\n\r\ntwo\rthree\nfour");
  // Each of \r\n, \r and \n becomes one \n on screen, so the two \r\n after "one" give an empty
  // line; Text() still returns the string as set.
  EXPECT_EQ(WidgetOf(*label)->text(), QStringLiteral("one\n\ntwo\nthree\nfour"));
}

TEST(LabelText, IsPlainTextEvenWhenItLooksLikeMarkup) {
  auto label = std::make_shared<fw::Label>();
  label->SetText("<b>-> not bold</b>");
  // Plain text format keeps the toolkit from reading the tags as markup, so they show literally.
  EXPECT_EQ(WidgetOf(*label)->textFormat(), Qt::PlainText);
}

TEST(LabelTextAlignment, MapsToTheToolkitsAlignment) {
  struct Row {
    const char* name;
    int64_t value;
    Qt::Alignment horizontal;
  };
  // Values 0 and 1 both give left alignment, 2 centres and 3 right-aligns, and every value keeps
  // the text at the top.
  const Row rows[] = {{"default", 0, Qt::AlignLeft},
                      {"left", 1, Qt::AlignLeft},
                      {"centre", 2, Qt::AlignHCenter},
                      {"right", 3, Qt::AlignRight}};
  for (const auto& row : rows) {
    auto label = std::make_shared<fw::Label>();
    label->SetTextAlignment(row.value);
    EXPECT_EQ(label->TextAlignment(), row.value) << row.name;
    EXPECT_EQ(WidgetOf(*label)->alignment() & Qt::AlignHorizontal_Mask, row.horizontal) << row.name;
    EXPECT_TRUE(WidgetOf(*label)->alignment() & Qt::AlignTop) << row.name;
  }
}

TEST(LabelTextAlignment, RefusesAValueThatIsNoAlignment) {
  auto label = std::make_shared<fw::Label>();
  EXPECT_THROW(label->SetTextAlignment(4), fw::InvalidArgumentException);
  EXPECT_THROW(label->SetTextAlignment(-1), fw::InvalidArgumentException);
  // A refused value leaves the alignment at its default of 0.
  EXPECT_EQ(label->TextAlignment(), 0);
}

TEST(LabelTextColor, ReadsRedGreenBlueAndTransparency) {
  struct Row {
    const char* name;
    uint32_t color;
    QColor shown;
  };
  // The low three bytes are red, green and blue; the top byte counts transparency, so 0x80 (128)
  // shows as alpha 255 − 128 = 127.
  const Row rows[] = {{"blue", 0x000000FF, QColor(0, 0, 255)},
                      {"dark-grey", 0x003F3F3F, QColor(63, 63, 63)},
                      {"red", 0x00FF0000, QColor(255, 0, 0)},
                      {"half-transparent-green", 0x8000FF00, QColor(0, 255, 0, 127)}};
  for (const auto& row : rows) {
    auto label = std::make_shared<fw::Label>();
    label->SetTextColor(row.color);
    EXPECT_EQ(WidgetOf(*label)->palette().color(QPalette::WindowText), row.shown) << row.name;
  }
}

TEST(LabelSelectable, DecidesWhetherTheMouseSelectsText) {
  auto label = std::make_shared<fw::Label>();
  // A new label does not react to the mouse at all until it is made selectable.
  EXPECT_EQ(WidgetOf(*label)->textInteractionFlags(), Qt::NoTextInteraction);
  label->SetSelectable(true);
  EXPECT_TRUE(WidgetOf(*label)->textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST(LabelFont, SystemAtSizeZeroIsTheDefaultFont) {
  auto label = std::make_shared<fw::Label>();
  label->SetFontName("System");
  label->SetFontSize(0.0f);
  label->SetFontUnit(0);
  // "System" at size 0 must fall back to the application's font in both family and size.
  EXPECT_EQ(WidgetOf(*label)->font().family(), QApplication::font().family());
  EXPECT_EQ(WidgetOf(*label)->font().pointSizeF(), QApplication::font().pointSizeF());
  label->SetBold(true);
  // Once bold is set, a later size change must keep it and give an exact 14-point size.
  label->SetFontSize(14.0f);
  EXPECT_TRUE(WidgetOf(*label)->font().bold());
  EXPECT_EQ(WidgetOf(*label)->font().pointSizeF(), 14.0);
}

// Regression: a FontSize of 1e30 in pixels was converted to int (undefined),
// and in points reached the font engine as it was.
TEST(LabelFont, HugeSizesAreLimitedInEveryUnit) {
  // Each unit is capped at 4096; only the pixel unit is read back through pixelSize, the others as
  // a point size.
  const struct {
    const char* name;
    int64_t unit;
    bool pixels;
  } rows[] = {
      {"pixels", 1, true},
      {"points", 2, false},
      {"inches", 3, false},
      {"millimetres", 4, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto label = std::make_shared<fw::Label>();
    label->SetFontUnit(row.unit);
    label->SetFontSize(1e30f);
    const QFont font = WidgetOf(*label)->font();
    if (row.pixels) {
      EXPECT_EQ(font.pixelSize(), 4096);
    } else {
      EXPECT_EQ(font.pointSizeF(), 4096.0);
    }
  }
}

TEST(PushButtonCaption, IsTheButtonsText) {
  auto button = std::make_shared<fw::PushButton>();
  // The caption must appear as the QPushButton's own text.
  button->SetCaption("Close");
  EXPECT_EQ(static_cast<QPushButton*>(fw::detail::WidgetOf(*button))->text(),
            QStringLiteral("Close"));
}

}  // namespace
