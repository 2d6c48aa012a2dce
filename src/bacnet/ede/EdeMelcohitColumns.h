#pragma once

#include <string_view>

namespace rudoridavu {

// The columns only a Melcohit file has (11 to 23 but the swap flags), which
// give an imported object's rows their positions, triggers, poll times,
// priority and device address.
struct EdeMelcohitColumns {
  std::string_view PositionRead;
  std::string_view StartBitRead;
  std::string_view PositionWrite;
  std::string_view StartBitWrite;
  bool OnChange = false;
  bool OnCMD = false;
  bool OnTimer = false;
  std::string_view PollTimeRead;
  std::string_view PollTimeWrite;
  std::string_view Priority;
  std::string_view IP_Address;

  bool operator==(const EdeMelcohitColumns&) const = default;
};

// Where a record finds its Melcohit columns, which are kept with the texts
// they view: a record of a standard file has none and reads them empty, so its
// list does not carry eleven unused fields for every object. Two links are
// equal when the columns they lead to read the same.
class EdeMelcohitLink {
 public:
  EdeMelcohitLink() = default;
  explicit EdeMelcohitLink(const EdeMelcohitColumns* columns) : columns_(columns) {}

  const EdeMelcohitColumns& operator*() const { return columns_ != nullptr ? *columns_ : kNone; }
  const EdeMelcohitColumns* operator->() const { return &**this; }

  bool operator==(const EdeMelcohitLink& other) const { return **this == *other; }

 private:
  static constexpr EdeMelcohitColumns kNone{};
  const EdeMelcohitColumns* columns_ = nullptr;
};

}  // namespace rudoridavu
