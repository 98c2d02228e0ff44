#include "framework/Label.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>

#include "framework/ClassInfo.h"
#include "framework/Delegate.h"
#include "framework/Delegate_p.h"
#include "framework/Font_p.h"
#include "framework/RectControl_p.h"

namespace fw {

namespace {

// The toolkit label: turns presses on it into the label's mouse events.
class LabelWidget final : public QLabel {
 public:
  explicit LabelWidget(Label& owner) : owner_(owner) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Label& owner_;
  // MouseDown returned true: the release raises MouseUp.
  bool following_ = false;
};

void LabelWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !detail::HasBinding(owner_, Label::kMouseDown)) {
    QLabel::mousePressEvent(event);
    return;
  }
  event->accept();
  const QPoint at = event->position().toPoint();
  try {
    following_ = detail::RaiseMouseDown(owner_, Label::kMouseDown, at.x(), at.y());
  } catch (...) {
    following_ = false;
    RuntimeUnhandledException(std::current_exception());
  }
}

void LabelWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !following_) {
    QLabel::mouseReleaseEvent(event);
    return;
  }
  following_ = false;
  event->accept();
  const QPoint at = event->position().toPoint();
  try {
    detail::RaiseMouse(owner_, Label::kMouseUp, at.x(), at.y());
  } catch (...) {
    RuntimeUnhandledException(std::current_exception());
  }
}

// The label shows CR LF and lone CR as line breaks.
QString Displayed(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

Qt::Alignment AlignmentOf(int64_t alignment) {
  switch (alignment) {
    case Label::kAlignCenter:
      return Qt::AlignHCenter | Qt::AlignTop;
    case Label::kAlignRight:
      return Qt::AlignRight | Qt::AlignTop;
    default:
      return Qt::AlignLeft | Qt::AlignTop;
  }
}

template <class V, class F>
Property LabelProperty(std::string name, PropertyType type, F set) {
  return PropertyFor<Label, V>(std::move(name), type, set);
}

}  // namespace

struct Label::Impl {
  // Owned by the RectControl, which deletes it; null once the window that
  // holds it has deleted it.
  QPointer<LabelWidget> widget;
  std::string text;
  bool multiLine = false;
  bool selectable = false;
  int64_t alignment = kAlignDefault;
  uint32_t color = 0x00000000;  // opaque black
  detail::FontSpec font;
  std::string dataSource, dataField;

  void ApplyFont() const {
    if (widget) widget->setFont(font.ToQFont());
  }
};

const ClassInfo& Label::StaticClass() {
  static const ClassInfo&
      cls =
          RegisterClass(
              {
                  .name = "Label",
                  .base = &RectControl::StaticClass(),
                  .create = Factory<Label>(),
                  .events = {"AcceleratorKey", "MouseDown", "MouseDrag", "MouseUp"},
                  .properties =
                      {
                          LabelProperty<std::string>(
                              "Text", PropertyType::String,
                              [](Label& l, const std::string& v) { l.SetText(v); }),
                          LabelProperty<bool>("MultiLine", PropertyType::Boolean,
                                              [](Label& l, bool v) { l.SetMultiLine(v); }),
                          LabelProperty<bool>("Selectable", PropertyType::Boolean,
                                              [](Label& l, bool v) { l.SetSelectable(v); }),
                          LabelProperty<int64_t>(
                              "TextAlignment", PropertyType::Enum,
                              [](Label& l, int64_t v) { l.SetTextAlignment(v); }),
                          LabelProperty<uint32_t>("TextColor", PropertyType::Color,
                                                  [](Label& l, uint32_t v) { l.SetTextColor(v); }),
                          LabelProperty<std::string>(
                              "FontName", PropertyType::String,
                              [](Label& l, const std::string& v) { l.SetFontName(v); }),
                          LabelProperty<float>(
                              "FontSize", PropertyType::Single,
                              [](Label& l, float v) { l.SetFontSize(v); }),
                          LabelProperty<int64_t>("FontUnit", PropertyType::FontUnit,
                                                 [](Label& l, int64_t v) { l.SetFontUnit(v); }),
                          LabelProperty<bool>("Bold", PropertyType::Boolean,
                                              [](Label& l, bool v) { l.SetBold(v); }),
                          LabelProperty<bool>("Italic", PropertyType::Boolean,
                                              [](Label& l, bool v) { l.SetItalic(v); }),
                          LabelProperty<bool>("Underline", PropertyType::Boolean,
                                              [](Label& l, bool v) { l.SetUnderline(v); }),
                          LabelProperty<std::string>(
                              "DataSource", PropertyType::String,
                              [](Label& l, const std::string& v) { l.SetDataSource(v); }),
                          LabelProperty<std::string>(
                              "DataField", PropertyType::String,
                              [](Label& l, const std::string& v) { l.SetDataField(v); }),
                      },
              });
  return cls;
}

