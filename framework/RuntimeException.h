#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace fw {

// Root of every failure the framework raises. Each subclass names itself so the
// default handling can tell the user what went wrong:
//   throw fw::IOException("/tmp/a.csv: No such file or directory");
class RuntimeException : public std::exception {
 public:
  explicit RuntimeException(std::string message) : message_(std::move(message)) {}
  virtual const char* ClassName() const noexcept { return "RuntimeException"; }
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

#define FW_DECLARE_EXCEPTION(Name)                                          \
  class Name : public RuntimeException {                                    \
   public:                                                                  \
    using RuntimeException::RuntimeException;                               \
    const char* ClassName() const noexcept override { return #Name; }       \
  }

FW_DECLARE_EXCEPTION(NilObjectException);
FW_DECLARE_EXCEPTION(OutOfBoundsException);
FW_DECLARE_EXCEPTION(IOException);
FW_DECLARE_EXCEPTION(ThreadAccessingUIException);
FW_DECLARE_EXCEPTION(InvalidArgumentException);
FW_DECLARE_EXCEPTION(IllegalCastException);
FW_DECLARE_EXCEPTION(FunctionNotFoundException);
FW_DECLARE_EXCEPTION(StackOverflowException);
FW_DECLARE_EXCEPTION(TypeMismatchException);
FW_DECLARE_EXCEPTION(UnsupportedFormatException);
FW_DECLARE_EXCEPTION(OutOfMemoryException);

#undef FW_DECLARE_EXCEPTION

// Use of a missing object: the one place that turns an empty pointer into
// NilObjectException, naming what was missing.
template <class T>
T& Require(const std::shared_ptr<T>& object, std::string_view what) {
  if (!object) throw NilObjectException(std::string(what) + " is nil");
  return *object;
}

}  // namespace fw
