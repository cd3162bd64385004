#pragma once

// The skin's resource ids: the skin generator (tools/skingen) draws every
// bitmap and the program's icon under these ids, and the windows load them
// by the same names (SkinResources). "Hover" is the look under the mouse,
// "On" the look of a pressed toggle.
namespace SkinIds {

// The program's icon, at 16, 32, 48 and 64 pixels.
inline constexpr int kProgramIcon = 104;

// The main window's frame, the left panel of each view and its two tabs.
inline constexpr int kMainTop = 116;
inline constexpr int kMainLeft = 113;
inline constexpr int kMainRight = 114;
inline constexpr int kMainBottom = 115;
inline constexpr int kManualPanel = 187;
inline constexpr int kAutoPanel = 142;
inline constexpr int kTab = 137;
inline constexpr int kTabHover = 138; // also the selected tab
// The strip of check-box looks that every check box of the program draws from.
inline constexpr int kCheckStrip = 126;

// The main window's buttons.
inline constexpr int kSearchPhrase = 144;
inline constexpr int kSearchPhraseHover = 143;
inline constexpr int kAutoRewrite = 146;
inline constexpr int kAutoRewriteHover = 145;
inline constexpr int kMagicRewrite = 140;
inline constexpr int kMagicRewriteHover = 139;
inline constexpr int kActionIcon = 188; // on the three action buttons
inline constexpr int kWordsInfo = 183;
inline constexpr int kWordsInfoHover = 186;
inline constexpr int kWordsInfoIcon = 271;
inline constexpr int kSaveAll = 150;
inline constexpr int kSaveAllHover = 149;
inline constexpr int kSaveAllDisabled = 148;
inline constexpr int kSave = 136;
inline constexpr int kSaveHover = 135;
inline constexpr int kClose = 120;
inline constexpr int kCloseHover = 123;
inline constexpr int kMinimize = 122;
inline constexpr int kMinimizeHover = 121;
// The icons in front of the menu-bar buttons.
inline constexpr int kMenuFileIcon = 124;
inline constexpr int kMenuEditIcon = 125;
inline constexpr int kMenuSettingsIcon = 119;
inline constexpr int kMenuHelpIcon = 117;
inline constexpr int kMenuLanguageIcon = 118;
// The font bar's toggles.
inline constexpr int kBold = 152;
inline constexpr int kBoldOn = 151;
inline constexpr int kItalic = 154;
inline constexpr int kItalicOn = 153;
inline constexpr int kFontBar = 156;
inline constexpr int kFontBarOn = 155;

// The progress box (its picture and the lit and unlit cell side by side),
// the splash picture and the updater's picture.
inline constexpr int kProgressBackground = 111;
inline constexpr int kProgressCells = 239;
inline constexpr int kSplash = 273;
inline constexpr int kUpdaterPicture = 130;

// The settings and the find and replace dialogs: their pictures, close
// buttons, captioned buttons and the buttons' icons.
inline constexpr int kSettingsBackground = 127;
inline constexpr int kSettingsClose = 129;
inline constexpr int kSettingsCloseHover = 128;
inline constexpr int kFindReplaceBackground = 157;
inline constexpr int kFindReplaceClose = 166;
inline constexpr int kFindReplaceCloseHover = 167;
inline constexpr int kDialogButton = 158;
inline constexpr int kDialogButtonHover = 159;
inline constexpr int kDialogButtonPlain = 165;
inline constexpr int kDialogButtonPlainHover = 164;
inline constexpr int kTickIcon = 163;
inline constexpr int kCrossIcon = 161;
inline constexpr int kFindIcon = 162;
inline constexpr int kReplaceAllIcon = 160;

} // namespace SkinIds
