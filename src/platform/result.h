// The outcome of a reader or writer that makes a value: the value, or the IoStatus of
// the file operation that failed. The caller decides what a failure means; library code
// never ends the program.
#pragma once

#include <optional>
#include <utility>

#include "platform/dos_error.h"

namespace kvn {

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts to success
  // `failure` is not ok().
  Result(IoStatus failure) : status_(std::move(failure)) {}  // NOLINT: so does a failure

  bool ok() const { return value_.has_value(); }
  const IoStatus& status() const { return status_; }

  // Only when ok().
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

 private:
  std::optional<T> value_;
  IoStatus status_;
};

}  // namespace kvn
