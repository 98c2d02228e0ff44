#include "framework/PushButton.h"

#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include "framework/ClassInfo.h"
#include "framework/Delegate.h"
#include "framework/Delegate_p.h"
#include "framework/Font_p.h"
#include "framework/RectControl_p.h"

namespace fw {

struct PushButton::Impl {
  // Owned by the RectControl, which deletes it; null once the window that
  // holds it has deleted it.
  QPointer<QPushButton> button;
  std::string caption;
  // Children of the button, so they go with it.
  QPointer<QShortcut> cancelShortcut;
  QPointer<QShortcut> defaultShortcut;
  bool cancel = false;
  bool isDefault = false;
  int64_t macButtonStyle = 0;
  detail::FontSpec font;
};

namespace {

void ApplyFont(PushButton& b, const detail::FontSpec& font) {
  if (auto* w = detail::WidgetOf(b)) w->setFont(font.ToQFont());
}

template <class V, class F>
Property ButtonProperty(std::string name, PropertyType type, F set) {
  return PropertyFor<PushButton, V>(std::move(name), type, set);
}

}  // namespace

const ClassInfo& PushButton::StaticClass() {
  static const ClassInfo&
      cls =
          RegisterClass(
              {
                  .name = "PushButton",
                  .base = &RectControl::StaticClass(),
                  .create = Factory<PushButton>(),
                  .events = {"Action", "GotFocus", "LostFocus", "MouseDown", "MouseUp"},
                  .properties =
                      {
                          ButtonProperty<std::string>(
                              "Caption", PropertyType::String,
                              [](PushButton& b, const std::string& v) { b.SetCaption(v); }),
                          ButtonProperty<bool>("Cancel", PropertyType::Boolean,
                                               [](PushButton& b, bool v) { b.SetCancel(v); }),
                          ButtonProperty<bool>("Default", PropertyType::Boolean,
                                               [](PushButton& b, bool v) { b.SetDefault(v); }),
                          ButtonProperty<int64_t>(
                              "MacButtonStyle", PropertyType::Enum,
                              [](PushButton& b, int64_t v) { b.SetMacButtonStyle(v); }),
                          ButtonProperty<std::string>(
                              "FontName", PropertyType::String,
                              [](PushButton& b, const std::string& v) { b.SetFontName(v); }),
                          ButtonProperty<float>("FontSize", PropertyType::Single,
                                                [](PushButton& b, float v) { b.SetFontSize(v); }),
                          ButtonProperty<
                              int64_t>("FontUnit", PropertyType::FontUnit,
                                       [](PushButton& b, int64_t v) { b.SetFontUnit(v); }),
                          ButtonProperty<bool>(
                              "Bold", PropertyType::Boolean,
                              [](PushButton& b, bool v) { b.SetBold(v); }),
                          ButtonProperty<bool>(
                              "Italic", PropertyType::Boolean,
                              [](PushButton& b, bool v) { b.SetItalic(v); }),
                          ButtonProperty<bool>(
                              "Underline",
                              PropertyType::Boolean,
                              [](PushButton& b, bool v) { b.SetUnderline(v); }),
                      },
              });
  return cls;
}

PushButton::PushButton() : p(std::make_unique<Impl>()) {
  CheckUIThread();
  p->button = new QPushButton();
  // A button only takes Return when it is the Default; autoDefault would let
  // whichever button has the focus take it.
  p->button->setAutoDefault(false);
  p->button->setFont(p->font.ToQFont());
  QObject::connect(p->button, &QPushButton::clicked, p->button,
                   [this] { detail::RaiseAction(*this, kAction); });
  detail::SetWidget(*this, p->button);
}

PushButton::~PushButton() = default;

void PushButton::ActionTrampoline(Control& control) {
  detail::ActionTrampolineFor<kAction>(control);
}

Trampoline PushButton::TrampolineFor(int64_t eventNumber) {
  if (eventNumber == kAction) return &ActionTrampoline;
  throw InvalidArgumentException("a push button's event " + std::to_string(eventNumber) +
                                 " cannot be bound");
}

std::string PushButton::Caption() const { return p->caption; }

void PushButton::SetCaption(std::string caption) {
  CheckUIThread();
  p->caption = std::move(caption);
  if (p->button) p->button->setText(QString::fromStdString(p->caption));
}

bool PushButton::Cancel() const { return p->cancel; }

namespace {
// A window-wide key that clicks the button; removed again with nullptr.
void SetClickKey(QPushButton* button, QPointer<QShortcut>& shortcut, bool on, QKeySequence key) {
  if (!button) return;
  if (!on) {
    delete shortcut.data();
    return;
  }
  if (shortcut) return;
  shortcut = new QShortcut(key, button);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, button, [button] {
    if (button->isVisible() && button->isEnabled()) button->click();
  });
}
}  // namespace

void PushButton::SetCancel(bool cancel) {
  CheckUIThread();
  p->cancel = cancel;
  SetClickKey(p->button, p->cancelShortcut, cancel, QKeySequence(Qt::Key_Escape));
}

bool PushButton::Default() const { return p->isDefault; }

void PushButton::SetDefault(bool isDefault) {
  CheckUIThread();
  p->isDefault = isDefault;
  if (p->button) p->button->setDefault(isDefault);
  SetClickKey(p->button, p->defaultShortcut, isDefault, QKeySequence(Qt::Key_Return));
}

int64_t PushButton::MacButtonStyle() const { return p->macButtonStyle; }
void PushButton::SetMacButtonStyle(int64_t style) { p->macButtonStyle = style; }

std::string PushButton::FontName() const { return p->font.name; }
void PushButton::SetFontName(std::string name) {
  CheckUIThread();
  p->font.name = std::move(name);
  ApplyFont(*this, p->font);
}
float PushButton::FontSize() const { return p->font.size; }
void PushButton::SetFontSize(float size) {
  CheckUIThread();
  p->font.size = size;
  ApplyFont(*this, p->font);
}
int64_t PushButton::FontUnit() const { return p->font.unit; }
void PushButton::SetFontUnit(int64_t unit) {
  CheckUIThread();
  p->font.unit = unit;
  ApplyFont(*this, p->font);
}
bool PushButton::Bold() const { return p->font.bold; }
void PushButton::SetBold(bool bold) {
  CheckUIThread();
  p->font.bold = bold;
  ApplyFont(*this, p->font);
}
bool PushButton::Italic() const { return p->font.italic; }
void PushButton::SetItalic(bool italic) {
  CheckUIThread();
  p->font.italic = italic;
  ApplyFont(*this, p->font);
}
bool PushButton::Underline() const { return p->font.underline; }
void PushButton::SetUnderline(bool underline) {
  CheckUIThread();
  p->font.underline = underline;
  ApplyFont(*this, p->font);
}

}  // namespace fw
