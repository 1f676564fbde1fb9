// option.ini, the two option records, the derived speeds and the options screen.
#include "game/shell/options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "game/shell/frame.h"
#include "game/shell/screens.h"
#include "platform/files/ini.h"
#include "tests/shell/fakes.h"
#include "tests/support/failing_disk.h"

namespace orb::shell {
namespace {

using namespace testing;
using ::testing::ElementsAre;

// Drives the options screen by keys, clicks and redraws, and compares the edited record, the saved
// record, option.ini and the speeds derived from them. Edits go into game.options.options;
// savedOptions, scrollStep and ballStepFrames follow only when a save succeeds or LoadOptions
// reads the file. A test starts without option.ini, so one that needs given content calls WriteIni
// before LoadOptions. Drawing is checked through the recorded calls, where overlays show which
// toggles are off and which speeds are chosen.
constexpr Area kConfirmButton{229, 390, 468, 517};
// The order is left, right, top, bottom; both buttons are 161 wide and 49 high. The tests click
// exactly on corners, such as right and bottom here, so the bounds count as inside.
constexpr Area kLeaveButton{403, 564, 468, 517};

// Builds a record in the field order of toption. srs and bts each need three characters, for slow,
// normal and fast: "010" is normal, "001" fast. The toggles are taken as whole strings, so an odd
// value such as "yes" can be expected too.
toption Options(const char* autosave, const char* music, const char* sound, const char* srs,
                const char* bts) {
  auto bit = [](const char* group, int i) { return std::string(1, group[i]); };
  return {autosave,     music,        sound,        bit(srs, 0), bit(srs, 1),
          bit(srs, 2), bit(bts, 0), bit(bts, 1), bit(bts, 2)};
}

class OptionsTest : public ::testing::Test, public ShellFixture {
 protected:
  std::filesystem::path IniPath() const { return directory.path() / "option.ini"; }
  void WriteIni(const std::string& text) { std::ofstream(IniPath(), std::ios::binary) << text; }
  // Gives an empty string when the file cannot be opened. Binary mode lets the tests compare line
  // ends exactly.
  std::string ReadIni() const {
    std::ifstream in(IniPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The pointer has to be moved first, because ClickOptions gets no position of its own.
  void ClickAt(int x, int y) {
    PointAt(x, y);
    ClickOptions(game, shell);
  }
  // Draws the screen afresh and returns what lies on top of it. This needs the screen picture to
  // be the first call of the Main list, since that one is dropped without a look.
  std::vector<DrawCall> Overlays() {
    display.calls.clear();
    DrawOptions(game, shell);
    std::vector<DrawCall> draws = display.DrawsOf(ListId::Main);
    draws.erase(draws.begin());  // the screen itself
    return draws;
  }
};

// Keys alone on the options screen, from the first-start choices (autosave off, music and sound
// on, both speeds normal); the first key only shows the highlight. A gamepad's d-pad and A
// reach the same keys.
TEST_F(OptionsTest, KeysChangeEveryChoiceAndPressTheButtons) {
  struct Case {
    std::vector<int> keys;
    toption after;
    int focus;
  };
  const int down = kKeyDown, up = kKeyUp, left = kKeyLeft, right = kKeyRight, enter = kKeyEnter;
  // The rows are 0 to 2 for the toggles, 3 scrolling, 4 travel, 5 Confirm and 6 Leave. A first Up
  // shows the highlight on row 6, any other first key here on row 0; so five Ups end on row 2, and
  // Right then turns sound off. On a speed row Left and Right stop at the ends, while Enter goes
  // round: normal, fast, slow.
  const Case cases[] = {
      {{right}, Options("0", "1", "1", "010", "010"), 0},
      {{down, enter}, Options("1", "1", "1", "010", "010"), 0},
      {{down, down, left}, Options("0", "0", "1", "010", "010"), 1},
      {{up, up, up, up, up, right}, Options("0", "1", "0", "010", "010"), 2},
      {{down, down, down, down, right, right}, Options("0", "1", "1", "001", "010"), 3},
      {{down, down, down, down, enter, enter}, Options("0", "1", "1", "100", "010"), 3},
      {{up, up, up, left, left}, Options("0", "1", "1", "010", "100"), 4},
      {{down, down, down, down, down, down, right}, Options("0", "1", "1", "010", "010"), 6},
      {{up, left}, Options("0", "1", "1", "010", "010"), 5},
  };
  // Goes through the main menu because opening the screen that way loads the options again. That
  // drops the edits of the case before, so the cases all begin with the same choices.
  const auto openOptions = [this] {
    game.screenState = Screen::MainMenu;
    game.hotButton = HotButton::Options;
    OnKey(game, shell, kKeyEnter);
    ASSERT_EQ(game.screenState, Screen::Options);
  };
  for (const Case& c : cases) {
    openOptions();
    for (int key : c.keys) OnKey(game, shell, key);
    EXPECT_EQ(game.options.options, c.after) << "case " << &c - cases;
    EXPECT_EQ(game.options.focus, c.focus) << "case " << &c - cases;
    EXPECT_EQ(game.screenState, Screen::Options) << "case " << &c - cases;
    const std::vector<DrawCall> draws = Overlays();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().item, Item("hotbutton")) << "the highlight is drawn last";
    EXPECT_EQ(draws.back().x, layout::kOptionFocusMarks[static_cast<std::size_t>(c.focus)].x);
    EXPECT_EQ(draws.back().y, layout::kOptionFocusMarks[static_cast<std::size_t>(c.focus)].y);
  }
  EXPECT_FALSE(std::filesystem::exists(IniPath())) << "nothing confirmed, nothing written";

  // Leave drops the changes; Confirm writes them.
  openOptions();
  // Down shows the highlight on autosave and Enter turns it on; Up then wraps from row 0 to row 6,
  // Leave. The later run presses Up once more and so ends on row 5, Confirm.
  for (int key : {down, enter, up, enter}) OnKey(game, shell, key);
  EXPECT_EQ(game.screenState, Screen::MainMenu) << "Enter on Leave";
  EXPECT_FALSE(std::filesystem::exists(IniPath()));
  openOptions();
  EXPECT_EQ(game.options.options, Options("0", "1", "1", "010", "010"));
  EXPECT_EQ(game.options.focus, -1) << "the highlight shows again only at the first key";
  for (int key : {down, enter, up, up, enter}) OnKey(game, shell, key);
  EXPECT_EQ(game.screenState, Screen::MainMenu) << "Enter on Confirm";
  EXPECT_EQ(game.options.savedOptions, Options("1", "1", "1", "010", "010"));
  EXPECT_NE(ReadIni().find("autosave=1"), std::string::npos);
}

TEST_F(OptionsTest, FirstStartWithoutTheFileShowsTheChoicesInEffect) {
  LoadOptions(game, shell);
  const toption first = Options("0", "1", "1", "010", "010");
  EXPECT_EQ(game.options.savedOptions, first);
  EXPECT_EQ(game.options.options, first);
  // Normal speed gives a scroll step of 4 and 10 frames for a ball step. Elsewhere in these tests
  // slow gives 2 and 15, fast 6 and 5: a larger frame count means slower travel.
  EXPECT_EQ(game.scrollStep, 4);
  EXPECT_EQ(game.play.ballStepFrames, 10);
  EXPECT_FALSE(std::filesystem::exists(IniPath()));

  // Music and sound on (no "off" overlay), normal scrolling and travel marked.
  display.calls.clear();
  DrawOptions(game, shell);
  EXPECT_THAT(display.calls, ElementsAre(Fill(0), DrawMain(Item("option"), 209, 64),
                                         DrawMain(Item("op-radio"), 350, 299),
                                         DrawMain(Item("op-radio"), 350, 406)));
  sound.events.clear();
  game.screenState = Screen::MainMenu;
  UpdateFrame(game, shell);
  EXPECT_THAT(sound.events, ElementsAre("play main"));
}

// A speed group the file leaves without a choice shows the normal speed, the one in effect.
TEST_F(OptionsTest, AnExistingFileWithoutKeysReadsTogglesOffAndNormalSpeeds) {
  WriteIni("");
  LoadOptions(game, shell);
  // An empty file is not the same as no file: absent toggles read as off here, while without the
  // file music and sound start on.
  const toption off = Options("0", "0", "0", "010", "010");
  EXPECT_EQ(game.options.savedOptions, off);
  EXPECT_EQ(game.options.options, off);
  EXPECT_EQ(game.scrollStep, 4);
  EXPECT_EQ(game.play.ballStepFrames, 10);

  display.calls.clear();
  DrawOptions(game, shell);
  EXPECT_THAT(display.calls, ElementsAre(Fill(0), DrawMain(Item("option"), 209, 64),
                                         DrawMain(Item("op-backgroundmusic"), 235, 141),
                                         DrawMain(Item("op-soundeffect"), 235, 193),
                                         DrawMain(Item("op-radio"), 350, 299),
                                         DrawMain(Item("op-radio"), 350, 406)));
}

TEST_F(OptionsTest, ConfirmWritesAllNineKeysAndReadsBackTheSame) {
  WriteIni("");
  LoadOptions(game, shell);
  game.screenState = Screen::Options;
  ClickAt(300, 100);  // autosave on
  ClickAt(300, 200);  // sound on
  ClickAt(500, 310);  // fast scrolling
  ClickAt(260, 420);  // slow travel
  const toption edited = Options("1", "0", "1", "001", "100");
  EXPECT_EQ(game.options.options, edited);
  EXPECT_EQ(game.scrollStep, 4);  // not before confirming
  ClickAt(kConfirmButton.left, kConfirmButton.top);

  EXPECT_EQ(game.screenState, Screen::MainMenu);
  EXPECT_EQ(game.options.savedOptions, edited);
  EXPECT_EQ(game.scrollStep, 6);
  EXPECT_EQ(game.play.ballStepFrames, 15);
  // The section and all nine keys are added to the empty file. The 0 values are written as well,
  // so each speed group is complete.
  EXPECT_EQ(ReadIni(),
            "[OPTION]\nautosave=1\nbackgroundmusic=0\nsoundeffect=1\nsrs_slow=0\nsrs_normal=0\n"
            "srs_fast=1\nbts_slow=1\nbts_normal=0\nbts_fast=0\n");

  Game fresh;
  LoadOptions(fresh, shell);
  EXPECT_EQ(fresh.options.savedOptions, edited);
  EXPECT_EQ(fresh.scrollStep, 6);
  EXPECT_EQ(fresh.play.ballStepFrames, 15);
}

TEST_F(OptionsTest, HandEditedFileKeepsItsOtherContentAndOddValues) {
  WriteIni(
      "; my settings\n"
      "[Player]\nname=ana\n\n"
      "[option]\n"
      "AutoSave = yes   ; odd value\n"
      "srs_slow=1\nsrs_fast=1\n"
      "bts_normal=1\n"
      "extra=keep\n");
  LoadOptions(game, shell);
  // Section and key names match in any case, and the comment after a value is cut off, so
  // "AutoSave = yes   ; odd value" reads as "yes".
  EXPECT_EQ(game.options.options, Options("yes", "0", "0", "001", "010"));
  EXPECT_EQ(game.scrollStep, 6);  // the later match wins, and is the one choice shown
  EXPECT_EQ(game.play.ballStepFrames, 10);
  // A value other than "0" or "1" draws no overlay.
  EXPECT_THAT(Overlays(), ElementsAre(DrawMain(Item("op-backgroundmusic"), 235, 141),
                                      DrawMain(Item("op-soundeffect"), 235, 193),
                                      DrawMain(Item("op-radio"), 466, 299),
                                      DrawMain(Item("op-radio"), 350, 406)));

  ASSERT_TRUE(SaveOptions(game, shell));
  // Saving edits the text in place. Lines whose value is unchanged keep their spacing and
  // comments, srs_slow turns to 0 on its own line because fast won, and the five keys the file did
  // not have are added at the end of the section.
  EXPECT_EQ(ReadIni(),
            "; my settings\n"
            "[Player]\nname=ana\n\n"
            "[option]\n"
            "AutoSave = yes   ; odd value\n"
            "srs_slow=0\nsrs_fast=1\n"
            "bts_normal=1\n"
            "extra=keep\n"
            "backgroundmusic=0\nsoundeffect=0\nsrs_normal=0\nbts_slow=0\nbts_fast=0\n");

  // One radio click leaves a single mark; a toggle turns the odd value into "0".
  game.screenState = Screen::Options;
  // The first click picks normal scrolling in place of fast; the second lands on the top left
  // corner of the autosave area.
  ClickAt(400, 320);
  ClickAt(235, 90);
  EXPECT_EQ(game.options.options, Options("0", "0", "0", "010", "010"));
  EXPECT_THAT(Overlays(), ElementsAre(DrawMain(Item("op-backgroundmusic"), 235, 141),
                                      DrawMain(Item("op-soundeffect"), 235, 193),
                                      DrawMain(Item("op-radio"), 350, 299),
                                      DrawMain(Item("op-radio"), 350, 406)));
}

// Music and autosave follow the edited copy at once; sound effects and speeds only once saved.
TEST_F(OptionsTest, LeavingWithoutConfirmingKeepsTheEditsInMemoryOnly) {
  WriteIni("[OPTION]\nbackgroundmusic=0\nsoundeffect=1\nbts_fast=1\n");
  LoadOptions(game, shell);
  game.screenState = Screen::Options;
  ClickAt(300, 150);  // music on
  ClickAt(300, 200);  // sound off
  ClickAt(360, 420);  // normal travel
  sound.events.clear();
  ClickAt(kLeaveButton.right, kLeaveButton.bottom);
  EXPECT_EQ(game.screenState, Screen::MainMenu);
  EXPECT_THAT(sound.events, ElementsAre("play downbtn"));  // the saved choice still sounds
  // Still the 5 of the fast travel in the file, although normal was clicked.
  EXPECT_EQ(game.play.ballStepFrames, 5);
  EXPECT_EQ(ReadIni(), "[OPTION]\nbackgroundmusic=0\nsoundeffect=1\nbts_fast=1\n");

  sound.events.clear();
  game.screenState = Screen::MainMenu;
  UpdateFrame(game, shell);
  EXPECT_THAT(sound.events, ElementsAre("play main"));
  EXPECT_TRUE(game.musicPlaying);

  // Opening the options again reads the file: music is off again and stops on the main menu.
  LoadOptions(game, shell);
  EXPECT_EQ(game.options.options.backgroundmusic, "0");
  sound.events.clear();
  game.screenState = Screen::MainMenu;
  UpdateFrame(game, shell);
  EXPECT_THAT(sound.events, ElementsAre("stop main"));
}

TEST_F(OptionsTest, OptionAreasUseTheirOwnBounds) {
  struct Case {
    int x, y;
    std::string toption::*field;  // nullptr: nothing changes
  };
  // The points lie on the edges or one pixel beyond: x 235 and 568 still hit a toggle, 234 does
  // not. The two speed rows have different columns: x 249 misses slow scrolling but hits slow
  // travel, and 455 misses normal scrolling but hits normal travel.
  for (const Case& c : {Case{235, 90, &toption::autosave}, Case{568, 134, &toption::autosave},
                        Case{234, 90, nullptr}, Case{235, 141, &toption::backgroundmusic},
                        Case{568, 237, &toption::soundeffect}, Case{300, 238, nullptr},
                        Case{249, 300, nullptr}, Case{250, 298, &toption::srs_slow},
                        Case{454, 334, &toption::srs_normal}, Case{455, 300, nullptr},
                        Case{549, 334, &toption::srs_fast}, Case{249, 405, &toption::bts_slow},
                        Case{455, 441, &toption::bts_normal}, Case{466, 441, &toption::bts_fast},
                        Case{550, 441, nullptr}, Case{300, 404, nullptr}}) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    // Starting with no speed chosen at all makes the one field set by the click the only
    // difference.
    game.options.options = Options("0", "0", "0", "000", "000");
    game.options.savedOptions.soundeffect = "1";
    sound.events.clear();
    ChooseOptionAt(game, shell, c.x, c.y);
    toption expected = Options("0", "0", "0", "000", "000");
    if (c.field != nullptr) expected.*c.field = "1";
    EXPECT_EQ(game.options.options, expected);
    EXPECT_EQ(sound.events.size(), c.field != nullptr ? 1u : 0u);
  }
}

TEST_F(OptionsTest, FailedWriteKeepsTheSavedValuesAndTheScreenOpen) {
  WriteIni("[OPTION]\nsrs_slow=1\n");
  LoadOptions(game, shell);
  game.screenState = Screen::Options;
  ClickAt(500, 310);  // fast scrolling
  {
    // Within this block a file cannot grow past the limit of 8, which the new text exceeds, so the
    // write fails. The limit ends with the block, before the results are checked.
    orb::testing::FileSizeLimit limit(8);
    ClickAt(kConfirmButton.right, kConfirmButton.bottom);
  }
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].first, MessageKind::Error);
  // The path, then the reason on a line of its own.
  EXPECT_THAT(dialogs.messages[0].second,
              ::testing::StartsWith("Unable to write to " + IniPath().string() + "\n"));
  EXPECT_THAT(dialogs.messages[0].second, ::testing::HasSubstr("File too large"));
  EXPECT_EQ(game.screenState, Screen::Options);
  EXPECT_EQ(game.options.savedOptions.srs_fast, "0");
  EXPECT_EQ(game.scrollStep, 2);
  EXPECT_EQ(ReadIni(), "[OPTION]\nsrs_slow=1\n");
  EXPECT_EQ(game.options.options.srs_fast, "1");  // the edit is still there to retry
}

