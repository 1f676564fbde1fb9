// What every read and write in the tree gives back: a read gives its value or the reason there
// is none; a write says it was done or why not. A reason is one line naming the file (or the
// item) and what is wrong, ready to be shown to the user.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace orb {

template <typename T>
struct ReadResult {
  std::optional<T> value;
  std::string error;  // why there is no value

  static ReadResult Failed(std::string reason) { return {std::nullopt, std::move(reason)}; }
  explicit operator bool() const { return value.has_value(); }
  T& operator*() { return *value; }
  const T& operator*() const { return *value; }
  T* operator->() { return &*value; }
  const T* operator->() const { return &*value; }
};

struct WriteResult {
  bool ok = false;
  std::string error;  // why, when not ok

  static WriteResult Done() { return {true, {}}; }
  static WriteResult Failed(std::string reason) { return {false, std::move(reason)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace orb
