/*
 * Wraps a toolkit label as the framework's Label control. Label keeps its properties in Impl and
 * mirrors each change onto the widget when one exists. LabelWidget turns a left press into
 * MouseDown and, when that handler returned true, the next left release into MouseUp; it reaches
 * the handlers through the trampolines that TrampolineFor hands to the event binding. The widget
 * holds a raw pointer back to its label, which the label's destructor clears.
 */
#include "framework/Label.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

#include "framework/ClassInfo.h"
#include "framework/ControlFont_p.h"
#include "framework/Delegate.h"
#include "framework/Delegate_p.h"
#include "framework/RectControl_p.h"

namespace fw {

// The toolkit label: turns presses on it into the label's mouse events.
class LabelWidget final : public QLabel {
 public:
  explicit LabelWidget(Label& owner) : owner(&owner) {}

  // The wrapper; it clears this when it goes first.
  Label* owner;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // MouseDown returned true: the release raises MouseUp.
  bool following_ = false;
};

// The press goes to QLabel when it is not the left button, the label is gone, or nothing is bound
// to MouseDown, so selection still works in those cases. An exception from the handler is reported
// and leaves following_ false, so no MouseUp follows.
void LabelWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !owner ||
      !detail::HasBinding(*owner, Label::kMouseDown)) {
    QLabel::mousePressEvent(event);
    return;
  }
  event->accept();
  const QPoint at = event->position().toPoint();
  try {
    following_ = detail::RaiseMouseDown(*owner, Label::kMouseDown, at.x(), at.y());
  } catch (...) {
    following_ = false;
    RuntimeUnhandledException(std::current_exception());
  }
}

// Only a release after a MouseDown that returned true raises MouseUp; following_ is cleared first,
// so one press yields at most one MouseUp.
void LabelWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !following_ || !owner) {
    QLabel::mouseReleaseEvent(event);
    return;
  }
  following_ = false;
  event->accept();
  const QPoint at = event->position().toPoint();
  try {
    detail::RaiseMouse(*owner, Label::kMouseUp, at.x(), at.y());
  } catch (...) {
    RuntimeUnhandledException(std::current_exception());
  }
}

