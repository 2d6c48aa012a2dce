#include "ui/LightButton.h"

#include "ui/UiStyle.h"

namespace rudoridavu::ui {

LightButton::LightButton(const QString& objectName, const QColor& light, QWidget* parent) : QPushButton(parent) {
  setObjectName(objectName);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 2px 8px; border: 1px solid #b8b4a0;"
                               " border-radius: 3px; background: #fbfaf3; }"
                               "QPushButton:hover { background: %1; }"
                               "QPushButton:pressed { background: %2; }"
                               "QPushButton:disabled { color: #a0a0a0; }")
                    .arg(light.name(), kPressedOrange.name()));
}

void LightButton::setPicture(const QIcon& picture) {
  setIcon(picture);
  setIconSize(QSize(24, 24));
}

}  // namespace rudoridavu::ui
