#pragma once

#include <memory>

#include "framework/Forward.h"

namespace fw {

// Base of every object the program holds. Objects are reference counted
// (std::shared_ptr); each knows its registered class:
//   if (window->Class().IsA(fw::Window::StaticClass())) ...
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object();
  static const ClassInfo& StaticClass();
  virtual const ClassInfo& Class() const { return StaticClass(); }
};

}  // namespace fw

// Declares a class's registration accessor and ties the object's dynamic class
// to it. The .cpp defines StaticClass() with fw::RegisterClass.
#define FW_CLASS()                                       \
 public:                                                 \
  static const ::fw::ClassInfo& StaticClass();           \
  const ::fw::ClassInfo& Class() const override { return StaticClass(); }