namespace {

// The label shows CR LF and lone CR as line breaks.
QString Displayed(const std::string& text) {
  QString shown = QString::fromStdString(text);
  // CR LF must become LF before lone CRs do, since the other order would turn each CR LF into two
  // breaks: "a\r\nb\rc" shows as a, b and c on three lines.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

Qt::Alignment AlignmentOf(int64_t alignment) {
  // Both 0 and 1 fall to the default branch, so the default alignment is left; the text always
  // stands at the top.
  switch (alignment) {
    case Label::kAlignCenter:
      return Qt::AlignHCenter | Qt::AlignTop;
    case Label::kAlignRight:
      return Qt::AlignRight | Qt::AlignTop;
    default:
      return Qt::AlignLeft | Qt::AlignTop;
  }
}

}  // namespace

struct Label::Impl {
  std::string text;
  bool multiLine = false;
  bool selectable = false;
  int64_t alignment = kAlignDefault;
  uint32_t color = 0x00000000;  // opaque black
  std::string dataSource, dataField;
};

namespace {
LabelWidget* Widget(const Label& label) { return detail::WidgetAs<LabelWidget>(label); }
}  // namespace

const ClassInfo& Label::StaticClass() {
  using L = Label;
  using T = PropertyType;
  // The event names follow the base classes' events, so their order must match the Event enum,
  // numbers 15 to 18.
  static const ClassInfo& cls = RegisterClass({
      .name = "Label",
      .base = &RectControl::StaticClass(),
      .create = Factory<Label>(),
      .events = {"AcceleratorKey", "MouseDown", "MouseDrag", "MouseUp"},
      .properties = WithFontProperties<L>({
          Declare<T::String>("Text", &L::SetText),
          Declare<T::Boolean>("MultiLine", &L::SetMultiLine),
          Declare<T::Boolean>("Selectable", &L::SetSelectable),
          Declare<T::Enum>("TextAlignment", &L::SetTextAlignment),
          Declare<T::Color>("TextColor", &L::SetTextColor),
          Declare<T::String>("DataSource", &L::SetDataSource),
          Declare<T::String>("DataField", &L::SetDataField),
      }),
  });
  return cls;
}

Label::Label() : p(std::make_unique<Impl>()) {
  CheckUIThread();
  // The widget is handed to SetWidget before SetTextColor runs, because SetTextColor only updates
  // the palette once Widget finds a widget.
  auto* widget = new LabelWidget(*this);
  widget->setTextFormat(Qt::PlainText);
  widget->setAlignment(AlignmentOf(p->alignment));
  widget->setTextInteractionFlags(Qt::NoTextInteraction);
  widget->setFont(detail::ToQFont(Font()));
  detail::SetWidget(*this, widget);
  SetTextColor(p->color);
}

Label::~Label() {
  // Clearing owner makes a widget that outlives the label ignore later presses instead of reaching
  // a destroyed label.
  if (auto* widget = Widget(*this)) widget->owner = nullptr;
}

void Label::FontChanged() {
  if (auto* widget = Widget(*this)) widget->setFont(detail::ToQFont(Font()));
}

bool Label::MouseDownTrampoline(Control& control, int64_t x, int64_t y) {
  return detail::MouseDownTrampolineFor<kMouseDown>(control, x, y);
}

void Label::MouseUpTrampoline(Control& control, int64_t x, int64_t y) {
  detail::MouseTrampolineFor<kMouseUp>(control, x, y);
}

// Only MouseDown and MouseUp have trampolines, so binding AcceleratorKey or MouseDrag, through
// Bind as well, raises here.
Trampoline Label::TrampolineFor(int64_t eventNumber) {
  if (eventNumber == kMouseDown) return &MouseDownTrampoline;
  if (eventNumber == kMouseUp) return &MouseUpTrampoline;
  throw InvalidArgumentException("a label's event " + std::to_string(eventNumber) +
                                 " cannot be bound");
}

std::string Label::Text() const { return p->text; }

void Label::SetText(std::string text) {
  CheckUIThread();
  p->text = std::move(text);
  if (auto* widget = Widget(*this)) widget->setText(Displayed(p->text));
}

bool Label::MultiLine() const { return p->multiLine; }

void Label::SetMultiLine(bool multiLine) {
  CheckUIThread();
  p->multiLine = multiLine;
  if (auto* widget = Widget(*this)) widget->setWordWrap(multiLine);
}

bool Label::Selectable() const { return p->selectable; }

void Label::SetSelectable(bool selectable) {
  CheckUIThread();
  p->selectable = selectable;
  if (auto* widget = Widget(*this)) {
    widget->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
  }
}

int64_t Label::TextAlignment() const { return p->alignment; }

void Label::SetTextAlignment(int64_t alignment) {
  CheckUIThread();
  // An out-of-range value raises before anything changes, so the stored alignment and the widget
  // stay as they were; 4, for example, raises.
  if (alignment < kAlignDefault || alignment > kAlignRight) {
    throw InvalidArgumentException("text alignment " + std::to_string(alignment) +
                                   " is none of 0 (default), 1 (left), 2 (centre), 3 (right)");
  }
  p->alignment = alignment;
  if (auto* widget = Widget(*this)) widget->setAlignment(AlignmentOf(alignment));
}

uint32_t Label::TextColor() const { return p->color; }

void Label::SetTextColor(uint32_t color) {
  CheckUIThread();
  p->color = color;
  auto* widget = Widget(*this);
  if (!widget) return;
  // For example, 0x80FF0000 gives transparency 0x80 = 128, so alpha is 255 - 128 = 127 on red 255,
  // green 0, blue 0; 0x00000000 is opaque black.
  const int transparency = static_cast<int>((color >> 24) & 0xFF);
  const QColor shown(static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                     static_cast<int>(color & 0xFF), 255 - transparency);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, shown);
  palette.setColor(QPalette::Text, shown);
  widget->setPalette(palette);
}

std::string Label::DataSource() const { return p->dataSource; }
// Stored only, with no thread check and nothing shown.
void Label::SetDataSource(std::string source) { p->dataSource = std::move(source); }
std::string Label::DataField() const { return p->dataField; }
void Label::SetDataField(std::string field) { p->dataField = std::move(field); }

}  // namespace fw
