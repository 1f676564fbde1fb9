/*
 * Ends the level list with a panel of totals. The figures are summed once, when the panel opens,
 * and kept in game.ending, so drawing only reads them. Leaving fills the catalogue before the
 * select screen is shown, so that screen opens on the current list.
 */
#include "game/shell/ending.h"

#include "game/shell/catalogue.h"
#include "game/shell/hud.h"
#include "game/shell/parfinder.h"
#include "game/shell/progress.h"

namespace orb::shell {

bool IsLastLevel(const Game& game) {
  const std::size_t count = game.catalogue.levelCatalogue.size();
  // Level 0 comes from outside the catalogue and is ruled out first. With 12 entries the last has
  // index 11, so the level at row 1, column 1 matches.
  return game.levelNumber > 0 && count > 0 && CatalogueFile(game, game.catalogueRow, game.catalogueCol) ==
                                                  game.catalogue.levelCatalogue.back();
}

EndingFigures SumUp(const Game& game) {
  EndingFigures figures;
  figures.levels = static_cast<std::int32_t>(game.catalogue.levelCatalogue.size());
  for (const std::filesystem::path& level : game.catalogue.levelCatalogue) {
    const LevelProgress* record = FindProgress(game, level);
    if (record == nullptr) continue;
    ++figures.solved;
    figures.steps += record->bestSteps;
    // A solved level without a known par adds its steps and 0 par: steps 12 and 9 with only a par
    // of 10 known give 21 against 10.
    figures.par += KnownPar(game, level).value_or(0);
  }
  return figures;
}

void ShowEnding(Game& game) {
  game.ending = SumUp(game);
  game.hotButton = HotButton::None;
  // The playing screen shows its win panel for as long as this is set.
  game.play.levelWon = false;
  game.play.cursorKind = rules::Cursor::Plain;
  game.screenState = Screen::Ending;
}

void DrawEnding(const Game& game, Shell& shell) {
  Display& display = shell.display;
  if (!display.CanDraw()) return;
  display.Fill(0);
  display.Draw(ListId::Main, shell.assets.main.ending, 0, layout::kEndingPanel.x, layout::kEndingPanel.y);
  const EndingFigures& figures = game.ending;
  DrawNumber(shell, figures.solved, layout::kEndingSolved.x, layout::kEndingSolved.y);
  DrawNumber(shell, figures.levels, layout::kEndingAll.x, layout::kEndingAll.y);
  DrawNumber(shell, figures.steps, layout::kEndingSteps.x, layout::kEndingSteps.y);
  DrawNumber(shell, figures.par, layout::kEndingPar.x, layout::kEndingPar.y);
}

void ClickEnding(Game& game, Shell& shell) {
  if (PointerIn(game, layout::kEndingSelect)) LeaveEnding(game, shell);
}

void LeaveEnding(Game& game, Shell& shell) {
  PlayCue(game, shell, rules::Cue::DownButton);
  FillLevelCatalogue(game, shell);
  game.screenState = Screen::LevelSelect;
}

}  // namespace orb::shell
