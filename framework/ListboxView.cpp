#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/Listbox_p.h"
#include "framework/Runtime_p.h"

namespace fw {

namespace {

// Draws a cell as the style's item delegate does for a one-line text (the
// selected row's highlight, the text in its margins, elided at the right when
// it does not fit, the focus frame), without the delegate's general machinery:
// the list's cells hold nothing but a text. Unlike the delegate, it never
// elides a text to nothing.
class ListboxDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& cell,
             const QModelIndex& index) const override {
    detail::QuietlyFromToolkit([&] { PaintCell(painter, cell, index); });
  }

 private:
  void PaintCell(QPainter* painter, const QStyleOptionViewItem& cell,
                 const QModelIndex& index) const {
    // The cell less the grid lines below and right of it, as the toolkit's
    // table gives its cells while it draws its own grid.
    QStyleOptionViewItem option = cell;
    const auto* view = static_cast<const ListboxView*>(parent());
    if (view->Grid()) option.rect.adjust(0, 0, -1, -1);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
      const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
      const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
      QPalette::ColorGroup group =
          option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
      if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) {
        group = QPalette::Inactive;
      }
      painter->setPen(
          option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
      // Shaped once, for its width and its drawing: elided at the right
      // only when it does not fit, and placed where the style places it.
      QStaticText shown(text);
      shown.setTextFormat(Qt::PlainText);
      shown.prepare(painter->transform(), option.font);
      if (shown.size().width() > area.width()) {
        // A column too narrow for even the ellipsis (9 or 18 wide) would show
        // nothing and look empty, where the toolkit's table leaves it blank;
        // its text shows instead, cut at the cell's edge.
        const QString elided = option.fontMetrics.elidedText(text, Qt::ElideRight, area.width());
        if (!elided.isEmpty()) {
          shown.setText(elided);
          shown.prepare(painter->transform(), option.font);
        }
      }
      // As QStyle::alignedRect centres: each half rounded down on its own.
      const int top = area.top() + area.height() / 2 - static_cast<int>(shown.size().height()) / 2;
      // The style clips every cell to itself, and so does this: a text that
      // is still too wide (in a column too narrow for its ellipsis), a text of
      // several lines (U+2028) and glyphs that overhang their line (stacked
      // combining marks) would otherwise reach into the cells around it.
      // The view paints its cells unclipped: setting the clip and switching
      // it off again costs less than saving the painter's whole state.
      if (painter->hasClipping()) {
        painter->save();
        painter->setClipRect(option.rect, Qt::IntersectClip);
        painter->drawStaticText(QPointF(area.left(), top), shown);
        painter->restore();
      } else {
        painter->setClipRect(option.rect);
        painter->drawStaticText(QPointF(area.left(), top), shown);
        painter->setClipping(false);
      }
    }
    if (option.state & QStyle::State_HasFocus) {
      QStyleOptionFocusRect focus;
      focus.QStyleOption::operator=(option);
      focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &option, widget);
      focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
      focus.backgroundColor =
          option.palette.color(selected ? QPalette::Highlight : QPalette::Window);
      style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
  }
};

// The heading row. The toolkit sizes it by measuring up to two hundred
// headings after every load; one line of any heading has the height of every
// other, so this measures one, the same way.
class ListboxHeader final : public QHeaderView {
 public:
  explicit ListboxHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