// option.ini as editors and accidents leave it. Each case: the options read (autosave, then
// the scroll and travel groups), the radio marks shown, the message at the first read and at
// a second, and the file after fast scrolling is confirmed ("kept" when the write is refused
// and the file unchanged).
TEST_F(OptionsTest, EdgeCasesOfTheFileReadAsEditorsMeanThem) {
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  };
  // The srs_slow=1 stands more than 300 characters into the comment. A reader that cut long lines
  // into pieces could take it for a key; the expected scroll group 010 shows that it is not.
  const std::string longComment = "; " + std::string(300, 'x') + "srs_slow=1\n";
  // UTF-16 with the low byte first, after its byte order mark. The literal is split before the 1
  // because \0 followed directly by 1 would be read as the single octal escape \01.
  const char kUtf16[] =
      "\xff\xfe[\0O\0P\0T\0I\0O\0N\0]\0\n\0a\0u\0t\0o\0s\0a\0v\0e\0=\0"
      "1\0";
  const char kNul[] = "[OPTION]\nautosave=1\0\nsrs_slow=1\n";
  // The length is given because the text holds NUL bytes, at which a plain string conversion would
  // stop. One is subtracted for the terminator the compiler adds.
  const std::string utf16(kUtf16, sizeof kUtf16 - 1);
  // The last three files are refused as a whole: their autosave=1 is not taken over, not even
  // where it comes before the part that spoils the file. They read as autosave off with normal
  // speeds, and later saving leaves them unchanged.
  const std::vector<Case> cases = {
      {"a 300-character comment line before the keys",
       "[OPTION]\n" + longComment + "autosave=1\nsrs_normal=1\nbts_fast=1\n",
       "1 010 001 | marks 2 | no message | written: srs_fast=1 srs_normal=0 srs_slow=0"},
      {"a 300-character value",
       "[OPTION]\nautosave=1\nnote=" + std::string(300, 'n') + "\nsrs_fast=1\nbts_slow=1\n",
       "1 001 100 | marks 2 | no message | written: srs_fast=1 srs_normal=0 srs_slow=0"},
      {"CR-only line ends", "[OPTION]\rautosave=1\rsrs_slow=1\rbts_slow=1\r",
       "1 100 100 | marks 2 | no message | written: srs_fast=1 srs_normal=0 srs_slow=0"},
      {"CRLF line ends", "[OPTION]\r\nautosave=1\r\nsrs_slow=1\r\nbts_slow=1\r\n",
       "1 100 100 | marks 2 | no message | written: srs_fast=1 srs_normal=0 srs_slow=0"},
      {"two speeds chosen", "[OPTION]\nsrs_slow=1\nsrs_fast=1\nbts_slow=1\nbts_fast=1\n",
       "0 001 001 | marks 2 | no message | written: srs_fast=1 srs_normal=0 srs_slow=0"},
      {"a NUL byte", std::string(kNul, sizeof kNul - 1),
       "0 010 010 | marks 2 | warning once | kept"},
      {"UTF-16", utf16, "0 010 010 | marks 2 | warning once | kept"},
      {"over 64 KB", "[OPTION]\nautosave=1\n; " + std::string(70000, 'c') + "\n",
       "0 010 010 | marks 2 | warning once | kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own game, directory and fakes, so a warning given in one case cannot
    // affect the count in the next.
    ShellFixture run;
    const std::filesystem::path ini = run.directory.path() / "option.ini";
    std::ofstream(ini, std::ios::binary) << c.text;
    LoadOptions(run.game, run.shell);
    const toption& o = run.game.options.options;
    std::string out = o.autosave + " " + o.srs_slow + o.srs_normal + o.srs_fast + " " + o.bts_slow +
                      o.bts_normal + o.bts_fast;
    run.display.calls.clear();
    DrawOptions(run.game, run.shell);
    int marks = 0;
    for (const DrawCall& call : run.display.DrawsOf(ListId::Main))
      marks += call.item == run.Item("op-radio");
    out += " | marks " + std::to_string(marks);
    LoadOptions(run.game, run.shell);  // the options screen reads the file again
    out += run.dialogs.messages.empty() ? " | no message"
           : run.dialogs.messages.size() == 1
               ? " | warning once"
               : " | warned " + std::to_string(run.dialogs.messages.size()) + " times";
    // Clears the read warnings now that they are counted. The result of the save below is judged
    // by the file alone.
    run.dialogs.messages.clear();
    run.game.screenState = Screen::Options;
    run.PointAt(500, 310);  // fast scrolling
    ClickOptions(run.game, run.shell);
    SaveOptions(run.game, run.shell);
    std::ifstream in(ini, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An unchanged file means that the write was refused, since fast scrolling was not in effect
    // with exactly this text. Otherwise all three scroll keys have to be there, as at() throws for
    // a key that is not.
    if (after == c.text) {
      out += " | kept";
    } else {
      const auto values = files::ReadIniSection(after, "OPTION");
      out += " | written: srs_fast=" + values.at("srs_fast") +
             " srs_normal=" + values.at("srs_normal") + " srs_slow=" + values.at("srs_slow");
    }
    EXPECT_EQ(out, c.expected);
  }
}

}  // namespace
}  // namespace orb::shell
