/*
 * Builds a frameless dialog of fixed size from panels and labels at fixed pixel positions, then
 * centres it on the primary screen. With no title bar to close it by, the box has its own button,
 * which ends the dialog as accepted.
 */
#include "editor/aboutbox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "editor/style.h"

namespace orb::editor {
namespace {

// The parent owns the label and deletes it. adjustSize fits it to its text, so a notice of several
// lines gets its full height.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(at);
  label->adjustSize();
  return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("AboutBox");
  setFixedSize(433, 221);
  setFont(EditorFont());
  auto* panel = MakePanel(this, "AboutPanel", kPanelColour, rect());
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);

  auto* frame = MakePanel(panel, "LogoFrame", Qt::black, {15, 14, 406, 116});
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setLineWidth(2);
  auto* logo = new QLabel(frame);
  logo->setObjectName("Logo");
  logo->setPixmap(QPixmap(":/orbcraft/logo.jpg"));
  logo->setGeometry(6, 6, 385, 100);

  MakeLabel(panel, "TitleLabel", kAboutTitle, {15, 138});
  MakeLabel(panel, "NoticeLabel", QString::fromUtf8(kAboutNotice), {324, 138});
  MakeLabel(panel, "ContactLabel", kAboutContact, {15, 162});
  connect(MakeButton(panel, "CloseButton", "Close", {342, 184, 75, 25}), &QPushButton::clicked, this,
          &QDialog::accept);

  // Without a primary screen the pointer is null and the box is not moved. Taking the box's own
  // centre from the screen's gives the top-left corner that centres it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
}

}  // namespace orb::editor
