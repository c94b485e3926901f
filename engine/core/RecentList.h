#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace engine {

// A list that keeps only its latest entries: once it holds `capacity` of them, each new one pushes the
// oldest out. The game's stand-ins record what they were asked in these, so a long session's recordings
// stay a few hundred entries however many calls it makes. Reads like a std::vector (front, back, size,
// iteration, comparison with a vector) for the checks that look at what was recorded.
template <typename T>
class RecentList {
 public:
  using value_type = T;
  using Storage = std::deque<T>;
  using iterator = typename Storage::iterator;
  using const_iterator = typename Storage::const_iterator;
  using size_type = std::size_t;

  static constexpr std::size_t defaultCapacity = 256;

  explicit RecentList(std::size_t capacity = defaultCapacity)
      : capacity_(std::max<std::size_t>(capacity, 1)) {}

  void push_back(T value) {
    entries_.push_back(std::move(value));
    Trim();
  }
  template <typename... Args>
  T& emplace_back(Args&&... args) {
    entries_.emplace_back(std::forward<Args>(args)...);
    Trim();
    return entries_.back();
  }
  void clear() { entries_.clear(); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::size_t capacity() const { return capacity_; }
  // How many entries were pushed out since the list was made.
  std::size_t dropped() const { return dropped_; }

  const T& front() const { return entries_.front(); }
  const T& back() const { return entries_.back(); }
  T& back() { return entries_.back(); }
  const T& operator[](std::size_t i) const { return entries_[i]; }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  friend bool operator==(const RecentList& list, const std::vector<T>& values) {
    return std::equal(list.begin(), list.end(), values.begin(), values.end());
  }
  friend bool operator==(const RecentList& a, const RecentList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  void Trim() {
    while (entries_.size() > capacity_) {
      entries_.pop_front();
      ++dropped_;
    }
  }

  Storage entries_;
  std::size_t capacity_;
  std::size_t dropped_ = 0;
};

}  // namespace engine
