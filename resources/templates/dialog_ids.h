// Ids of the dialog templates and of their controls, shared by the templates (the data in
// dialog_templates.cpp) and the dialog procedures of the records and the position setup.
// Constants only.
#pragma once

namespace tavrin {

// Dialog templates.
constexpr int DialogAboutId = 112;
constexpr int DialogGameHeaderId = 140;
constexpr int DialogPositionId = 143;
constexpr int DialogGameChooserId = 144;

// The About dialog's picture (50 x 50 bitmap).
constexpr int AboutPictureResource = 139;

// Game Header (140) and game chooser (144): one edit control per header field.
constexpr int HeaderEventEdit = 1012;
constexpr int HeaderSiteEdit = 1013;
constexpr int HeaderDateEdit = 1014;
constexpr int HeaderRoundEdit = 1015;
constexpr int HeaderWhiteEloEdit = 1017;
constexpr int HeaderBlackEloEdit = 1018;
constexpr int HeaderWhiteEdit = 1019;
constexpr int HeaderBlackEdit = 1020;
constexpr int HeaderPlyCountEdit = 1021;
constexpr int HeaderWhiteClockEdit = 1022;
constexpr int HeaderBlackClockEdit = 1023;
constexpr int HeaderResultEdit = 1024;
// The label of a field has the id of its edit control plus this.
constexpr int HeaderLabelOffset = 100;
constexpr int HeaderGroupBox = 1110;         // the frame titled "Game Header"
constexpr int HeaderAcceptButton = 1;        // "Save" (140) or "Open" (144)
constexpr int HeaderStornoButton = 1027;
constexpr int ChooserCounter = 1000;         // "n/count"
constexpr int ChooserPreviousButton = 1030;  // "<<"
constexpr int ChooserNextButton = 1031;      // ">>"

// The position dialog (143).
constexpr int PositionMoveIsText = 1001;
constexpr int PositionWhiteButton = 1028;
constexpr int PositionBlackButton = 1029;

}  // namespace tavrin
