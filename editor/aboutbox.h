// The about box (object name "AboutBox"): the logo, the program's name and version, the notice and a contact line.
#pragma once

#include <QDialog>

namespace orb::editor {

inline constexpr const char* kAboutTitle = "Marbloom2 orbcraft V2.0";
inline constexpr const char* kAboutNotice = "\u00a9 2026 Marbloom 2\ndevelopers,\nMIT licence";
inline constexpr const char* kAboutContact = "Contact: the Marbloom 2 issue tracker";

class AboutBox : public QDialog {
 public:
  explicit AboutBox(QWidget* parent);
};

}  // namespace orb::editor
