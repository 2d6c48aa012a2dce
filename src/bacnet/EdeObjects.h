#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "bacnet/EdeObject.h"
#include "bacnet/EdeTexts.h"

namespace rudoridavu {

// The allocator of a list of records whose slots are built by the readers of
// their lines: growing the list by resize leaves the new slots unbuilt, and
// whoever reads a line builds its record in its slot (std::construct_at). A
// large list is then written once, and by whichever thread reads the line.
// Every other way into the list (a copy, emplace_back) builds as usual.
template <typename T>
struct UnbuiltSlots : std::allocator<T> {
  UnbuiltSlots() = default;
  template <typename U>
  UnbuiltSlots(const UnbuiltSlots<U>&) noexcept {}

  template <typename U>
  void construct(U*) noexcept {}
  template <typename U, typename... Args>
  void construct(U* slot, Args&&... args) {
    std::construct_at(slot, std::forward<Args>(args)...);
  }

  template <typename U>
  bool operator==(const UnbuiltSlots<U>&) const noexcept {
    return true;
  }
};

// A record left unbuilt is nothing to take down, and is one a read may create
// by building it.
static_assert(std::is_trivially_destructible_v<TBACnet_Var>);
using EdeRecords = std::vector<TBACnet_Var, UnbuiltSlots<TBACnet_Var>>;

// A list of records together with the texts they view: whoever holds the
// list holds the texts, and copies of the list share them.
class EdeObjects {
 public:
  EdeObjects() = default;
  EdeObjects(EdeRecords objects, std::shared_ptr<const EdeTexts> texts)
      : texts_(std::move(texts)), objects_(std::move(objects)) {}

  std::size_t size() const { return objects_.size(); }
  bool empty() const { return objects_.empty(); }
  TBACnet_Var& operator[](std::size_t index) { return objects_[index]; }
  const TBACnet_Var& operator[](std::size_t index) const { return objects_[index]; }
  TBACnet_Var& front() { return objects_.front(); }
  const TBACnet_Var& front() const { return objects_.front(); }
  auto begin() { return objects_.begin(); }
  auto end() { return objects_.end(); }
  auto begin() const { return objects_.begin(); }
  auto end() const { return objects_.end(); }

  // The records only, while the list is held: their flags may change, their texts not.
  operator std::span<TBACnet_Var>() { return objects_; }
  operator std::span<const TBACnet_Var>() const { return objects_; }

  const std::shared_ptr<const EdeTexts>& Texts() const { return texts_; }

  bool operator==(const EdeObjects& other) const { return objects_ == other.objects_; }

 private:
  std::shared_ptr<const EdeTexts> texts_;
  EdeRecords objects_;
};

}  // namespace rudoridavu
