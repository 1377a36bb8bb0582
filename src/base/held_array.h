// A fixed array of N elements whose room is taken from the heap when an element is first
// reached for writing; until then every element reads as a value-initialised one. A state that
// carries tables it may never fill (the analysis makes a program state of its own at every run)
// then costs no memory for them. Copies copy the elements, or nothing while there is no room.
#pragma once
#include <array>
#include <cstddef>
#include <memory>

template <typename T, size_t N>
class HeldArray {
 public:
  using Array = std::array<T, N>;

  HeldArray() = default;
  HeldArray(const HeldArray& other)
      : held_(other.held_ ? std::make_unique<Array>(*other.held_) : nullptr) {}
  HeldArray(HeldArray&&) noexcept = default;
  HeldArray& operator=(const HeldArray& other) {
    if (this == &other) return *this;
    if (!other.held_) {
      held_.reset();
    } else if (held_) {
      *held_ = *other.held_;  // into the room there is
    } else {
      held_ = std::make_unique<Array>(*other.held_);
    }
    return *this;
  }
  HeldArray& operator=(HeldArray&&) noexcept = default;

  static constexpr size_t size() { return N; }
  T& operator[](size_t n) { return Held()[n]; }
  const T& operator[](size_t n) const { return View()[n]; }
  typename Array::iterator begin() { return Held().begin(); }
  typename Array::iterator end() { return Held().end(); }
  typename Array::const_iterator begin() const { return View().begin(); }
  typename Array::const_iterator end() const { return View().end(); }
  void fill(const T& value) { Held().fill(value); }
  friend bool operator==(const HeldArray& a, const HeldArray& b) { return a.View() == b.View(); }

 private:
  const Array& View() const {
    static const Array kUnwritten{};
    return held_ ? *held_ : kUnwritten;
  }
  Array& Held() {
    if (!held_) held_ = std::make_unique<Array>();  // value-initialised, as the array was
    return *held_;
  }
  std::unique_ptr<Array> held_;
};
