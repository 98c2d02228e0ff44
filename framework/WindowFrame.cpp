// How the toolkit window shows the window's values: its frame, size limits,
// menu bar and background.
#include <QColor>
#include <QMenuBar>
#include <QPalette>

#include <algorithm>

#include "framework/MenuBar.h"
#include "framework/MenuItem_p.h"
#include "framework/Window_p.h"

namespace fw {

namespace {

// The height the menu bar takes above the content, 0 when none is shown.
int MenuBarHeight(const Window::Impl& d) {
  if (!d.widget || !d.menuBar || !d.menuBarVisible) return 0;
  QMenuBar* bar = d.widget->menuBar();
  const int width = std::max(1, d.size.width());
  return bar->hasHeightForWidth() ? bar->heightForWidth(width) : bar->sizeHint().height();
}

bool IsResizeable(const Window::Impl& d) { return d.resizeable && d.type != Window::CloseOnly; }

}  // namespace

namespace detail {

// The window's flags from its kind and its buttons.
void ApplyFrame(Window::Impl& d) {
  if (!d.widget) return;
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (d.type == Window::CloseOnly) {
    flags |= Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
  } else {
    flags |= Qt::WindowSystemMenuHint;
    if (d.hasClose) flags |= Qt::WindowCloseButtonHint;
    if (d.hasMinimize) flags |= Qt::WindowMinimizeButtonHint;
    if (d.hasMaximize) flags |= Qt::WindowMaximizeButtonHint;
    if (d.hasFullScreen) flags |= Qt::WindowFullscreenButtonHint;
  }
  if (d.widget->windowFlags() == flags) return;
  const bool shown = d.widget->isVisible();
  d.widget->setWindowFlags(flags);  // hides the window
  if (shown) d.widget->show();
}

// Size limits of the content and of the whole window, the menu bar included.
void ApplySizeLimits(Window::Impl& d) {
  if (!d.widget) return;
  const int chrome = MenuBarHeight(d);
  if (IsResizeable(d)) {
    d.content()->setMinimumSize(d.minimum);
    d.content()->setMaximumSize(d.maximum);
    d.widget->setMinimumSize(d.minimum.width(), d.minimum.height() + chrome);
    d.widget->setMaximumSize(d.maximum.width(),
                             std::min(d.maximum.height() + chrome, QWIDGETSIZE_MAX));
  } else {
    d.content()->setFixedSize(d.size);
    d.widget->setFixedSize(d.size.width(), d.size.height() + chrome);
  }
}

// Gives the whole window the size that leaves `d.size` for the content.
void FitToContent(Window::Impl& d) {
  if (!d.widget) return;
  ApplySizeLimits(d);
  d.widget->resize(d.size.width(), d.size.height() + MenuBarHeight(d));
}

void ApplyMenuBar(Window::Impl& d) {
  if (!d.widget) return;
  if (d.menuBar && d.menuBarVisible) {
    detail::ShowMenuBar(*d.menuBar, d.widget->menuBar());
    d.widget->menuBar()->setVisible(true);
  } else if (d.widget->menuWidget()) {
    d.widget->menuBar()->clear();
    d.widget->menuBar()->setVisible(false);
  }
  FitToContent(d);
}

void ApplyBackground(Window::Impl& d) {
  if (!d.content()) return;
  if (d.hasBackgroundColor) {
    QPalette palette = d.content()->palette();
    const uint32_t c = d.backgroundColor;
    palette.setColor(QPalette::Window, QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF),
                                              int(c & 0xFF), 255 - int((c >> 24) & 0xFF)));
    d.content()->setPalette(palette);
    d.content()->setAutoFillBackground(true);
  } else {
    d.content()->setPalette(QPalette());
    d.content()->setAutoFillBackground(false);
  }
}

}  // namespace detail

}  // namespace fw
