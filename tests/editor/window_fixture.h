// The editor's window under Qt's offscreen platform, for the widget tests: a fresh run
// directory with the sample lists, the window shown, its dialogs answered by FakeDialogs.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "editor/mainwindow.h"
#include "fixtures.h"

namespace orb::editor::testing {

// The window's title as the window system shows it: "[*]" becomes "*" while there are unsaved
// changes and disappears otherwise.
inline QString Caption(const QWidget& window) { return window.windowHandle()->title(); }

class EditorWindowTest : public ::testing::Test {
 protected:
  static constexpr QSize kRoomy{1700, 760};
  EditorWindowTest()
      : form_(files::Places::Beside(dir_), dialogs_) {
    form_.resize(kRoomy);  // a 15 x 15 board opens at 1:1
    form_.show();
    QApplication::setActiveWindow(&form_);
  }

  template <typename T = QWidget>
  T* Child(const char* name) {
    T* child = form_.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  void Click(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }
  QString SizeLabel() { return Child<QLabel>("SizeLabel")->text(); }
  Board& TheBoard() { return form_.document().board; }

  // Presses a mouse button on the view at a board-picture point.
  void PressAt(Qt::MouseButton button, tpoint boardPoint) {
    QTest::mouseClick(form_.View(), button, {},
                      QPoint(boardPoint.x - TheBoard().scrollX, boardPoint.y - TheBoard().scrollY));
  }
  tpoint Centre(int row, int col) {
    const tpoint top = TheBoard().Shape(row, col).top;
    return {top.x, top.y + kHalfCellHeight};
  }

  // Runs `inside` while the modal dialog that `open` shows is up.
  static void WithModal(const std::function<void()>& open, const std::function<void(QDialog*)>& inside) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      inside(dialog);
      ran = true;
      if (dialog->isVisible()) dialog->reject();
    });
    open();
    EXPECT_TRUE(ran);
  }

  ProgramDirectory program_;
  std::filesystem::path dir_ = program_.path();
  FakeDialogs dialogs_;
  MainWindow form_;
};

}  // namespace orb::editor::testing
