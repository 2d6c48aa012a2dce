#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

class QWidget;

namespace rudoridavu::ui {

inline const QColor kWindowBackground(248, 247, 237);
inline const QColor kPressedOrange(255, 128, 0);
inline const QColor kStepBlue(135, 206, 235);    // steps 1 and 4 under the mouse
inline const QColor kStepYellow(255, 236, 139);  // steps 2 and 3 and the picture buttons
inline const QColor kLabelGrey(96, 96, 96);

// Verdana 11 px, or the closest sans-serif face this system has.
QFont WindowFont();

// The look every window shares: background, font and grey labels.
void ApplyWindowStyle(QWidget* window);

// UTF-8 core text to a Qt string, and back.
inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline std::string S(const QString& text) { return text.toStdString(); }

}  // namespace rudoridavu::ui
