#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "bacnet/ede/EdeObject.h"
#include "bacnet/ede/EdeTexts.h"

namespace rudoridavu {

using EdeRecords = std::vector<TBACnet_Var>;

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
  // A contiguous range: a span of the records views them while the list is
  // held; their flags may change, their texts not.
  auto begin() { return objects_.begin(); }
  auto end() { return objects_.end(); }
  auto begin() const { return objects_.begin(); }
  auto end() const { return objects_.end(); }

  const std::shared_ptr<const EdeTexts>& Texts() const { return texts_; }

  bool operator==(const EdeObjects& other) const { return objects_ == other.objects_; }

 private:
  std::shared_ptr<const EdeTexts> texts_;
  EdeRecords objects_;
};

}  // namespace rudoridavu