Label::Label() : p(std::make_unique<Impl>()) {
  CheckUIThread();
  auto* widget = new LabelWidget(*this);
  widget->setTextFormat(Qt::PlainText);
  widget->setAlignment(AlignmentOf(p->alignment));
  widget->setTextInteractionFlags(Qt::NoTextInteraction);
  widget->setFont(p->font.ToQFont());
  p->widget = widget;
  SetTextColor(p->color);
  detail::SetWidget(*this, widget);
}

Label::~Label() = default;

bool Label::MouseDownTrampoline(Control& control, int64_t x, int64_t y) {
  return detail::MouseDownTrampolineFor<kMouseDown>(control, x, y);
}

void Label::MouseUpTrampoline(Control& control, int64_t x, int64_t y) {
  detail::MouseTrampolineFor<kMouseUp>(control, x, y);
}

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
  if (p->widget) p->widget->setText(Displayed(p->text));
}

bool Label::MultiLine() const { return p->multiLine; }

void Label::SetMultiLine(bool multiLine) {
  CheckUIThread();
  p->multiLine = multiLine;
  if (p->widget) p->widget->setWordWrap(multiLine);
}

bool Label::Selectable() const { return p->selectable; }

void Label::SetSelectable(bool selectable) {
  CheckUIThread();
  p->selectable = selectable;
  if (p->widget) {
    p->widget->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse
                                                  : Qt::NoTextInteraction);
  }
}

int64_t Label::TextAlignment() const { return p->alignment; }

void Label::SetTextAlignment(int64_t alignment) {
  CheckUIThread();
  if (alignment < kAlignDefault || alignment > kAlignRight) {
    throw InvalidArgumentException("text alignment " + std::to_string(alignment) +
                                   " is none of 0 (default), 1 (left), 2 (centre), 3 (right)");
  }
  p->alignment = alignment;
  if (p->widget) p->widget->setAlignment(AlignmentOf(alignment));
}

uint32_t Label::TextColor() const { return p->color; }

void Label::SetTextColor(uint32_t color) {
  CheckUIThread();
  p->color = color;
  if (!p->widget) return;
  const int transparency = static_cast<int>((color >> 24) & 0xFF);
  const QColor shown(static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                     static_cast<int>(color & 0xFF), 255 - transparency);
  QPalette palette = p->widget->palette();
  palette.setColor(QPalette::WindowText, shown);
  palette.setColor(QPalette::Text, shown);
  p->widget->setPalette(palette);
}

std::string Label::FontName() const { return p->font.name; }
void Label::SetFontName(std::string name) {
  CheckUIThread();
  p->font.name = std::move(name);
  p->ApplyFont();
}
float Label::FontSize() const { return p->font.size; }
void Label::SetFontSize(float size) {
  CheckUIThread();
  p->font.size = size;
  p->ApplyFont();
}
int64_t Label::FontUnit() const { return p->font.unit; }
void Label::SetFontUnit(int64_t unit) {
  CheckUIThread();
  p->font.unit = unit;
  p->ApplyFont();
}
bool Label::Bold() const { return p->font.bold; }
void Label::SetBold(bool bold) {
  CheckUIThread();
  p->font.bold = bold;
  p->ApplyFont();
}
bool Label::Italic() const { return p->font.italic; }
void Label::SetItalic(bool italic) {
  CheckUIThread();
  p->font.italic = italic;
  p->ApplyFont();
}
bool Label::Underline() const { return p->font.underline; }
void Label::SetUnderline(bool underline) {
  CheckUIThread();
  p->font.underline = underline;
  p->ApplyFont();
}

std::string Label::DataSource() const { return p->dataSource; }
void Label::SetDataSource(std::string source) { p->dataSource = std::move(source); }
std::string Label::DataField() const { return p->dataField; }
void Label::SetDataField(std::string field) { p->dataField = std::move(field); }

}  // namespace fw
