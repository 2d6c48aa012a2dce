#pragma once

namespace rudoridavu::ui {

// A window whose captions come from the string table; Set_Lang copies them again.
class LanguageAware {
 public:
  virtual ~LanguageAware() = default;
  virtual void Set_Lang() = 0;
};

}  // namespace rudoridavu::ui