  // The style draws a section's background as one picture of the section's
  // size: for a column of a long text (up to 1,048,575 px) that is some 90 MB
  // made on every paint. A section reaching well beyond the header's visible
  // part gets its background drawn only a little beyond it instead; its label
  // is drawn from the whole section, where it belongs. The background is the
  // same all along the row but for its right end (the separator), which lies
  // off screen either way. What shows must be the toolkit's pixels at every
  // scale: the picture is made and laid in device pixels, so the section is
  // cut only by whole steps of Step() logical pixels, which shorten the
  // picture by whole device pixels, and the shorter picture is laid where
  // that part of the whole one lands (DrawBackground).
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    detail::QuietlyFromToolkit([&] { PaintSection(painter, rect, logicalIndex); });
  }

  QSize sizeHint() const override {
    // Measured as the toolkit lays out: without the memory to measure, the
    // row keeps the height it had.
    detail::QuietlyFromToolkit([this] { lastHint_ = Measure(); });
    return lastHint_;
  }

 private:
  void PaintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    constexpr int kBeyond = 16;
    const int reachLeft = -kBeyond, reachEnd = viewport()->width() + kBeyond;
    const int end = rect.left() + rect.width();
    const int exact = rect.left() < reachLeft || end > reachEnd ? Step(*painter) : 0;
    const int step = std::max(exact, 1);
    const int left = rect.left() < reachLeft ? (reachLeft - rect.left()) / step * step : 0;
    const int right = end > reachEnd ? (end - reachEnd) / step * step : 0;
    if (left == 0 && right == 0) {
      QHeaderView::paintSection(painter, rect, logicalIndex);
      return;
    }
    if (!rect.isValid()) return;
    // As the toolkit's own paintSection and its style's header do, but for
    // the background's width.
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    QStyle* style = this->style();
    const QRegion clip = painter->clipRegion();
    const bool clipped = painter->hasClipping();
    painter->setClipRect(rect);
    QStyleOptionHeaderV2 background = option;
    background.rect = rect.adjusted(left, 0, -right, 0);
    if (exact && left > 0 && right == 0) {
      DrawBackground(painter, rect, background);
    } else {
      style->drawControl(QStyle::CE_HeaderSection, &background, painter, this);
    }
    QStyleOptionHeaderV2 label = option;
    label.rect = style->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    if (label.rect.isValid()) style->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
    painter->setClipRegion(clip);
    painter->setClipping(clipped);
  }

  // The fewest logical pixels that make a whole number of device pixels
  // where the painter only scales by its device's pixel ratio and moves: 1 at
  // ratio 1 and 2, 2 at 1.5, 4 at 1.25 and 1.75, 0 where none up to
  // kLongestStep does (or under any other transform). kLongestStep bounds how
  // far beyond the visible part a picture reaches; it covers every ratio of
  // whole hundredths and every ratio of a screen's dots per inch to 96. Where
  // it is 0 the cut is by whole logical pixels: the edge of a background that
  // shows may then land a device pixel off the toolkit's.
  static int Step(const QPainter& painter) {
    constexpr int kLongestStep = 100;
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != ratio || t.m22() != ratio) return 0;
    for (int step = 1; step <= kLongestStep; ++step) {
      const qreal device = step * ratio;
      if (std::abs(device - std::round(device)) < 1e-9 * device) return step;
    }
    return 0;
  }

  // Draws the background of a section cut on its left only (`whole`, cut
  // to `cut`), each device pixel as the whole section's picture has it: the
  // cut picture is laid on whole device pixels where that part of the whole
  // one lands, and clipped where the whole one ends. Where the whole picture
  // starts on half a device pixel, the raster engine decides both (as found
  // by drawing pictures at every such start): it lays the columns from that
  // start rounded up, or down where the picture's width in logical pixels
  // times the ratio comes out short of its device pixels, and fills as many
  // device pixels as the picture has from the start rounded half away from
  // zero, so the last column may not show. A picture beyond the engine's
  // fixed-point range (wider than 32,767 px or reaching past +-32,767 device
  // pixels, as a long section's does), or under a clip of more than one
  // rectangle (a paint of several parts at once), it lays from the start
  // rounded up and fills on to its own end rounded half away from zero, with
  // its last column again past the picture if it gets there. The cut
  // picture starts on the same fraction but may round otherwise.
  void DrawBackground(QPainter* painter, const QRect& whole,
                      const QStyleOptionHeaderV2& cut) const {
    const QTransform t = painter->deviceTransform();
    const qreal ratio = t.m11();
    const QSize size = whole.size() * ratio;  // as the style makes its picture
    const QRectF picture(whole.topLeft(), QSizeF(size) / ratio);
    const QRectF device = t.mapRect(picture);
    constexpr qreal kRange = 0x7fff;
    QRegion clip = t.map(painter->clipRegion());
    const QRegion system = painter->paintEngine()->systemClip();
    if (!system.isEmpty()) clip &= system;
    const bool far = picture.width() > kRange || device.width() > kRange ||
                     device.left() < -kRange || device.right() > kRange || clip.rectCount() > 1;
    const qreal x = device.left();
    int start = qRound(x);  // where the whole picture's first column lands
    if (x - std::floor(x) == 0.5) {
      start =
          static_cast<int>(far || device.width() >= size.width() ? std::ceil(x) : std::floor(x));
    }
    const int end = far ? qRound(x + device.width()) : qRound(x) + size.width();
    const int last = start + size.width();  // past the whole picture's last column
    const int skipped = qRound((cut.rect.left() - whole.left()) * ratio);
    const qreal at = t.map(QPointF(cut.rect.topLeft())).x();
    // The cut picture with its first column at `to`, on the device pixels
    // before `until` only.
    auto drawAt = [&](int to, int until) {
      painter->save();
      if (until < last) {
        const qreal right = (until - 0.25 - t.dx()) / ratio;
        painter->setClipRect(
            QRectF(whole.left(), whole.top(), right - whole.left(), whole.height()),
            Qt::IntersectClip);
      }
      painter->translate((to - at) / ratio, 0);
      style()->drawControl(QStyle::CE_HeaderSection, &cut, painter, this);
      painter->restore();
    };
    drawAt(start + skipped, end);
    for (int column = last; column < end; ++column) {
      // The middle of that device column, which the clip takes whole.
      painter->save();
      painter->setClipRect(
          QRectF((column + 0.25 - t.dx()) / ratio, whole.top(), 0.5 / ratio, whole.height()),
          Qt::IntersectClip);
      drawAt(column + 1 - (last - start - skipped), last);
      painter->restore();
    }
  }

  // The sections the toolkit looks at: up to a hundred shown ones from each
  // end. A heading of several lines is measured the toolkit's way, in full.
  QSize Measure() const {
    int first = -1, written = -1;
    auto consider = [&](int section) {
      const QString text = model()->headerData(section, orientation()).toString();
      if (text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator)) return false;
      if (first < 0) first = section;
      if (written < 0 && !text.isEmpty()) written = section;
      return true;
    };
    const int sections = count();
    int i = 0;
    for (int seen = 0; i < sections && seen < 100; ++i) {
      if (isSectionHidden(i)) continue;
      ++seen;
      if (!consider(i)) return QHeaderView::sizeHint();
    }
    for (int j = sections - 1, seen = 0; j >= std::max(i, sections - 100) && seen < 100; --j) {
      if (isSectionHidden(j)) continue;
      ++seen;
      if (!consider(j)) return QHeaderView::sizeHint();
    }
    if (first < 0) return QSize(0, 0);
    return sectionSizeFromContents(written >= 0 ? written : first);
  }

  mutable QSize lastHint_;
};

