// ScriptChecks.h: what a script's `check` lines can ask of the game and its screens, so an
// end-to-end script fails (and the program exits non-zero) when the game is not where it should be.
//
//   check level N          the level in play has game level number N
//   check board-complete   every target word of the level in play is found
//   check found WORD       WORD is among the level's found words
//   check coins N          the player has N coins
//   check screen ID        the screen ID is current and no other screen is still visible
//   check popup ID         the top open popup is ID ("none": no popup is open)
//   check music on|off     the music switch, and whether the music loop is playing
//   check sound on|off     the sound effects switch
//   check scene NAME       NAME is the active scene ("InitScene" during the start-up)
//   check loading on|off   whether a scene transition is running
//   check text KEY TEXT    the current text table gives TEXT for KEY (KEY without a "/" first)
//   check points N         the player has N game points
//   check text /PATH TEXT  the element at PATH (from the scene's root) shows TEXT
//   check language NAME    the interface language (a member name: English, Russian) with its
//                          texts loaded
//   check texts            no visible text shows the missing-text marker "####"
//   check shows TEXT       some visible text is exactly TEXT (the rest of the line)
//   check layout           the shown interface fits the screen (LayoutCheck.h)
#pragma once

#include <string>
#include <string_view>

namespace Wordwheel::Scenes {

// "" when the check holds; otherwise one sentence saying what was found instead (also for an
// unknown check, or when no game scene is loaded).
std::string CheckGame(std::string_view check);

}  // namespace Wordwheel::Scenes
