#pragma once

// Framework-internal: the one handle through which a wrapper holds its
// toolkit object (see framework/README.md, "Who owns what").

#include <QPointer>

namespace fw::detail {

// Holds a toolkit object, and deletes it when the handle lets go only while
// the object has no parent: once it has one, Qt's parent tree owns it, and the
// handle becomes null when the parent deletes it.
//   detail::Owned<QAction> action{new QAction};
template <class T>
class Owned {
 public:
  Owned() = default;
  explicit Owned(T* object) : object_(object) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { reset(); }

  void reset(T* object = nullptr) {
    T* old = object_.data();
    object_ = object;
    if (old && old != object && !old->parent()) delete old;
  }

  T* get() const { return object_.data(); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return !object_.isNull(); }

 private:
  QPointer<T> object_;
};

}  // namespace fw::detail