// The raster engine hands a fill of more than 96 pixel rows to a pool of
// threads, which for the thin lines and small gradients of a list's chrome
// costs far more than it saves. Such drawing goes in bands of fewer rows.
constexpr int kRowsAtOnce = 90;

// The application's style for the list's vertical scroll bar, which draws
// it in bands of pixel rows, each on a small picture of its own first laid on
// the background it covers: the same pixels, in every state the scroll bar
// gives it, without the thread hand-offs that made it most of a repaint's
// cost. (The style sets clips of its own, so clipping the bands instead would
// draw some lines more than once.)
class BandedScrollBarStyle final : public QProxyStyle {
 public:
  // Whether a picture of `ratio` laid at a whole logical point lands pixel
  // for pixel on the painter's device: a whole-number ratio, and a transform
  // that only moves by whole device pixels.
  static bool OneToOne(const QPainter& painter, qreal ratio) {
    if (ratio < 1 || ratio != std::floor(ratio)) return false;
    const QTransform t = painter.deviceTransform();
    return t.type() <= QTransform::TxScale && t.m11() == ratio && t.m22() == ratio &&
           t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    const QRect area = option->rect;
    // Only the style whose pixels the tests compare, only where it pays, and
    // only where a band is a whole number of device pixels at a whole-pixel
    // place: at a fractional pixel ratio (1.25, 1.5, ...) a band's size and
    // place in device pixels are rounded, and its pixels are not the ones
    // the style draws there (the slider a device row off at a band's edge).
    const qreal ratio = painter->device()->devicePixelRatioF();
    if (control != CC_ScrollBar || !widget || (option->state & State_Horizontal) ||
        area.height() <= kRowsAtOnce || baseStyle()->name() != QLatin1String("fusion") ||
        !OneToOne(*painter, ratio)) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    const QColor background = widget->palette().color(widget->backgroundRole());
    for (int y = area.top(); y <= area.bottom(); y += kRowsAtOnce) {
      const QRect band(area.left(), y, area.width(), std::min(kRowsAtOnce, area.bottom() - y + 1));
      QImage picture(band.size() * ratio, QImage::Format_ARGB32_Premultiplied);
      if (picture.isNull()) {
        // No memory for the band: the style draws it all the slow way.
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
      }
      picture.setDevicePixelRatio(ratio);
      picture.fill(background);
      {
        QPainter bandPainter(&picture);
        bandPainter.setRenderHints(painter->renderHints());
        bandPainter.translate(-band.topLeft());
        QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
      }
      painter->drawImage(band.topLeft(), picture);
    }
  }
};

}  // namespace

