#pragma once

// The CreateControls hook shared by the program's window classes: it creates
// the receiving window's controls through that class's own _CreateControls0.
//   void Window1::CreateControls() { ::CreateControls(*this); }
template <class W>
void CreateControls(W& window) {
  window._CreateControls0();
}
