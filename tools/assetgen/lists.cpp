#include "tools/assetgen/lists.h"

#include "tools/assetgen/hud.h"
#include "tools/assetgen/layout.h"
#include "tools/assetgen/panels.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/screens.h"

namespace assetgen {

orb::assets::ImageList MainList() {
  using layout::kNum2;
  using layout::kTimer;
  orb::assets::ImageList list;
  auto add = [&](std::string name, const QImage& picture, bool transparent, QSize pattern = QSize()) {
    list.items.push_back(ToItem(std::move(name), picture, transparent, pattern));
  };
  // Indices 0..8: the menu background, its entries, the info page and the intro.
  add("main menu", MainMenuBackground(), false);
  add("menu select level", MenuEntry("Select Level"), true);
  add("menu load game", MenuEntry("Load Game"), true);
  add("menu options", MenuEntry("Options"), true);
  add("menu about", MenuEntry("About"), true);
  add("menu info", MenuEntry("Info"), true);
  add("exit", MenuEntry("Exit"), true);
  add("info page", InfoPage(), false);
  add("intro", Logo(), false);
  // Indices 9..31: the items found by name.
  add("about", AboutPage(), false);
  add("sellev", LevelSelect(), false);
  add("hotbutton", HotButton(), true);
  add("hotbtn2", HotBtn2(), true);
  add("hotsel", HotSel(), true);
  add("cursor", Pointer(), true);
  add("cursorhand", PointerHand(), true);
  add("cursorgo", PointerGo(), true);
  add("lpad", CornerPiece("LEVEL", layout::kPad, false), true);
  add("tpad", CornerPiece("TIME", layout::kPad, true), true);
  add("steps", CornerPiece("STEPS", layout::kLowerPad, false), true);
  add("menu", MenuPiece(), true);
  add("num2", Num2Strip(), true, kNum2);
  add("timer", TimerStrip(), true, kTimer);
  add("win", WinPanel(), true);
  add("submenu", SubmenuPanel(), true);
  add("loadsave", SlotPanel(true), true);
  add("loadnosave", SlotPanel(false), true);
  add("hotloadsave", HotLoadSave(), true);
  add("option", OptionPanel(false, true, true), true);
  add("op-autosave-hot", ToggleOverlay(0), false);
  add("op-backgroundmusic", ToggleOverlay(1), false);
  add("op-soundeffect", ToggleOverlay(2), false);
  // Indices 32..35: the shot marks, named by the direction they send a marble.
  const char* const marks[4] = {"mark up-right", "mark down-left", "mark down-right", "mark up-left"};
  for (int code = 32; code <= 35; ++code)
    add(marks[code - 32], ShotMarkStrip(code), true, QSize(layout::kCellWidth, layout::kCellHeight));
  add("op-radio", RadioMark(), true);
  // Last, the hint's ring, the mark of a solved level, the pointed tile, the marble colours of a
  // level, the ring of the selection by keys, the mark of the level in progress, the par pad and
  // the closing panel.
  add("hint", HintRingStrip(), true, QSize(layout::kCellWidth, layout::kCellHeight));
  add("solved", SolvedMark(), true);
  add("pointsel", PointSel(), true);
  add("balldots", BallDotStrip(), true, QSize(layout::kBallDot, layout::kBallDot));
  add("focus", FocusRingStrip(), true, QSize(layout::kCellWidth, layout::kCellHeight));
  add("inprogress", InProgressMark(), true);
  add("parpad", CornerPiece("PAR", layout::kLowerPad, false), true);
  add("ending", EndingPanel(), true);
  return list;
}

}  // namespace assetgen