ListboxView::ListboxView(std::shared_ptr<ListboxData> data)
    : model_(new ListboxModel(std::move(data), this)) {
  setHorizontalHeader(new ListboxHeader(this));
  setModel(model_);
  setItemDelegate(new ListboxDelegate(this));
  setShowGrid(false);  // drawn by paintEvent
  auto* scrollBarStyle = new BandedScrollBarStyle;
  scrollBarStyle->setParent(this);
  verticalScrollBar()->setStyle(scrollBarStyle);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setWordWrap(false);
  // Every row has the same height: nothing is measured row by row. The line
  // number column stands in for the row header.
  auto* rowsHeader = verticalHeader();
  rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
  rowsHeader->setDefaultSectionSize(fontMetrics().height() + 4);
  rowsHeader->hide();
  auto* columnsHeader = horizontalHeader();
  // A column is exactly as wide as its width says, also below the style's
  // minimum (a column of one-letter texts is 9 wide).
  columnsHeader->setMinimumSectionSize(0);
  columnsHeader->setStretchLastSection(false);
  columnsHeader->setSectionsClickable(false);
  columnsHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The heading row's height comes from the headings in view: every heading
  // is one line in the same font, and measuring all of a wide file's takes
  // longer than the load.
  columnsHeader->setResizeContentsPrecision(0);
}

void ListboxView::SetGrid(bool grid) {
  if (grid_ == grid) return;
  grid_ = grid;
  viewport()->update();
}

void ListboxView::paintEvent(QPaintEvent* event) {
  detail::QuietlyFromToolkit([&] {
    QTableView::paintEvent(event);
    PaintGrid();
  });
}

void ListboxView::PaintGrid() {
  if (!grid_ || model_->rowCount() == 0 || model_->columnCount() == 0) return;
  // The lines the toolkit's table draws below each row and right of each
  // column, as whole lines instead of a stroke per cell.
  const int firstRow = std::max(0, rowAt(0));
  int lastRow = rowAt(viewport()->height() - 1);
  if (lastRow < 0) lastRow = model_->rowCount() - 1;
  const int firstColumn = std::max(0, columnAt(0));
  int lastColumn = columnAt(viewport()->width() - 1);
  if (lastColumn < 0) lastColumn = model_->columnCount() - 1;
  // Places are worked out in 64 bits and kept within a pixel of the
  // viewport: a column's place plus its width can pass an int's range, and
  // nothing beyond the viewport shows anyway.
  const qint64 width = viewport()->width(), height = viewport()->height();
  auto within = [](qint64 at, qint64 extent) {
    return static_cast<int>(std::clamp<qint64>(at, -1, extent));
  };
  auto columnEnd = [&](int column) {
    return within(qint64{columnViewportPosition(column)} + columnWidth(column) - 1, width);
  };
  auto rowEnd = [&](int row) {
    return within(qint64{rowViewportPosition(row)} + rowHeight(row) - 1, height);
  };
  const int right = columnEnd(lastColumn);
  const int bottom = rowEnd(lastRow);
  const int left = within(columnViewportPosition(firstColumn), width);
  const int top = within(rowViewportPosition(firstRow), height);
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QColor color(
      static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
  // Lines one pixel wide, filled: far cheaper for the raster engine than
  // stroked; a vertical one in bands of rows (kRowsAtOnce).
  QPainter painter(viewport());
  for (int row = firstRow; row <= lastRow; ++row) {
    painter.fillRect(left, rowEnd(row), right - left + 1, 1, color);
  }
  for (int column = firstColumn; column <= lastColumn; ++column) {
    if (isColumnHidden(column)) continue;
    const int x = columnEnd(column);
    for (int y = top; y <= bottom; y += kRowsAtOnce) {
      painter.fillRect(x, y, 1, std::min(kRowsAtOnce, bottom - y + 1), color);
    }
  }
}

bool ListboxView::viewportEvent(QEvent* event) {
  // Rows added since the last pass through the event loop are shown too;
  // without the memory to tell the view of them, the rows known so far.
  if (event->type() == QEvent::Paint) detail::QuietlyFromToolkit([this] { model_->Flush(); });
  return QTableView::viewportEvent(event);
}

}  // namespace fw
